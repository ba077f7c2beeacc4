#pragma once
// A message about the formula, told where it arises: in the relaxed syntax the box names the column and the
// formula edit's cursor goes there, so the user sees what to mend. In the panel's language the box is as ever.

#include <string>

#include "app/draw/drawing_options.h"
#include "formula/eval_postfix.h"

class QLineEdit;
class QWidget;

// Shows Message in the error box. Formula is the text the drawing read in Drawing's syntax and Variables the
// values it was evaluated for when the message arose.
void ShowFormulaMessage(QWidget* parent, QLineEdit* formulaEdit, const std::string& Message, const std::string& Formula,
                        const TDrawingOptions& Drawing, const TFormulaVariables& Variables);
