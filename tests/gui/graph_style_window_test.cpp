// The graph style in the windows: the panel's check box and the view window's menu item set the style's values,
// show them in the edits and the menu, and every Start then draws fitted, the edits showing the window drawn.

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include "app/draw/cell_color.h"
#include "headless_drawing.h"
#include "message_box_watcher.h"
#include "panel_fixture.h"
#include "tests/picture_probe.h"

namespace {

bool EdgesAreClear(const TPicture& picture, int32_t band)
{
    const TBgr clear{ClearColor.Blue, ClearColor.Green, ClearColor.Red};
    for (int32_t y = 0; y < picture.Height; ++y)
        for (int32_t x = 0; x < picture.Width; ++x)
            if ((x < band || y < band || x >= picture.Width - band || y >= picture.Height - band) &&
                !(PixelAt(picture, x, y) == clear))
                return false;
    return true;
}

TEST_F(PanelTest, TheGraphCheckBoxSetsTheStyleAndDrawsFitted)
{
    MessageBoxWatcher boxes;
    panel->EditSegmX->setText("12");
    panel->EditSegmY->setText("12");
    const QString distBefore = panel->EditD->text();
    const QString x1Before = panel->EditX1->text();
    ASSERT_TRUE(panel->CheckGraph->isVisible());
    const uint32_t generator = RandomSeed;
    QTest::mouseClick(panel->CheckGraph, Qt::LeftButton, {}, QPoint(6, panel->CheckGraph->height() / 2));
    WaitForDrawings();
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_TRUE(panel->CheckGraph->isChecked());
    EXPECT_TRUE(view->Menu.GraphStyle->isChecked());
    const TDrawingOptions options = view->Menu.Options();
    EXPECT_TRUE(options.Graph && options.Box && options.ExactGrid && options.Axes && options.SkipUndefined);
    EXPECT_EQ(options.Palette, "viridis");
    EXPECT_EQ(panel->EditD->text(), "3");
    EXPECT_EQ(panel->EditRough->text(), "0");
    EXPECT_NE(panel->EditX1->text(), x1Before); // fitted, and the edits show the window drawn
    EXPECT_TRUE(SamePicture(view->State.Picture, HeadlessDrawing(panel->Texts(), options, generator)));
    EXPECT_TRUE(EdgesAreClear(view->State.Picture, 3));

    // A new formula and Enter: drawn fitted again.
    const QString x1Fitted = panel->EditX1->text();
    panel->EditRov->setText("X*X*1000");
    QTest::keyClick(panel->EditRov, Qt::Key_Return);
    WaitForDrawings();
    EXPECT_NE(panel->EditX1->text(), x1Fitted);
    EXPECT_TRUE(EdgesAreClear(view->State.Picture, 3));

    // Off from the menu: the box goes, and the distance comes back.
    view->Menu.GraphStyle->trigger();
    WaitForDrawings();
    EXPECT_FALSE(panel->CheckGraph->isChecked());
    EXPECT_FALSE(view->Menu.Options().Box);
    EXPECT_FALSE(view->Menu.Options().Graph);
    EXPECT_EQ(panel->EditD->text(), distBefore);
}

TEST_F(PanelTest, TheMenusGraphStyleChecksThePanelsBox)
{
    StartAndWait();
    view->Menu.GraphStyle->trigger();
    WaitForDrawings();
    EXPECT_TRUE(panel->CheckGraph->isChecked());
    EXPECT_TRUE(view->Menu.Options().Box);
    EXPECT_EQ(panel->EditD->text(), "3");
}

} // namespace
