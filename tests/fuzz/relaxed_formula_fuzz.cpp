// Arbitrary bytes as a formula in the relaxed syntax: every input must end in a value, a message or a
// floating-point fault, without touching memory it does not own (AddressSanitizer) or undefined behaviour. A
// refused formula leaves the program alone and its message has a column within the formula (or just after it);
// a compiled one is well formed, so the evaluator never calls it malformed, and a domain message it gives has a
// column too.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "base/float_faults.h"
#include "formula/eval_postfix.h"
#include "formula/formula_messages.h"
#include "formula/formula_syntax.h"
#include "formula/relaxed_formula.h"
#include "formula/token_codes.h"

namespace {

void Require(bool Condition)
{
    if (!Condition) std::abort();
}

void RequireAColumn(const std::string& Formula, std::string_view Message, const TFormulaVariables& Variables)
{
    const std::optional<int> column = FormulaMessageColumnIn(TFormulaSyntax::Relaxed, Formula, Message, Variables);
    Require(column && *column >= 1 && static_cast<std::size_t>(*column) <= Formula.size() + 1);
}

void Evaluate(const std::string& Formula, const TPostfixProgram& Program, double X, double Y, double T)
{
    TFormulaVariables vars;
    vars.X = X;
    vars.Y = Y;
    vars.T = T;
    std::string errText;
    try {
        const double value = EvalPostfix(Program, vars, errText);
        Require(errText != BadProgramText);
        Require(errText.empty() ? std::isfinite(value) : !IsRelaxedCompilerMessage(errText));
        if (!errText.empty()) RequireAColumn(Formula, errText, vars);
    } catch (const FloatFault&) {}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const std::string formula(reinterpret_cast<const char*>(Data), Size);
    TPostfixProgram program;
    program.fill(TPostfixItem{'?', 1.0});
    std::string errText;
    try {
        CompileRelaxedFormula(formula, errText, program);
    } catch (const FloatFault&) {
        return 0; // a number beyond the double range
    }
    if (!errText.empty()) {
        Require(program[0].Op == '?');
        Require(IsRelaxedCompilerMessage(errText));
        RequireAColumn(formula, errText, TFormulaVariables{});
        return 0;
    }
    Require(program[PostfixMaxSteps].Op == OpEnd);
    Evaluate(formula, program, 0.0, 0.0, 0.0);
    Evaluate(formula, program, 0.75, -1.5, 2.0);
    return 0;
}
