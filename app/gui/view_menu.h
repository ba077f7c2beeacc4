#pragma once
// The view window's context menu: the drawing options as check items, and what can be done with the picture.
// Its actions belong to the window as well, so their shortcuts work whenever the window is active.

#include <QAction>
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
    QAction* Fit;           // F
    QAction* Save;          // Ctrl+S
    QAction* Copy;          // Ctrl+C
    QAction* OpenRecipe;    // Ctrl+O
    QAction* ExportMesh;    // the surface as a mesh file, written in the background

    // The options as the check items show them; every Start's drawing uses the ones of its start.
    TDrawingOptions Options() const;
    void SetOptions(const TDrawingOptions& options);

private:
    QAction* CheckItemOf(const char* flag) const;

    // The options without a check item, as the last recipe opened set them.
    TDrawingOptions Beyond;
};
