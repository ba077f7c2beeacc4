#include "app/gui/fault_box.h"

#include <QMessageBox>

#include <cctype>
#include <string_view>

#include "base/float_faults.h"
#include "base/shown_text.h"
#include "formula/formula_diagnosis.h"

const char* const ApplicationTitle = "Velmora";

namespace {

// The reader of the panel's numbers starts its message with these words, the field's label and the text follow.
constexpr std::string_view NotANumberStart = "Chybne cislo: ";

void ShowCritical(QWidget* parent, const QString& title, const QString& text, const std::string& meaning)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    if (!meaning.empty()) box.setInformativeText(QString::fromStdString(ShownText(meaning)));
    box.exec();
}

} // namespace

std::string MessageMeaning(const std::string& text)
{
    if (const std::string_view meaning = FormulaMessageMeaning(text); !meaning.empty()) return std::string(meaning);
    if (std::string_view(text).starts_with(NotANumberStart))
        return "not a number: " + text.substr(NotANumberStart.size());
    return {};
}

void ShowFloatFault(QWidget* parent, const FloatFault& fault)
{
    ShowCritical(parent, QString::fromUtf8(ApplicationTitle), QString::fromUtf8(fault.what()) + QLatin1Char('.'),
                 "A calculation had no finite result, and the work stopped there. Change the formula, the limits or "
                 "the view (at the angles 0, 90, 180, 270 or a vertical angle of 0 or below, the menu's free view).");
}

void ShowErrorBox(QWidget* parent, const std::string& text) { ShowErrorBox(parent, text, text); }

void ShowErrorBox(QWidget* parent, const std::string& text, const std::string& meaningOf)
{
    // The text may quote a file's or an edit's bytes: their control characters are shown, not obeyed.
    std::string meaning = MessageMeaning(meaningOf);
    if (!meaning.empty()) {
        meaning[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(meaning[0])));
        meaning += '.';
    }
    ShowCritical(parent, QStringLiteral("Error"), QString::fromStdString(ShownText(text)), meaning);
}
