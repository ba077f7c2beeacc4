#pragma once
// The view window: the program's main window, showing the picture of the drawing state it owns.

#include <QFrame>
#include <QWidget>

#include "app/draw/draw3d.h"
#include "app/panel/recipe.h"
#include "app/gui/mesh_export.h"
#include "app/gui/mouse_gestures.h"
#include "app/gui/picture_view.h"
#include "app/gui/view_menu.h"

class TDraw3DWindow : public QWidget {
public:
    TDraw3DWindow();

    TDraw3D State;        // the drawing state, with the picture
    QFrame* Panel;        // holds the picture, with a one-pixel raised bevel
    TPictureView* Image;  // the visible picture, at (1, 1) inside the panel
    QWidget* MemoryImage; // an invisible second image, nothing draws on it
    TViewMenu Menu;       // the context menu, with the drawing options
    TMouseGestures* Gestures;
    TRecipe Recipe; // of the picture: the texts, options and generator value its drawing started from
    TMeshExport MeshExport; // "Export mesh…": the surface of the picture, from its recipe

    // Sizes the panel, the picture and the image control to W x H.
    void PrepareImage(int W, int H);

    // Ctrl+S: the picture as a PNG carrying its recipe, through a file dialog.
    void SavePicture();

    // Ctrl+C: the whole picture to the clipboard, as an image.
    void CopyPicture();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

// The view window of the running program, or null; the control panel owns it.
extern TDraw3DWindow* Draw3D;
