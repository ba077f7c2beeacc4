#pragma once
// What a message of the formula engine means, and where in the typed formula it arises, for a reader. The
// engine's own texts stay as they are; these are said beside them.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "formula/eval_postfix.h"
#include "formula/postfix_program.h"

// The English meaning of one of the engine's messages, or empty for any other text.
std::string_view FormulaMessageMeaning(std::string_view Message);

// The 1-based column of the character, name, number, operator or function in Formula at which Message arises when
// the formula is compiled and evaluated for Variables; empty when Message is not what the engine says there.
// Throws FloatFault when the evaluation faults before reaching the message.
std::optional<int> FormulaMessageColumn(const std::string& Formula, std::string_view Message,
                                        const TFormulaVariables& Variables);

// The first of Program's Count steps at which its evaluation for Variables gives Message, if any.
std::optional<std::size_t> FirstStepGiving(const TPostfixProgram& Program, std::size_t Count, std::string_view Message,
                                           const TFormulaVariables& Variables);
