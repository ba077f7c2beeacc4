#include <gtest/gtest.h>

#include <string>

#include "formula/compile_formula.h"
#include "formula/formula_diagnosis.h"
#include "formula/formula_messages.h"

namespace {

struct TDiagnosisCase {
    const char* Formula;
    double X;
    std::string_view Message; // what the engine says for the formula at X
    int Column;
};

// The engine's message for Formula at X, as a drawing meets it: the compiler's, else the evaluator's.
std::string EngineMessage(const std::string& formula, double x)
{
    TPostfixProgram program;
    std::string errText;
    CompileFormula(formula, errText, program);
    if (!errText.empty()) return errText;
    TFormulaVariables variables;
    variables.X = x;
    EvalPostfix(program, variables, errText);
    return errText;
}

} // namespace

TEST(FormulaDiagnosis, NamesTheColumnWhereEachMessageArises)
{
    const TDiagnosisCase cases[] = {
        {"2+x$", 0, BadFormulaText, 4},          // a character the language does not have
        {"sin x", 0, BadFormulaText, 4},         // a space
        {"foo(x)", 0, BadFormulaText, 1},        // a name it does not have
        {"2*sin(x)+cos", 0, BadFormulaText, 10}, // a function without its "("
        {"x*/2", 0, BadFormulaText, 3},          // an operator after an operator
        {"2.+x", 0, BadFormulaText, 2},          // a point without digits after it
        {"(x+1", 0, BadFormulaText, 1},          // the "(" that stays open
        {"x+1)*(2", 0, BadFormulaText, 4},       // the ")" that closes nothing comes first
        {"", 0, BadFormulaText, 1},
        {"x+1.2.3", 0, BadNumberText, 3},       // the number with two points
        {"-ABS(x)+1..5", 0, BadNumberText, 9},  // past a function name and a unary minus
        {"x+", 0, BadProgramText, 2},           // the operator short of an operand
        {"2x", 0, BadProgramText, 2},           // the value beside another one
        {"(x)(2)", 0, BadProgramText, 5},
        {"+", 0, BadProgramText, 1},      // nothing at all
        {"sqrt(x-5)", 0, NegativeRootText, 1},
        {"1+ln(x)", 0, BadLogarithmText, 3},
        {"1/(x-x)+2", 3, DivisionByZeroText, 2},
        {"x^0.5*pi", -1, BadPowerBaseText, 2},
        {"2*arcsin(x)", 2, BadArcsinText, 3},
        {"arccos(x)+fa(x)", 0.5, BadFactorialText, 11}, // the first refusal, after one that succeeds
        {"sqrt(x)+sqrt(-x)", 1, NegativeRootText, 9},   // the second root, not the first
        {"tan(pi/2)", 0, UndefinedTangentText, 1},
    };
    for (const TDiagnosisCase& c : cases) {
        ASSERT_EQ(EngineMessage(c.Formula, c.X), c.Message) << c.Formula;
        TFormulaVariables variables;
        variables.X = c.X;
        EXPECT_EQ(FormulaMessageColumn(c.Formula, c.Message, variables), c.Column) << c.Formula;
    }
}

TEST(FormulaDiagnosis, HasNoColumnForAMessageTheFormulaDoesNotGive)
{
    const TFormulaVariables variables;
    EXPECT_EQ(FormulaMessageColumn("x+1", BadProgramText, variables), std::nullopt);
    EXPECT_EQ(FormulaMessageColumn("sqrt(x)", NegativeRootText, variables), std::nullopt);
    EXPECT_EQ(FormulaMessageColumn("x$", BadNumberText, variables), std::nullopt);
    EXPECT_EQ(FormulaMessageColumn("x", "Floating point overflow", variables), std::nullopt);
}

TEST(FormulaDiagnosis, EveryMessageOfTheEngineHasAMeaning)
{
    for (std::string_view message : {BadFormulaText, BadNumberText, BadProgramText, DivisionByZeroText,
                                     BadPowerBaseText, BadLogarithmText, UndefinedTangentText, NegativeRootText,
                                     BadArcsinText, BadArccosText, BadFactorialText})
        EXPECT_FALSE(FormulaMessageMeaning(message).empty()) << message;
    EXPECT_TRUE(FormulaMessageMeaning("Chybne").empty());
}
