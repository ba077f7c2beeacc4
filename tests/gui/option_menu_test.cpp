// The view window's check items against the option table: one for every row with a menu text, in the table's
// order, each switching its row's drawing option and no other.

#include <QWidget>

#include <gtest/gtest.h>

#include "app/gui/view_menu.h"
#include "app/panel/option_table.h"

namespace {

std::vector<const TOptionRow*> MenuRows()
{
    std::vector<const TOptionRow*> rows;
    for (const TOptionRow& row : OptionRows)
        if (row.Menu) rows.push_back(&row);
    return rows;
}

// Which of the menu rows' switches are on in the options.
std::vector<bool> On(const std::vector<const TOptionRow*>& rows, const TDrawingOptions& options)
{
    TOptionValues values;
    values.Drawing = options;
    std::vector<bool> on;
    for (const TOptionRow* row : rows) on.push_back(row->Switch(values));
    return on;
}

TEST(OptionMenu, EveryMenuRowIsACheckItemOfItsOwnDrawingOption)
{
    QWidget window;
    TViewMenu menu(&window);
    const std::vector<const TOptionRow*> rows = MenuRows();
    ASSERT_FALSE(rows.empty());

    QStringList texts, expected;
    for (QAction* action : menu.Menu->actions()) {
        if (action->isSeparator()) break;
        texts << action->text();
        EXPECT_TRUE(action->isCheckable()) << action->text().toStdString();
    }
    for (const TOptionRow* row : rows) {
        expected << QString::fromUtf8(row->Menu);
        // A check item can only set what the options of a drawing hold.
        TOptionValues values;
        const char* at = reinterpret_cast<const char*>(&row->Switch(values));
        const char* drawing = reinterpret_cast<const char*>(&values.Drawing);
        EXPECT_TRUE(at >= drawing && at < drawing + sizeof values.Drawing) << row->Flag;
    }
    EXPECT_EQ(texts, expected);
    ASSERT_EQ(menu.CheckItems.size(), rows.size());

    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i]->Flag);
        std::vector<bool> only(rows.size(), false);
        only[i] = true;
        for (const auto& [row, action] : menu.CheckItems) action->setChecked(row == rows[i]);
        EXPECT_EQ(On(rows, menu.Options()), only);

        TOptionValues values;
        rows[i]->Switch(values) = true;
        menu.SetOptions(values.Drawing);
        std::vector<bool> checked;
        for (const auto& item : menu.CheckItems) checked.push_back(item.second->isChecked());
        EXPECT_EQ(checked, only);
    }
    menu.SetOptions({});
    EXPECT_EQ(On(rows, menu.Options()), std::vector<bool>(rows.size(), false));
}

} // namespace
