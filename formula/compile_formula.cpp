#include "formula/compile_formula.h"

#include <array>
#include <numbers>

#include "formula/encode_formula.h"
#include "formula/formula_messages.h"
#include "formula/scan_token.h"
#include "formula/token_codes.h"

namespace {

constexpr int OperatorStackCapacity = 255;

bool IsProductOrPower(uint8_t Op) { return Op == '*' || Op == '/' || Op == '^' || IsFunctionCode(Op); }
bool IsBinaryOrFunction(uint8_t Op) { return IsProductOrPower(Op) || Op == '+' || Op == '-'; }

// Which pending operators an incoming token moves to the output before it is pushed itself.
bool MovedByProduct(uint8_t Top) { return IsProductOrPower(Top); }
bool MovedBySum(uint8_t Top) { return IsBinaryOrFunction(Top) || Top == TokUnaryMinus; }
bool MovedByPower(uint8_t Top) { return Top == '^' || IsFunctionCode(Top); }
bool MovedByUnaryMinus(uint8_t Top) { return IsBinaryOrFunction(Top); }
bool MovedByFunction(uint8_t Top) { return IsFunctionCode(Top); }
bool MovedByClosing(uint8_t) { return true; }

enum class Outcome { Going, BadFormula, BadNumber };

// The program under construction and the pending operators of one compilation. Every write is bounded: a
// formula that would need more room than either array is refused instead.
// Each step and each pending operator also keeps the place of its token in the encoded text, for a reader's
// diagnosis of a message.
struct Compilation {
    TPostfixProgram Program{};
    TPostfixPlaces Places{};
    int OutputIndex = 0;
    std::array<uint8_t, OperatorStackCapacity> Pending{};
    std::array<size_t, OperatorStackCapacity> PendingPlaces{};
    int PendingCount = 0;
    size_t TokenPlace = 0; // the token being taken

    bool Output(uint8_t Op, double Value, size_t Place)
    {
        if (OutputIndex >= PostfixMaxSteps) return false; // the end marker must stay behind the last step
        Places[static_cast<size_t>(OutputIndex)] = Place;
        Program[static_cast<size_t>(OutputIndex++)] = TPostfixItem{Op, Value};
        return true;
    }
    bool Output(uint8_t Op, double Value) { return Output(Op, Value, TokenPlace); }

    bool Push(uint8_t Op)
    {
        if (PendingCount >= OperatorStackCapacity) return false;
        PendingPlaces[static_cast<size_t>(PendingCount)] = TokenPlace;
        Pending[static_cast<size_t>(PendingCount++)] = Op;
        return true;
    }

    // Moves pending operators to the output while the predicate holds for the top; an empty stack and a "(" on
    // top always stop it.
    bool MoveWhile(bool (*Moves)(uint8_t))
    {
        while (PendingCount > 0) {
            const uint8_t top = Pending[static_cast<size_t>(PendingCount - 1)];
            if (top == '(' || !Moves(top)) break;
            if (!Output(top, 0.0, PendingPlaces[static_cast<size_t>(PendingCount - 1)])) return false;
            --PendingCount;
        }
        return true;
    }

    bool MoveAndPush(bool (*Moves)(uint8_t), uint8_t Op) { return MoveWhile(Moves) && Push(Op); }

    bool CloseParenthesis()
    {
        if (!MoveWhile(MovedByClosing) || PendingCount == 0) return false;
        --PendingCount; // the matching "("
        return true;
    }

    // One token; Advance is how far the position moves on.
    Outcome Take(uint8_t Kind, double Number, int32_t NumberLength, int32_t& Advance)
    {
        Advance = 1;
        bool ok = true;
        switch (Kind) {
        case '#': return Outcome::BadNumber;
        case '$':
            ok = Output(OpPushNumber, Number);
            Advance = NumberLength;
            break;
        case 'P': ok = Output(OpPushNumber, std::numbers::pi); break;
        case 'K':
        case 'N':
        case 'R':
        case 'S':
        case 'T':
        case 'X':
        case 'Y':
        case 'Z': ok = Output(Kind, 0.0); break;
        case '(': ok = Push('('); break;
        case ')': ok = CloseParenthesis(); break;
        case '*':
        case '/': ok = MoveAndPush(MovedByProduct, Kind); break;
        case '+':
        case '-': ok = MoveAndPush(MovedBySum, Kind); break;
        case '^': ok = MoveAndPush(MovedByPower, Kind); break;
        case TokUnaryMinus: ok = MoveAndPush(MovedByUnaryMinus, Kind); break;
        case ' ': break;
        default:
            // Function codes; anything else never comes out of the encoder and ends the compilation.
            ok = IsFunctionCode(Kind) && MoveAndPush(MovedByFunction, Kind);
            break;
        }
        return ok ? Outcome::Going : Outcome::BadFormula;
    }
};

} // namespace

void CompileFormula(const std::string& Formula, std::string& ErrText, TPostfixProgram& Program)
{
    const std::string encoded = EncodeFormula(Formula);
    if (encoded == BadFormulaText || encoded == BadNumberText) {
        ErrText = encoded;
        return;
    }
    size_t failure = 0;
    CompileEncoded(encoded, ErrText, Program, nullptr, failure);
}

void CompileEncoded(const std::string& Encoded, std::string& ErrText, TPostfixProgram& Program,
                    TPostfixPlaces* Places, size_t& Failure)
{
    Compilation compilation;
    int32_t position = 1;
    double number = 0.0;
    uint8_t kind = 0;
    int32_t numberLength = 0;
    while (ScanToken(Encoded, position, number, kind, numberLength)) {
        int32_t advance = 1;
        compilation.TokenPlace = static_cast<size_t>(position - 1);
        const Outcome outcome = compilation.Take(kind, number, numberLength, advance);
        if (outcome != Outcome::Going) {
            ErrText = outcome == Outcome::BadNumber ? BadNumberText : BadFormulaText;
            Failure = compilation.TokenPlace;
            return;
        }
        position += advance;
    }

    if (!compilation.MoveWhile(MovedByClosing)) {
        ErrText = BadFormulaText;
        Failure = compilation.TokenPlace;
        return;
    }
    Program = compilation.Program;
    if (Places) *Places = compilation.Places;
    if (compilation.PendingCount > 0) {
        ErrText = BadFormulaText;
        Failure = compilation.PendingPlaces[0]; // the "(" that stays open
    } else {
        ErrText.clear();
    }
}
