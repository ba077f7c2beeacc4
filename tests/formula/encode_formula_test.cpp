/*
 * Checks the text that EncodeFormula makes of a formula: capital letters, a point for a decimal
 * comma, and a single byte for each function name and for a minus used as a sign. The result and
 * the refusal share one return value, so a refusal is recognised by comparing with BadFormulaText.
 * Acceptance does not mean a complete formula, since "X+" and ")X(" pass unchanged.
 */
#include "formula/encode_formula.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "formula/formula_messages.h"
#include "formula/token_codes.h"

namespace {

// The codes are taken as int so that values above 127, such as 0xC7, can stand in a braced list
// without a narrowing error.
std::string Bytes(std::initializer_list<int> Codes)
{
    std::string text;
    for (int code : Codes) text += static_cast<char>(code);
    return text;
}

struct EncodeCase {
    std::string Formula;
    std::string Encoded;
};

TEST(EncodeFormula, RewritesAcceptedFormulas)
{
    // A minus gets the sign code at the start or after an opening bracket and stays '-' after an
    // operand, as in "y-x". A plus in those places is dropped, so "+" is accepted and gives an
    // empty text.
    const EncodeCase cases[] = {
        {"-4*exp(-x^2-y^2)",
         Bytes({0xC7, 0x34, 0x2A, 0xCA, 0x28, 0xC7, 0x58, 0x5E, 0x32, 0x2D, 0x59, 0x5E, 0x32, 0x29})},
        {"-4*EXP(-X^2-Y^2)",
         Bytes({0xC7, 0x34, 0x2A, 0xCA, 0x28, 0xC7, 0x58, 0x5E, 0x32, 0x2D, 0x59, 0x5E, 0x32, 0x29})},
        {"1,5", "1.5"},
        {"1..2", "1..2"},
        {"1.2.3", "1.2.3"},
        {"pi", "P"},
        {"2pi", "2P"},
        {"PI(2)", "P(2)"},
        {"+x", "X"},
        {"(+x)", "(X)"},
        {"+", ""},
        {"-x", Bytes({TokUnaryMinus, 'X'})},
        {"y-x", "Y-X"},
        {"(-x)", Bytes({'(', TokUnaryMinus, 'X', ')'})},
        {"X^(-2)", Bytes({'X', '^', '(', TokUnaryMinus, '2', ')'})},
        {"S*N", "S*N"},
        {"T", "T"},
        {"k*n+r-s/t^z", "K*N+R-S/T^Z"},
        {")X(", ")X("},
        {"X+", "X+"},
        {"*X", "*X"},
        {"2X", "2X"},
        {"(X)*2/3", "(X)*2/3"},
    };
    for (const EncodeCase& c : cases) EXPECT_EQ(EncodeFormula(c.Formula), c.Encoded) << c.Formula;
}

TEST(EncodeFormula, GivesEveryFunctionItsCode)
{
    // SQR is the beginning of SQRT, so the longer name must win or a stray T would remain.
    const struct {
        const char* Name;
        uint8_t Code;
    } functions[] = {
        {"SIN", TokSin},       {"COS", TokCos},       {"EXP", TokExp},       {"LN", TokLn},
        {"ARCTAN", TokArctan}, {"TAN", TokTan},       {"SQR", TokSqr},       {"SQRT", TokSqrt},
        {"ABS", TokAbs},       {"ARCSIN", TokArcsin}, {"ARCCOS", TokArccos}, {"FA", TokFa},
    };
    for (const auto& f : functions) {
        EXPECT_EQ(EncodeFormula(std::string(f.Name) + "(X)"), Bytes({f.Code, '(', 'X', ')'})) << f.Name;
        std::string lower = f.Name;
        // In ASCII a small letter lies 32 above its capital, so 'S' (83) becomes 's' (115). This
        // holds because the names consist of capitals only.
        for (char& ch : lower) ch = static_cast<char>(ch + 32);
        EXPECT_EQ(EncodeFormula(lower + "(5)"), Bytes({f.Code, '(', '5', ')'})) << lower;
    }
}

TEST(EncodeFormula, RefusesMalformedText)
{
    // A sign directly after an operator is refused, so "X^-2" fails although "X^(-2)" is accepted.
    const char* refused[] = {
        "",    // nothing to encode
        "x,5", // a point after a letter
        ".5",    "5.",  "1.X",
        "sin x", // space
        "X\t",   // tab
        "SINX",  "XY",  "KS",    "PIX", "EXPX(1)",
        "SIN(X",                                                                   // counts differ
        "X)",    "EXP", "EXP+1", "SIN", "ABS X",   "1E5",   "E",   "X^E",  "E(X)", // there is no constant or exponent E
        "A",     "C",   "B",     "BX",  "OX",      "I",     "Q",   "D",    "G",    "H",    "J",    "M",    "U",
        "V",     "W",   "x=1",   "[X]", "\xE9",    "X\x80", "X*)", "X*-Y", "X^-2", "X++Y", "X/*Y", "X^^2", "(X-)",
    };
    for (const char* formula : refused) EXPECT_EQ(EncodeFormula(formula), BadFormulaText) << '"' << formula << '"';
}

} // namespace
