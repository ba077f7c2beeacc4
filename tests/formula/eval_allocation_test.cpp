// The evaluator runs four times per grid cell; it must not touch the heap when it succeeds. Every allocation of
// this test program goes through the counting operator new of tests/counting_allocations.cpp.
#include <gtest/gtest.h>

#include <string>

#include "formula/compile_formula.h"
#include "formula/eval_postfix.h"
#include "tests/counting_allocations.h"

namespace {

TEST(EvalPostfix, AllocatesNothingPerCall)
{
    const char* formulas[] = {"-4*exp(-x^2-y^2)", "SIN(X)*COS(Y)", "X^2+Y^2", "SQRT(ABS(X*Y))+LN(2+X)",
                              "FA(10)/ARCTAN(X+3)-ARCSIN(0.5)+ARCCOS(0.25)*TAN(Y)+(X+1)^(-3)+2^0.5+PI"};
    TFormulaVariables vars;
    std::string errText;
    errText.reserve(64);
    for (const char* formula : formulas) {
        TPostfixProgram program;
        CompileFormula(formula, errText, program);
        ASSERT_EQ(errText, "") << formula;
        const long before = AllocationsSoFar();
        double sum = 0.0;
        for (int i = 0; i < 100; ++i) {
            vars.X = 0.01 * i;
            vars.Y = -0.02 * i + 0.5;
            sum += EvalPostfix(program, vars, errText);
        }
        EXPECT_EQ(AllocationsSoFar() - before, 0) << formula;
        EXPECT_EQ(errText, "") << formula << " " << sum;
    }
}

} // namespace
