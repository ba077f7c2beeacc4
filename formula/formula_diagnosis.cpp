#include "formula/formula_diagnosis.h"

#include <array>
#include <vector>

#include "formula/compile_formula.h"
#include "formula/encode_formula.h"
#include "formula/formula_messages.h"
#include "formula/token_codes.h"

namespace {

struct TMeaning {
    std::string_view Message;
    std::string_view Meaning;
};

constexpr std::array<TMeaning, 11> Meanings{{
    {BadFormulaText, "a character, name or parenthesis the formula language does not have"},
    {BadNumberText, "a number with two decimal points"},
    {BadProgramText, "an operator without its operands, or values side by side"},
    {DivisionByZeroText, "division by zero"},
    {BadPowerBaseText, "a fractional power of a base that is not positive"},
    {BadLogarithmText, "the logarithm of a number that is not positive"},
    {UndefinedTangentText, "the tangent where the cosine is zero"},
    {NegativeRootText, "the square root of a negative number"},
    {BadArcsinText, "arcsin of a number beyond -1 ... 1"},
    {BadArccosText, "arccos of a number beyond -1 ... 1"},
    {BadFactorialText, "the factorial of a negative or fractional number"},
}};

int ColumnOf(std::size_t Place) { return static_cast<int>(Place) + 1; }

std::size_t Steps(const TPostfixProgram& Program)
{
    std::size_t count = 0;
    while (count < Program.size() && Program[count].Op != OpEnd) ++count;
    return count;
}

// Values that each step takes from the stack and leaves on it.
int Takes(uint8_t Op)
{
    switch (Op) {
    case '+':
    case '-':
    case '*':
    case '/':
    case '^': return 2;
    case OpPushNumber:
    case 'K':
    case 'N':
    case 'R':
    case 'S':
    case 'T':
    case 'X':
    case 'Y':
    case 'Z': return 0;
    default: return 1;
    }
}

// The step at fault in a malformed program: the first operator short of operands, else the first value that stands
// beside another one at the end, else the first step (an empty program is at the first column too).
std::size_t MalformedStep(const TPostfixProgram& Program, std::size_t Count)
{
    std::vector<std::size_t> stack; // the step that pushed each value
    for (std::size_t step = 0; step < Count; ++step) {
        const int takes = Takes(Program[step].Op);
        if (static_cast<int>(stack.size()) < takes) return step;
        stack.resize(stack.size() - static_cast<std::size_t>(takes));
        stack.push_back(step);
    }
    return stack.size() > 1 ? stack[1] : 0;
}

} // namespace

// The first step whose evaluation gives Message: the program cut after each step in turn refuses with it first
// there, since every step before ran as in the whole program.
std::optional<std::size_t> FirstStepGiving(const TPostfixProgram& Program, std::size_t Count, std::string_view Message,
                                        const TFormulaVariables& Variables)
{
    TPostfixProgram cut;
    cut.fill(TPostfixItem{});
    for (std::size_t step = 0; step < Count; ++step) {
        cut[step] = Program[step];
        std::string errText;
        EvalPostfix(cut, Variables, errText);
        if (errText == Message) return step;
    }
    return std::nullopt;
}

std::string_view FormulaMessageMeaning(std::string_view Message)
{
    for (const TMeaning& meaning : Meanings)
        if (meaning.Message == Message) return meaning.Meaning;
    return {};
}

std::optional<int> FormulaMessageColumn(const std::string& Formula, std::string_view Message,
                                        const TFormulaVariables& Variables)
{
    std::vector<std::size_t> places;
    std::size_t failure = 0;
    const std::optional<std::string> encoded = EncodeFormulaWithPlaces(Formula, places, failure);
    if (!encoded) return Message == BadFormulaText ? std::optional<int>(ColumnOf(failure)) : std::nullopt;

    TPostfixProgram program;
    TPostfixPlaces steps{};
    std::string errText;
    CompileEncoded(*encoded, errText, program, &steps, failure);
    if (!errText.empty()) {
        if (errText != Message) return std::nullopt;
        return ColumnOf(failure < places.size() ? places[failure] : 0);
    }
    const std::size_t count = Steps(program);
    const auto columnOfStep = [&](std::size_t step) {
        return ColumnOf(steps[step] < places.size() ? places[steps[step]] : 0);
    };
    if (Message == BadProgramText) {
        EvalPostfix(program, Variables, errText);
        if (errText != Message) return std::nullopt;
        return columnOfStep(MalformedStep(program, count));
    }
    const std::optional<std::size_t> step = FirstStepGiving(program, count, Message, Variables);
    if (!step) return std::nullopt;
    return columnOfStep(*step);
}
