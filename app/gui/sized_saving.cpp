/*
 * Asks for a size, an anti-aliasing and a file name, and draws the panel's values to that file in
 * the background. Ask leads through it: the size dialog closes with OK only on a size that passes
 * its checks, SizedValues puts that size into a copy of the values, and Begin makes the work and
 * gives it to Run. Leaving either question ends it with nothing started.
 */
#include "app/gui/sized_saving.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QMessageBox>

#include <algorithm>
#include <cstdint>

#include "app/gui/fault_box.h"
#include "app/jobs/sized_save.h"
#include "app/panel/option_table.h"
#include "app/panel/picture_option_values.h"
#include "app/panel/sized_y2.h"
#include "base/float_faults.h"
#include "base/shown_text.h"

namespace {

QSpinBox* SpinBox(QWidget* parent, int least, int most, int value)
{
    // The range goes in before the value, because a new spin box holds at most 99 and would cut a
    // width of 800 down to that.
    auto* box = new QSpinBox(parent);
    box->setRange(least, most);
    box->setValue(value);
    return box;
}

// The name as the file system's bytes, as velmora --render takes it; the suffix of a name typed without one
// was added where it was asked for.
std::string FileName(const QString& path) { return QFile::encodeName(path).toStdString(); }

} // namespace

// A starting side outside 1 to MaxPictureSide is brought to the nearer end by its box.
TSizeDialog::TSizeDialog(QWidget* parent, int width, int height)
    : QDialog(parent), Width(SpinBox(this, 1, MaxPictureSide, width)), Height(SpinBox(this, 1, MaxPictureSide, height)),
      AntiAliasing(SpinBox(this, 1, MaxAntiAliasing, 1))
{
    setWindowTitle(QStringLiteral("Save picture at size"));
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Width (pixels):"), Width);
    form->addRow(QStringLiteral("Height (pixels):"), Height);
    form->addRow(QStringLiteral("Anti-aliasing (N × N samples):"), AntiAliasing);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TSizeDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TSizeDialog::reject);
    form->addRow(buttons);
}

// Empty when the size can be drawn. Boxes at 800 and 600 are read as "800x600"; each number is
// within its own range already, so the last check is for the sides and the samples taken together.
std::optional<std::string> TSizeDialog::Problem() const
{
    // Read by the rows of --size and --aa, as the command line and a recipe read them.
    TOptionValues read;
    const std::string size = std::to_string(Width->value()) + "x" + std::to_string(Height->value());
    if (std::optional<std::string> problem = ReadOptionValue(*FindOptionRow("--size"), size, read)) return problem;
    const std::string n = std::to_string(AntiAliasing->value());
    if (std::optional<std::string> problem = ReadOptionValue(*FindOptionRow("--aa"), n, read)) return problem;
    return CheckDrawnSize(PictureSizeOf(read.Drawing), read.Drawing.AntiAliasing);
}

void TSizeDialog::accept()
{
    // Returning without the base's accept keeps the dialog open with its numbers, so the user can
    // correct them.
    if (const std::optional<std::string> problem = Problem()) {
        ShowErrorBox(this, *problem);
        return;
    }
    QDialog::accept();
}

// Works on its own copy, so the caller's values keep their size. The Y2 text is replaced only when
// Y2TextForSize gives one for the new sides; otherwise it stays as typed.
TOptionValues SizedValues(TOptionValues Values, int Width, int Height, int N)
{
    Values.Drawing.Width = Width;
    Values.Drawing.Height = Height;
    Values.Drawing.AntiAliasing = N;
    if (std::optional<std::string> y2 = Y2TextForSize(Values.Texts, Width, Height))
        Values.Texts[PanelField::Y2] = std::move(*y2);
    return Values;
}

TSizedSaving::TSizedSaving(QWidget* window, const TFileQuestions& files)
    : TBackgroundSaving(window, QStringLiteral("Save picture at size")), files_(files)
{}

// The dialogs run event loops while Values is held by reference, so the caller's object must
// outlive them.
void TSizedSaving::Ask(const TOptionValues& Values)
{
    // One save at a time: asking again brings the running one's progress window to the front.
    if (Running()) {
        Progress->raise();
        return;
    }
    TSizeDialog sizes(window_, Values.Drawing.Width, Values.Drawing.Height);
    if (sizes.exec() != QDialog::Accepted) return;
    const QString path = AskNameToWrite(
        files_, window_, QStringLiteral("Save Picture at Size"),
        QStringLiteral("PNG pictures (*.png);;PPM pictures (*.ppm);;PDF figures (*.pdf);;SVG figures (*.svg)"), ".png");
    if (path.isEmpty()) return;
    // Covers the fitting of the values as well as the start, so a floating point fault in either
    // ends in a box.
    try {
        Begin(SizedValues(Values, sizes.Width->value(), sizes.Height->value(), sizes.AntiAliasing->value()), path);
    } catch (const FloatFault& fault) {
        ShowFloatFault(window_, fault);
    }
}

// Takes Values as already sized; false when no work could be made for them, after telling why.
bool TSizedSaving::Begin(const TOptionValues& Values, const QString& Path)
{
    std::string error;
    TSaveWork work = SizedPictureWork(Values, FileName(Path), error);
    if (!work) {
        // Both texts go in with one arg call, so a "%2" within the file's name is not taken for
        // the place of the error.
        QMessageBox::critical(
            window_, QStringLiteral("Error"),
            QStringLiteral("Cannot write %1: %2")
                .arg(QString::fromStdString(ShownText(Path.toStdString())), QString::fromLocal8Bit(error)));
        return false;
    }
    // The file's name goes in last, so a "%1" in it is left alone. The label is the same
    // throughout, whatever the row counts.
    const QString label = QStringLiteral("Drawing %1 × %2 pixels for %3…")
                              .arg(Values.Drawing.Width)
                              .arg(Values.Drawing.Height)
                              .arg(QFileInfo(Path).fileName());
    return Run(
        std::move(work), [label](int64_t, int64_t) { return label; },
        [](QWidget* window, const TSaveOutcome& outcome) { ShowErrorBox(window, outcome.Problem); });
}
