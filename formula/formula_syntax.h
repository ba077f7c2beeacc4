#pragma once
// The two languages a formula can be written in: the panel's own, and the relaxed syntax people bring from other
// tools. Both compile into the same postfix program, which the one evaluator runs.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "formula/eval_postfix.h"
#include "formula/postfix_program.h"

enum class TFormulaSyntax : uint8_t { Panel, Relaxed };

// CompileFormula for the panel's language, CompileRelaxedFormula for the relaxed syntax.
void CompileFormulaIn(TFormulaSyntax Syntax, const std::string& Formula, std::string& ErrText,
                      TPostfixProgram& Program);

// The 1-based column of Formula at which Message arises when it is compiled in Syntax and evaluated for
// Variables; empty when Message is not what happens there. Throws FloatFault when the evaluation faults first.
std::optional<int> FormulaMessageColumnIn(TFormulaSyntax Syntax, const std::string& Formula, std::string_view Message,
                                          const TFormulaVariables& Variables);

// Whether Message is one that the relaxed syntax's compiler gives (English, about the text itself), rather than
// one of the evaluator's.
bool IsRelaxedCompilerMessage(std::string_view Message);
