/*
 * Builds the context menu and translates between its check marks and the drawing options, in both
 * directions. SetOptions keeps the whole set in Beyond and checks the items that match; Options
 * starts from Beyond and lays the checked items over it, so a value that no item offers survives
 * the round trip. SetData replaces just the data held in Beyond, along with the file name kept
 * beside it. No click is handled here: the view window connects the actions, and reads Options
 * when it needs the current state.
 */
#include "app/gui/view_menu.h"

#include <QWidget>

#include <string_view>

#include "app/draw/palette.h"

namespace {

QAction* CheckItem(QMenu* menu, const char* text)
{
    QAction* action = menu->addAction(QString::fromUtf8(text));
    action->setCheckable(true);
    return action;
}

// An empty key sequence leaves the item without a shortcut.
QAction* Item(QMenu* menu, const char* text, const QKeySequence& shortcut)
{
    QAction* action = menu->addAction(QString::fromUtf8(text));
    action->setShortcut(shortcut);
    return action;
}

// An exclusive submenu of items with a value each; the first is checked.
QActionGroup* Choices(QMenu* menu, const char* title, const std::vector<std::pair<QString, QVariant>>& items)
{
    QMenu* submenu = menu->addMenu(QString::fromUtf8(title));
    auto* group = new QActionGroup(submenu);
    for (const auto& [text, value] : items) {
        QAction* action = submenu->addAction(text);
        action->setCheckable(true);
        action->setData(value);
        group->addAction(action);
    }
    // Needs at least one item, since front() of an empty list is undefined.
    group->actions().front()->setChecked(true);
    return group;
}

// The steps of ambient light the menu offers, in percent.
constexpr int AmbientSteps[] = {0, 15, 30, 50};

QActionGroup* PaletteChoices(QMenu* menu)
{
    // "None" carries an empty name as its data, which Options hands on as the palette's name.
    std::vector<std::pair<QString, QVariant>> items{{QStringLiteral("None"), QString()}};
    for (const TPalette& palette : Palettes()) {
        // The length is passed explicitly, so the name needs no terminating zero.
        const QString name = QString::fromUtf8(palette.Name.data(), static_cast<qsizetype>(palette.Name.size()));
        items.emplace_back(name, name);
    }
    return Choices(menu, "Palette", items);
}

QActionGroup* AmbientChoices(QMenu* menu)
{
    std::vector<std::pair<QString, QVariant>> items;
    for (int percent : AmbientSteps)
        items.emplace_back(QStringLiteral("%1 %").arg(percent), static_cast<double>(percent));
    return Choices(menu, "Ambient light", items);
}

// The numbers of round contour levels the menu offers; 0 for none.
constexpr int ContourCounts[] = {0, 5, 10, 20};

// One exclusive group of items in Menu, the first checked.
QActionGroup* GroupIn(QMenu* menu, const std::vector<std::pair<QString, QVariant>>& items)
{
    // The group adds no submenu of its own, so several groups can share one menu, each with its
    // own checked item.
    auto* group = new QActionGroup(menu);
    for (const auto& [text, value] : items) {
        QAction* action = menu->addAction(text);
        action->setCheckable(true);
        action->setData(value);
        group->addAction(action);
    }
    group->actions().front()->setChecked(true);
    return group;
}

// Checks the item whose data is Value, or none when no item has it.
void CheckItemWith(QActionGroup* group, const QVariant& value)
{
    for (QAction* action : group->actions())
        if (action->data() == value) {
            action->setChecked(true);
            return;
        }
    // No item matched. For ambient light of 22 %, none of 0, 15, 30 and 50 fits, so the old check
    // mark must go, or Options would report that item's value instead of 22. ExclusiveOptional is
    // the policy that allows a group with nothing checked; going back to Exclusive keeps a user's
    // click from emptying it.
    if (QAction* checked = group->checkedAction()) {
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        checked->setChecked(false);
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    }
}

} // namespace

TViewMenu::TViewMenu(QWidget* window) : Menu(new QMenu(window))
{
    // The pairs point into OptionRows, so the table must outlive the menu.
    for (const TOptionRow& row : OptionRows)
        if (row.Menu) CheckItems.emplace_back(&row, CheckItem(Menu, row.Menu));
    // These four are further names for items already in CheckItems, so the loop above has to run
    // first. A flag whose row has no menu text would give null.
    FreeView = CheckItemOf("--free-view");
    FarFirst = CheckItemOf("--far-first");
    SkipUndefined = CheckItemOf("--skip-undefined");
    GraphStyle = CheckItemOf("--graph");
    Menu->addSeparator();
    FollowWindow = CheckItem(Menu, "Picture follows the window");
    PaletteItems = PaletteChoices(Menu);
    AmbientItems = AmbientChoices(Menu);
    QMenu* contours = Menu->addMenu(QStringLiteral("Contour lines"));
    std::vector<std::pair<QString, QVariant>> counts;
    for (int count : ContourCounts)
        counts.emplace_back(count == 0 ? QStringLiteral("None") : QStringLiteral("About %1 levels").arg(count), count);
    ContourItems = GroupIn(contours, counts);
    contours->addSeparator();
    ContoursOnItems = GroupIn(contours, {{QStringLiteral("On the surface"), static_cast<int>(TContoursOn::Surface)},
                                         {QStringLiteral("On the floor"), static_cast<int>(TContoursOn::Floor)},
                                         {QStringLiteral("On both"), static_cast<int>(TContoursOn::Both)}});
    SaveAtSize = Menu->addAction(QStringLiteral("Save picture at size…"));
    SaveAnimation = Menu->addAction(QStringLiteral("Save animation…"));
    Menu->addSeparator();
    Fit = Item(Menu, "Fit picture window", QKeySequence(Qt::Key_F));
    Menu->addSeparator();
    Save = Item(Menu, "Save picture…", QKeySequence::Save);
    ExportMesh = Item(Menu, "Export mesh…", QKeySequence());
    Copy = Item(Menu, "Copy picture", QKeySequence::Copy);
    OpenRecipe = Item(Menu, "Open recipe…", QKeySequence::Open);
    OpenData = Item(Menu, "Open data…", QKeySequence());
    CloseData = Item(Menu, "Close data", QKeySequence());
    CloseData->setEnabled(false);
    Menu->addSeparator();
    Help = Item(Menu, "Help", QKeySequence(Qt::Key_F1));
    Quit = Item(Menu, "Quit", QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Runs last because it copies the list of actions as it is now: an item added to the menu
    // later would not reach the window, and its shortcut would depend on the menu alone.
    window->addActions(Menu->actions());
}

QAction* TViewMenu::CheckItemOf(const char* flag) const
{
    // Compares the characters, not the pointers, so any string with the same text finds the row.
    for (const auto& [row, action] : CheckItems)
        if (std::string_view(row->Flag) == flag) return action;
    return nullptr;
}

// A check item's row switches one of the drawing options; the others stay as the last recipe set them.
TDrawingOptions TViewMenu::Options() const
{
    TOptionValues values;
    values.Drawing = Beyond;
    // Switch gives a reference to the row's own field in values, so this overwrites just the
    // options that have a check item.
    for (const auto& [row, action] : CheckItems) row->Switch(values) = action->isChecked();
    // With no item checked, a recipe set what no item offers.
    if (const QAction* palette = PaletteItems->checkedAction())
        values.Drawing.Palette = palette->data().toString().toStdString();
    if (const QAction* ambient = AmbientItems->checkedAction())
        values.Drawing.AmbientPercent = ambient->data().toDouble();
    if (const QAction* contours = ContourItems->checkedAction()) {
        // Starts from fresh levels to drop a step or list left in Beyond: after a recipe with a
        // step, choosing "About 10 levels" must give a count of 10 and no step.
        values.Drawing.Contours = TContourLevels{};
        values.Drawing.Contours.Count = contours->data().toInt();
    }
    if (const QAction* on = ContoursOnItems->checkedAction())
        values.Drawing.ContoursOn = static_cast<TContoursOn>(on->data().toInt());
    return values.Drawing;
}

void TViewMenu::SetOptions(const TDrawingOptions& options)
{
    TOptionValues values;
    values.Drawing = options;
    Beyond = options;
    // setChecked does not emit triggered, the signal the window redraws on, so loading options
    // starts no drawing by itself.
    for (const auto& [row, action] : CheckItems) action->setChecked(row->Switch(values));
    CheckItemWith(PaletteItems, QString::fromStdString(options.Palette));
    CheckItemWith(AmbientItems, options.AmbientPercent);
    const TContourLevels& levels = options.Contours;
    // Levels given by a step or a list match no item, whatever Count holds; the invalid QVariant
    // then clears the group. A count of 7 clears it too, as only 0, 5, 10 and 20 are offered.
    const bool byCount = !levels.Step && levels.List.empty();
    CheckItemWith(ContourItems, byCount ? QVariant(levels.Count) : QVariant());
    CheckItemWith(ContoursOnItems, static_cast<int>(options.ContoursOn));
    // Without data the file name goes too. With data it stays as SetData last left it, since the
    // options carry no file name here.
    if (!options.Data) dataFile_ = {};
    CloseData->setEnabled(options.Data != nullptr);
}

void TViewMenu::SetData(std::shared_ptr<const TDataGrid> grid, const TDataSource& file)
{
    // Must come before the move below, which leaves grid null. A null grid also discards the file
    // passed with it.
    dataFile_ = grid ? file : TDataSource{};
    Beyond.Data = std::move(grid);
    CloseData->setEnabled(Beyond.Data != nullptr);
}
