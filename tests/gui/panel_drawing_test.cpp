// Pressing Start on the real panel: what the view window shows, the boxes the user sees, and the drawing's
// behaviour when Start, Exit or the close box are pressed while it runs.

#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "app/draw/surface_sweep.h"
#include "app/panel/read_parameters.h"
#include "headless_drawing.h"
#include "message_box_watcher.h"
#include "panel_fixture.h"
#include "tests/build_paths.h"
#include "tests/picture_probe.h"

namespace {

// With x from 0 to 3 and the lower edge at -4, the upper edge becomes -4 + (3 - 0) = -1. The
// window is then 3 units high on 500 pixels, which gives the scale 500/3.
TEST_F(PanelTest, StartAfterTypingIntoEditX1UsesTheNewUpperEdge)
{
    ActivatePanel();
    panel->EditX1->setFocus(Qt::MouseFocusReason);
    panel->EditX1->selectAll();
    QTest::keyClicks(panel->EditX1, "0");
    // A real mouse press rather than click(), so the edit is left for the button as it is under a
    // user's hand.
    QTest::mouseClick(panel->Start_Button, Qt::LeftButton);
    WaitForDrawings();
    EXPECT_EQ(panel->EditY2->text(), "-1.00");
    EXPECT_EQ(view->State.WinY2, -1.0);
    EXPECT_EQ(view->State.ScaleY, 500.0 / 3.0);
}

// Both programs must make their first drawing here: the roughness noise comes from a generator
// that goes on from one drawing to the next, so an earlier Start would change the pixels.
TEST_F(PanelTest, StartDrawsTheSameBytesAsTheHeadlessRenderer)
{
    panel->EditRov->setText("SIN(X)*COS(Y)");
    panel->EditSegmX->setText("12");
    panel->EditRough->setText("50");
    panel->EditAlfa->setText("35");
    panel->CheckDisp->setChecked(true);
    StartAndWait();

    QTemporaryDir dir;
    const QString out = dir.filePath("render.png");
    QProcess render;
    render.start(VelmoraExecutable, {"--render", out, "--formula", "SIN(X)*COS(Y)", "--segm-x", "12", "--rough", "50",
                                     "--alfa", "35", "--disp"});
    ASSERT_TRUE(render.waitForFinished(30000));
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();

    const QImage rendered(out);
    ASSERT_EQ(rendered.size(), QSize(500, 500));
    const TPicture& shown = view->State.Picture;
    // Counted rather than checked one by one, so that a difference gives one failure and not up to
    // 250000.
    int differing = 0;
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 500; ++x) {
            const uint8_t* p = shown.Row(y) + 3 * x;
            // A picture row holds three bytes a pixel, in the order blue, green, red, so the
            // indexes run backwards for qRgb.
            differing += rendered.pixel(x, y) != qRgb(p[2], p[1], p[0]);
        }
    EXPECT_EQ(differing, 0);
    // Two empty pictures would agree as well; this makes sure that something was drawn on the pale
    // background.
    EXPECT_FALSE(PictureIsAll(shown, TColorRGB{255, 255, 230}));
}

TEST_F(PanelTest, CtrlSSavesTheWholePictureUnderTheNameGiven)
{
    StartAndWait();
    QTemporaryDir dir;
    const QString path = dir.filePath("saved.png");
    // The answer to the file name question has to be waiting before the key is pressed, because
    // the question is asked while Ctrl+S is handled.
    files.Names << path;
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);

    const QImage saved(path);
    ASSERT_EQ(saved.size(), QSize(500, 500));
    const TPicture& picture = view->State.Picture;
    // The corner (499, 499) is in the picture but not on the screen: the image stands at (1, 1) in
    // a panel of the same size, which cuts off its last row and column.
    for (const QPoint p : {QPoint(0, 0), QPoint(499, 499), QPoint(250, 250), QPoint(300, 200)}) {
        const uint8_t* bytes = picture.Row(p.y()) + 3 * p.x();
        EXPECT_EQ(saved.pixel(p), qRgb(bytes[2], bytes[1], bytes[0]));
    }
}

TEST_F(PanelTest, CtrlSAddsPngToANameWithoutASuffixAndWritesWhatTheRendererWrites)
{
    StartAndWait();
    QTemporaryDir dir;
    files.Names << dir.filePath("typed");
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);

    // Hidden files are listed too, so a leftover whose name starts with a dot would show. The
    // check comes before the renderer writes its own file into the same directory.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"typed.png"}); // no temporary
    QFile saved(dir.filePath("typed.png"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // The same pixels and the same recipe: the first drawing of the initial texts.
    QProcess render;
    render.start(VelmoraExecutable, {"--render", dir.filePath("rendered.png")});
    ASSERT_TRUE(render.waitForFinished(30000));
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    QFile rendered(dir.filePath("rendered.png"));
    ASSERT_TRUE(rendered.open(QIODevice::ReadOnly));
    EXPECT_EQ(bytes, rendered.readAll());
}

// The pale colour instead of the initial white shows that the picture is cleared before the
// formula is refused. A bad number, in contrast, is refused before the clearing.
TEST_F(PanelTest, AFormulaErrorLeavesThePaleBackgroundAndShowsTheMessage)
{
    MessageBoxWatcher boxes;
    panel->EditRov->setText("1E5");
    StartAndWait();
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().title, "Error");
    EXPECT_EQ(boxes.Last().text, "Chybny vyraz");
    EXPECT_EQ(boxes.Last().icon, QMessageBox::Critical);
    EXPECT_TRUE(PictureIsAll(view->State.Picture, TColorRGB{255, 255, 230}));
}

// The formula is good and fails only at a value: at y = 2 the logarithm's argument is 0, while the
// rows before it have a positive one and stay in the picture.
TEST_F(PanelTest, AnEvaluationErrorStopsTheDrawingWhereItIs)
{
    MessageBoxWatcher boxes;
    panel->EditRov->setText("LN(2-Y)"); // the last regular row reaches y = 2
    StartAndWait();
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, QString::fromUtf8("Nepřípustný argument logaritmu"));
    EXPECT_FALSE(PictureIsAll(view->State.Picture, TColorRGB{255, 255, 230}));
    // A sweep that ran to its end leaves VarY above 2, as the tests of finished drawings check.
    EXPECT_LT(view->State.VarY, 2.0); // stopped in the row that reached the limit
}

TEST_F(PanelTest, ANumberThatIsNotOneIsShownAndItsEditSelected)
{
    ActivatePanel();
    MessageBoxWatcher boxes;
    panel->EditD->setText("2x5");
    QTest::mouseClick(panel->Start_Button, Qt::LeftButton);
    WaitForDrawings();
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().title, "Error");
    EXPECT_EQ(boxes.Last().text, "Chybne cislo: Center Dist. \"2x5\"");
    // The faulty text is focused and selected, so the user's next key replaces it.
    EXPECT_EQ(panel->focusWidget(), panel->EditD);
    EXPECT_EQ(panel->EditD->selectedText(), "2x5");
    EXPECT_TRUE(PictureIsAll(view->State.Picture, TColorRGB{255, 255, 255})); // nothing touched the picture
}

// Zero is a proper number, so it passes the reading of the edits; the fault comes from the step in
// x, (2 - (-2)) / 0. Faults carry the program's name as the box title, messages about the input
// carry "Error".
TEST_F(PanelTest, AFaultIsShownAfterThePictureWasCleared)
{
    MessageBoxWatcher boxes;
    panel->EditSegmX->setText("0");
    StartAndWait();
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().title, "Velmora");
    EXPECT_EQ(boxes.Last().text, "Floating point division by zero.");
    EXPECT_TRUE(PictureIsAll(view->State.Picture, TColorRGB{255, 255, 230}));
}

TEST_F(PanelTest, ASecondStartDuringADrawingEndsItAndDrawsAfresh)
{
    QSignalSpy turns(panel, &TControl_Panel::DrawingsSettled);
    panel->EditBoundY2->setText("-2"); // no step in y: the same row again and again, until something ends it
    panel->Start_Button->click();
    // Rows must have been drawn before the second Start, or the generator might still stand at its
    // beginning and the check of GeneratorStart below would fail.
    WaitForRowsShown();
    // The running drawing keeps the texts it was started with; the new bound counts from the next
    // Start.
    panel->EditBoundY2->setText("2");
    StartAndWait();

    // The first drawing ended for the second, which drew everything from the panel as it was then, with the
    // generator going on from where the first one left it.
    EXPECT_EQ(turns.count(), 1);
    EXPECT_EQ(view->Recipe.Ended, "finished");
    EXPECT_EQ(view->Recipe.Texts.Texts, TPanelTexts().Texts);
    EXPECT_NE(view->Recipe.GeneratorStart, 0u);
    TDraw3D expected;
    expected.PrepareImage(500, 500);
    TFunctionLimits limits;
    TSweepParams params;
    // A false result means that the texts were read without a problem.
    ASSERT_FALSE(ReadParameters(TPanelTexts(), expected, limits, params));
    // Taken from the recipe because it can't be known beforehand: how much noise the first drawing
    // used depends on the moment at which it was ended.
    uint32_t generator = view->Recipe.GeneratorStart;
    TSweepOptions options;
    options.Generator = &generator;
    DrawSurface(expected, limits, params, options);
    EXPECT_TRUE(SamePicture(view->State.Picture, expected.Picture));
    EXPECT_GT(view->State.VarY, 2.0);
}

// Starts pressed faster than drawings can end must not pile up: each replaces the one before it,
// and the texts of press 999 are the ones drawn.
TEST_F(PanelTest, AThousandStartsDuringADrawingEndInOneDrawingOfTheLastTexts)
{
    QSignalSpy turns(panel, &TControl_Panel::DrawingsSettled);
    panel->EditBoundY2->setText("-2");
    panel->Start_Button->click();
    WaitForRowsShown();
    for (int press = 0; press < 1000; ++press) {
        panel->EditRov->setText(QStringLiteral("SIN(X*%1/100)*COS(Y)").arg(press));
        panel->Start_Button->click();
        // Changed after the first press, so that press still asks for an endless drawing. It too
        // has to give way to the later ones.
        if (press == 0) panel->EditBoundY2->setText("2");
    }
    WaitForDrawings();
    EXPECT_EQ(turns.count(), 1);
    EXPECT_EQ(view->Recipe.Texts[PanelField::Rov], "SIN(X*999/100)*COS(Y)");
    EXPECT_EQ(view->Recipe.Ended, "finished");
    EXPECT_TRUE(SamePicture(view->State.Picture, HeadlessDrawing(view->Recipe)));
}

TEST_F(PanelTest, EndlessDrawingsLeaveTheWindowsAnsweringAndEndForANewStart)
{
    struct Endless {
        const char* what;
        std::vector<std::pair<PanelField, const char*>> texts;
    };
    // The cases differ in where a drawing has to notice that it should end: between rows, inside
    // one row of 2147483647 segments, in a grid of 10^12 cells, and inside a single evaluation of
    // the formula.
    const Endless cases[] = {
        {"rows that never end", {{PanelField::BoundY1, "2"}}},
        {"a row of hours", {{PanelField::SegmX, "2147483647"}, {PanelField::SegmY, "1"}}},
        {"a grid of a million by a million", {{PanelField::SegmX, "1e6"}, {PanelField::SegmY, "1e6"}}},
        {"an evaluation of seconds at every corner", {{PanelField::Rov, "0.9999999^2147483647+X"}}},
    };
    ActivatePanel();
    MessageBoxWatcher boxes;
    for (const Endless& endless : cases) {
        SCOPED_TRACE(endless.what);
        // Fresh texts for each case, so that it differs from the initial ones just in the fields
        // it names.
        TPanelTexts texts;
        for (const auto& [field, text] : endless.texts) texts[field] = text;
        panel->SetTexts(texts);
        panel->Start_Button->click();
        // Checked right after the click: Start returns while the drawing is still running.
        ASSERT_TRUE(panel->DrawingRuns());

        // A key typed into the panel and a move of the focus reach their controls while the drawing runs.
        panel->EditX1->setFocus(Qt::MouseFocusReason);
        panel->EditX1->selectAll();
        // Posted and not sent, so the key arrives only if the event loop really turns during the
        // drawing. Qt deletes a posted event itself, hence the bare new.
        QCoreApplication::postEvent(panel->EditX1,
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_0, Qt::NoModifier, QStringLiteral("0")));
        QTRY_COMPARE_WITH_TIMEOUT(panel->EditX1->text(), QStringLiteral("0"), DrawingTimeoutMs);
        panel->EditX2->setFocus(Qt::TabFocusReason);
        // Leaving EditX1 works out the upper edge during the drawing as well: -4 + (3 - 0) = -1.
        EXPECT_EQ(panel->EditY2->text(), "-1.00");
        EXPECT_TRUE(panel->DrawingRuns());

        panel->SetTexts(TPanelTexts());
        StartAndWait();
        EXPECT_EQ(view->Recipe.Ended, "finished");
        EXPECT_TRUE(SamePicture(view->State.Picture, HeadlessDrawing(view->Recipe)));
        EXPECT_GT(view->State.VarY, 2.0);
        // The steps are those of the new drawing, (2 - (-2)) / 30, and not left over from the
        // ended one, which had 4 / 1000000 in the grid case.
        EXPECT_EQ(view->State.StepX, 4.0 / 30);
        EXPECT_EQ(view->State.StepY, 4.0 / 30);
    }
    // Being ended by a newer Start is no error, so no box tells the user of it.
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(PanelTest, ClosingThePanelOrTheProgramDuringADrawingLeavesNothingRunning)
{
    panel->EditBoundY1->setText("2");
    panel->Start_Button->click();
    WaitForRowsShown();
    panel->close(); // only hides it: the drawing goes on
    // This listens anew, so only rows shown after the panel was hidden count.
    WaitForRowsShown();
    EXPECT_TRUE(panel->DrawingRuns());
    // The panel pointer dangles from here on; TearDown resets the empty owner again, which does
    // nothing.
    owned.reset();    // the program's end: the drawing ends with it
    QTest::qWait(50); // what the drawing had handed over went with the panel
}

// The block runs in a child process, and its exit code says what happened: 0 for Exit, 4 for the
// time limit, 1 if the event loop came back. The drawing is started inside the block, since a
// thread of the parent would not exist in a forked child.
TEST_F(PanelTest, ExitDuringADrawingEndsTheProgramAtOnce)
{
    EXPECT_EXIT(
        {
            panel->EditBoundY1->setText("2"); // a drawing that never ends by itself
            QObject::connect(panel, &TControl_Panel::RowsShown, panel, [&] { panel->Exit_Button->click(); });
            panel->Start_Button->click();
            QTimer::singleShot(DrawingTimeoutMs, [] { std::_Exit(4); }); // Exit did not end the program
            QApplication::exec();
            std::exit(1); // the loop ended: Exit did not end the program
        },
        ::testing::ExitedWithCode(0), "");
}

// Unlike Exit, closing this window lets exec return, so the block can still look at the panel
// before it leaves. Code 3 means that the loop ended with the drawing still running or its recipe
// not marked as ended.
TEST_F(PanelTest, ClosingTheViewWindowDuringADrawingEndsItAndThenTheProgram)
{
    EXPECT_EXIT(
        {
            panel->EditBoundY1->setText("2");
            bool closed = false;
            QObject::connect(panel, &TControl_Panel::RowsShown, view, [&] {
                // Rows may be shown again before the loop ends; the exchange lets just the first
                // signal close the window.
                if (!std::exchange(closed, true)) view->close();
            });
            QTimer::singleShot(0, panel, [&] { panel->Start_Button->click(); });
            QTimer::singleShot(DrawingTimeoutMs, [] { std::_Exit(4); }); // the program did not end
            QApplication::exec();
            const bool endedByTheClose = !panel->DrawingRuns() && view->Recipe.Ended == "ended by a newer Start";
            std::exit(endedByTheClose ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
