// Recipes in the windows: Ctrl+S saves the recipe of the drawing on the screen, the headless program draws the
// same bytes again from it, and Open recipe… or a dropped file sets the panel up for Start to draw it again.

#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <sys/stat.h>

#include <functional>

#include "app/image_io/picture_file.h"
#include "app/panel/picture_recipe.h"
#include "headless_drawing.h"
#include "message_box_watcher.h"
#include "panel_fixture.h"
#include "tests/build_paths.h"
#include "tests/picture_probe.h"

namespace {

constexpr TBgr White{255, 255, 255};

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::optional<TRecipe> RecipeIn(const QString& path)
{
    std::string problem;
    std::optional<TRecipe> recipe = ReadPictureRecipe(QFile::encodeName(path).toStdString(), problem);
    EXPECT_TRUE(recipe) << problem;
    return recipe;
}

class RecipeTest : public PanelTest {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }

    void PressInView(int key)
    {
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view));
        QTest::keyClick(view, key, Qt::ControlModifier);
    }

    void Save(const QString& path)
    {
        files.Names << path;
        PressInView(Qt::Key_S);
    }

    void OpenThroughDialog(const QString& path)
    {
        files.Names << path;
        QSignalSpy opened(panel, &TControl_Panel::RecipeOpened);
        PressInView(Qt::Key_O);
        ASSERT_TRUE(opened.count() > 0 || opened.wait(DrawingTimeoutMs)); // the file is read off the GUI thread
    }

    // Drags the file over the widget and drops it there, as a file manager would.
    void Drop(QWidget* widget, const QString& path)
    {
        QSignalSpy opened(panel, &TControl_Panel::RecipeOpened);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        const QPointF at(5, 5);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &drop);
        EXPECT_TRUE(drop.isAccepted());
        ASSERT_TRUE(opened.wait(DrawingTimeoutMs)); // the file opens once the drop is over, read off the GUI thread
    }

    // A fresh program whose generator has moved on from its start.
    void Restart()
    {
        owned.reset();
        SetUp();
        panel->SetNextGeneratorStart(123456789); // as if the generator had moved on
    }

    QTemporaryDir dir;
};

TEST_F(RecipeTest, TwoStartsWithOddTextsSaveAPictureThatDrawsAgainToTheByte)
{
    MessageBoxWatcher boxes;
    panel->EditRov->setText("sin(x*1,5)*COS(Y)");
    panel->EditAlfa->setText(" 35.5 ");
    panel->EditBeta->setText("2.5e1");
    panel->EditRough->setText("45.9");
    panel->CheckDisp->setChecked(true);
    view->Menu.FarFirst->trigger();
    StartAndWait();
    panel->EditSegmX->setText("17");
    StartAndWait();
    const TPicture drawn = view->State.Picture;
    panel->EditSegmY->setText("5"); // typed after the drawing: not its recipe
    const QString saved = Path("saved.png");
    Save(saved);

    const std::optional<TRecipe> recipe = RecipeIn(saved);
    ASSERT_TRUE(recipe);
    EXPECT_EQ(recipe->Texts[PanelField::Alfa], " 35.5 ");
    EXPECT_EQ(recipe->Texts[PanelField::SegmX], "17");
    EXPECT_EQ(recipe->Texts[PanelField::SegmY], "30");
    EXPECT_TRUE(recipe->Texts.Disp);
    EXPECT_TRUE(recipe->Drawing.FarFirst);
    EXPECT_NE(recipe->GeneratorStart, 0u); // the second drawing's, after the first one's noise
    EXPECT_EQ(recipe->Ended, "finished");

    QProcess render;
    render.start(VelmoraExecutable, {"--render", Path("again.png"), "--recipe", saved});
    ASSERT_TRUE(render.waitForFinished(30000));
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    EXPECT_EQ(FileBytes(Path("again.png")), FileBytes(saved));

    // Opened on a fresh program, in every way, the recipe sets the panel; Start draws the saved picture, once.
    const std::function<void()> ways[] = {
        [&] { OpenThroughDialog(saved); },
        [&] { Drop(panel->EditRov, saved); },
        [&] { Drop(panel, saved); },
        [&] { Drop(view, saved); },
    };
    for (std::size_t way = 0; way < std::size(ways); ++way) {
        SCOPED_TRACE(way);
        Restart();
        ways[way]();
        EXPECT_EQ(panel->Texts().Texts, recipe->Texts.Texts);
        EXPECT_TRUE(panel->CheckDisp->isChecked());
        EXPECT_TRUE(view->Menu.FarFirst->isChecked());
        EXPECT_FALSE(view->Menu.FreeView->isChecked());
        EXPECT_TRUE(PictureIsAll(view->State.Picture, White)); // Start draws, not the opening
        StartAndWait();
        EXPECT_EQ(PixelsDiffering(QImage(saved), view->State.Picture), 0);
        EXPECT_TRUE(SamePicture(view->State.Picture, drawn));
        StartAndWait();
        EXPECT_FALSE(SamePicture(view->State.Picture, drawn)); // the generator goes on from there
    }
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(RecipeTest, AFileWithoutARecipeIsRefusedAndChangesNothing)
{
    const QString plain = Path("plain.png");
    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB888).save(plain));
    const QString notes = Path("notes.png");
    QFile text(notes);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("alfa: 30\n");
    text.close();
    // A named pipe that no program writes: opening it the usual way would wait for a writer forever.
    const QString pipe = Path("pipe.png");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // A recipe whose value would retitle and recolour a terminal, and breaks a box's line.
    const QString escapes = Path("escapes.png");
    TRecipe hostile;
    hostile.Texts[PanelField::Alfa] = "\x1b]0;PWNED\x07\x1b[31mRED\nline";
    const std::vector<uint8_t> hostileBytes =
        EncodePicture(view->State.Picture, TPictureFormat::Png, RecipeChunks(hostile));
    QFile hostileFile(escapes);
    ASSERT_TRUE(hostileFile.open(QIODevice::WriteOnly));
    hostileFile.write(reinterpret_cast<const char*>(hostileBytes.data()), static_cast<qint64>(hostileBytes.size()));
    hostileFile.close();

    struct Refusal {
        QString path;
        bool dropped;
        std::string problem;
    };
    const Refusal refusals[] = {
        {plain, false, plain.toStdString() + " carries no \"Velmora recipe\""},
        {notes, true, notes.toStdString() + " is not a PNG picture"},
        {pipe, false, pipe.toStdString() + " is not a regular file"},
        {pipe, true, pipe.toStdString() + " is not a regular file"},
        {escapes, false,
         "the recipe in " + escapes.toStdString() +
             " is damaged: \"alfa\" is not a number: \\x1b]0;PWNED\\x07\\x1b[31mRED\\x0aline"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.problem);
        MessageBoxWatcher boxes;
        if (refusal.dropped) Drop(view, refusal.path);
        else OpenThroughDialog(refusal.path);
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Last().title, "Error");
        EXPECT_EQ(boxes.Last().text.toStdString(), refusal.problem);
    }
    EXPECT_EQ(panel->Texts().Texts, TPanelTexts().Texts);
    EXPECT_FALSE(view->Menu.FarFirst->isChecked());
    StartAndWait();
    EXPECT_TRUE(SamePicture(view->State.Picture, HeadlessDrawing(TPanelTexts(), {}, 0)));
}

TEST_F(RecipeTest, TheLargestRecipeIsOnlyTextsForStart)
{
    TRecipe huge;
    huge.Texts[PanelField::Rov] = std::string(MaxRecipeValueBytes, 'X');
    huge.Texts[PanelField::SegmX] = "2147483647";
    huge.Texts[PanelField::D] = "1e4000";
    const std::vector<uint8_t> bytes = EncodePicture(view->State.Picture, TPictureFormat::Png, RecipeChunks(huge));
    QFile file(Path("huge.png"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    file.close();

    MessageBoxWatcher boxes;
    Drop(panel, file.fileName());
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_EQ(panel->EditRov->text().size(), static_cast<qsizetype>(MaxRecipeValueBytes)); // all of it, as typed
    EXPECT_EQ(panel->EditSegmX->text(), "2147483647");
    EXPECT_TRUE(PictureIsAll(view->State.Picture, White));
    StartAndWait();
    ASSERT_EQ(boxes.Count(), 1); // the distance is beyond any number Start takes
    EXPECT_EQ(boxes.Last().text, "Floating point overflow.");
}

TEST_F(RecipeTest, ThePictureSaysHowItsDrawingEnded)
{
    struct Ending {
        const char* formula;
        const char* segmentsX;
        const char* ended;
    };
    const Ending endings[] = {
        {"LN(1-X)", "30", "message: Nepřípustný argument logaritmu"},
        {"X", "0", "fault: Floating point division by zero."},
        {"X", "2x", "fault: Floating point division by zero."}, // not a number: nothing drawn, the recipe stays
        {"X", "30", "finished"},
    };
    MessageBoxWatcher boxes;
    int saves = 0;
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.ended);
        panel->EditRov->setText(ending.formula);
        panel->EditSegmX->setText(ending.segmentsX);
        StartAndWait();
        const QString saved = Path("ended%1.png").arg(++saves);
        Save(saved);
        const std::optional<TRecipe> recipe = RecipeIn(saved);
        ASSERT_TRUE(recipe);
        EXPECT_EQ(recipe->Ended, ending.ended);
    }

    // Saved in the middle of a drawing (one that never ends, which the program's end then ends), and before any
    // drawing.
    panel->EditBoundY2->setText("-2");
    panel->Start_Button->click();
    WaitForRowsShown();
    Save(Path("during.png"));
    EXPECT_TRUE(panel->DrawingRuns());
    Restart();
    Save(Path("before.png"));
    const std::optional<TRecipe> during = RecipeIn(Path("during.png"));
    const std::optional<TRecipe> before = RecipeIn(Path("before.png"));
    ASSERT_TRUE(during && before);
    EXPECT_EQ(during->Ended, "still drawing when saved");
    EXPECT_EQ(before->Ended, "nothing drawn yet");
    EXPECT_EQ(before->Texts.Texts, TPanelTexts().Texts);
}

// velmora FILE.png, as the desktop opens a PNG with the program: the windows draw the picture's recipe again.
TEST_F(RecipeTest, APictureNamedOnTheCommandLineOpensDrawn)
{
    const QString named = Path("named.png");
    QProcess render;
    render.start(VelmoraExecutable, {"--render", named, "--formula", "sin(x)*y", "--alfa", "35", "--segm-x", "17"});
    ASSERT_TRUE(render.waitForFinished(30000));
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    const std::optional<TRecipe> recipe = RecipeIn(named);
    ASSERT_TRUE(recipe);

    MessageBoxWatcher boxes;
    Restart();
    EXPECT_FALSE(panel->OpenRecipeOfArguments({}));
    EXPECT_FALSE(panel->OpenRecipeOfArguments({"--some-option"}));
    EXPECT_FALSE(panel->DrawingRuns());
    QSignalSpy opened(panel, &TControl_Panel::RecipeOpened);
    EXPECT_TRUE(panel->OpenRecipeOfArguments({"-x", named}));
    ASSERT_TRUE(opened.wait(DrawingTimeoutMs));
    WaitForDrawings();
    EXPECT_EQ(panel->Texts().Texts, recipe->Texts.Texts);
    EXPECT_EQ(PixelsDiffering(QImage(named), view->State.Picture), 0);
    EXPECT_EQ(boxes.Count(), 0);

    // A file without a recipe says so in a box, and nothing is drawn.
    Restart();
    QFile plain(Path("plain.txt"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("not a picture");
    plain.close();
    QSignalSpy refused(panel, &TControl_Panel::RecipeOpened);
    EXPECT_TRUE(panel->OpenRecipeOfArguments({Path("plain.txt")})); // it names a file, which is then refused
    ASSERT_TRUE(refused.wait(DrawingTimeoutMs));
    EXPECT_EQ(refused.front().front().toBool(), false);
    EXPECT_EQ(boxes.Count(), 1);
    EXPECT_FALSE(panel->DrawingRuns());
    EXPECT_TRUE(PictureIsAll(view->State.Picture, White));
}

} // namespace

namespace {

// The file is read off the GUI thread: the windows go on while it is read, and take the recipe once it is.
TEST_F(RecipeTest, ARecipeIsReadWhileTheWindowsGoOn)
{
    TRecipe recipe;
    recipe.Texts[PanelField::Alfa] = "77";
    const std::vector<uint8_t> bytes = EncodePicture(view->State.Picture, TPictureFormat::Png, RecipeChunks(recipe));
    QFile file(Path("read.png"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    file.close();

    QSignalSpy opened(panel, &TControl_Panel::RecipeOpened);
    panel->OpenRecipe(view, Path("read.png"));
    EXPECT_EQ(panel->EditAlfa->text(), QString::fromUtf8(InitialText(PanelField::Alfa))); // not yet taken
    panel->OpenRecipe(view, Path("read.png")); // a second request while the first is read is not a second read
    ASSERT_TRUE(opened.wait(DrawingTimeoutMs));
    EXPECT_EQ(opened.count(), 1);
    EXPECT_TRUE(opened.front().front().toBool());
    EXPECT_EQ(panel->EditAlfa->text(), "77");
}

} // namespace
