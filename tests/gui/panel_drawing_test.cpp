// Pressing Start on the real panel: what the view window shows, the boxes the user sees, and the drawing's
// behaviour when Start, Exit or the close box are pressed while it runs.

#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdlib>
#include <cstring>

#include "app/panel/read_parameters.h"
#include "app/draw/surface_sweep.h"
#include "message_box_watcher.h"
#include "panel_fixture.h"
#include "tests/picture_probe.h"

namespace {

bool SamePicture(const TPicture& a, const TPicture& b)
{
    for (int32_t y = 0; y < a.Height; ++y)
        if (std::memcmp(a.Row(y), b.Row(y), 3 * a.Width) != 0) return false;
    return true;
}

TEST_F(PanelTest, StartAfterTypingIntoEditX1UsesTheNewUpperEdge)
{
    ActivatePanel();
    panel->EditX1->setFocus(Qt::MouseFocusReason);
    panel->EditX1->selectAll();
    QTest::keyClicks(panel->EditX1, "0");
    QTest::mouseClick(panel->Start_Button, Qt::LeftButton);
    EXPECT_EQ(panel->EditY2->text(), "-1.00");
    EXPECT_EQ(view->State.WinY2, -1.0);
    EXPECT_EQ(view->State.ScaleY, 500.0 / 3.0);
}

TEST_F(PanelTest, StartDrawsTheSameBytesAsTheHeadlessRenderer)
{
    panel->EditRov->setText("SIN(X)*COS(Y)");
    panel->EditSegmX->setText("12");
    panel->EditRough->setText("50");
    panel->EditAlfa->setText("35");
    panel->CheckDisp->setChecked(true);
    panel->Start_Button->click();

    QTemporaryDir dir;
    const QString out = dir.filePath("render.png");
    QProcess render;
    render.start(VELMORA_EXECUTABLE, {"--render", out, "--formula", "SIN(X)*COS(Y)", "--segm-x", "12", "--rough", "50",
                                      "--alfa", "35", "--disp"});
    ASSERT_TRUE(render.waitForFinished(30000));
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();

    const QImage rendered(out);
    ASSERT_EQ(rendered.size(), QSize(500, 500));
    const TPicture& shown = view->State.Picture;
    int differing = 0;
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 500; ++x) {
            const uint8_t* p = shown.Row(y) + 3 * x;
            differing += rendered.pixel(x, y) != qRgb(p[2], p[1], p[0]);
        }
    EXPECT_EQ(differing, 0);
    EXPECT_FALSE(PictureIsAll(shown, TColorRGB{255, 255, 230}));
}

TEST_F(PanelTest, CtrlSSavesTheWholePictureThroughAFileDialog)
{
    panel->Start_Button->click();
    QTemporaryDir dir;
    const QString path = dir.filePath("saved.png");
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            dialog->selectFile(path);
            QMetaObject::invokeMethod(dialog, "accept");
        }
    });
    poll.start(5);
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);

    const QImage saved(path);
    ASSERT_EQ(saved.size(), QSize(500, 500));
    const TPicture& picture = view->State.Picture;
    for (const QPoint p : {QPoint(0, 0), QPoint(499, 499), QPoint(250, 250), QPoint(300, 200)}) {
        const uint8_t* bytes = picture.Row(p.y()) + 3 * p.x();
        EXPECT_EQ(saved.pixel(p), qRgb(bytes[2], bytes[1], bytes[0]));
    }
}

TEST_F(PanelTest, CtrlSAddsPngToANameWithoutASuffixAndWritesWhatTheRendererWrites)
{
    panel->Start_Button->click();
    QTemporaryDir dir;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            dialog->selectFile(dir.filePath("typed"));
            QMetaObject::invokeMethod(dialog, "accept");
        }
    });
    poll.start(5);
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);

    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"typed.png"}); // no temporary
    QFile saved(dir.filePath("typed.png"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // The same pixels and the same recipe: the first drawing of the initial texts.
    QProcess render;
    render.start(VELMORA_EXECUTABLE, {"--render", dir.filePath("rendered.png")});
    ASSERT_TRUE(render.waitForFinished(30000));
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    QFile rendered(dir.filePath("rendered.png"));
    ASSERT_TRUE(rendered.open(QIODevice::ReadOnly));
    EXPECT_EQ(bytes, rendered.readAll());
}

TEST_F(PanelTest, AFormulaErrorLeavesThePaleBackgroundAndShowsTheMessage)
{
    MessageBoxWatcher boxes;
    panel->EditRov->setText("1E5");
    panel->Start_Button->click();
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().title, "Error");
    EXPECT_EQ(boxes.Last().text, "Chybny vyraz");
    EXPECT_EQ(boxes.Last().icon, QMessageBox::Critical);
    EXPECT_TRUE(PictureIsAll(view->State.Picture, TColorRGB{255, 255, 230}));
}

TEST_F(PanelTest, AnEvaluationErrorStopsTheDrawingWhereItIs)
{
    MessageBoxWatcher boxes;
    panel->EditRov->setText("LN(2-Y)"); // the last regular row reaches y = 2
    panel->Start_Button->click();
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, QString::fromUtf8("Nepřípustný argument logaritmu"));
    EXPECT_FALSE(PictureIsAll(view->State.Picture, TColorRGB{255, 255, 230}));
    EXPECT_LT(view->State.VarY, 2.0); // stopped in the row that reached the limit
}

TEST_F(PanelTest, ANumberThatIsNotOneIsShownAndItsEditSelected)
{
    ActivatePanel();
    MessageBoxWatcher boxes;
    panel->EditD->setText("2x5");
    QTest::mouseClick(panel->Start_Button, Qt::LeftButton);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().title, "Error");
    EXPECT_EQ(boxes.Last().text, "Chybne cislo: Center Dist. \"2x5\"");
    EXPECT_EQ(panel->focusWidget(), panel->EditD);
    EXPECT_EQ(panel->EditD->selectedText(), "2x5");
    EXPECT_TRUE(PictureIsAll(view->State.Picture, TColorRGB{255, 255, 255})); // nothing touched the picture
}

TEST_F(PanelTest, AFaultIsShownAfterThePictureWasCleared)
{
    MessageBoxWatcher boxes;
    panel->EditSegmX->setText("0");
    panel->Start_Button->click();
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().title, "Velmora");
    EXPECT_EQ(boxes.Last().text, "Floating point division by zero.");
    EXPECT_TRUE(PictureIsAll(view->State.Picture, TColorRGB{255, 255, 230}));
}

TEST_F(PanelTest, ASecondStartDuringADrawingEndsItAndDrawsAfresh)
{
    int secondStarts = 0;
    uint32_t secondDrawingBegan = 0;
    QTimer::singleShot(0, panel, [&] {
        ++secondStarts;
        panel->Start_Button->click(); // returns at once: the running drawing ends at its next look
        secondDrawingBegan = RandomSeed;
    });
    panel->Start_Button->click();
    ASSERT_EQ(secondStarts, 1);

    // The first drawing ended after its first row; the second drew everything, with the generator going on
    // from where the first one left it.
    TDraw3D expected;
    expected.PrepareImage(500, 500);
    TFunctionLimits limits;
    TSweepParams params;
    ASSERT_FALSE(ReadParameters(TPanelTexts(), expected, limits, params));
    RandomSeed = secondDrawingBegan;
    DrawSurface(expected, limits, params, TSweepOptions());
    EXPECT_TRUE(SamePicture(view->State.Picture, expected.Picture));
    EXPECT_GT(view->State.VarY, 2.0);
}

TEST_F(PanelTest, RowsThatNeverEndKeepTheWindowsResponsive)
{
    panel->EditBoundY1->setText("2"); // a zero step in y: the same row again and again
    QTimer::singleShot(100, panel, [&] {
        panel->EditBoundY1->setText("-2");
        panel->Start_Button->click(); // a complete drawing, after which the endless one ends
    });
    panel->Start_Button->click();
    EXPECT_GT(view->State.VarY, 2.0);
    EXPECT_EQ(view->State.StepY, 4.0 / 30);
}

TEST_F(PanelTest, ARowOfBillionsOfCellsStillTakesANewStart)
{
    panel->EditSegmX->setText("2147483647"); // one row of hours
    panel->EditSegmY->setText("1");
    QTimer::singleShot(100, panel, [&] {
        panel->EditSegmX->setText("30");
        panel->EditSegmY->setText("30");
        panel->Start_Button->click(); // noticed inside the row
    });
    panel->Start_Button->click();
    EXPECT_GT(view->State.VarY, 2.0);
    EXPECT_EQ(view->State.StepX, 4.0 / 30);
}

TEST_F(PanelTest, ExitDuringADrawingEndsTheProgramAtOnce)
{
    EXPECT_EXIT(
        {
            QTimer::singleShot(0, panel, [&] { panel->Exit_Button->click(); });
            panel->Start_Button->click();
            std::exit(1); // the drawing came back: Exit did not end the program
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(PanelTest, ClosingTheViewWindowDuringADrawingEndsItAndThenTheProgram)
{
    EXPECT_EXIT(
        {
            bool drawingEndedEarly = false;
            QTimer::singleShot(0, panel, [&] {
                QTimer::singleShot(0, view, [&] { view->close(); });
                panel->Start_Button->click();
                drawingEndedEarly = view->State.VarY < 2.0;
            });
            QTimer::singleShot(30000, [] { std::_Exit(4); }); // the program did not end
            QApplication::exec();
            std::exit(drawingEndedEarly ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
