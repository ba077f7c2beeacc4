// The view window's "Axes and numbers": checked, the next drawing has the box and its numbers, as the headless
// drawing with --axes has them; unchecked again, the next drawing is the plain one.

#include <string_view>

#include "app/gui/view_menu.h"
#include "app/panel/option_table.h"
#include "headless_drawing.h"
#include "message_box_watcher.h"
#include "panel_fixture.h"

namespace {

QAction* AxesItem(const TViewMenu& menu)
{
    for (const auto& [row, action] : menu.CheckItems)
        if (std::string_view(row->Flag) == "--axes") return action;
    return nullptr;
}

TEST_F(PanelTest, TheAxesItemTogglesTheBoxOfTheNextDrawing)
{
    QAction* item = AxesItem(view->Menu);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Axes and numbers");
    EXPECT_TRUE(item->isCheckable());
    MessageBoxWatcher boxes;
    TDrawingOptions plain;
    TDrawingOptions axes;
    axes.Axes = true;

    view->Menu.SetOptions({});
    item->trigger();
    EXPECT_TRUE(view->Menu.Options().Axes);
    uint32_t generator = panel->Generator();
    StartAndWait();
    EXPECT_TRUE(SamePicture(view->State.Picture, HeadlessDrawing(TPanelTexts{}, axes, generator)));
    EXPECT_FALSE(SamePicture(view->State.Picture, HeadlessDrawing(TPanelTexts{}, plain, generator)));

    // Once a picture is on the screen, the item draws it again at once.
    generator = panel->Generator();
    item->trigger();
    EXPECT_FALSE(view->Menu.Options().Axes);
    EXPECT_TRUE(panel->DrawingRuns());
    WaitForDrawings();
    EXPECT_TRUE(SamePicture(view->State.Picture, HeadlessDrawing(TPanelTexts{}, plain, generator)));
    EXPECT_EQ(boxes.Count(), 0);
}

} // namespace
