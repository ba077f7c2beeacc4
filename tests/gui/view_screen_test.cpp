// What the view window shows on the screen when a drawing ends, and while the box it ends with is open: the
// picture as it stands in memory, never an older frame. The offscreen platform's grab of a window returns what
// was last painted into the window, as a real screen holds it; QWidget::grab would paint the picture anew.

#include <QScreen>

#include "app/draw/surface_sweep.h"
#include "message_box_watcher.h"
#include "panel_fixture.h"
#include "tests/picture_probe.h"
#include "view_screen_probe.h"

namespace {

TEST_F(PanelTest, AStartThatFailsAtOnceShowsTheClearedPictureWhileItsBoxIsOpen)
{
    struct FailingStart {
        const char* formula;
        const char* segmentsX;
        const char* boxText;
    };
    const FailingStart cases[] = {
        {"X+*Y", "30", "Chybny vyraz"},
        {"-4*exp(-x^2-y^2)", "0", "Floating point division by zero."},
    };
    for (const FailingStart& failing : cases) {
        SCOPED_TRACE(failing.boxText);
        panel->EditRov->setText("-4*exp(-x^2-y^2)");
        panel->EditSegmX->setText("30");
        StartAndWait();
        ASSERT_FALSE(PictureIsAll(view->State.Picture, ClearColor));
        ASSERT_EQ(PixelsShownWrongly(ScreenOfView(view), view->State.Picture), 0);

        QImage whileBoxOpen;
        MessageBoxWatcher boxes([&] { whileBoxOpen = ScreenOfView(view); });
        panel->EditRov->setText(failing.formula);
        panel->EditSegmX->setText(failing.segmentsX);
        StartAndWait();
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Last().text, failing.boxText);
        EXPECT_TRUE(PictureIsAll(view->State.Picture, ClearColor));
        EXPECT_EQ(PixelsShownWrongly(whileBoxOpen, view->State.Picture), 0);
        EXPECT_EQ(PixelsShownWrongly(ScreenOfView(view), view->State.Picture), 0);
    }
}

TEST_F(PanelTest, AMessageInTheMiddleOfARowShowsTheCellsDrawnBeforeIt)
{
    StartAndWait();
    ASSERT_EQ(PixelsShownWrongly(ScreenOfView(view), view->State.Picture), 0);

    QImage whileBoxOpen;
    MessageBoxWatcher boxes([&] { whileBoxOpen = ScreenOfView(view); });
    panel->EditRov->setText("LN(1-X)"); // the first row's 23rd cell reaches x = 1
    StartAndWait();
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, QString::fromUtf8("Nepřípustný argument logaritmu"));
    EXPECT_EQ(view->State.VarY, -2.0); // still in the first row
    EXPECT_FALSE(PictureIsAll(view->State.Picture, ClearColor));
    EXPECT_EQ(PixelsShownWrongly(whileBoxOpen, view->State.Picture), 0);
}

} // namespace
