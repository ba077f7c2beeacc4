// Arbitrary bytes as a typed formula: every input must end in a value, one of the engine's messages or a
// floating-point fault, without touching memory it does not own (AddressSanitizer) or undefined behaviour; and
// every message must have a meaning and a column within the formula (or just after it).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "base/float_faults.h"
#include "formula/compile_formula.h"
#include "formula/eval_postfix.h"
#include "formula/formula_diagnosis.h"
#include "formula/formula_messages.h"
#include "formula/token_codes.h"

namespace {

bool IsEvaluatorMessage(std::string_view Text)
{
    for (std::string_view message :
         {BadProgramText, DivisionByZeroText, BadPowerBaseText, BadLogarithmText, UndefinedTangentText,
          NegativeRootText, BadArcsinText, BadArccosText, BadFactorialText})
        if (Text == message) return true;
    return false;
}

void Require(bool Condition)
{
    if (!Condition) std::abort();
}

void RequireAColumn(const std::string& Formula, std::string_view Message, const TFormulaVariables& Variables)
{
    Require(!FormulaMessageMeaning(Message).empty());
    const std::optional<int> column = FormulaMessageColumn(Formula, Message, Variables);
    Require(column && *column >= 1 && static_cast<std::size_t>(*column) <= Formula.size() + 1);
}

// One evaluation at a grid corner; the program must survive it unchanged.
void Evaluate(const std::string& Formula, const TPostfixProgram& Program, double X, double Y)
{
    TFormulaVariables vars;
    vars.X = X;
    vars.Y = Y;
    std::string errText;
    try {
        const double value = EvalPostfix(Program, vars, errText);
        Require(errText.empty() ? std::isfinite(value) : IsEvaluatorMessage(errText));
        if (!errText.empty()) RequireAColumn(Formula, errText, vars);
    } catch (const FloatFault&) {}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const std::string formula(reinterpret_cast<const char*>(Data), Size);
    TPostfixProgram program;
    std::string errText;
    try {
        CompileFormula(formula, errText, program);
    } catch (const FloatFault&) {
        return 0; // a number beyond the double range
    }
    if (!errText.empty()) {
        Require(errText == BadFormulaText || errText == BadNumberText);
        RequireAColumn(formula, errText, TFormulaVariables{});
        return 0;
    }
    Require(program[PostfixMaxSteps].Op == OpEnd);
    Evaluate(formula, program, 0.0, 0.0);
    Evaluate(formula, program, 0.75, -1.5);
    return 0;
}
