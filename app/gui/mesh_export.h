#pragma once
// "Export mesh…" of the view window: the surface of the picture it shows, drawn again from the picture's recipe
// as a mesh file in the background, with its rows done of all and Cancel, while the windows go on answering. The
// user names the file, whose suffix picks STL, OBJ or PLY (.stl when there is none), and a second question gives
// the thickness of the solid (0 for the surface alone). The item is off while an export runs; what stops one is
// told in a message box, and then nothing is written.

#include <QAction>
#include <QWidget>

#include <string>

#include "app/gui/background_saving.h"
#include "app/gui/file_questions.h"
#include "app/panel/recipe.h"

class TMeshExport : public TBackgroundSaving {
public:
    TMeshExport(QWidget* Window, QAction* Item, const TFileQuestions& Files);

    // Asks for the file and the thickness, then starts the export of Recipe's surface.
    void AskAndStart(const TRecipe& Recipe);

    // Starts writing the surface of Recipe, with its mesh shape, to Path (the file system's bytes).
    void Start(const TRecipe& Recipe, const std::string& Path);

private:
    QAction* item_;
    const TFileQuestions& files_;
};
