/*
 * Sends each request to the compiler of the chosen syntax, so that callers need not know which of
 * the two is at work. For the relaxed syntax it also finds a message's column: it compiles the
 * text again and, if that succeeds, looks for the step that gives the message and maps that step
 * back to its place in the text.
 */
#include "formula/formula_syntax.h"

#include <cstddef>

#include "formula/compile_formula.h"
#include "formula/formula_diagnosis.h"
#include "formula/formula_messages.h"
#include "formula/relaxed_formula.h"
#include "formula/token_codes.h"

namespace {

int ColumnOf(std::size_t Place) { return static_cast<int>(Place) + 1; }

std::size_t Steps(const TPostfixProgram& Program)
{
    std::size_t count = 0;
    while (count < Program.size() && Program[count].Op != OpEnd) ++count;
    return count;
}

// A relaxed formula's program is well formed, so every message past its compilation is a domain message of one
// step, found by running the program cut after each step in turn.
std::optional<int> RelaxedMessageColumn(const std::string& Formula, std::string_view Message,
                                        const TFormulaVariables& Variables)
{
    TPostfixProgram program;
    TPostfixPlaces places{};
    std::size_t failure = 0;
    std::string errText;
    CompileRelaxedFormula(Formula, errText, program, places, failure);
    // A text that does not compile has no steps to run, so the one message it can give is the
    // compiler's own.
    if (!errText.empty()) return errText == Message ? std::optional<int>(ColumnOf(failure)) : std::nullopt;
    const std::optional<std::size_t> step = FirstStepGiving(program, Steps(program), Message, Variables);
    if (!step) return std::nullopt;
    return ColumnOf(places[*step]);
}

} // namespace

void CompileFormulaIn(TFormulaSyntax Syntax, const std::string& Formula, std::string& ErrText, TPostfixProgram& Program)
{
    if (Syntax == TFormulaSyntax::Relaxed) CompileRelaxedFormula(Formula, ErrText, Program);
    else CompileFormula(Formula, ErrText, Program);
}

std::optional<int> FormulaMessageColumnIn(TFormulaSyntax Syntax, const std::string& Formula, std::string_view Message,
                                          const TFormulaVariables& Variables)
{
    if (Syntax == TFormulaSyntax::Relaxed) return RelaxedMessageColumn(Formula, Message, Variables);
    return FormulaMessageColumn(Formula, Message, Variables);
}

// Decides by exclusion: a text that is neither empty nor listed here counts as the compiler's. A
// message added to the evaluator must therefore join this list too, or it would be taken for one.
bool IsRelaxedCompilerMessage(std::string_view Message)
{
    for (std::string_view evaluator :
         {BadProgramText, DivisionByZeroText, BadPowerBaseText, BadLogarithmText, UndefinedTangentText,
          NegativeRootText, BadArcsinText, BadArccosText, BadFactorialText, BadLog10Text, BadLog2Text, BadAcoshText,
          BadAtanhText, ModByZeroText})
        if (Message == evaluator) return false;
    return !Message.empty();
}
