#pragma once
// "Export mesh…" of the view window: the surface of the picture it shows, drawn again from the picture's recipe
// as a mesh file, on a thread of its own while the windows go on answering. The user gives the name, whose
// suffix picks STL, OBJ or PLY (.stl when there is none), and a second question the thickness of the solid (0
// for the surface alone). The item is off while an export runs; what stops one is told in a message box, and
// then nothing is written.

#include <QAction>
#include <QWidget>

#include <string>

#include "app/gui/drawing_thread.h"
#include "app/gui/file_questions.h"
#include "app/panel/recipe.h"

class TMeshExport {
public:
    TMeshExport(QWidget* Window, QAction* Item, const TFileQuestions& Files);

    // Asks for the file and the thickness, then starts the export of Recipe's surface.
    void AskAndStart(const TRecipe& Recipe);

    // Starts writing the surface of Recipe, with its mesh shape, to Path (the file system's bytes).
    void Start(const TRecipe& Recipe, const std::string& Path);

    bool Runs() const { return runs_; }

private:
    QWidget* window_;
    QAction* item_;
    const TFileQuestions& files_;
    bool runs_ = false;
    TDrawingThread thread_; // last: closing the window ends the export first
};
