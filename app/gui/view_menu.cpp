#include "app/gui/view_menu.h"

#include <QWidget>

#include <string_view>

namespace {

QAction* CheckItem(QMenu* menu, const char* text)
{
    QAction* action = menu->addAction(QString::fromUtf8(text));
    action->setCheckable(true);
    return action;
}

QAction* Item(QMenu* menu, const char* text, const QKeySequence& shortcut)
{
    QAction* action = menu->addAction(QString::fromUtf8(text));
    action->setShortcut(shortcut);
    return action;
}

} // namespace

TViewMenu::TViewMenu(QWidget* window) : Menu(new QMenu(window))
{
    for (const TOptionRow& row : OptionRows)
        if (row.Menu) CheckItems.emplace_back(&row, CheckItem(Menu, row.Menu));
    FreeView = CheckItemOf("--free-view");
    FarFirst = CheckItemOf("--far-first");
    SkipUndefined = CheckItemOf("--skip-undefined");
    Menu->addSeparator();
    Fit = Item(Menu, "Fit picture window", QKeySequence(Qt::Key_F));
    Menu->addSeparator();
    Save = Item(Menu, "Save picture…", QKeySequence::Save);
    Copy = Item(Menu, "Copy picture", QKeySequence::Copy);
    OpenRecipe = Item(Menu, "Open recipe…", QKeySequence::Open);
    ExportMesh = Item(Menu, "Export mesh…", QKeySequence());
    window->addActions(Menu->actions());
}

QAction* TViewMenu::CheckItemOf(const char* flag) const
{
    for (const auto& [row, action] : CheckItems)
        if (std::string_view(row->Flag) == flag) return action;
    return nullptr;
}

// A check item's row switches one of the drawing options; the others stay as the last recipe set them.
TDrawingOptions TViewMenu::Options() const
{
    TOptionValues values;
    values.Drawing = Beyond;
    for (const auto& [row, action] : CheckItems) row->Switch(values) = action->isChecked();
    return values.Drawing;
}

void TViewMenu::SetOptions(const TDrawingOptions& options)
{
    TOptionValues values;
    values.Drawing = options;
    Beyond = options;
    for (const auto& [row, action] : CheckItems) action->setChecked(row->Switch(values));
}
