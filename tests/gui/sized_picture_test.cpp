// The picture's size and look in the windows: a picture that follows the window, the palette and ambient light
// of the menu, and "Save picture at size…", which draws off the screen what velmora --render draws.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <string>
#include <vector>

#include "app/cli/render_command.h"
#include "app/draw/surface_sweep.h"
#include "app/gui/sized_saving.h"
#include "app/image_io/atomic_file.h"
#include "app/image_io/picture_png.h"
#include "app/panel/picture_recipe.h"
#include "app/panel/read_parameters.h"
#include "headless_drawing.h"
#include "message_box_watcher.h"
#include "panel_arguments.h"
#include "panel_fixture.h"
#include "view_screen_probe.h"

namespace {

// One drawing of these texts and options at the picture's size the options give.
TPicture SizedHeadlessDrawing(const TRecipe& recipe)
{
    // Does outside the windows what a Start does inside them: prepares the image, reads the
    // recipe's texts into the drawing, its limits and its parameters, then sweeps the surface. The
    // result is the reference the window's picture is compared with.
    TDraw3D draw;
    draw.PrepareImage(recipe.Drawing.Width, recipe.Drawing.Height);
    TFunctionLimits limits;
    TSweepParams params;
    // A truthy result is a problem with the texts, so false means that all of them were read.
    EXPECT_FALSE(ReadParameters(recipe.Texts, draw, limits, params));
    TSweepOptions options;
    options.Drawing = recipe.Drawing;
    // The sweep gets the address of a local copy, so the const recipe keeps its start whatever the
    // sweep does with the number. The copy has to live until DrawSurface returns.
    uint32_t generator = recipe.GeneratorStart;
    options.Generator = &generator;
    // Only a finished sweep is a usable reference; one that ended early would leave a partial
    // picture to compare with.
    EXPECT_EQ(DrawSurface(draw, limits, params, options).End, TSweepEnd::Finished);
    return draw.Picture;
}

QAction* ItemNamed(const QActionGroup* group, const QString& text)
{
    // The text has to match exactly. The callers use the result without testing it for null, so a
    // text that changes in the menu has to change in these tests too.
    for (QAction* action : group->actions())
        if (action->text() == text) return action;
    return nullptr;
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, which is why the callers check that the save
    // and the command succeeded before they compare two files.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// velmora --render OUT with the values as its options, run in this process.
int RenderInProcess(const TOptionValues& values, const QString& out, std::string& errors)
{
    // The first argument is the program's name, as in the argv of main. The output path goes
    // through encodeName, which gives the bytes the file system expects.
    std::vector<std::string> args{"velmora", "--render", QFile::encodeName(out).toStdString()};
    const std::vector<std::string> panel = PanelTextArguments(values);
    args.insert(args.end(), panel.begin(), panel.end());
    if (values.Drawing.FreeView) args.emplace_back("--free-view");
    if (values.Drawing.FarFirst) args.emplace_back("--far-first");
    if (values.Drawing.SkipUndefined) args.emplace_back("--skip-undefined");
    if (!values.Drawing.Palette.empty()) args.insert(args.end(), {"--palette", values.Drawing.Palette});
    // The cast drops any fraction, so only whole percentages pass unchanged: 30 gives "30", while
    // 42.5 would give "42".
    if (values.Drawing.AmbientPercent != 0)
        args.insert(args.end(), {"--ambient", std::to_string(static_cast<int>(values.Drawing.AmbientPercent))});
    // For 320, 200 and 2 this adds "--size 320x200 --aa 2". GeneratorStart is dereferenced, so the
    // values have to carry one; without the same start the two drawings could not be expected to
    // agree.
    args.insert(args.end(),
                {"--size", std::to_string(values.Drawing.Width) + "x" + std::to_string(values.Drawing.Height), "--aa",
                 std::to_string(values.Drawing.AntiAliasing), "--generator", std::to_string(*values.GeneratorStart)});
    // The pointers lead into the strings of args, so they are collected after the last insertion:
    // a vector that grows moves its strings and would leave the pointers dangling.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    // The command's messages go to an unnamed temporary file, which disappears when closed. The
    // rewind is needed before reading, as the position stands at the end of what was written.
    std::FILE* err = std::tmpfile();
    const int status = RunRenderCommand(static_cast<int>(argv.size()), argv.data(), stdout, err);
    std::rewind(err);
    // At most 4096 bytes of the messages are kept. The count fread returns sets the length, so no
    // terminating zero is needed.
    char buffer[4096];
    errors.assign(buffer, std::fread(buffer, 1, sizeof buffer, err));
    std::fclose(err);
    return status;
}

// Answers the size dialog with these values; the name of the file is the user's next answer.
class SizedSaveAnswers {
public:
    // The dialog runs its own event loop inside the menu's trigger, so the answer has to come from
    // a timer started beforehand. The lambda holds copies of the three numbers, and the connection
    // ends with the timer.
    SizedSaveAnswers(int width, int height, int n)
    {
        QObject::connect(&poll_, &QTimer::timeout, [=] {
            QWidget* modal = QApplication::activeModalWidget();
            // With no modal window, or with one of another kind such as a message box, the cast
            // gives null and the tick does nothing; the next tick looks again.
            if (auto* sizes = dynamic_cast<TSizeDialog*>(modal)) {
                sizes->Width->setValue(width);
                sizes->Height->setValue(height);
                sizes->AntiAliasing->setValue(n);
                sizes->accept();
            }
        });
        // Polling goes on every 5 ms until the object is destroyed, so the tests keep it in a
        // block of its own around the trigger.
        poll_.start(5);
    }

private:
    QTimer poll_;
};

// Adds to the panel's fixture a quick surface, a very slow one and a wait for the save that runs
// beside the windows.
class SizedPictureTest : public PanelTest {
protected:
    // A quick surface, so that the tests' pictures are drawn in moments.
    void SmallSurface()
    {
        panel->EditRov->setText("SIN(X)*COS(Y)");
        panel->EditSegmX->setText("14");
        panel->EditSegmY->setText("11");
        panel->EditRough->setText("40");
    }

    // A surface with an evaluation of seconds at every corner: its save runs until it is cancelled.
    void SlowSurface() { panel->EditRov->setText("0.9999999^2147483647+X"); }

    // Waits for the save to end, the windows handling events meanwhile.
    static bool WaitForSave(TSizedSaving* saving, bool& written)
    {
        // The spy hears only what is emitted after it is made. A save that is no longer running,
        // or that outlasts the timeout, gives false and leaves written as the caller set it;
        // otherwise written takes the signal's first argument.
        QSignalSpy ended(saving, &TSizedSaving::Ended);
        if (!saving->Running() || !ended.wait(DrawingTimeoutMs)) return false;
        written = ended.front().front().toBool();
        return true;
    }
};

// Runs through the item's states in one window: off, off after a resize, on, and off again. The
// last drawing has to give the first one's bytes, so following the window may leave nothing
// behind.
TEST_F(SizedPictureTest, OffThePictureStays500By500WhateverTheWindowAndOnItTakesTheClientArea)
{
    SmallSurface();
    EXPECT_FALSE(view->Menu.FollowWindow->isChecked());
    StartAndWait();
    // Kept as a value of its own, because each later Start replaces the picture in the view's
    // state.
    const TPicture first = view->State.Picture;
    ASSERT_EQ(first.Width, 500);
    EXPECT_TRUE(SamePicture(first, HeadlessDrawing(view->Recipe)));

    // Each drawing from the same start of the generator, as the first.
    const uint32_t start = view->Recipe.GeneratorStart;
    view->resize(640, 360);
    panel->SetNextGeneratorStart(start);
    StartAndWait();
    EXPECT_TRUE(SamePicture(view->State.Picture, first)); // the texts, the generator's start and the bytes
    EXPECT_EQ(view->Image->geometry(), QRect(1, 1, 500, 500));

    view->Menu.FollowWindow->trigger();
    ASSERT_TRUE(view->Menu.FollowWindow->isChecked());
    // No generator start is set for this drawing, so it is compared with a drawing of its own
    // recipe and not with the first picture.
    StartAndWait();
    const qreal ratio = view->devicePixelRatio();
    // The picture is measured in device pixels and the widget in logical ones. At a ratio of 1.5
    // the client area of 640 by 360 asks for 960 by 540 pixels, while the image's geometry stays
    // 640 by 360.
    const QSize pixels = (QSizeF(640, 360) * ratio).toSize();
    ASSERT_EQ(QSize(view->State.Picture.Width, view->State.Picture.Height), pixels);
    EXPECT_EQ(view->Image->geometry(), QRect(0, 0, 640, 360));
    EXPECT_EQ(view->Recipe.Drawing.Width, pixels.width());
    EXPECT_EQ(view->Recipe.Drawing.Height, pixels.height());
    EXPECT_TRUE(SamePicture(view->State.Picture, SizedHeadlessDrawing(view->Recipe)));
    // The screen shows the whole picture.
    EXPECT_EQ(PixelsDiffering(view->Image->grab().toImage().convertToFormat(QImage::Format_RGB32), view->State.Picture),
              0);

    view->Menu.FollowWindow->trigger();
    panel->SetNextGeneratorStart(start);
    StartAndWait();
    EXPECT_TRUE(SamePicture(view->State.Picture, first));
    EXPECT_EQ(view->Image->geometry(), QRect(1, 1, 500, 500));
}

// A drag in a window the picture follows, rows padded to four bytes: every picture is the drawing of its recipe,
// and the screen shows it whole, held while the mouse turns the surface and released after.
TEST_F(SizedPictureTest, ADragInAWindowThePictureFollowsShowsEveryPictureAsDrawn)
{
    SmallSurface();
    // At a ratio of 1 a row holds 3 * 637 = 1911 bytes and is padded to 1912, so code that takes
    // the stride for three times the width shows a skewed picture here.
    view->resize(637, 361);
    view->Menu.FollowWindow->trigger();
    StartAndWait();
    const QSize pixels = (QSizeF(637, 361) * view->devicePixelRatio()).toSize();
    ASSERT_EQ(QSize(view->State.Picture.Width, view->State.Picture.Height), pixels);
    // Reads the view anew at each call, so it compares the current screen with the current
    // picture. The copy cuts the image's area out of the whole view.
    const auto screenShowsThePicture = [this] {
        const QImage screen = ScreenOfView(view).copy(view->Image->geometry());
        return PixelsDiffering(screen.convertToFormat(QImage::Format_RGB32), view->State.Picture) == 0;
    };
    EXPECT_TRUE(screenShowsThePicture());

    MessageBoxWatcher boxes;
    QTest::mousePress(view->Image, Qt::LeftButton, {}, QPoint(300, 180));
    TPicture before = view->State.Picture;
    // Neighbouring points differ, the first also from the press at (300, 180), so every move has
    // to change the picture. A point repeated in this list would fail the comparison with the
    // picture before.
    for (const QPoint to : {QPoint(310, 180), QPoint(330, 190), QPoint(280, 150), QPoint(200, 200)}) {
        SCOPED_TRACE(to.x());
        QTest::mouseMove(view->Image, to);
        WaitForDrawings();
        // Checked before the pictures are compared, because the reference is always a complete
        // drawing and an interrupted one could not equal it.
        ASSERT_EQ(view->Recipe.Ended, "finished");
        EXPECT_TRUE(view->Image->Held());
        EXPECT_TRUE(SamePicture(view->State.Picture, SizedHeadlessDrawing(view->Recipe)));
        EXPECT_FALSE(SamePicture(view->State.Picture, before));
        EXPECT_TRUE(screenShowsThePicture());
        before = view->State.Picture;
    }
    // The release comes at the point of the last move, so it adds no turn and the picture has to
    // stay as it was.
    QTest::mouseRelease(view->Image, Qt::LeftButton, {}, QPoint(200, 200));
    WaitForDrawings();
    EXPECT_FALSE(view->Image->Held());
    EXPECT_TRUE(SamePicture(view->State.Picture, before));
    EXPECT_TRUE(screenShowsThePicture());

    // The next Start draws the same bytes as a Start without a drag before it.
    panel->SetNextGeneratorStart(view->Recipe.GeneratorStart);
    StartAndWait();
    EXPECT_TRUE(SamePicture(view->State.Picture, before));
    EXPECT_TRUE(screenShowsThePicture());
    EXPECT_EQ(boxes.Count(), 0);
}

// The rows a drawing hands over go onto the screen as they stand, drawing after drawing in one window, and each
// drawing ends as its recipe draws.
TEST_F(SizedPictureTest, RowsShownInAWindowThePictureFollowsAreTheDrawingsAsTheyStand)
{
    // 300 by 300 segments are 90000 cells against the 154 of the quick surface, so the drawing
    // lasts long enough to be shown while it is under way.
    panel->EditSegmX->setText("300");
    panel->EditSegmY->setText("300");
    view->resize(637, 361);
    view->Menu.FollowWindow->trigger();
    MessageBoxWatcher boxes;
    // The slot below holds references to both counters, so they have to outlive every drawing;
    // StartAndWait sees to that by returning only after each one.
    int shown = 0, shownWrongly = 0;
    QObject::connect(panel, &TControl_Panel::RowsShown, view, [&] {
        ++shown;
        const QImage screen = ScreenOfView(view).copy(view->Image->geometry());
        // The comparison adds 0 or 1, so wrong screens are counted over all three drawings and
        // judged once at the end.
        shownWrongly += PixelsDiffering(screen.convertToFormat(QImage::Format_RGB32), view->State.Picture) != 0;
    });
    for (const char* alfa : {"30", "55", "80"}) {
        SCOPED_TRACE(alfa);
        panel->EditAlfa->setText(alfa);
        // The counter runs on from drawing to drawing, so each one is measured against its value
        // just before the Start.
        const int before = shown;
        StartAndWait();
        EXPECT_GT(shown, before); // the first row at least, and more as the drawing goes on
        ASSERT_EQ(view->Recipe.Ended, "finished");
        EXPECT_TRUE(SamePicture(view->State.Picture, SizedHeadlessDrawing(view->Recipe)));
    }
    EXPECT_EQ(shownWrongly, 0);
    EXPECT_EQ(boxes.Count(), 0) << (boxes.Count() ? boxes.Last().text.toStdString() : "");
}

// Turns the palette on, then the ambient light, then both off again. Each step has to change the
// picture, and the last has to bring back the plain one's bytes.
TEST_F(SizedPictureTest, ThePaletteAndAmbientItemsSetTheDrawingsOptions)
{
    const QActionGroup* palettes = view->Menu.PaletteItems;
    QStringList names;
    for (const QAction* action : palettes->actions()) names << action->text();
    EXPECT_EQ(names, QStringList({"None", "viridis", "magma", "inferno", "plasma", "cividis", "turbo", "gray"}));
    EXPECT_TRUE(palettes->actions().front()->isChecked());
    EXPECT_EQ(view->Menu.Options().Palette, "");
    EXPECT_EQ(view->Menu.Options().AmbientPercent, 0.0);

    // Every drawing from the generator's first start, so that only the options tell them apart.
    SmallSurface();
    StartAndWait();
    const TPicture plain = view->State.Picture;

    ItemNamed(palettes, "viridis")->trigger();
    panel->SetNextGeneratorStart(0);
    StartAndWait();
    EXPECT_EQ(view->Recipe.Drawing.Palette, "viridis");
    EXPECT_FALSE(SamePicture(view->State.Picture, plain));
    EXPECT_TRUE(SamePicture(view->State.Picture, HeadlessDrawing(view->Recipe)));

    ItemNamed(view->Menu.AmbientItems, "30 %")->trigger();
    // Taken after the item is triggered but before the Start, this is still the picture without
    // ambient light: choosing an item changes the options, and the next Start draws with them.
    const TPicture viridis = view->State.Picture;
    panel->SetNextGeneratorStart(0);
    StartAndWait();
    EXPECT_EQ(view->Recipe.Drawing.AmbientPercent, 30.0);
    EXPECT_FALSE(SamePicture(view->State.Picture, viridis));
    EXPECT_TRUE(SamePicture(view->State.Picture, HeadlessDrawing(view->Recipe)));

    ItemNamed(palettes, "None")->trigger();
    ItemNamed(view->Menu.AmbientItems, "0 %")->trigger();
    panel->SetNextGeneratorStart(0);
    StartAndWait();
    EXPECT_TRUE(SamePicture(view->State.Picture, plain));
}

// Options can hold values that no item offers. The menu then shows no checked item but has to hand
// back the same value, or a recipe would change just by passing through the menu.
TEST_F(SizedPictureTest, ARecipesPaletteAndAmbientLightShowInTheMenuAndStayWhenNoItemHasThem)
{
    TDrawingOptions options;
    options.Palette = "magma";
    options.AmbientPercent = 42.5;
    view->Menu.SetOptions(options);
    EXPECT_TRUE(ItemNamed(view->Menu.PaletteItems, "magma")->isChecked());
    EXPECT_EQ(view->Menu.AmbientItems->checkedAction(), nullptr);
    EXPECT_EQ(view->Menu.Options().Palette, "magma");
    EXPECT_EQ(view->Menu.Options().AmbientPercent, 42.5);

    // Choosing an item replaces the kept 42.5, and default options then check "None" and "0 %"
    // again.
    ItemNamed(view->Menu.AmbientItems, "15 %")->trigger();
    EXPECT_EQ(view->Menu.Options().AmbientPercent, 15.0);
    view->Menu.SetOptions({});
    EXPECT_TRUE(ItemNamed(view->Menu.PaletteItems, "None")->isChecked());
    EXPECT_TRUE(ItemNamed(view->Menu.AmbientItems, "0 %")->isChecked());
}

TEST_F(SizedPictureTest, TheContourItemsDrawTheLinesTheCommandLineDraws)
{
    EXPECT_TRUE(ItemNamed(view->Menu.ContourItems, "None")->isChecked());
    EXPECT_TRUE(ItemNamed(view->Menu.ContoursOnItems, "On the surface")->isChecked());
    SmallSurface();
    StartAndWait();
    const TPicture plain = view->State.Picture;

    ItemNamed(view->Menu.ContourItems, "About 10 levels")->trigger();
    ItemNamed(view->Menu.ContoursOnItems, "On both")->trigger();
    panel->SetNextGeneratorStart(0);
    StartAndWait();
    EXPECT_EQ(view->Recipe.Drawing.Contours.Count, 10);
    EXPECT_EQ(view->Recipe.Drawing.ContoursOn, TContoursOn::Both);
    EXPECT_FALSE(SamePicture(view->State.Picture, plain));
    EXPECT_TRUE(SamePicture(view->State.Picture, HeadlessDrawing(view->Recipe)));

    // A recipe's own levels, which no item offers, stay as it gave them.
    TDrawingOptions options;
    // Explicit levels are given in List, whereas the item above sets a Count. Choosing "None" has
    // to clear the kept list as well, or Asked() would still be true.
    options.Contours.List = {-1, 0.5};
    view->Menu.SetOptions(options);
    EXPECT_EQ(view->Menu.ContourItems->checkedAction(), nullptr);
    EXPECT_EQ(view->Menu.Options().Contours.List, (std::vector<double>{-1, 0.5}));
    ItemNamed(view->Menu.ContourItems, "None")->trigger();
    EXPECT_FALSE(view->Menu.Options().Contours.Asked());
}

TEST_F(SizedPictureTest, SaveAtSizeThroughTheMenuWritesWhatTheCommandLineWrites)
{
    SmallSurface();
    ItemNamed(view->Menu.PaletteItems, "plasma")->trigger();
    StartAndWait();
    QTemporaryDir dir;
    const QString path = dir.filePath("sized.png");
    // Taken before the save starts, so that the command gets the same texts, options and generator
    // start as the dialog's save; only the size and anti-aliasing are replaced.
    const TOptionValues values = SizedValues(view->SizedSaveValues(), 320, 200, 2);
    {
        // The file name is queued before the trigger, because the dialogs are answered while it
        // runs. The save itself goes on after it returns, hence the wait below.
        files.Names << path;
        SizedSaveAnswers answers(320, 200, 2);
        view->Menu.SaveAtSize->trigger();
    }
    bool written = false;
    ASSERT_TRUE(WaitForSave(view->SizedSaving, written));
    ASSERT_TRUE(written);
    // Hidden files are listed too, so a leftover temporary with a hidden name would be found. This
    // has to come before the command writes rendered.png into the same folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"sized.png"}); // no temporary
    const QImage saved(path);
    EXPECT_EQ(saved.size(), QSize(320, 200));

    std::string errors;
    ASSERT_EQ(RenderInProcess(values, dir.filePath("rendered.png"), errors), 0) << errors;
    // Whole files are compared, not just pixels, so the encoding and whatever else is stored in
    // them have to agree too.
    EXPECT_EQ(FileBytes(path), FileBytes(dir.filePath("rendered.png")));
}

// A .pdf or .svg name in the same dialog writes the figure velmora --render writes for it.
TEST_F(SizedPictureTest, SaveAtSizeWritesTheCommandLinesFigureForAPdfOrSvgName)
{
    SmallSurface();
    ItemNamed(view->Menu.PaletteItems, "viridis")->trigger();
    StartAndWait();
    // The upper-case name checks that the kind of file is chosen whatever the case of its suffix.
    // The suffix is carried over below, so the command is given "rendered.SVG".
    for (const char* name : {"sized.pdf", "sized.SVG"}) {
        SCOPED_TRACE(name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromLatin1(name));
        TOptionValues values = SizedValues(view->SizedSaveValues(), 320, 200, 1);
        {
            files.Names << path;
            SizedSaveAnswers answers(320, 200, 1);
            view->Menu.SaveAtSize->trigger();
        }
        bool written = false;
        ASSERT_TRUE(WaitForSave(view->SizedSaving, written));
        ASSERT_TRUE(written);
        const QByteArray saved = FileBytes(path);
        // Two PNG files would also equal each other, so the opening bytes are checked to show that
        // a figure was written.
        EXPECT_TRUE(saved.startsWith("%PDF-") || saved.startsWith("<?xml"));
        std::string errors;
        const QString rendered = dir.filePath(QStringLiteral("rendered.") + QFileInfo(path).suffix());
        ASSERT_EQ(RenderInProcess(values, rendered, errors), 0) << errors;
        EXPECT_EQ(saved, FileBytes(rendered));
    }
}

// "Save picture…" with a .pdf name draws the shown picture's figure on the save's thread: what velmora --render
// draws from the shown picture's recipe.
TEST_F(SizedPictureTest, SavePictureWritesTheShownPicturesFigureForAPdfName)
{
    SmallSurface();
    ItemNamed(view->Menu.PaletteItems, "cividis")->trigger();
    StartAndWait();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shown.pdf"));
    {
        files.Names << path;
        // No size is asked for here, so only the file name is queued and no SizedSaveAnswers is
        // needed.
        view->Menu.Save->trigger();
    }
    bool written = false;
    ASSERT_TRUE(WaitForSave(view->SizedSaving, written));
    ASSERT_TRUE(written);

    const std::string png = QFile::encodeName(dir.filePath(QStringLiteral("shown.png"))).toStdString();
    std::string error;
    // The shown picture's recipe reaches the command inside a PNG: its chunks are written here and
    // read back through --recipe.
    ASSERT_TRUE(WriteFileAtomically(png, EncodePicturePng(view->State.Picture, RecipeChunks(view->Recipe)), error));
    const std::string rendered = QFile::encodeName(dir.filePath(QStringLiteral("rendered.pdf"))).toStdString();
    std::vector<std::string> args{"velmora", "--render", rendered, "--recipe", png};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    std::FILE* err = std::tmpfile();
    EXPECT_EQ(RunRenderCommand(static_cast<int>(argv.size()), argv.data(), stdout, err), 0);
    std::fclose(err);
    EXPECT_EQ(FileBytes(path), FileBytes(QString::fromStdString(rendered)));
}

TEST_F(SizedPictureTest, CancelLeavesNoFileAndTheWindowsAnswerWhileTheSaveDraws)
{
    SlowSurface();
    QTemporaryDir dir;
    const QString path = dir.filePath("large.png");
    TSizedSaving* saving = view->SizedSaving;
    // No Start comes between SlowSurface and this call, so the save works from the texts now in
    // the edits. It keeps those values when the edits change below, which is why it is still
    // running after two Starts.
    ASSERT_TRUE(saving->Begin(SizedValues(view->SizedSaveValues(), 1200, 900, 2), path));
    EXPECT_TRUE(saving->Progress->isVisible());

    // The view draws, Start after Start, while the save goes on.
    SmallSurface();
    StartAndWait();
    StartAndWait();
    EXPECT_TRUE(SamePicture(view->State.Picture, HeadlessDrawing(view->Recipe)));
    ASSERT_TRUE(saving->Running());
    // While the maximum is 0 the progress has no range, and a value of 0 would say nothing about
    // how far the save has come.
    ASSERT_TRUE(QTest::qWaitFor([saving] { return saving->Progress->maximum() > 0; }, DrawingTimeoutMs));
    EXPECT_EQ(saving->Progress->value(), 0); // the first row takes minutes

    // Made before the click, so the signal is caught even if it is emitted while the click is
    // being handled.
    QSignalSpy ended(saving, &TSizedSaving::Ended);
    QPushButton* cancel = saving->Progress->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    ASSERT_TRUE(ended.wait(DrawingTimeoutMs));
    EXPECT_FALSE(ended.front().front().toBool());
    EXPECT_FALSE(saving->Running());
    EXPECT_FALSE(saving->Progress->isVisible());
    // Neither the picture nor a temporary may remain, so hidden files are listed as well.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(SizedPictureTest, ASizeBeyondTheLimitsIsRefusedWithTheCommandLinesWords)
{
    TSizeDialog sizes(view, 500, 500);
    // 16384 * 16384 is 268435456 pixels, above the limit of 67108864 that the message has to name.
    sizes.Width->setValue(16384);
    sizes.Height->setValue(16384);
    ASSERT_TRUE(sizes.Problem());
    EXPECT_NE(sizes.Problem()->find("67108864"), std::string::npos) << *sizes.Problem();
    // 8192 * 4096 is 33554432 pixels, within the first limit, but 4 by 4 samples for each make
    // 536870912, above the second limit of 268435456. With an anti-aliasing of 1 the same size is
    // accepted.
    sizes.Height->setValue(4096);
    sizes.Width->setValue(8192);
    sizes.AntiAliasing->setValue(4);
    ASSERT_TRUE(sizes.Problem());
    EXPECT_NE(sizes.Problem()->find("268435456"), std::string::npos) << *sizes.Problem();
    sizes.AntiAliasing->setValue(1);
    EXPECT_FALSE(sizes.Problem());
}

TEST_F(SizedPictureTest, AFileThatCannotBeWrittenIsToldBeforeAnythingIsDrawn)
{
    MessageBoxWatcher boxes;
    // Begin itself returns false and the message has been counted by then, with no wait in
    // between, so the refusal comes before any drawing is started. The watcher has to exist before
    // the call to see the box.
    EXPECT_FALSE(view->SizedSaving->Begin(view->SizedSaveValues(), "/nonexistent-folder/picture.png"));
    EXPECT_EQ(boxes.Count(), 1);
    EXPECT_FALSE(view->SizedSaving->Running());
}

} // namespace
