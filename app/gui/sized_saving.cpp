#include "app/gui/sized_saving.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QMessageBox>

#include <algorithm>
#include <cstdint>

#include "app/gui/background_progress.h"
#include "app/gui/fault_box.h"
#include "app/image_io/picture_file.h"
#include "app/panel/picture_option_values.h"
#include "app/panel/sized_y2.h"
#include "base/float_faults.h"
#include "base/shown_text.h"

namespace {

QSpinBox* SpinBox(QWidget* parent, int least, int most, int value)
{
    auto* box = new QSpinBox(parent);
    box->setRange(least, most);
    box->setValue(value);
    return box;
}

// The name as the file system's bytes, as velmora --render takes it; a name typed without a suffix gets .png.
std::string FileName(const QString& path)
{
    std::string name = QFile::encodeName(path).toStdString();
    if (FileSuffix(name).empty()) name += ".png";
    return name;
}

} // namespace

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

std::optional<std::string> TSizeDialog::Problem() const
{
    TPictureSize size;
    const std::string text = std::to_string(Width->value()) + "x" + std::to_string(Height->value());
    if (std::optional<std::string> problem = ReadSizeValue(text, size)) return problem;
    return CheckDrawnSize(size, AntiAliasing->value());
}

void TSizeDialog::accept()
{
    if (const std::optional<std::string> problem = Problem()) {
        ShowErrorBox(this, *problem);
        return;
    }
    QDialog::accept();
}

TOptionValues SizedValues(TOptionValues Values, int Width, int Height, int N)
{
    Values.Drawing.Width = Width;
    Values.Drawing.Height = Height;
    Values.Drawing.AntiAliasing = N;
    if (std::optional<std::string> y2 = Y2TextForSize(Values.Texts, Width, Height))
        Values.Texts[PanelField::Y2] = std::move(*y2);
    return Values;
}

TSizedSaving::TSizedSaving(QWidget* window)
    : QObject(window), Progress(BackgroundProgress(window, QStringLiteral("Save picture at size"))), window_(window),
      poll_(new QTimer(this))
{
    connect(Progress, &QProgressDialog::canceled, this, [this] { save_.Cancel(); });
    connect(poll_, &QTimer::timeout, this, &TSizedSaving::ShowProgress);
}

void TSizedSaving::Ask(const TOptionValues& Values)
{
    if (running_) {
        Progress->raise();
        return;
    }
    TSizeDialog sizes(window_, Values.Drawing.Width, Values.Drawing.Height);
    if (sizes.exec() != QDialog::Accepted) return;
    const QString path = QFileDialog::getSaveFileName(window_, QStringLiteral("Save Picture at Size"), QString(),
                                                      QStringLiteral("PNG pictures (*.png);;PPM pictures (*.ppm);;PDF figures (*.pdf);;SVG figures (*.svg)"));
    if (path.isEmpty()) return;
    try {
        Begin(SizedValues(Values, sizes.Width->value(), sizes.Height->value(), sizes.AntiAliasing->value()), path);
    } catch (const FloatFault& fault) {
        ShowFloatFault(window_, fault);
    }
}

bool TSizedSaving::Begin(const TOptionValues& Values, const QString& Path)
{
    std::string error;
    const bool begun = save_.Begin(
        Values, FileName(Path),
        [this](const TSizedSaveOutcome& outcome) {
            QMetaObject::invokeMethod(
                this, [this, outcome] { TakeOutcome(outcome); }, Qt::QueuedConnection);
        },
        error);
    if (!begun) {
        QMessageBox::critical(
            window_, QStringLiteral("Error"),
            QStringLiteral("Cannot write %1: %2")
                .arg(QString::fromStdString(ShownText(Path.toStdString())), QString::fromLocal8Bit(error)));
        return false;
    }
    running_ = true;
    Progress->setLabelText(QStringLiteral("Drawing %1 × %2 pixels for %3…")
                               .arg(Values.Drawing.Width)
                               .arg(Values.Drawing.Height)
                               .arg(QFileInfo(Path).fileName()));
    Progress->setRange(0, 0); // busy until the rows are known
    Progress->setValue(0);
    Progress->show();
    poll_->start(100);
    return true;
}

void TSizedSaving::ShowProgress()
{
    const int64_t planned = save_.RowsPlanned();
    if (planned <= 0) return;
    if (Progress->maximum() != planned) Progress->setRange(0, static_cast<int>(std::min<int64_t>(planned, INT32_MAX)));
    Progress->setValue(static_cast<int>(std::min(save_.RowsDone(), planned)));
}

void TSizedSaving::TakeOutcome(const TSizedSaveOutcome& outcome)
{
    poll_->stop();
    Progress->reset();
    Progress->hide();
    running_ = false;
    if (!outcome.Written && !outcome.Cancelled) ShowErrorBox(window_, outcome.Problem);
    emit Ended(outcome.Written);
}
