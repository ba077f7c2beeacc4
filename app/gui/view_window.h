#pragma once
// The view window: the program's main window, showing the picture of the drawing state it owns.

#include <QFrame>
#include <QWidget>

#include "app/draw/draw3d.h"
#include "app/gui/animation_saving.h"
#include "app/gui/file_questions.h"
#include "app/gui/mesh_export.h"
#include "app/gui/mouse_gestures.h"
#include "app/gui/panel_link.h"
#include "app/gui/picture_view.h"
#include "app/gui/sized_saving.h"
#include "app/gui/view_menu.h"
#include "app/panel/recipe.h"

class TDraw3DWindow : public QWidget {
public:
    TDraw3DWindow(TFileQuestions Questions, TPanelLink Link);

    const TFileQuestions Files; // how the window asks for the names of files
    const TPanelLink Link;      // what it asks of the control panel
    TDraw3D State;              // the drawing state, with the picture
    QFrame* Panel;              // holds the picture, with a one-pixel raised bevel
    TPictureView* Image;        // the visible picture, at (1, 1) inside the panel
    TViewMenu Menu;             // the context menu, with the drawing options
    TMouseGestures* Gestures;
    TRecipe Recipe; // of the picture: the texts, options and generator value its drawing started from
    // "Save picture at size…"
    TSizedSaving* SizedSaving;
    // "Save animation…"
    TAnimationSaving* AnimationSaving;
    TMeshExport* MeshExport; // "Export mesh…": the surface of the picture, from its recipe

    // Sizes the panel, the picture and the image control to W x H.
    void PrepareImage(int W, int H);

    // The size in pixels of the next drawing's picture: 500 x 500, or with "Picture follows the window" the
    // client area's size in device pixels.
    QSize NextPictureSize() const;
    // Gives the picture that size, and the panel and the image control the size it shows at, when it has another.
    void SizePictureForNextDrawing();

    // Ctrl+S: the picture as a PNG carrying its recipe, under the name the user gives.
    void SavePicture();

    // Ctrl+C: the whole picture to the clipboard, as an image.
    void CopyPicture();

    // What "Save picture at size…" draws unless the dialog changes it: the panel's texts, the view's options and
    // the generator's start of the picture on the screen, at the picture's size. "Save animation…" starts from
    // them too.
    TOptionValues SizedSaveValues() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};
