#pragma once
// Formulas as people type them elsewhere, compiled into the same postfix program as the panel's language:
// spaces anywhere between tokens, names in any case, numbers with exponents, "**" for "^" (which groups from the
// right and takes a signed exponent), functions of several arguments, and definitions ("r = sqrt(x^2 + y^2);
// sin(r)/r") computed once per evaluation. Its messages are English and each has a column.

#include <cstddef>
#include <string>
#include <string_view>

#include "formula/compile_formula.h"
#include "formula/postfix_program.h"

// On success ErrText is emptied and Program written; otherwise ErrText holds what is wrong and what to write
// instead, and Program is untouched. A number beyond the double range raises the overflow fault, as in the
// panel's language.
void CompileRelaxedFormula(std::string_view Formula, std::string& ErrText, TPostfixProgram& Program);

// The same, also giving for each step the 0-based place in Formula of the token it comes from and, on a
// message, in Failure the 0-based place of the fault (the formula's length where it ends too early).
void CompileRelaxedFormula(std::string_view Formula, std::string& ErrText, TPostfixProgram& Program,
                           TPostfixPlaces& Places, std::size_t& Failure);
