#include "app/gui/formula_message_box.h"

#include <QLineEdit>

#include <optional>

#include "app/gui/fault_box.h"
#include "base/float_faults.h"
#include "formula/formula_syntax.h"

void ShowFormulaMessage(QWidget* parent, QLineEdit* formulaEdit, const std::string& Message, const std::string& Formula,
                        const TDrawingOptions& Drawing, const TFormulaVariables& Variables)
{
    std::optional<int> column;
    if (Drawing.RelaxedSyntax) {
        try {
            column = FormulaMessageColumnIn(TFormulaSyntax::Relaxed, Formula, Message, Variables);
        } catch (const FloatFault&) {
            // not where the message came from: no column rather than a wrong one
        }
    }
    if (!column) {
        ShowErrorBox(parent, Message);
        return;
    }
    // The column counts bytes of the formula; the edit's cursor counts its characters.
    if (formulaEdit && formulaEdit->text().toStdString() == Formula) {
        const std::size_t before = std::min(Formula.size(), static_cast<std::size_t>(*column - 1));
        formulaEdit->setFocus();
        formulaEdit->setCursorPosition(static_cast<int>(QString::fromStdString(Formula.substr(0, before)).size()));
    }
    ShowErrorBox(parent, Message + " (column " + std::to_string(*column) + ")", Message);
}
