/*
 * Compiles formulas, evaluates them at given X and Y, and checks which of three endings comes out:
 * a value, a message in errText, or a raised FloatFault. Evaluate and Capture fold the three into
 * one Outcome, which the table tests compare. Later tests cover errText across calls, reuse of one
 * program, and programs built by hand without an end marker. The last one holds IntPower against a
 * plain repeated product.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>
#include <string>

#include "base/float_faults.h"
#include "formula/compile_formula.h"
#include "formula/eval_postfix.h"
#include "formula/formula_messages.h"
#include "formula/power_and_factorial.h"
#include "formula/token_codes.h"

namespace {

// What one evaluation ends in: a value, a message or a floating-point fault.
struct Outcome {
    // Stays 0.0 when a fault was raised, so it means something only when Fault is empty.
    double Value = 0.0;
    // Set by Evaluate alone. Capture knows nothing of messages and leaves it empty.
    std::string Message;
    std::optional<FloatFaultKind> Fault;
};

// Only FloatFault is turned into a result. Another exception passes through and fails the test
// that called.
template <typename Compute>
Outcome Capture(Compute&& Computation)
{
    Outcome outcome;
    try {
        outcome.Value = Computation();
    } catch (const FloatFault& fault) {
        outcome.Fault = fault.kind();
    }
    return outcome;
}

// A formula here must compile, even when its evaluation is meant to fail, or the expectation on
// errText reports it. The other variables keep their initial values.
Outcome Evaluate(const std::string& Formula, double X = 0.0, double Y = 0.0)
{
    TPostfixProgram program;
    std::string errText;
    CompileFormula(Formula, errText, program);
    EXPECT_EQ(errText, "") << Formula;
    TFormulaVariables vars;
    vars.X = X;
    vars.Y = Y;
    Outcome outcome = Capture([&] { return EvalPostfix(program, vars, errText); });
    // EvalPostfix writes its message into errText, so the text can be copied only after the
    // evaluation has run.
    outcome.Message = errText;
    return outcome;
}

// Unlike ==, this tells 0.0 from -0.0, so a lost sign of zero is noticed.
bool SameBits(double A, double B) { return std::memcmp(&A, &B, sizeof A) == 0; }

// The nearest double below 1e-15. The tests use the pair to pin the limit: 1e-15 itself is
// accepted as divisor, logarithm argument and power base, and this neighbour is refused.
const double Below1e15 = std::nextafter(1e-15, 0.0);

struct ValueCase {
    const char* Formula;
    double X, Y;
    double Expected;
    bool Exact; // false: within a few units in the last place (transcendental functions)
};

TEST(EvalPostfix, ComputesValues)
{
    const double pi = std::numbers::pi;
    // Large angles change behaviour at 2^63, about 9.22e18: the sine and cosine of 10^19 are
    // expected to be exactly 0, while 9223372036854774784, which is 2^63-1024 and the last double
    // before the limit, still gives the true sine. The exponents 2147483647 and -2147483648 are
    // the ends of the 32-bit range.
    const ValueCase cases[] = {
        {"-4*exp(-x^2-y^2)", 0, 0, -4.0, true},
        {"-4*exp(-x^2-y^2)", 1, 0, -4.0 * std::exp(-1.0), false},
        {"-4*exp(-x^2-y^2)", 0.5, -1.5, -4.0 * std::exp(-2.5), false},
        {"0^0", 0, 0, 1.0, true},
        {"X^0", -7, 0, 1.0, true},
        {"0^2", 0, 0, 0.0, true},
        {"(-2)^3", 0, 0, -8.0, true},
        {"2^(-1)", 0, 0, 0.5, true},
        {"2^1023", 0, 0, std::ldexp(1.0, 1023), true},
        {"2^0.5", 0, 0, std::sqrt(2.0), false},
        {"2^3^2", 0, 0, 64.0, true},
        {"-2^2", 0, 0, -4.0, true},
        {"-X*Y", 2, 3, -6.0, true},
        {"-2+3", 0, 0, 1.0, true},
        {"X-Y-1", 5, 3, 1.0, true},
        {"X/Y/2", 12, 3, 2.0, true},
        {"X/Y", 1, 1e-15, 1e15, false}, // a divisor equal to the double nearest 10^-15 is used
        {"1,5*X", 2, 0, 3.0, true},
        {"PI", 0, 0, pi, true},
        {"LN(1)", 0, 0, 0.0, true},
        {"LN(X)", 1e-15, 0, std::log(1e-15), false}, // the double nearest 10^-15 passes every domain test
        {"X^0.5", 1e-15, 0, std::sqrt(1e-15), false},
        {"LN(X)", std::exp(2.0), 0, 2.0, false},
        {"EXP(1)", 0, 0, std::numbers::e, false},
        {"SIN(X)", 1, 0, std::sin(1.0), false},
        {"COS(X)", 1, 0, std::cos(1.0), false},
        {"TAN(X)", 1, 0, std::tan(1.0), false},
        {"ARCTAN(1)", 0, 0, pi / 4, false},
        {"SIN(X)^2+COS(X)^2", 0.3, 0, 1.0, false},
        {"SIN(10000000000000000000)", 0, 0, 0.0, true},
        {"COS(-10000000000000000000)", 0, 0, 0.0, true},
        {"SIN(X)", 9223372036854774784.0, 0, std::sin(9223372036854774784.0), false}, // just below 2^63
        {"SQR(X)", -3, 0, 9.0, true},
        {"SQRT(0)", 0, 0, 0.0, true},
        {"SQRT(2)", 0, 0, std::sqrt(2.0), true},
        {"ABS(-2.5)", 0, 0, 2.5, true},
        {"ARCSIN(1)", 0, 0, 1.5707963267948966, true},
        {"ARCSIN(-1)", 0, 0, -1.5707963267948966, true},
        {"ARCSIN(0.5)", 0, 0, pi / 6, false},
        {"ARCCOS(1)", 0, 0, 0.0, true},
        {"ARCCOS(-1)", 0, 0, 3.141592653589793, true},
        {"ARCCOS(0)", 0, 0, pi / 2, false},
        {"ARCCOS(0.5)", 0, 0, pi / 3, false},
        {"Z+K+N+R+S+T", 5, 7, 0.0, true},
        {"0.5^2000", 0, 0, 0.0, true}, // underflow is silent
        {"X^2147483647", -1, 0, -1.0, true},
        {"X^(-2147483648)", -1, 0, 1.0, true},
        {"X^(-2147483648)", 1, 0, 1.0, true},
        // The factorial is the true product, formed in extended precision.
        {"FA(0)", 0, 0, 1.0, true},
        {"FA(1)", 0, 0, 1.0, true},
        {"FA(5)", 0, 0, 120.0, true},
        {"FA(12)", 0, 0, 479001600.0, true},
        {"FA(13)", 0, 0, 6227020800.0, true},
        {"FA(22)", 0, 0, 1124000727777607680000.0, true},
        {"FA(170)", 0, 0, 7.257415615307994e306, false},
        {"FA(X)", -0.0, 0, 1.0, true},
    };
    for (const ValueCase& c : cases) {
        const Outcome outcome = Evaluate(c.Formula, c.X, c.Y);
        // The value is worth comparing only if there was neither message nor fault, so either one
        // ends the test here.
        ASSERT_EQ(outcome.Message, "") << c.Formula;
        ASSERT_FALSE(outcome.Fault) << c.Formula;
        // Exact cases must agree to the bit. EXPECT_DOUBLE_EQ allows four units in the last place,
        // since library functions may round differently.
        if (c.Exact) EXPECT_TRUE(SameBits(outcome.Value, c.Expected)) << c.Formula << " gave " << outcome.Value;
        else EXPECT_DOUBLE_EQ(outcome.Value, c.Expected) << c.Formula;
    }
}

TEST(EvalPostfix, RefusesWithMessages)
{
    // 2147483647.25 rounds to 2147483647, which still fits 32 bits, so it is refused only for not
    // being whole. 2X leaves two values and no operator to join them, and "*X" has an operator
    // short of an operand. Both end in the message for a bad program.
    const struct {
        const char* Formula;
        double X;
        std::string_view Message;
    } cases[] = {
        {"X/0", 1, DivisionByZeroText},
        {"1/X", Below1e15, DivisionByZeroText},
        {"1/X", -Below1e15, DivisionByZeroText},
        {"(-8)^(1/3)", 0, BadPowerBaseText},
        {"0^0.5", 0, BadPowerBaseText},
        {"X^0.5", Below1e15, BadPowerBaseText},
        {"LN(0)", 0, BadLogarithmText},
        {"LN(-1)", 0, BadLogarithmText},
        {"LN(X)", Below1e15, BadLogarithmText},
        {"TAN(PI/2)", 0, UndefinedTangentText},
        {"TAN(X)", 1e19, UndefinedTangentText}, // the unit's cosine is 0 from 2^63 on
        {"SQRT(-1)", 0, NegativeRootText},
        {"SQRT(X)", -5e-324, NegativeRootText},
        {"ARCSIN(2)", 0, BadArcsinText},
        {"ARCSIN(X)", -1.0000000000000002, BadArcsinText},
        {"ARCCOS(1.5)", 0, BadArccosText},
        {"FA(2.5)", 0, BadFactorialText},
        {"FA(-1)", 0, BadFactorialText},
        {"FA(-2.5)", 0, BadFactorialText},
        {"FA(-3000000000)", 0, BadFactorialText}, // negative: refused before any conversion
        {"FA(X)", 2147483647.25, BadFactorialText},
        {"2X", 0, BadProgramText},
        {"PI(2)", 0, BadProgramText},
        // Malformed programs the compiler lets through never read outside the value stack.
        {"X+", 0, BadProgramText},
        {"*X", 0, BadProgramText},
        {"-", 0, BadProgramText},
        {"SIN()", 0, BadProgramText},
        {"+", 0, BadProgramText},
        {"()", 0, BadProgramText},
        {"-(SIN())", 0, BadProgramText},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Evaluate(c.Formula, c.X);
        EXPECT_FALSE(outcome.Fault) << c.Formula;
        EXPECT_EQ(outcome.Message, c.Message) << c.Formula;
    }
}

TEST(EvalPostfix, RaisesFloatingPointFaults)
{
    // A negative power divides 1 by the finished product, so 0^(-1) raises a fault, whereas X/0
    // gives a message. 1/5e-324 would be about 2e323, above the double range. 3000000000 does not
    // fit a 32-bit integer, and 2147483647.75 rounds up to 2147483648, one too many.
    const struct {
        const char* Formula;
        double X;
        FloatFaultKind Fault;
    } cases[] = {
        {"0^(-1)", 0, FloatFaultKind::DivisionByZero},
        {"X^(-2147483648)", 0.5, FloatFaultKind::DivisionByZero}, // the product underflows to 0 first
        {"EXP(1000)", 0, FloatFaultKind::Overflow},
        {"10^400", 0, FloatFaultKind::Overflow},
        {"2^1024", 0, FloatFaultKind::Overflow},
        {"X^(-1)", 5e-324, FloatFaultKind::Overflow},
        {"X^2.5", 1e300, FloatFaultKind::Overflow},
        {"X*X", 1e300, FloatFaultKind::Overflow},
        {"X+X", 1.7e308, FloatFaultKind::Overflow},
        {"X/0.1", 1.7e308, FloatFaultKind::Overflow},
        {"SQR(X)", 1e300, FloatFaultKind::Overflow},
        {"FA(171)", 0, FloatFaultKind::Overflow},
        {"FA(2147483647)", 0, FloatFaultKind::Overflow},
        {"X^3000000000", 2, FloatFaultKind::InvalidOperation},
        {"X^3000000000.5", 2, FloatFaultKind::InvalidOperation},
        {"X^(-3000000000.5)", -2, FloatFaultKind::InvalidOperation}, // the conversion comes before the base test
        {"FA(3000000000)", 0, FloatFaultKind::InvalidOperation},
        {"FA(X)", 2147483647.75, FloatFaultKind::InvalidOperation},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Evaluate(c.Formula, c.X);
        // The optional is dereferenced on the next line, so a missing fault has to stop the test
        // first.
        ASSERT_TRUE(outcome.Fault) << c.Formula;
        EXPECT_EQ(*outcome.Fault, c.Fault) << c.Formula;
    }
}

TEST(EvalPostfix, LeavesACompilersMessageAlone)
{
    TPostfixProgram program;
    std::string errText;
    // Evaluating this program would overflow, so the absence of a fault below shows that it is not
    // run while a compiler's message stands in errText.
    CompileFormula("EXP(1000)", errText, program);
    const TFormulaVariables vars;
    for (std::string_view message : {BadFormulaText, BadNumberText}) {
        errText = message;
        EXPECT_NO_THROW(EvalPostfix(program, vars, errText));
        EXPECT_EQ(errText, message);
    }
    errText = "Nedefinovaný tangens";
    CompileFormula("X", errText, program);
    // The compilation has just cleared errText, so the text is put back. It is neither of the
    // compiler's messages, hence the evaluator must clear it and compute X, which is 0.
    errText = "Nedefinovaný tangens";
    EXPECT_EQ(EvalPostfix(program, vars, errText), 0.0);
    EXPECT_EQ(errText, "");
}

TEST(EvalPostfix, ReadsTheVariablesAtEveryCall)
{
    TPostfixProgram program;
    std::string errText;
    // One compiled program serves all three calls. With X = i and Y = 2i it must give 10i+2i =
    // 12i, which fails if values were kept from an earlier call.
    CompileFormula("X*10+Y", errText, program);
    TFormulaVariables vars;
    for (int i = 0; i < 3; ++i) {
        vars.X = i;
        vars.Y = 2 * i;
        EXPECT_EQ(EvalPostfix(program, vars, errText), 12.0 * i);
    }
}

// Hand-made programs without an end marker: the evaluator stops after the last item of the array.
TEST(EvalPostfix, StopsAtTheEndOfTheArray)
{
    // 128 pushes are followed by 127 additions in items 128 to 254, which bring 128 ones down to
    // the single value 128. The minus in item 255, the last one, shows that the final item is
    // still carried out.
    TPostfixProgram sum;
    for (int i = 0; i < 128; ++i) sum[static_cast<size_t>(i)] = {OpPushNumber, 1.0};
    for (int i = 128; i < 255; ++i) sum[static_cast<size_t>(i)] = {'+', 0.0};
    sum[255] = {TokUnaryMinus, 0.0};
    const TFormulaVariables vars;
    std::string errText;
    EXPECT_EQ(EvalPostfix(sum, vars, errText), -128.0);
    EXPECT_EQ(errText, "");

    // Nothing consumes these values, so more than one is left at the end. The message reports
    // that, and 3.0 is still returned.
    TPostfixProgram pushes;
    pushes.fill({OpPushNumber, 3.0});
    EXPECT_EQ(EvalPostfix(pushes, vars, errText), 3.0);
    EXPECT_EQ(errText, BadProgramText);

    TPostfixProgram unknown;
    unknown[0] = {OpPushNumber, 3.0};
    unknown[1] = {'?', 0.0};
    EvalPostfix(unknown, vars, errText);
    EXPECT_EQ(errText, BadProgramText);
}

// IntPower against the repeated product as written: |N| multiplications, each rounded to double, then 1 divided
// by the product for a negative N. Values must agree to the bit, faults in kind.
TEST(IntPower, MatchesTheLiteralProductBitForBit)
{
    // The bases lead to different ends: 1e-200 underflows to 0 at the second multiplication, -3.0
    // overflows at n = 647, and 1.0 - 0x1p-53, the nearest double below 1, shrinks so slowly that
    // rounding matters at each step.
    const double bases[] = {0.9, -0.9, 0.7, -0.5, 1e-200, 0.0, -0.0, 1.0, -1.0, -3.0, 1.0000001, 1.0 - 0x1p-53};
    for (double base : bases) {
        double product = 1.0; // the literal product after n multiplications
        for (int32_t n = 0; n <= 8000; ++n) {
            if (n > 0) {
                const Outcome step = Capture([&] { return StoreDouble(static_cast<long double>(product) * base); });
                // Where the plain product faults, IntPower must raise the same kind for that n.
                // The loop then ends, because there is no product left to multiply.
                if (step.Fault) {
                    EXPECT_EQ(Capture([&] { return IntPower(base, n); }).Fault, step.Fault) << base << "^" << n;
                    break;
                }
                product = step.Value;
            }
            // This has to come after the product is updated, or skipped values of n would lose
            // their multiplication. Multiples of 13 are odd and even in turn, such as 208 and 221,
            // so both signs of a negative base are still met.
            if (n > 200 && n % 13 != 0) continue; // the long runs only sampled, to keep the test quick
            EXPECT_TRUE(SameBits(IntPower(base, n), product)) << base << "^" << n;
            // The expected inverse is one division by the rounded product, not a product of
            // inverses, which could differ in the last bits. A product of 0 makes this a fault.
            const Outcome inverse = Capture([&] { return StoreDouble(CheckedDivide(1.0L, product)); });
            const Outcome got = Capture([&] { return IntPower(base, -n); });
            // Two empty faults also compare equal, so this line covers success as well.
            EXPECT_EQ(got.Fault, inverse.Fault) << base << "^" << -n;
            if (!inverse.Fault) {
                EXPECT_TRUE(SameBits(got.Value, inverse.Value)) << base << "^" << -n;
            }
        }
    }
}

} // namespace
