#pragma once
// Runs a compiled formula for given values of its variables.

#include <string>

#include "formula/postfix_program.h"

// The values the formula's letters stand for. Only X and Y vary in a drawing; the others stay 0.
struct TFormulaVariables {
    double K = 0.0;
    double N = 0.0;
    double R = 0.0;
    double S = 0.0;
    double T = 0.0;
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
};

// The value of Program for Variables. A refusal (a domain message, or "Chybný výraz" for a malformed program)
// leaves its text in ErrText and returns 0 or the value on top of the stack; success empties ErrText. An
// ErrText that already holds a compiler message is kept and nothing is evaluated. Throws FloatFault.
double EvalPostfix(const TPostfixProgram& Program, const TFormulaVariables& Variables, std::string& ErrText);
