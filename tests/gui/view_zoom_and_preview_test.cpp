// The mouse as a newcomer expects it: the wheel zooms about the cursor, a drag on a fine grid draws a coarser one
// until the mouse is let go, and the surface stays inside the picture however it is turned.

#include <QRegularExpression>
#include <QWheelEvent>

#include <vector>

#include "app/draw/cell_color.h"
#include "app/panel/picture_window_moves.h"
#include "headless_drawing.h"
#include "message_box_watcher.h"
#include "panel_fixture.h"
#include "tests/picture_probe.h"
#include "view_screen_probe.h"

namespace {

void WheelAt(QWidget* widget, QPointF at, int eighthsOfADegree)
{
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, eighthsOfADegree), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

// The pixels of the picture's outermost ring that the surface covers.
int EdgePixelsDrawn(const TPicture& picture)
{
    const TBgr clear{ClearColor.Blue, ClearColor.Green, ClearColor.Red};
    int drawn = 0;
    for (int32_t i = 0; i < picture.Width; ++i)
        drawn += !(PixelAt(picture, i, 0) == clear) + !(PixelAt(picture, i, picture.Height - 1) == clear);
    for (int32_t i = 1; i + 1 < picture.Height; ++i)
        drawn += !(PixelAt(picture, 0, i) == clear) + !(PixelAt(picture, picture.Width - 1, i) == clear);
    return drawn;
}

double Number(const QLineEdit* edit) { return edit->text().toDouble(); }

TEST_F(PanelTest, TheWheelZoomsAboutTheCursor)
{
    struct Turn {
        QPointF at;
        int eighths;
    };
    MessageBoxWatcher boxes;
    for (const Turn& turn : {Turn{{100, 400}, 120}, Turn{{100, 400}, 240}, Turn{{400, 50}, -120}}) {
        SCOPED_TRACE(turn.eighths);
        const TPictureWindow before{Number(panel->EditX1), Number(panel->EditX2), Number(panel->EditY1),
                                    Number(panel->EditY1) + Number(panel->EditX2) - Number(panel->EditX1)};
        const uint32_t generator = panel->Generator();
        WheelAt(view->Image, turn.at, turn.eighths);
        WaitForDrawings();
        const TPictureWindow expected = ZoomedWindow(before, turn.at.x() / 500, turn.at.y() / 500, turn.eighths / 120);
        // To a ten-thousandth of the window's width, as the edits show it.
        const double within = (expected.X2 - expected.X1) * 1e-4;
        EXPECT_NEAR(Number(panel->EditX1), expected.X1, within);
        EXPECT_NEAR(Number(panel->EditX2), expected.X2, within);
        EXPECT_NEAR(Number(panel->EditY1), expected.Y1, within);
        EXPECT_NEAR(Number(panel->EditY2), expected.Y2, within);
        EXPECT_EQ(panel->EditD->text(), "7"); // the eye stays
        EXPECT_EQ(view->Recipe.Ended, "finished");
        EXPECT_TRUE(SamePicture(view->State.Picture, HeadlessDrawing(panel->Texts(), {}, generator)));
    }
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(PanelTest, ADragOnAFineGridDrawsCoarserUntilTheMouseIsLetGo)
{
    panel->EditSegmX->setText("300");
    panel->EditSegmY->setText("200");
    panel->DragPreviewCells = 2400;
    panel->DragPreviewAdapts = false;
    MessageBoxWatcher boxes;
    QTest::mousePress(view->Image, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(view->Image, QPoint(120, 110));
    WaitForDrawings();
    EXPECT_TRUE(panel->PreviewDrawn());
    EXPECT_TRUE(panel->StatusLine->text().contains(
        QRegularExpression("^Done: 4[01] rows, [0-9]+ cells \\(preview; all on release\\)$")))
        << panel->StatusLine->text().toStdString();
    // The coarser grid keeps the proportions of the panel's; the texts stay the panel's.
    TRecipe coarse = view->Recipe;
    EXPECT_EQ(coarse.Texts[PanelField::SegmX], "300");
    coarse.Texts[PanelField::SegmX] = "60";
    coarse.Texts[PanelField::SegmY] = "40";
    EXPECT_TRUE(SamePicture(view->State.Picture, HeadlessDrawing(coarse)));
    EXPECT_EQ(PixelsShownWrongly(ScreenOfView(view), view->State.Picture), 0);

    QTest::mouseRelease(view->Image, Qt::LeftButton, {}, QPoint(120, 110));
    WaitForDrawings();
    EXPECT_FALSE(panel->PreviewDrawn());
    EXPECT_TRUE(panel->StatusLine->text().contains(QRegularExpression("^Done: 20[01] rows, [0-9]+ cells$")))
        << panel->StatusLine->text().toStdString();
    EXPECT_EQ(view->Recipe.Ended, "finished");
    EXPECT_TRUE(SamePicture(view->State.Picture, HeadlessDrawing(view->Recipe)));
    EXPECT_FALSE(view->Image->Held());
    EXPECT_EQ(PixelsShownWrongly(ScreenOfView(view), view->State.Picture), 0);
    EXPECT_EQ(boxes.Count(), 0);

    // A grid within the budget is drawn whole while dragging.
    panel->EditSegmX->setText("40");
    panel->EditSegmY->setText("60");
    QTest::mousePress(view->Image, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(view->Image, QPoint(90, 100));
    WaitForDrawings();
    EXPECT_FALSE(panel->PreviewDrawn());
    EXPECT_TRUE(panel->StatusLine->text().contains(QRegularExpression("^Done: 6[01] rows, [0-9]+ cells$")))
        << panel->StatusLine->text().toStdString();
    QTest::mouseRelease(view->Image, Qt::LeftButton, {}, QPoint(90, 100));
    WaitForDrawings();
}

// What the view window's screen held as each paint of its image control began: what the paint before left.
class ScreensBeforePaints : public QObject {
public:
    explicit ScreensBeforePaints(TDraw3DWindow* view) : view_(view) { view_->Image->installEventFilter(this); }
    ~ScreensBeforePaints() override { view_->Image->removeEventFilter(this); }
    std::vector<QImage> Screens;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) Screens.push_back(ScreenOfView(view_));
        return false;
    }

private:
    TDraw3DWindow* view_;
};

// Moves that come while a picture is drawn wait for it; then the next picture starts and the finished one is
// painted, once, as its recipe draws it, as is the last one.
TEST_F(PanelTest, ADragWhoseMovesOutrunThePicturesShowsEachFinishedPictureOnce)
{
    StartAndWait(); // the view window is on the screen
    MessageBoxWatcher boxes;
    QTest::mousePress(view->Image, Qt::LeftButton, {}, QPoint(100, 100));
    ScreensBeforePaints paints(view);
    QTest::mouseMove(view->Image, QPoint(130, 100));
    const TRecipe first = view->Recipe;
    ASSERT_TRUE(panel->DrawingRuns());
    QTest::mouseMove(view->Image, QPoint(160, 110)); // waits for the first picture
    QTest::mouseMove(view->Image, QPoint(170, 120)); // and so does this one, instead of the one before it
    WaitForDrawings();
    ASSERT_EQ(view->Recipe.Ended, "finished");
    EXPECT_NE(view->Recipe.Texts[PanelField::Alfa], first.Texts[PanelField::Alfa]);
    const TPicture last = HeadlessDrawing(view->Recipe);
    EXPECT_TRUE(SamePicture(view->State.Picture, last));
    // The first picture was on the screen until the last one was painted.
    ASSERT_EQ(paints.Screens.size(), 2u);
    EXPECT_EQ(PixelsShownWrongly(paints.Screens[1], HeadlessDrawing(first)), 0);
    EXPECT_EQ(PixelsShownWrongly(ScreenOfView(view), last), 0);
    QTest::mouseRelease(view->Image, Qt::LeftButton, {}, QPoint(170, 120));
    WaitForDrawings();
    EXPECT_EQ(boxes.Count(), 0);
}

// The cells of the last drawing, as the status line tells them.
int64_t CellsDone(const TControl_Panel* panel)
{
    const QRegularExpressionMatch done =
        QRegularExpression("^Done: [0-9]+ rows, ([0-9]+) cells$").match(panel->StatusLine->text());
    EXPECT_TRUE(done.hasMatch()) << panel->StatusLine->text().toStdString();
    return done.captured(1).toLongLong();
}

// The time a drag's picture took, on the panel's clock, sets the cells of the next one by the rule: a slow picture
// makes the next one coarser, a quick one finer.
TEST_F(PanelTest, TheTimeADragsPictureTookSetsTheCellsOfTheNext)
{
    struct Case {
        const char* name;
        std::chrono::milliseconds took;
        int64_t cells; // the budget as the drag begins: the whole 100 x 100 grid fits in it
        bool nextIsPreview;
    };
    for (const Case c : {Case{"slow", std::chrono::seconds(1), 12000, true},
                         Case{"quick", std::chrono::milliseconds(1), 10500, false}}) {
        SCOPED_TRACE(c.name);
        panel->EditSegmX->setText("100");
        panel->EditSegmY->setText("100");
        panel->DragPreviewCells = c.cells;
        clock.Step = c.took;
        QTest::mousePress(view->Image, Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mouseMove(view->Image, QPoint(110, 100));
        WaitForDrawings();
        EXPECT_FALSE(panel->PreviewDrawn());
        const int64_t drawn = CellsDone(panel);
        EXPECT_EQ(panel->DragPreviewCells,
                  AdaptedDragCells(c.cells, drawn, std::chrono::duration<double>(c.took).count()));
        QTest::mouseMove(view->Image, QPoint(120, 100));
        WaitForDrawings();
        EXPECT_EQ(panel->PreviewDrawn(), c.nextIsPreview);
        QTest::mouseRelease(view->Image, Qt::LeftButton, {}, QPoint(120, 100));
        WaitForDrawings();
        EXPECT_FALSE(panel->PreviewDrawn());
        EXPECT_EQ(view->Recipe.Ended, "finished");
    }
}

// The initial window cuts the surface off at some angles; the first move of a drag widens it once to one that
// holds the surface from every side, and it stays as the drag goes on.
TEST_F(PanelTest, ADragKeepsTheWholeSurfaceInsideThePictureAtOneSize)
{
    panel->EditRov->setText("x*y");
    MessageBoxWatcher boxes;
    QTest::mousePress(view->Image, Qt::LeftButton, {}, QPoint(250, 250));
    QString window;
    for (const QPoint to :
         {QPoint(260, 250), QPoint(340, 250), QPoint(430, 200), QPoint(150, 120), QPoint(20, 380), QPoint(250, 480)}) {
        SCOPED_TRACE(to.x());
        QTest::mouseMove(view->Image, to);
        WaitForDrawings();
        ASSERT_EQ(view->Recipe.Ended, "finished");
        EXPECT_EQ(EdgePixelsDrawn(view->State.Picture), 0)
            << panel->EditAlfa->text().toStdString() << " " << panel->EditBeta->text().toStdString();
        const QString now = panel->EditX1->text() + " " + panel->EditX2->text() + " " + panel->EditY1->text() + " " +
                            panel->EditY2->text();
        if (window.isEmpty()) window = now;
        EXPECT_EQ(now, window);
    }
    QTest::mouseRelease(view->Image, Qt::LeftButton, {}, QPoint(250, 480));
    WaitForDrawings();
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_NE(window, "-3.5 3 -4 2.25");

    // A window that holds the surface already stays as the user set it.
    panel->EditX1->setText("-40");
    panel->EditX2->setText("40");
    panel->EditY1->setText("-40");
    panel->EditY2->setText("40.00");
    QTest::mousePress(view->Image, Qt::LeftButton, {}, QPoint(250, 250));
    QTest::mouseMove(view->Image, QPoint(270, 250));
    WaitForDrawings();
    EXPECT_EQ(panel->EditX1->text(), "-40");
    QTest::mouseRelease(view->Image, Qt::LeftButton, {}, QPoint(270, 250));
    WaitForDrawings();
}

} // namespace
