// The evaluator against the same formulas written by hand in extended precision, in one run, so the ratio of
// the two is what counts. X and Y move a little at every call to keep the compiler from folding anything.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "formula/compile_formula.h"
#include "formula/eval_postfix.h"

namespace {

using HandWritten = double (*)(long double X, long double Y);

struct BenchFormula {
    const char* Text;
    HandWritten Direct;
};

const BenchFormula Formulas[] = {
    {"-4*exp(-x^2-y^2)",
     [](long double x, long double y) { return static_cast<double>(-(4.0L * std::exp(-(x * x) - y * y))); }},
    {"SIN(X)*COS(Y)", [](long double x, long double y) { return static_cast<double>(std::sin(x) * std::cos(y)); }},
    {"X^2+Y^2", [](long double x, long double y) { return static_cast<double>(x * x + y * y); }},
    {"SQRT(ABS(X*Y))+LN(2+X)",
     [](long double x, long double y) {
         return static_cast<double>(std::sqrt(std::fabs(x * y)) + std::log(2.0L + x));
     }},
};

// A grid corner that differs a little from call to call.
double Wobble(unsigned Count, double Base) { return Base + 0.001 * static_cast<double>(Count & 63u); }

void BM_EvalPostfix(benchmark::State& State)
{
    const BenchFormula& formula = Formulas[State.range(0)];
    TPostfixProgram program;
    std::string errText;
    CompileFormula(formula.Text, errText, program);
    TFormulaVariables vars;
    unsigned count = 0;
    for (auto _ : State) {
        vars.X = Wobble(count, 0.3);
        vars.Y = Wobble(count * 7u, -0.6);
        ++count;
        benchmark::DoNotOptimize(EvalPostfix(program, vars, errText));
    }
    if (!errText.empty()) State.SkipWithError(errText.c_str());
    State.SetLabel(formula.Text);
}

void BM_HandWritten(benchmark::State& State)
{
    const BenchFormula& formula = Formulas[State.range(0)];
    unsigned count = 0;
    for (auto _ : State) {
        double x = Wobble(count, 0.3);
        double y = Wobble(count * 7u, -0.6);
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(y);
        ++count;
        benchmark::DoNotOptimize(formula.Direct(x, y));
    }
    State.SetLabel(formula.Text);
}

BENCHMARK(BM_EvalPostfix)->DenseRange(0, 3);
BENCHMARK(BM_HandWritten)->DenseRange(0, 3);

void BM_CompileFormula(benchmark::State& State)
{
    const std::string formula = "-4*exp(-x^2-y^2)";
    TPostfixProgram program;
    std::string errText;
    for (auto _ : State) {
        CompileFormula(formula, errText, program);
        benchmark::DoNotOptimize(program);
    }
    State.SetLabel(formula);
}

BENCHMARK(BM_CompileFormula)->Unit(benchmark::kMicrosecond);

} // namespace
