#include "app/gui/view_menu.h"

#include <QWidget>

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
    FreeView = CheckItem(Menu, "Free view");
    FarFirst = CheckItem(Menu, "Far cells first");
    SkipUndefined = CheckItem(Menu, "Holes where the formula has no value");
    Menu->addSeparator();
    Fit = Item(Menu, "Fit picture window", QKeySequence(Qt::Key_F));
    Menu->addSeparator();
    Save = Item(Menu, "Save picture…", QKeySequence::Save);
    Copy = Item(Menu, "Copy picture", QKeySequence::Copy);
    OpenRecipe = Item(Menu, "Open recipe…", QKeySequence::Open);
    window->addActions(Menu->actions());
}

TDrawingOptions TViewMenu::Options() const
{
    return {FreeView->isChecked(), FarFirst->isChecked(), SkipUndefined->isChecked()};
}

void TViewMenu::SetOptions(const TDrawingOptions& options)
{
    FreeView->setChecked(options.FreeView);
    FarFirst->setChecked(options.FarFirst);
    SkipUndefined->setChecked(options.SkipUndefined);
}
