#include "app/gui/fault_box.h"

#include <QMessageBox>

#include "base/float_faults.h"
#include "base/shown_text.h"

const char* const ApplicationTitle = "Velmora";

namespace {

void ShowCritical(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace

void ShowFloatFault(QWidget* parent, const FloatFault& fault)
{
    ShowCritical(parent, QString::fromUtf8(ApplicationTitle), QString::fromUtf8(fault.what()) + QLatin1Char('.'));
}

void ShowErrorBox(QWidget* parent, const std::string& text)
{
    // The text may quote a file's or an edit's bytes: their control characters are shown, not obeyed.
    ShowCritical(parent, QStringLiteral("Error"), QString::fromStdString(ShownText(text)));
}
