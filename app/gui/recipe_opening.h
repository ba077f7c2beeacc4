#pragma once
// Opening a picture's recipe in the windows: every edit of the panel, the check box and the drawing options are
// set from it, and the next drawing starts the generator at its value. Nothing is drawn until Start is pressed.
// The recipe's texts are edit texts like typed ones: Start reads them the same way.

#include <QString>
#include <QStringList>

class QWidget;
class TControl_Panel;
class TDraw3DWindow;

// The recipe of the PNG file at Path. A file that carries none, or a damaged one, gives an error box on Parent
// naming the problem, and nothing changes. True when the panel took the recipe.
bool OpenRecipe(TControl_Panel& panel, TDraw3DWindow& view, QWidget* parent, const QString& path);

// Open recipe… (Ctrl+O): a PNG picture chosen in a file dialog.
void OpenRecipeThroughDialog(TControl_Panel& panel, TDraw3DWindow& view);

// The picture named on the command line (velmora FILE.png, as the desktop opens a PNG with the program): the first
// of Arguments, the program's own name left out, that is not an option. Its recipe opens as Open recipe… opens
// it, and is drawn; without such an argument nothing happens. True when a recipe was drawn.
bool OpenRecipeOfArguments(TControl_Panel& panel, TDraw3DWindow& view, const QStringList& arguments);

// A file dropped on the window, or on any of its edits, opens as a recipe (once the drop is over); a file
// without a recipe that is data opens as data.
void AcceptRecipeDrops(QWidget* window);
