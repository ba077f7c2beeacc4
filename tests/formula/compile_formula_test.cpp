/*
 * Compiles formulas and compares the postfix programs item by item with ones written out by hand,
 * then tries the token scanner alone. Programs start out filled with a marker, so an item left
 * unwritten after a success, or a first item written despite a refusal, shows up. Refusals arrive
 * as a message in errText, whereas a number too large for a double is raised as a floating-point
 * fault.
 */
#include "formula/compile_formula.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "base/float_faults.h"
#include "formula/formula_messages.h"
#include "formula/scan_token.h"
#include "formula/token_codes.h"
#include "tests/fault_probe.h"

namespace {

// Value defaults to 0.0 because items that push no constant are expected to carry 0.0, so {'X'}
// describes a whole item.
struct Step {
    uint8_t Op;
    double Value = 0.0;
};

struct ProgramCase {
    std::string Formula;
    std::vector<Step> Steps;
};

constexpr uint8_t Neg = TokUnaryMinus;

Step Num(double Value) { return {OpPushNumber, Value}; }

// The loop covers the whole array, not just the expected steps. Each item past them must be OpEnd
// with value 0.0, so a marker that the compiler did not overwrite fails here.
void ExpectProgram(const TPostfixProgram& Program, const std::vector<Step>& Steps, const std::string& Formula)
{
    for (size_t i = 0; i < Program.size(); ++i) {
        const Step expected = i < Steps.size() ? Steps[i] : Step{OpEnd};
        EXPECT_EQ(Program[i].Op, expected.Op) << Formula << " item " << i;
        EXPECT_EQ(Program[i].Value, expected.Value) << Formula << " item " << i;
    }
}

// A program whose every item is a marker no compilation writes, to see whether the caller's program was touched.
TPostfixProgram Untouched()
{
    TPostfixProgram program;
    program.fill(TPostfixItem{'Q', 7.0});
    return program;
}

TEST(CompileFormula, BuildsPostfixPrograms)
{
    // The rows fix how operators bind. 2^3^2 runs from left to right as (2^3)^2. A leading minus
    // is weaker than ^ and * but stronger than +: -X*Y negates the product, while -2+3 negates
    // only the 2. 2PI, "+" and "()" show that compiling does not prove a formula can be evaluated.
    const ProgramCase cases[] = {
        {"-4*exp(-x^2-y^2)",
         {Num(4), {'X'}, Num(2), {'^'}, {Neg}, {'Y'}, Num(2), {'^'}, {'-'}, {TokExp}, {'*'}, {Neg}}},
        {"2^3^2", {Num(2), Num(3), {'^'}, Num(2), {'^'}}},
        {"-2^2", {Num(2), Num(2), {'^'}, {Neg}}},
        {"-X*Y", {{'X'}, {'Y'}, {'*'}, {Neg}}},
        {"-2+3", {Num(2), {Neg}, Num(3), {'+'}}},
        {"SIN(X)^2", {{'X'}, {TokSin}, Num(2), {'^'}}},
        {"2*SIN(X)", {Num(2), {'X'}, {TokSin}, {'*'}}},
        {"X^(-2)", {{'X'}, Num(2), {Neg}, {'^'}}},
        {"1,5*X", {Num(1.5), {'X'}, {'*'}}},
        {"PI", {Num(std::numbers::pi)}},
        {"2PI", {Num(2), Num(std::numbers::pi)}},
        {"+", {}},
        {"()", {}},
        {"X+", {{'X'}, {'+'}}},
        {"X-Y+Z", {{'X'}, {'Y'}, {'-'}, {'Z'}, {'+'}}},
        {"X/Y*K", {{'X'}, {'Y'}, {'/'}, {'K'}, {'*'}}},
        {"X+Y*Z^N", {{'X'}, {'Y'}, {'Z'}, {'N'}, {'^'}, {'*'}, {'+'}}},
        {"(X+Y)*Z", {{'X'}, {'Y'}, {'+'}, {'Z'}, {'*'}}},
        {"-(X)-T", {{'X'}, {Neg}, {'T'}, {'-'}}},
        {"FA(SQRT(ABS(R)))", {{'R'}, {TokAbs}, {TokSqrt}, {TokFa}}},
        {"0.1+12.50", {Num(0.1), Num(12.5), {'+'}}},
    };
    for (const ProgramCase& c : cases) {
        TPostfixProgram program = Untouched();
        // The old text must be gone afterwards, which shows that a successful compilation clears
        // errText itself.
        std::string errText = "left over";
        CompileFormula(c.Formula, errText, program);
        EXPECT_EQ(errText, "") << c.Formula;
        ExpectProgram(program, c.Steps, c.Formula);
    }
}

// Formulas long or deep enough to need every item of the program or of the operator stack, and one more.
std::string Sum(int Terms, const std::string& First)
{
    // A sum of n terms takes n pushes and n-1 additions, so 128 terms make 128+127 = 255 steps. A
    // minus on the first term adds one more.
    std::string formula = First;
    for (int i = 1; i < Terms; ++i) formula += "+X";
    return formula;
}

// Each opening bracket has to wait for its closing one, so Depth is the number of brackets pending
// at the X.
std::string Nested(int Depth)
{
    return std::string(static_cast<size_t>(Depth), '(') + "X" + std::string(static_cast<size_t>(Depth), ')');
}

TEST(CompileFormula, FillsButNeverOverrunsItsArrays)
{
    struct {
        std::string Formula;
        bool Accepted;
    } const cases[] = {
        {Sum(128, "X"), true},   // 255 steps
        {Sum(128, "-X"), false}, // 256 steps
        {Sum(200, "X"), false},  {Nested(255), true}, {Nested(256), false}, {Nested(300), false},
    };
    for (const auto& c : cases) {
        TPostfixProgram program = Untouched();
        std::string errText;
        CompileFormula(c.Formula, errText, program);
        if (c.Accepted) {
            EXPECT_EQ(errText, "") << c.Formula.size();
            // Even the longest accepted program, with steps in items 0 to 254, must leave room for
            // the end marker.
            EXPECT_EQ(program[PostfixMaxSteps].Op, OpEnd);
        } else {
            EXPECT_EQ(errText, BadFormulaText) << c.Formula.size();
            EXPECT_EQ(program[0].Op, 'Q') << "the caller's program was written";
        }
    }
}

TEST(CompileFormula, RefusesWithoutWritingTheProgram)
{
    // In "X+1..2" the fault comes after items that were already understood, and still the caller's
    // program must stay as it was. ")X(" and "X)+(1" have as many opening as closing brackets, so
    // counting them is not enough to refuse them.
    struct {
        const char* Formula;
        std::string_view Message;
    } const cases[] = {
        {"1..2", BadNumberText},   {"1.2.3", BadNumberText}, {"X+1..2", BadNumberText}, {")X(", BadFormulaText},
        {"X)+(1", BadFormulaText}, {"1E5", BadFormulaText},  {"", BadFormulaText},      {"sin x", BadFormulaText},
    };
    for (const auto& c : cases) {
        TPostfixProgram program = Untouched();
        std::string errText;
        CompileFormula(c.Formula, errText, program);
        EXPECT_EQ(errText, c.Message) << c.Formula;
        EXPECT_EQ(program[0].Op, 'Q') << c.Formula;
    }
}

TEST(CompileFormula, ANumberBeyondTheDoubleRangeOverflows)
{
    TPostfixProgram program;
    std::string errText;
    // The number is 1 followed by 400 zeros, far above the double limit of about 1.8e308.
    EXPECT_EQ(FaultOf([&] { CompileFormula("2*1" + std::string(400, '0'), errText, program); }),
              FloatFaultKind::Overflow);
}

TEST(ScanToken, ReadsNumbersAndSingleCharacters)
{
    // Positions count from 1, so 0 and 7 both lie outside the six characters of "12.5*X". Kind '$'
    // marks a number and '#' a malformed one. Starting at position 2 reads "2.5" with length 3, as
    // the scanner does not look back.
    struct {
        const char* Text;
        int32_t Position;
        bool Found;
        uint8_t Kind;
        double Value;
        int32_t Length;
    } const cases[] = {
        {"12.5*X", 1, true, '$', 12.5, 4},    {"12.5*X", 2, true, '$', 2.5, 3},
        {"12.5*X", 5, true, '*', -1.0, -1},   {"12.5*X", 6, true, 'X', -1.0, -1},
        {"12.5*X", 7, false, 0, -1.0, -1},    {"12.5*X", 0, false, 0, -1.0, -1},
        {"1..2)", 1, true, '#', 1.0, 4}, // the digits run together as far as they were read
        {"1.2.3", 1, true, '#', 12.0, 5},     {".5", 1, true, '$', 0.5, 2},
        {"1E+5X", 1, true, '$', 100000.0, 4}, // the encoder never lets an E through, but the number rule knows it
        {"2E-1", 1, true, '$', 0.2, 4},       {"1E", 1, true, '#', 1.0, 2},
    };
    for (const auto& c : cases) {
        // Both -1 values are markers: where the table expects -1, the scanner must have left that
        // output alone, as it does for single characters and outside the text.
        double value = -1.0;
        uint8_t kind = 0;
        int32_t length = -1;
        EXPECT_EQ(ScanToken(c.Text, c.Position, value, kind, length), c.Found) << c.Text << " @" << c.Position;
        EXPECT_EQ(kind, c.Kind) << c.Text << " @" << c.Position;
        EXPECT_EQ(value, c.Value) << c.Text << " @" << c.Position;
        EXPECT_EQ(length, c.Length) << c.Text << " @" << c.Position;
    }
}

} // namespace
