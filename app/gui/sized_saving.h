#pragma once
// "Save picture at size…" in the view window: a dialog for the picture's width, height and anti-aliasing, a file
// dialog, then the drawing off the screen with a progress bar and Cancel, while the windows go on answering.

#include <QDialog>
#include <QSpinBox>

#include "app/gui/background_saving.h"
#include "app/gui/file_questions.h"
#include "app/panel/option_table.h"

// The width, the height and N of the picture, within the command line's limits.
class TSizeDialog : public QDialog {
public:
    TSizeDialog(QWidget* parent, int width, int height);

    QSpinBox* Width;
    QSpinBox* Height;
    QSpinBox* AntiAliasing;

    // What is wrong with the size and N, as the command line says it; empty when they can be drawn.
    std::optional<std::string> Problem() const;
    void accept() override; // only with a size and N that can be drawn
};

class TSizedSaving : public TBackgroundSaving {
public:
    TSizedSaving(QWidget* window, const TFileQuestions& files);

    // The size dialog, then the file dialog, then the save; Values are the panel's texts, the view's options and
    // the generator's start, which the size, N and the picture window's upper edge for the size complete.
    void Ask(const TOptionValues& Values);

    // The save of Values as they stand into Path (named as the file system has it), with the progress shown:
    // false, after a box, when Path cannot be written.
    bool Begin(const TOptionValues& Values, const QString& Path);

private:
    const TFileQuestions& files_;
};

// Values drawn at Width x Height with anti-aliasing N: the picture window's upper edge made for that size from the
// x1, x2 and y1 texts, as the command line's --size does without --y2. Throws FloatFault.
TOptionValues SizedValues(TOptionValues Values, int Width, int Height, int N);
