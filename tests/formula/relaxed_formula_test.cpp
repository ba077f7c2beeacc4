// The relaxed syntax: what its formulas evaluate to, the program they share with the panel's language, and what
// it says, where, about a formula it refuses.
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
#include "formula/formula_syntax.h"
#include "formula/relaxed_formula.h"
#include "formula/token_codes.h"

namespace {

// A formula can end in three ways, and the tests must tell them apart: with a value, with a
// message from the compiler or the evaluator, or with a floating-point fault thrown during
// evaluation. Value stays 0.0 when the compiler refuses or a fault is thrown, so it means
// something only when Message is empty and Fault is unset.
struct Outcome {
    double Value = 0.0;
    std::string Message;
    std::optional<FloatFaultKind> Fault;
};

TFormulaVariables At(double X, double Y, double T = 0.0)
{
    TFormulaVariables vars;
    vars.X = X;
    vars.Y = Y;
    vars.T = T;
    return vars;
}

// Compiles and evaluates in one go, turning a thrown fault into a field so that a table of cases
// can compare it like any other result.
Outcome EvaluateRelaxed(const std::string& Formula, const TFormulaVariables& Vars)
{
    Outcome outcome;
    TPostfixProgram program;
    std::string errText;
    // This call stands outside the try block: a fault raised while compiling, as by the number
    // 1e999, leaves the helper as an exception instead of landing in Fault.
    CompileRelaxedFormula(Formula, errText, program);
    if (!errText.empty()) {
        outcome.Message = errText;
        // There is nothing to evaluate after a refusal, because a refused formula leaves the
        // program unwritten.
        return outcome;
    }
    try {
        outcome.Value = EvalPostfix(program, Vars, errText);
    } catch (const FloatFault& fault) {
        outcome.Fault = fault.kind();
    }
    outcome.Message = errText;
    return outcome;
}

// Stricter than ==: 0.0 and -0.0 differ here, and a difference in the last bit counts. An expected
// value must therefore be rounded the same way as the evaluator's result.
bool SameBits(double A, double B) { return std::memcmp(&A, &B, sizeof A) == 0; }

struct ValueCase {
    const char* Formula;
    double X, Y, T;
    double Expected;
};

// Each row gives a formula, x, y, t and the exact double it must yield. Rows whose result is
// inexact compute the expectation in the same steps: the sine row takes the sine in long double,
// rounds it to double, and only then divides by 5.
TEST(RelaxedFormula, EvaluatesWhatPeopleType)
{
    const double e = std::numbers::e;
    // Powers group from the right and bind tighter than a sign before them: 2^3^2 is 2^9 = 512,
    // -2^2 is -4, and 2^-1^2 is 2^-(1^2) = 0.5. The result of mod takes the sign of the divisor,
    // so mod(-7, 3) is 2 and mod(7, -3) is -2. Halves round to the even neighbour: 2.5 gives 2,
    // 3.5 gives 4 and -2.5 gives -2, hence 2 + 40 - 200. Names ignore case, definitions included:
    // with x = 2, a is 3, b is 9, and R2 = b + A is 12, read back as r2.
    const ValueCase cases[] = {
        {"x^2 + y^2", 3, 4, 0, 25},
        {"  x ^ 2\t+ y ** 2  ", 3, 4, 0, 25},
        {"x**2", -3, 0, 0, 9},
        {"X^2 + Y^2", 3, 4, 0, 25},
        {"2^3^2", 0, 0, 0, 512},
        {"(2^3)^2", 0, 0, 0, 64},
        {"2**3**2", 0, 0, 0, 512},
        {"-2^2", 0, 0, 0, -4},
        {"(-2)^2", 0, 0, 0, 4},
        {"x^-2", 2, 0, 0, 0.25},
        {"2^-1^2", 0, 0, 0, 0.5},
        {"-x*y", 2, 3, 0, -6},
        {"2*-x", 2, 0, 0, -4},
        {"x--y", 2, 3, 0, 5},
        {"+x", 2, 0, 0, 2},
        {"-+-x", 2, 0, 0, 2},
        {"1e-3*x", 1000, 0, 0, 1e-3 * 1000},
        {"2E4", 0, 0, 0, 2e4},
        {"1.5e+2", 0, 0, 0, 150},
        {".5", 0, 0, 0, 0.5},
        {"5.", 0, 0, 0, 5},
        {"1 - 2 - 3", 0, 0, 0, -4},
        {"8 / 4 / 2", 0, 0, 0, 1},
        {"1 + 2 * 3", 0, 0, 0, 7},
        {"sin(x) * cos(y)", 0, 0, 0, 0},
        {"exp(-(x^2+y^2))", 0, 0, 0, 1},
        {"atan2(y, x)", -1, 0, 0, std::numbers::pi},
        {"atan2(1, 1)", 0, 0, 0, std::atan2(1.0L, 1.0L)},
        {"log(x)", e, 0, 0, static_cast<double>(std::log(static_cast<long double>(e)))},
        {"ln(1)", 0, 0, 0, 0},
        {"LOG10(1000)", 0, 0, 0, 3},
        {"log2(8)", 0, 0, 0, 3},
        {"min(x, y)", 2, -3, 0, -3},
        {"max(x, y, 7, -1)", 2, -3, 0, 7},
        {"min(5, 4, 3, 9)", 0, 0, 0, 3},
        {"hypot(3, 4)", 0, 0, 0, 5},
        {"pow(2, 10)", 0, 0, 0, 1024},
        {"pow(x, 0.5)", 4, 0, 0, 2},
        {"mod(7, 3)", 0, 0, 0, 1},
        {"mod(-7, 3)", 0, 0, 0, 2},
        {"mod(7, -3)", 0, 0, 0, -2},
        {"mod(6, 3)", 0, 0, 0, 0},
        {"sqrt(16)", 0, 0, 0, 4},
        {"cbrt(-27)", 0, 0, 0, -3},
        {"abs(-2.5)", 0, 0, 0, 2.5},
        {"sign(-3) + sign(0) * 10 + sign(x) * 100", 2, 0, 0, 99},
        {"floor(-2.5)", 0, 0, 0, -3},
        {"ceil(-2.5)", 0, 0, 0, -2},
        {"round(2.5) + round(3.5) * 10 + round(-2.5) * 100", 0, 0, 0, 2 + 40 - 200},
        {"trunc(-2.7)", 0, 0, 0, -2},
        {"floor(1e300)", 0, 0, 0, 1e300},
        {"sinh(0) + cosh(0) + tanh(0)", 0, 0, 0, 1},
        {"asinh(0) + acosh(1) + atanh(0)", 0, 0, 0, 0},
        {"asin(1)", 0, 0, 0, std::numbers::pi / 2},
        {"acos(-1)", 0, 0, 0, std::numbers::pi},
        {"arcsin(1) - asin(1)", 0, 0, 0, 0},
        {"atan(0) + arctan(0)", 0, 0, 0, 0},
        {"sqr(3) + fa(5)", 0, 0, 0, 129},
        {"tan(0)", 0, 0, 0, 0},
        {"PI", 0, 0, 0, std::numbers::pi},
        {"pi", 0, 0, 0, std::numbers::pi},
        {"e", 0, 0, 0, e},
        {"E^1", 0, 0, 0, e},
        {"t", 0, 0, 2.5, 2.5},
        {"x + T", 1, 0, 2.5, 3.5},
        {"r = sqrt(x^2 + y^2); sin(r)/r", 3, 4, 0, static_cast<double>(std::sin(5.0L)) / 5.0},
        {"a = x + 1; b = a * a; R2 = b + A; r2", 2, 0, 0, 12},
        {"_k1 = 2; _K1 * x", 3, 0, 0, 6},
        {"-4*exp(-x^2-y^2)", 0, 0, 0, -4},
    };
    for (const ValueCase& c : cases) {
        // Message and Fault are checked along with the value, since a row that expects 0 would
        // otherwise pass on the untouched Value of a refused formula.
        const Outcome outcome = EvaluateRelaxed(c.Formula, At(c.X, c.Y, c.T));
        EXPECT_EQ(outcome.Message, "") << c.Formula;
        EXPECT_FALSE(outcome.Fault) << c.Formula;
        EXPECT_TRUE(SameBits(outcome.Value, c.Expected)) << c.Formula << ": " << outcome.Value << " vs " << c.Expected;
    }
}

// The steps of a program up to its end marker, as text.
std::string StepsOf(const TPostfixProgram& Program)
{
    std::string steps;
    for (const TPostfixItem& item : Program) {
        // What lies behind the end marker is no part of the program and may differ between two
        // equal programs, so it must stay out of the comparison.
        if (item.Op == OpEnd) break;
        steps += std::to_string(item.Op);
        // Only a pushed number shows its value. std::to_string prints six decimals, so constants
        // that differ further down would look the same here.
        if (item.Op == OpPushNumber) steps += "(" + std::to_string(item.Value) + ")";
        steps += " ";
    }
    return steps;
}

TEST(RelaxedFormula, CompilesTheSameExpressionToThePanelsProgram)
{
    // The pairs differ only in spelling: blanks, letter case, and the decimal mark, which is a
    // point on the left and may be a comma on the right. None of that may reach the program.
    const std::pair<const char*, const char*> pairs[] = {
        {"x^2 + y^2", "X^2+Y^2"},
        {"sin(x) * cos(y)", "SIN(X)*COS(Y)"},
        {"sqrt(abs(x*y)) + ln(2+x)", "SQRT(ABS(X*Y))+LN(2+X)"},
        {"-x^2", "-X^2"},
        {"arctan(x)/pi", "ARCTAN(X)/PI"},
        {"1.5*x", "1,5*X"},
    };
    for (const auto& [relaxed, panel] : pairs) {
        TPostfixProgram a, b;
        std::string errA, errB;
        CompileRelaxedFormula(relaxed, errA, a);
        CompileFormula(panel, errB, b);
        EXPECT_EQ(errA, "");
        EXPECT_EQ(errB, "");
        EXPECT_EQ(StepsOf(a), StepsOf(b)) << relaxed;
    }
    // A minus before a lone number is the number's sign: one step fewer, the same value.
    TPostfixProgram program;
    std::string errText;
    CompileRelaxedFormula("-4*exp(-x^2-y^2)", errText, program);
    // The folded sign must still give way to a power: -2^2 has to stay -4, as the table of values
    // demands.
    EXPECT_EQ(program[0].Op, OpPushNumber);
    EXPECT_EQ(program[0].Value, -4.0);
}

TEST(RelaxedFormula, SharesThePanelsDomainMessagesAndFaults)
{
    // These are refusals the evaluator reports in words through errText, without throwing. A
    // formula that fails this way has an empty Fault.
    const struct {
        const char* Formula;
        double X;
        std::string_view Message;
    } cases[] = {
        {"x/0", 1, DivisionByZeroText},   {"1 / (x - 1)", 1, DivisionByZeroText}, {"ln(x)", 0, BadLogarithmText},
        {"log(-x)", 1, BadLogarithmText}, {"sqrt(x)", -1, NegativeRootText},      {"asin(x)", 2, BadArcsinText},
        {"acos(x)", -1.5, BadArccosText}, {"tan(pi/2)", 0, UndefinedTangentText}, {"fa(x)", 2.5, BadFactorialText},
        {"x^0.5", -8, BadPowerBaseText},  {"pow(x, 0.5)", -8, BadPowerBaseText},  {"log10(x)", 0, BadLog10Text},
        {"log2(x)", -1, BadLog2Text},     {"acosh(x)", 0.5, BadAcoshText},        {"atanh(x)", 1, BadAtanhText},
        {"mod(x, 0)", 1, ModByZeroText},  {"r = ln(x); 1", 0, BadLogarithmText}, // a definition is computed whether
                                                                                 // used or not
    };
    for (const auto& c : cases) EXPECT_EQ(EvaluateRelaxed(c.Formula, At(c.X, 0)).Message, c.Message) << c.Formula;

    // These formulas throw instead. Dividing by zero shows the two routes: x/0 gives a message,
    // while 0^-1 raises a fault. exp(1000) and 10^400 are past the largest double, about 1.8e308.
    // x is 0 in this table, so x^3000000000 cannot fail by the size of its result; the exponent
    // itself, above 2147483647, is what is refused.
    const struct {
        const char* Formula;
        FloatFaultKind Fault;
    } faults[] = {
        {"exp(1000)", FloatFaultKind::Overflow},  {"cosh(20000)", FloatFaultKind::Overflow},
        {"0^-1", FloatFaultKind::DivisionByZero}, {"x^3000000000", FloatFaultKind::InvalidOperation},
        {"10^400", FloatFaultKind::Overflow},
    };
    // Fault is optional, and an empty one equals no kind, so a formula that raises nothing fails
    // here too.
    for (const auto& c : faults) EXPECT_EQ(EvaluateRelaxed(c.Formula, At(0, 0)).Fault, c.Fault) << c.Formula;

    std::string errText;
    TPostfixProgram program;
    bool overflowed = false;
    try {
        // The number is too large for a double, and the fault comes while the text is being
        // compiled, before there is anything to evaluate. That is why the compiler is called
        // directly, inside a try block of its own.
        CompileRelaxedFormula("1e999 * x", errText, program);
    } catch (const FloatFault& fault) {
        overflowed = fault.kind() == FloatFaultKind::Overflow;
    }
    EXPECT_TRUE(overflowed);
}

// Column counts from 1. When something is missing at the end it lies one past the last character:
// "x +" has three characters and gives 4.
struct ErrorCase {
    const char* Formula;
    const char* Message;
    int Column;
};

TEST(RelaxedFormula, NamesWhatIsWrongAndWhere)
{
    // The column marks the place to mend, not where reading stopped: the "(" that stays open, the
    // name of a function with the wrong number of arguments, the second point in 1.2.3, the second
    // of two equal names. In 2e there are no digits for an exponent, so e is read as the constant
    // and only an operator is missing.
    const ErrorCase cases[] = {
        {"", "the formula is empty", 1},
        {"   ", "the formula is empty", 1},
        {"2x", "a missing operator: write 2*x", 2},
        {"2 x", "a missing operator: write 2*x", 3},
        {"3(x+1)", "a missing operator: write 3*(x+1)", 2},
        {"sin(x)cos(y)", "a missing operator: write sin(x)*cos(y)", 7},
        {"(x+1)(x-1)", "a missing operator: write (x+1)*(x-1)", 6},
        {"x y", "a missing operator: write x*y", 3},
        {"2pi", "a missing operator: write 2*pi", 2},
        {"sin(r)/r", "unknown name 'r': the variables are x, y and t", 5},
        {"x + Z", "unknown name 'Z': the variables are x, y and t", 5},
        {"foo(x)", "unknown function 'foo'", 1},
        {"sin x", "sin is a function: write sin(…)", 1},
        {"x +", "the formula ends where a value should follow", 4},
        {"*x", "a value is missing before '*'", 1},
        {"x*)", "a value is missing before ')'", 3},
        {"(x+1", "'(' is not closed", 1},
        {"sin(x", "'(' is not closed", 4},
        {"x)", "')' without its '('", 2},
        {"1,5*x", "',' separates a function's arguments; the decimal mark is '.'", 2},
        {"(1,5)", "',' separates a function's arguments; the decimal mark is '.'", 3},
        {"1.2.3", "a number has one decimal point at most", 4},
        {"x $ 2", "'$' is not part of the formula language", 3},
        {"x × 2", "'×' is not part of the formula language", 3},
        {"atan2(y)", "atan2 takes 2 arguments, not 1", 1},
        {"sin(x, y)", "sin takes 1 argument, not 2", 1},
        {"min(x)", "min takes 2 or more arguments, not 1", 1},
        {"sin()", "a value is missing before ')'", 5},
        {"r = x", "a definition ends with ';', and the formula follows it", 6},
        {"r = x;", "the formula itself is missing after the definitions", 7},
        {"x^2;", "';' ends a definition (NAME = VALUE;); the formula itself comes last", 4},
        {"x = 1; x", "'x' is a variable: a definition needs a name of its own", 1},
        {"pi = 3; pi", "'pi' is a constant: a definition needs a name of its own", 1},
        {"Sin = 3; 1", "'Sin' is a function: a definition needs a name of its own", 1},
        {"r = 1; R = 2; r", "'R' is defined twice", 8},
        {"r = r + 1; r", "unknown name 'r': the variables are x, y and t", 5},
        {"x == 1", "'=' makes a definition, which stands before the formula: NAME = VALUE;", 3},
        {"y + x = 1", "'=' makes a definition, which stands before the formula: NAME = VALUE;", 7},
        {".", "a number needs a digit: write 0.5 or .5", 1},
        {"2e", "a missing operator: write 2*e", 2},
    };
    for (const ErrorCase& c : cases) {
        TPostfixProgram program;
        // The mark is no step a formula here would compile to, so a compiler that wrote its first
        // step before finding the error would be caught by the check of program[0] below.
        program.fill(TPostfixItem{'?', 7.0});
        std::string errText;
        CompileRelaxedFormula(c.Formula, errText, program);
        EXPECT_EQ(errText, c.Message) << c.Formula;
        EXPECT_EQ(program[0].Op, '?') << c.Formula << ": the program is written only on success";
        // The compiler hands back only the text; the column is found afterwards from the formula,
        // the message and the variables. Text and column must therefore agree for each row.
        EXPECT_EQ(FormulaMessageColumnIn(TFormulaSyntax::Relaxed, c.Formula, errText, At(0, 0)), c.Column) << c.Formula;
    }
}

TEST(RelaxedFormula, PointsAtTheStepThatLeftItsDomain)
{
    // For a failure in evaluation the column is that of the operator or function that failed, not
    // of its argument: in "x + 1/(x - 1)" the slash is the sixth character. The second row has a
    // square root that succeeds first, which must not be the one pointed at.
    const struct {
        const char* Formula;
        double X;
        std::string_view Message;
        int Column;
    } cases[] = {
        {"x + 1/(x - 1)", 1, DivisionByZeroText, 6},
        {"sqrt(1) + sqrt(x)", -1, NegativeRootText, 11},
        {"r = log10(x); r", 0, BadLog10Text, 5},
        {"min(1, 2) + mod(x, x - x)", 3, ModByZeroText, 13},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EvaluateRelaxed(c.Formula, At(c.X, 0)).Message, c.Message) << c.Formula;
        EXPECT_EQ(FormulaMessageColumnIn(TFormulaSyntax::Relaxed, c.Formula, c.Message, At(c.X, 0)), c.Column)
            << c.Formula;
    }
    // The root of 1 succeeds, so the message does not belong to this formula at these values and
    // there is no column to give.
    EXPECT_EQ(FormulaMessageColumnIn(TFormulaSyntax::Relaxed, "sqrt(x)", NegativeRootText, At(1, 0)), std::nullopt);
}

TEST(RelaxedFormula, ATooLongFormulaSaysSo)
{
    std::string sum = "x";
    // 201 values and 200 additions make 401 steps, well over the limit.
    for (int i = 0; i < 200; ++i) sum += " + x";
    std::string errText;
    TPostfixProgram program;
    CompileRelaxedFormula(sum, errText, program);
    EXPECT_EQ(errText, "the formula is too long: its program would need more than 255 steps");

    // As long as the panel's language allows: 255 steps and the end marker.
    std::string fits = "x";
    // 128 values and 127 additions make exactly 255 steps, the longest program that fits.
    for (int i = 0; i < 127; ++i) fits += "+x";
    // errText still holds the refusal from above; the empty text expected next shows that the
    // compiler clears it on success.
    CompileRelaxedFormula(fits, errText, program);
    EXPECT_EQ(errText, "");
    EXPECT_EQ(program[PostfixMaxSteps - 1].Op, '+');
    // The end marker takes a place of its own behind the last step, so the program needs one item
    // more than PostfixMaxSteps.
    EXPECT_EQ(program[PostfixMaxSteps].Op, OpEnd);

    // Parentheses add no steps, so this compiles to a single push if it compiles at all, and the
    // limit on steps could not stop it. A separate limit on nesting has to, and it holds for a run
    // of signs as well.
    const std::string deep = std::string(100000, '(') + "x" + std::string(100000, ')');
    CompileRelaxedFormula(deep, errText, program);
    EXPECT_EQ(errText, "the formula is too long: more than 255 parentheses, signs and powers inside one another");
    CompileRelaxedFormula(std::string(100000, '-') + "x", errText, program);
    EXPECT_EQ(errText, "the formula is too long: more than 255 parentheses, signs and powers inside one another");

    std::string definitions;
    // The <= makes one definition more than DefinitionSlots. The numbered names are all different,
    // so the formula cannot be refused for defining a name twice.
    for (int i = 0; i <= DefinitionSlots; ++i) definitions += "d" + std::to_string(i) + "=1;";
    CompileRelaxedFormula(definitions + "x", errText, program);
    EXPECT_EQ(errText, "the formula is too long: its program would need more than 255 steps");
}

TEST(RelaxedFormula, LeavesThePanelsLanguageAsItIs)
{
    // What the relaxed syntax takes and the panel's language refuses, and the other way round.
    std::string errText;
    TPostfixProgram program;
    // Each of these has something the panel's language lacks, such as a blank, **, an exponent, a
    // sign after ^ or a function it does not know. Only the refusal is checked, not its wording.
    for (const char* relaxedOnly : {"x ^ 2", "x**2", "1e-3*x", "atan2(y, x)", "log(x)", "x^-2", "min(x, y)"}) {
        CompileFormula(relaxedOnly, errText, program);
        EXPECT_FALSE(errText.empty()) << relaxedOnly;
    }
    CompileFormulaIn(TFormulaSyntax::Panel, "1,5*K", errText, program);
    EXPECT_EQ(errText, "");
    // The same text fails here because a comma only separates a function's arguments in the
    // relaxed syntax.
    CompileFormulaIn(TFormulaSyntax::Relaxed, "1,5*K", errText, program);
    EXPECT_FALSE(errText.empty());
    CompileFormulaIn(TFormulaSyntax::Panel, "sin x", errText, program);
    // The panel keeps its one general message, where the relaxed syntax says that sin is a
    // function and how to write it.
    EXPECT_EQ(errText, BadFormulaText);
}

} // namespace
