#pragma once
// The view window's context menu: the drawing options as check items, and what can be done with the picture.
// Its actions belong to the window as well, so their shortcuts work whenever the window is active.

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include <utility>
#include <vector>

#include "app/draw/drawing_options.h"
#include "app/panel/option_table.h"

class TViewMenu {
public:
    explicit TViewMenu(QWidget* window);

    QMenu* Menu;
    // A check item for every row of the option table that has a menu text, in the table's order.
    std::vector<std::pair<const TOptionRow*, QAction*>> CheckItems;
    QAction* FreeView;      // check item
    QAction* FarFirst;      // check item
    QAction* SkipUndefined; // check item
    QAction* GraphStyle;    // check item
    QAction* Fit;           // F
    QAction* Save;          // Ctrl+S
    QAction* Copy;          // Ctrl+C
    QAction* OpenRecipe;    // Ctrl+O
    QAction* OpenData;      // the heights from a data file instead of the formula, from the next drawing on
    QAction* CloseData;     // the formula's heights again; enabled while data is open
    QAction* ExportMesh;    // the surface as a mesh file, written in the background
    QAction* Help;          // F1: the formula language, the mouse and this menu, in a box
    QAction* Quit;          // Ctrl+Q: ends the program as closing the view window does

    // How the picture looks and how large it is drawn.
    QAction* FollowWindow;      // check item: the next drawing's picture takes the client area's device pixels
    QActionGroup* PaletteItems; // "None" and each colour map; an item's data is the map's name, empty for none
    QActionGroup* AmbientItems; // the steps of ambient light; an item's data is its percentage
    // "Contour lines": none or about N round levels (an item's data is N, 0 for none), and where they go (an item's
    // data is the TContoursOn as an int).
    QActionGroup* ContourItems;
    QActionGroup* ContoursOnItems;
    QAction* SaveAtSize;    // a picture of another size, drawn in the background
    QAction* SaveAnimation; // the surface turning or changing, frames drawn in the background

    // The options as the check items show them; every Start's drawing uses the ones of its start.
    TDrawingOptions Options() const;
    void SetOptions(const TDrawingOptions& options);

    // The data the drawings take their heights from, with its file as a recipe names it; none: the formula's.
    void SetData(std::shared_ptr<const TDataGrid> grid, const TDataSource& file);
    const TDataSource& DataFile() const { return dataFile_; }

private:
    QAction* CheckItemOf(const char* flag) const;

    // The options without a check item, as the last recipe opened set them; a palette, ambient light or contour
    // levels that no item offers stay as the recipe gave them.
    TDrawingOptions Beyond;
    TDataSource dataFile_;
};
