#pragma once
// "Save animation…" in the view window: a dialog for the frames, the turn or the varied value, the size and the
// WebP's speed and encoding, a file dialog (a .webp, or a frame-file pattern such as f%04d.png), then the frames
// drawn off the screen with a progress bar and Cancel, while the windows go on answering.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <optional>
#include <string>

#include "app/gui/background_saving.h"
#include "app/gui/file_questions.h"
#include "app/panel/motion_options.h"
#include "app/panel/option_table.h"
#include "app/panel/picture_option_values.h"

// The animation's values as the command line's options give them: --frames, --turn or --vary, --size, --fps,
// --quality or --lossless, read by the same readers.
class TAnimationDialog : public QDialog {
public:
    TAnimationDialog(QWidget* parent, int width, int height);

    QSpinBox* Frames;
    QRadioButton* Turn;
    QLineEdit* Degrees;
    QRadioButton* Vary;
    QComboBox* VaryName; // t, beta, dist, alfa-light, beta-light, alfa
    QLineEdit* From;
    QLineEdit* To;
    QSpinBox* Width;
    QSpinBox* Height;
    QLineEdit* Fps;
    QLineEdit* Quality;
    QCheckBox* Lossless;

    // The motion options and the size the dialog shows, or what is wrong with them as the command line says it.
    // A speed or a quality equal to the command line's default is left unset, as a command without the option
    // has it, so that the recipe and the bytes are that command's.
    std::optional<std::string> Read(TMotionOptions& Motion, TPictureSize& Size) const;
    void accept() override; // only with values that can be drawn
};

class TAnimationSaving : public TBackgroundSaving {
public:
    TAnimationSaving(QWidget* window, const TFileQuestions& files);

    // The animation dialog, then the file dialog, then the save; Values are the panel's texts, the view's options
    // and the generator's start, which the dialog's values and the picture window's upper edge for the size
    // complete.
    void Ask(const TOptionValues& Values);

    // The save of Values as they stand (their motion options among them) into Path (named as the file system
    // has it), with the progress shown: false, after a box, when Path names no animation.
    bool Begin(const TOptionValues& Values, const QString& Path);

private:
    const TFileQuestions& files_;
};

// Values drawn as the animation of Motion at Width x Height: the picture window's upper edge made for that size
// as "Save picture at size…" makes it, and a turn drawn with free view and far cells first, as --turn does.
// Throws FloatFault.
TOptionValues AnimationValues(TOptionValues Values, const TMotionOptions& Motion, int Width, int Height);
