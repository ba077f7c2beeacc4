// The relaxed syntax in the windows: its check item makes Start read the formula as other tools write it, and a
// message names its column in the box while the formula edit's cursor goes to that column.

#include <QAction>
#include <QLineEdit>

#include <string_view>

#include "message_box_watcher.h"
#include "panel_fixture.h"
#include "tests/picture_probe.h"

namespace {

QAction* RelaxedItem(TViewMenu& menu)
{
    for (const auto& [row, action] : menu.CheckItems)
        if (std::string_view(row->Flag) == "--syntax") return action;
    return nullptr;
}

TEST_F(PanelTest, TheRelaxedSyntaxItemDrawsWhatPeopleTypeAndPointsAtAMistake)
{
    QAction* item = RelaxedItem(view->Menu);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Relaxed formula syntax");
    EXPECT_FALSE(item->isChecked());

    MessageBoxWatcher boxes;
    panel->EditRov->setText("exp(-(x^2 + y^2))");
    StartAndWait();
    ASSERT_EQ(boxes.Count(), 1); // the panel's language has no spaces
    EXPECT_EQ(boxes.Last().text, "Chybny vyraz");

    item->setChecked(true);
    EXPECT_TRUE(view->Menu.Options().RelaxedSyntax);
    StartAndWait();
    EXPECT_EQ(boxes.Count(), 1);
    EXPECT_FALSE(PictureIsAll(view->State.Picture, TColorRGB{255, 255, 230}));
    EXPECT_TRUE(view->Recipe.Drawing.RelaxedSyntax);

    panel->EditRov->setText("r = x + 1; sin(q)/r");
    panel->EditRov->setCursorPosition(0);
    StartAndWait();
    ASSERT_EQ(boxes.Count(), 2);
    EXPECT_EQ(boxes.Last().title, "Error");
    EXPECT_EQ(boxes.Last().text, "unknown name 'q': the variables are x, y and t (column 16)");
    EXPECT_EQ(panel->EditRov->cursorPosition(), 15);

    // A domain message keeps the panel's text and meaning; the column counts characters in the edit.
    panel->EditRov->setText("π = 1; log(2 - y)");
    StartAndWait();
    ASSERT_EQ(boxes.Count(), 3);
    EXPECT_EQ(boxes.Last().text, "'π' is not part of the formula language (column 1)");
    panel->EditRov->setText("z = 2 - y; 1 + log(z)");
    StartAndWait();
    ASSERT_EQ(boxes.Count(), 4);
    EXPECT_EQ(boxes.Last().text, QString::fromUtf8("Nepřípustný argument logaritmu (column 16)"));
    EXPECT_EQ(boxes.Last().informative, "The logarithm of a number that is not positive.");
    EXPECT_EQ(panel->EditRov->cursorPosition(), 15);
}

} // namespace
