#pragma once
// Opening a data file in the windows: from the next Start on, the drawings take their heights from it instead of
// the formula (its grid, its holes, its name as the axes' title), until Close data or a recipe without data.
// Nothing is drawn until Start is pressed, as with a recipe.

#include <QString>

class QWidget;
class TDraw3DWindow;

// The data of the file at Path; a file that is no data gives an error box on Parent naming the problem and its
// place, and nothing changes. True when the view took the data.
bool OpenData(TDraw3DWindow& view, QWidget* parent, const QString& path);

// The same without a box: false, with the problem, when the file is no data.
bool OpenDataQuietly(TDraw3DWindow& view, const QString& path, std::string& problem);

// Open data…: a file chosen in a file dialog.
void OpenDataThroughDialog(TDraw3DWindow& view);
