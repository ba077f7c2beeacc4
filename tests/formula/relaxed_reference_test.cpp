// The relaxed syntax against the same formulas written out by hand in extended precision, at many points: every
// operation in long double and its result rounded to double where the evaluator stores it, and the domain tests
// where the evaluator makes them. Value for value, bit for bit, message for message.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <string>
#include <string_view>
#include <variant>

#include "base/float_faults.h"
#include "formula/eval_postfix.h"
#include "formula/formula_messages.h"
#include "formula/relaxed_formula.h"

namespace {

using Result = std::variant<double, std::string_view>;
using Reference = std::function<Result(long double X, long double Y, long double T)>;

// Stored as the evaluator stores a step's result.
long double D(long double X) { return static_cast<double>(X); }
// Rounds as D does but returns a double, the type Result holds, so the last step of a reference
// ends here.
double Stored(long double X) { return static_cast<double>(X); }

// A divisor is refused when its magnitude is below this; a power's base or a logarithm's argument
// is refused when equal to it as well.
constexpr long double Epsilon = 1e-15L;
constexpr long double HalfPi = 1.570796326794896619231321691639751442L;

// Goes through the arctangent and rounds once, at the end; std::asin could differ in the last bit.
long double Arcsin(long double X) { return D(std::atan(X / std::sqrt(1.0L - X * X))); }
// Subtracts the unrounded arctangent: building on Arcsin would round twice and could change the
// last bit.
long double Arccos(long double X) { return D(HalfPi - std::atan(X / std::sqrt(1.0L - X * X))); }
long double Square(long double X) { return D(X * X); } // x^2: the product 1 * x is x itself
// Remainder with the sign of B. For mod(-1, 1.5) fmod gives -1, whose sign differs from B's, so
// 1.5 is added and 0.5 comes out. A zero remainder is left alone: a -0.0 would otherwise become B.
long double Floored(long double A, long double B)
{
    long double rest = std::fmod(A, B);
    if (rest != 0.0L && std::signbit(rest) != std::signbit(B)) rest += B;
    return D(rest);
}

struct Case {
    const char* Formula;
    Reference Expected;
};

// Where D stands is part of what is tested: it marks a stored step, and moving or dropping one can
// change the last bit. Negation is exact and goes without.
const Case Cases[] = {
    {"x^2 + y^2", [](long double x, long double y, long double) -> Result { return Stored(Square(x) + Square(y)); }},
    {"sin(x) * cos(y)",
     [](long double x, long double y, long double) -> Result { return Stored(D(std::sin(x)) * D(std::cos(y))); }},
    {"exp(-(x^2+y^2))",
     [](long double x, long double y, long double) -> Result { return Stored(std::exp(-D(Square(x) + Square(y)))); }},
    {"-4*exp(-x^2-y^2)",
     [](long double x, long double y, long double) -> Result {
         return Stored(-4.0L * D(std::exp(D(-Square(x) - Square(y)))));
     }},
    {"r = sqrt(x^2 + y^2); sin(r)/r",
     [](long double x, long double y, long double) -> Result {
         // The root is rounded before both of its uses. At x = y = 0 it is 0 and the division is
         // refused.
         const long double r = D(std::sqrt(D(Square(x) + Square(y))));
         if (std::fabs(r) < Epsilon) return DivisionByZeroText;
         return Stored(D(std::sin(r)) / r);
     }},
    {"atan2(y, x) * hypot(x, y) + t",
     [](long double x, long double y, long double t) -> Result {
         return Stored(D(D(std::atan2(y, x)) * D(std::hypot(x, y))) + t);
     }},
    {"log(x^2 + y^2 + 1) - log10(abs(x) + 1) + LOG2(ABS(Y) + 2)",
     [](long double x, long double y, long double) -> Result {
         const long double a = D(std::log(D(D(Square(x) + Square(y)) + 1)));
         // The quotient is taken before rounding, so log10 costs one rounding after the argument's
         // own; std::log10 could give another last bit.
         const long double b = D(std::log(D(std::fabs(x) + 1)) / 2.302585092994045684017991454684364208L);
         const long double c = D(std::log(D(std::fabs(y) + 2)) / 0.693147180559945309417232121458176568L);
         return Stored(D(a - b) + c);
     }},
    {"x^-2 + 2^3^2 - -2^2",
     [](long double x, long double, long double) -> Result { return Stored(D(D(1.0L / Square(x)) + 512) - -4.0L); }},
    {"x**3 / (1 + y**2)",
     [](long double x, long double y, long double) -> Result { return Stored(D(Square(x) * x) / D(1 + Square(y))); }},
    {"min(x, y, 0.5) + max(x*y, t)",
     [](long double x, long double y, long double t) -> Result {
         // Needs no D, since min picks one of its arguments and each is already a double.
         const long double m = std::min(std::min(x, y), 0.5L);
         return Stored(m + std::max(D(x * y), t));
     }},
    {"mod(x, 1.5) * sign(y) + floor(x) - ceil(y) + round(x*y) + trunc(y)",
     [](long double x, long double y, long double) -> Result {
         const long double sign = y > 0 ? 1 : y < 0 ? -1 : 0;
         // The sum runs left to right and is rounded after each term, so the order of these lines
         // matters.
         long double sum = D(Floored(x, 1.5L) * sign);
         sum = D(sum + std::floor(x));
         sum = D(sum - std::ceil(y));
         // In the default rounding mode ties go to the even number: x = 1, y = 0.5 gives 0.5 and
         // so 0, where std::round would give 1.
         sum = D(sum + std::nearbyint(D(x * y)));
         return Stored(sum + std::trunc(y));
     }},
    {"sqrt(x*y)",
     [](long double x, long double y, long double) -> Result {
         // The sign test sees the rounded product. For x = 0, y = -0.5 that is -0.0, which is not
         // below 0, so a root is returned rather than the message.
         const long double p = D(x * y);
         if (p < 0) return NegativeRootText;
         return Stored(std::sqrt(p));
     }},
    {"x / (y - 0.5)",
     [](long double x, long double y, long double) -> Result {
         const long double d = D(y - 0.5L);
         if (std::fabs(d) < Epsilon) return DivisionByZeroText;
         return Stored(x / d);
     }},
    {"sinh(x) - cosh(y) + tanh(x*y) + asinh(y) + cbrt(x)",
     [](long double x, long double y, long double) -> Result {
         long double sum = D(D(std::sinh(x)) - D(std::cosh(y)));
         sum = D(sum + D(std::tanh(D(x * y))));
         sum = D(sum + D(std::asinh(y)));
         return Stored(sum + D(std::cbrt(x)));
     }},
    {"asin(x/3) + acos(y/3) + atan(x*y)",
     [](long double x, long double y, long double) -> Result {
         // The coordinates lie strictly between -3 and 3, so 1 - X * X stays positive in both
         // helpers.
         return Stored(D(Arcsin(D(x / 3)) + Arccos(D(y / 3))) + D(std::atan(D(x * y))));
     }},
    {"acosh(abs(x) + 1) + atanh(y / 4)",
     [](long double x, long double y, long double) -> Result {
         return Stored(D(std::acosh(D(std::fabs(x) + 1))) + D(std::atanh(D(y / 4))));
     }},
    {"pow(abs(x), 1.5) + x^0.5",
     [](long double x, long double, long double) -> Result {
         const long double a = std::fabs(x);
         // x = 0 stops here. A negative x passes, its magnitude being the base, and stops at the
         // second test with the same message.
         if (a <= Epsilon) return BadPowerBaseText;
         const long double first = D(std::exp(1.5L * std::log(a)));
         if (x <= Epsilon) return BadPowerBaseText;
         return Stored(first + D(std::exp(0.5L * std::log(x))));
     }},
    {"a = x - y; b = a * a; c = b + t; ln(c) * e - pi",
     [](long double x, long double y, long double t) -> Result {
         const long double c = D(D(D(x - y) * D(x - y)) + t);
         if (c <= Epsilon) return BadLogarithmText;
         // e and pi are the doubles nearest them, as a number step pushes them.
         return Stored(D(D(std::log(c)) * static_cast<double>(std::numbers::e)) -
                       static_cast<double>(std::numbers::pi));
     }},
};

// Compares the representation, so 0.0 and -0.0 differ, which == would hide.
bool SameBits(double A, double B) { return std::memcmp(&A, &B, sizeof A) == 0; }

TEST(RelaxedReference, EveryFormulaGivesTheHandWrittenValueAtEveryPoint)
{
    // 41 x 41 points over [-3, 3] that miss 0 and the halves, and points exactly on them.
    std::vector<double> coordinates;
    // The points run from about -2.946 to 2.908 in steps of 6/41.
    for (int i = 0; i < 41; ++i) coordinates.push_back(-3.0 + 6.0 * (i + 0.37) / 41.0);
    for (double exact : {0.0, 0.5, -0.5, 1.0, 2.0}) coordinates.push_back(exact);
    int compared = 0;
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.Formula);
        TPostfixProgram program;
        std::string errText;
        CompileRelaxedFormula(c.Formula, errText, program);
        // Ends the whole test, as there is no usable program to evaluate after a refusal.
        ASSERT_EQ(errText, "");
        for (const double x : coordinates)
            for (const double y : coordinates) {
                if (x == 0.0 && std::string_view(c.Formula).starts_with("x^-2")) continue; // 0^-2 faults
                TFormulaVariables vars;
                vars.X = x;
                vars.Y = y;
                // 0.25 is exact in both types, so the evaluator and the reference see the same t.
                vars.T = 0.25;
                const Result expected = c.Expected(x, y, 0.25L);
                std::string message;
                const double value = EvalPostfix(program, vars, message);
                if (const auto* text = std::get_if<std::string_view>(&expected)) {
                    EXPECT_EQ(message, *text) << "x = " << x << ", y = " << y;
                } else {
                    EXPECT_EQ(message, "") << "x = " << x << ", y = " << y;
                    EXPECT_TRUE(SameBits(value, std::get<double>(expected)))
                        << "x = " << x << ", y = " << y << ": " << value << " vs " << std::get<double>(expected);
                }
                ++compared;
            }
    }
    // 46 coordinates give 2116 points for each of 18 formulas, less the 46 skipped: 38042. The
    // bound catches loops that quietly cover less.
    EXPECT_GT(compared, 30000);
}

} // namespace
