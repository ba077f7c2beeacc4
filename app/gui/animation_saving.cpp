/*
 * Takes an animation from the user's settings to a running save. Ask shows the dialog, asks for a
 * file name, completes the view's values through AnimationValues and passes them to Begin, which
 * builds the work and gives it to the base class's Run. The dialog turns its fields into option
 * texts, so the option readers judge what was typed. An accepted dialog is read twice: in accept,
 * to decide whether it may close, and in Ask, to fetch the result.
 */
#include "app/gui/animation_saving.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "app/gui/fault_box.h"
#include "app/gui/sized_saving.h"
#include "app/jobs/animation_save.h"
#include "base/float_faults.h"

namespace {

// The range goes in before the value, because setValue clamps to the current range and a new
// QSpinBox ends at 99: a width of 500 set first would become 99.
QSpinBox* SpinBox(QWidget* parent, int least, int most, int value)
{
    auto* box = new QSpinBox(parent);
    box->setRange(least, most);
    box->setValue(value);
    return box;
}

QLineEdit* Edit(QWidget* parent, const char* text)
{
    auto* edit = new QLineEdit(QString::fromUtf8(text), parent);
    edit->setMaximumWidth(90);
    return edit;
}

std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }

// The name as the file system's bytes, as velmora --render takes it; the suffix of a name typed without one
// was added where it was asked for.
std::string FileName(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The values --vary takes, in the order the command line's help names them.
constexpr TVariedValue VariedValues[] = {TVariedValue::T,         TVariedValue::Beta,      TVariedValue::Dist,
                                         TVariedValue::AlfaLight, TVariedValue::BetaLight, TVariedValue::Alfa};

} // namespace

TAnimationDialog::TAnimationDialog(QWidget* parent, int width, int height)
    : QDialog(parent), Frames(SpinBox(this, 1, MaxFrames, 72)), Turn(new QRadioButton(QStringLiteral("Turn"), this)),
      Degrees(Edit(this, "360")), Vary(new QRadioButton(QStringLiteral("Vary"), this)), VaryName(new QComboBox(this)),
      From(Edit(this, "0")), To(Edit(this, "1")), Width(SpinBox(this, 1, MaxPictureSide, width)),
      Height(SpinBox(this, 1, MaxPictureSide, height)), Fps(Edit(this, "25")), Quality(Edit(this, "75")),
      Lossless(new QCheckBox(QStringLiteral("Lossless"), this))
{
    setWindowTitle(QStringLiteral("Save animation"));
    // Read later puts the item's text into the --vary argument, so it must stay the exact name
    // that option takes. A string_view need not end in a zero, hence the explicit length.
    for (const TVariedValue value : VariedValues) {
        const std::string_view name = VariedValueName(value);
        VaryName->addItem(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    }
    Turn->setChecked(true);

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Frames:"), Frames);
    auto* turn = new QHBoxLayout;
    turn->addWidget(Degrees);
    turn->addWidget(new QLabel(QStringLiteral("degrees over the frames"), this));
    turn->addStretch();
    form->addRow(Turn, turn);
    auto* vary = new QHBoxLayout;
    vary->addWidget(VaryName);
    vary->addWidget(new QLabel(QStringLiteral("from"), this));
    vary->addWidget(From);
    vary->addWidget(new QLabel(QStringLiteral("to"), this));
    vary->addWidget(To);
    vary->addStretch();
    form->addRow(Vary, vary);
    form->addRow(QStringLiteral("Width (pixels):"), Width);
    form->addRow(QStringLiteral("Height (pixels):"), Height);
    form->addRow(QStringLiteral("Frames a second (WebP):"), Fps);
    auto* quality = new QHBoxLayout;
    quality->addWidget(Quality);
    quality->addWidget(Lossless);
    quality->addStretch();
    form->addRow(QStringLiteral("Quality, 0 to 100 (WebP):"), quality);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TAnimationDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TAnimationDialog::reject);
    form->addRow(buttons);

    // Only what the chosen way of moving and of encoding reads can be edited.
    const auto enable = [this] {
        Degrees->setEnabled(Turn->isChecked());
        for (QWidget* widget :
             {static_cast<QWidget*>(VaryName), static_cast<QWidget*>(From), static_cast<QWidget*>(To)})
            widget->setEnabled(Vary->isChecked());
        Quality->setEnabled(!Lossless->isChecked());
    };
    // Watching Turn alone is enough: radio buttons with the same parent exclude each other, so
    // choosing Vary unchecks Turn and fires this signal.
    connect(Turn, &QRadioButton::toggled, this, enable);
    connect(Lossless, &QCheckBox::toggled, this, enable);
    // Turn was checked before the signals were connected, so the starting state has to be set by
    // hand.
    enable();
}

// Stops at the first problem and writes Motion and Size only after the last check, so on failure
// the caller's objects keep what they held.
std::optional<std::string> TAnimationDialog::Read(TMotionOptions& Motion, TPictureSize& Size) const
{
    // Each text read by its option's row, as the command line and a recipe read it.
    TOptionValues read;
    // The flags passed in must exist in the option table, as the row is dereferenced directly. All
    // calls fill the same values, which the later checks then see together.
    const auto take = [&read](const char* flag, const std::string& text) {
        return ReadOptionValue(*FindOptionRow(flag), text, read);
    };
    read.Motion.Frames = Frames->value();
    if (Turn->isChecked()) {
        if (std::optional<std::string> problem = take("--turn", Text(Degrees))) return problem;
    } else {
        // With t chosen and the limits left at 0 and 1 this gives t=0:1.
        const std::string vary = VaryName->currentText().toStdString() + "=" + Text(From) + ":" + Text(To);
        if (std::optional<std::string> problem = take("--vary", vary)) return problem;
    }
    if (std::optional<std::string> problem = take("--fps", Text(Fps))) return problem;
    if (read.Motion.Fps == DefaultFps) read.Motion.Fps.reset();
    read.Motion.Lossless = Lossless->isChecked();
    // A bad quality text that Lossless has disabled is not read, so it cannot keep the dialog
    // open.
    if (!read.Motion.Lossless) {
        if (std::optional<std::string> problem = take("--quality", Text(Quality))) return problem;
        if (read.Motion.Quality == DefaultWebPQuality) read.Motion.Quality.reset();
    }
    // Checks the options as a set, with the frame count, which came straight from its box without
    // a reader.
    if (std::optional<std::string> problem = CheckMotionOptions(read.Motion)) return problem;
    // 640 and 480 become 640x480; the size must be read into Drawing before CheckDrawnSize can
    // judge it.
    const std::string size = std::to_string(Width->value()) + "x" + std::to_string(Height->value());
    if (std::optional<std::string> problem = take("--size", size)) return problem;
    if (std::optional<std::string> problem = CheckDrawnSize(PictureSizeOf(read.Drawing), 1)) return problem;
    Motion = std::move(read.Motion);
    Size = PictureSizeOf(read.Drawing);
    return std::nullopt;
}

// On a problem the base class's accept is not called, so the dialog stays open with its entries
// intact.
void TAnimationDialog::accept()
{
    TMotionOptions motion;
    TPictureSize size;
    if (const std::optional<std::string> problem = Read(motion, size)) {
        ShowErrorBox(this, *problem);
        return;
    }
    QDialog::accept();
}

TOptionValues AnimationValues(TOptionValues Values, const TMotionOptions& Motion, int Width, int Height)
{
    // Taken out first, because the next call moves from Values and the order in which a call's
    // arguments are evaluated is not fixed.
    const int n = Values.Drawing.AntiAliasing;
    Values = SizedValues(std::move(Values), Width, Height, n);
    Values.Motion = Motion;
    // For a varied value the two flags stay as SizedValues returned them.
    if (Motion.Turn) {
        // A turntable is drawn as the windows draw after the first drag.
        Values.Drawing.FreeView = true;
        Values.Drawing.FarFirst = true;
    }
    return Values;
}

// Only a reference to files is kept, so it must outlive this object.
TAnimationSaving::TAnimationSaving(QWidget* window, const TFileQuestions& files)
    : TBackgroundSaving(window, QStringLiteral("Save animation")), files_(files)
{}

void TAnimationSaving::Ask(const TOptionValues& Values)
{
    // One save at a time: a second request brings the running save's progress to the front and
    // asks nothing.
    if (Running()) {
        Progress->raise();
        return;
    }
    TAnimationDialog dialog(window_, Values.Drawing.Width, Values.Drawing.Height);
    if (dialog.exec() != QDialog::Accepted) return;
    TMotionOptions motion;
    TPictureSize size;
    if (dialog.Read(motion, size)) return; // accepted only when it reads
    const QString path = AskNameToWrite(
        files_, window_, QStringLiteral("Save Animation"),
        QStringLiteral("WebP animations (*.webp);;Frame files, a name with %d or %04d (*.png *.ppm)"), ".webp");
    if (path.isEmpty()) return;
    // AnimationValues can throw, and does so before Begin is entered, so a fault there ends in a
    // box with nothing started. Begin's false needs no handling, as its own box has been shown.
    try {
        Begin(AnimationValues(Values, motion, size.Width, size.Height), path);
    } catch (const FloatFault& fault) {
        ShowFloatFault(window_, fault);
    }
}

bool TAnimationSaving::Begin(const TOptionValues& Values, const QString& Path)
{
    std::string error;
    TSaveWork work = AnimationWork(Values, FileName(Path), error);
    if (!work) {
        ShowErrorBox(window_, error);
        return false;
    }
    // The label function takes its own copy of the name, because Run keeps that function and calls
    // it after Begin has returned.
    const QString name = QFileInfo(Path).fileName();
    // The frame count is already known, so the bar has a total, 72 with the dialog's default,
    // before the work reports one.
    return Run(
        std::move(work),
        [name](int64_t done, int64_t planned) {
            return QStringLiteral("Drawing %1: %2 of %3 frames…").arg(name).arg(done).arg(planned);
        },
        [](QWidget* window, const TSaveOutcome& outcome) { ShowErrorBox(window, outcome.Problem, outcome.MeaningOf); },
        Values.Motion.Frames);
}
