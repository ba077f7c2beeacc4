// The relaxed syntax against the panel's language: the same expression written both ways evaluates as fast
// (they compile to the same steps, or one fewer where a minus is a number's sign), and compiling a formula of
// 200 characters stays a matter of microseconds. Both languages run in one program, so their ratio is what counts.
#include <benchmark/benchmark.h>

#include <string>

#include "formula/compile_formula.h"
#include "formula/eval_postfix.h"
#include "formula/relaxed_formula.h"

namespace {

struct BothWays {
    const char* Panel;
    const char* Relaxed;
};

const BothWays Formulas[] = {
    {"-4*exp(-x^2-y^2)", "-4 * exp(-x^2 - y^2)"},
    {"SIN(X)*COS(Y)", "sin(x) * cos(y)"},
    {"X^2+Y^2", "x**2 + y**2"},
    {"SQRT(ABS(X*Y))+LN(2+X)", "sqrt(abs(x * y)) + log(2 + x)"},
};

double Wobble(unsigned Count, double Base) { return Base + 0.001 * static_cast<double>(Count & 63u); }

void Evaluate(benchmark::State& State, const TPostfixProgram& Program, const char* Label)
{
    TFormulaVariables vars;
    std::string errText;
    unsigned count = 0;
    for (auto _ : State) {
        vars.X = Wobble(count, 0.3);
        vars.Y = Wobble(count * 7u, -0.6);
        ++count;
        benchmark::DoNotOptimize(EvalPostfix(Program, vars, errText));
    }
    if (!errText.empty()) State.SkipWithError(errText.c_str());
    State.SetLabel(Label);
}

void BM_EvalPanelLanguage(benchmark::State& State)
{
    const char* formula = Formulas[State.range(0)].Panel;
    TPostfixProgram program;
    std::string errText;
    CompileFormula(formula, errText, program);
    Evaluate(State, program, formula);
}

void BM_EvalRelaxedSyntax(benchmark::State& State)
{
    const char* formula = Formulas[State.range(0)].Relaxed;
    TPostfixProgram program;
    std::string errText;
    CompileRelaxedFormula(formula, errText, program);
    if (!errText.empty()) State.SkipWithError(errText.c_str());
    Evaluate(State, program, formula);
}

BENCHMARK(BM_EvalPanelLanguage)->DenseRange(0, 3);
BENCHMARK(BM_EvalRelaxedSyntax)->DenseRange(0, 3);

// 200 characters of what people type: definitions, spaces, functions of several arguments, exponents.
const std::string LongFormula =
    "r = sqrt(x^2 + y^2) + 1.5e-9; w = atan2(y, x); "
    "a = 0.5 * exp(-r**2 / 4); b = cos(3*w + t) / (1 + r); "
    "min(a + b, 2.5) * max(hypot(x, y), 0.25) - mod(r, 1.5) ** 2 + log10(r + 1) + 0.0625 * sinh(x / 4.5)";

void BM_CompileRelaxed200(benchmark::State& State)
{
    TPostfixProgram program;
    std::string errText;
    for (auto _ : State) {
        CompileRelaxedFormula(LongFormula, errText, program);
        benchmark::DoNotOptimize(program);
    }
    if (!errText.empty()) State.SkipWithError(errText.c_str());
    State.SetLabel(std::to_string(LongFormula.size()) + " characters");
}

BENCHMARK(BM_CompileRelaxed200)->Unit(benchmark::kMicrosecond);

} // namespace
