#include "formula/eval_postfix.h"

#include <cmath>
#include <numbers>
#include <string_view>

#include "base/extended_math.h"
#include "base/float_faults.h"
#include "formula/formula_messages.h"
#include "formula/power_and_factorial.h"
#include "formula/relaxed_operations.h"
#include "formula/token_codes.h"

namespace {

// 10^-15 in extended precision lies a hair below the double nearest 10^-15, so a double argument equal to that
// double passes every domain test, whether it is written with < or <=.
constexpr long double Epsilon = 1e-15L;
constexpr long double HalfPi = 1.570796326794896619231321691639751442L;

// arctan(x / sqrt(1 - x^2)) for |x| < 1, where the root is never 0.
long double ArcsinInside(long double X) { return std::atan(X / std::sqrt(1.0L - X * X)); }

// The nearest 32-bit integer, ties to even. Far inside the range no fault can arise and rint gives the same
// integer as RoundToInt32 (the rounding mode is always to nearest) at a fraction of its cost, which matters for
// the common small exponents; towards the edge RoundToInt32 itself decides, fault included.
int32_t NearestInt32(long double X)
{
    if (std::fabs(X) < 0x1p30L) return static_cast<int32_t>(std::rint(X));
    return RoundToInt32(X);
}

// l ^ r: an integer-valued exponent takes the repeated product (every base, 0^0 = 1); a fractional one needs a
// base above epsilon. The exponent's conversion faults outside the 32-bit range, fractional or not.
double Power(double L, double R, std::string_view& Refusal)
{
    const int32_t n = NearestInt32(R);
    if (n == R) return IntPower(L, n);
    if (L <= Epsilon) {
        Refusal = BadPowerBaseText;
        return 0.0;
    }
    return StoreDouble(std::exp(static_cast<long double>(R) * std::log(static_cast<long double>(L))));
}

double Binary(uint8_t Op, double L, double R, std::string_view& Refusal)
{
    const long double l = L;
    switch (Op) {
    case '+': return StoreDouble(l + R);
    case '-': return StoreDouble(l - R);
    case '*': return StoreDouble(l * R);
    case '/':
        if (std::fabs(static_cast<long double>(R)) < Epsilon) {
            Refusal = DivisionByZeroText;
            return 0.0;
        }
        return StoreDouble(l / R);
    default: return Power(L, R, Refusal);
    }
}

double Arcsin(long double X, std::string_view& Refusal)
{
    if (std::fabs(X) > 1.0L) {
        Refusal = BadArcsinText;
        return 0.0;
    }
    if (X == 1.0L) return std::numbers::pi / 2;
    if (X == -1.0L) return -std::numbers::pi / 2;
    return StoreDouble(ArcsinInside(X));
}

double Arccos(long double X, std::string_view& Refusal)
{
    if (std::fabs(X) > 1.0L) {
        Refusal = BadArccosText;
        return 0.0;
    }
    if (X == 1.0L) return 0.0;
    if (X == -1.0L) return std::numbers::pi;
    return StoreDouble(HalfPi - ArcsinInside(X));
}

// A negative argument is refused before the conversion, so only a non-negative one beyond the 32-bit range
// faults; a fractional one is refused after it.
double FactorialOf(long double X, std::string_view& Refusal)
{
    if (X < 0.0L) {
        Refusal = BadFactorialText;
        return 0.0;
    }
    const int32_t n = NearestInt32(X);
    if (n != X) {
        Refusal = BadFactorialText;
        return 0.0;
    }
    return StoreDouble(Factorial(n));
}

double Function(uint8_t Code, double Argument, std::string_view& Refusal)
{
    const long double x = Argument;
    switch (Code) {
    case TokSin: return StoreDouble(SinExt(x));
    case TokCos: return StoreDouble(CosExt(x));
    case TokExp: return StoreDouble(std::exp(x));
    case TokLn:
        if (x <= Epsilon) break;
        return StoreDouble(std::log(x));
    case TokArctan: return StoreDouble(std::atan(x));
    case TokTan: {
        const long double cosine = CosExt(x);
        if (std::fabs(cosine) <= Epsilon) break;
        return StoreDouble(SinExt(x) / cosine);
    }
    case TokSqr: return StoreDouble(x * x);
    case TokSqrt:
        if (x < 0.0L) break;
        return StoreDouble(std::sqrt(x));
    case TokAbs: return std::fabs(Argument);
    case TokArcsin: return Arcsin(x, Refusal);
    case TokArccos: return Arccos(x, Refusal);
    case TokFa: return FactorialOf(x, Refusal);
    default: Refusal = BadProgramText; return 0.0;
    }
    switch (Code) {
    case TokLn: Refusal = BadLogarithmText; break;
    case TokTan: Refusal = UndefinedTangentText; break;
    default: Refusal = NegativeRootText; break;
    }
    return 0.0;
}

// The slot a definition's step names, or -1 for a Value that names none.
int SlotOf(const TPostfixItem& Item)
{
    const double value = Item.Value;
    if (!(value >= 0.0 && value < DefinitionSlots)) return -1;
    const int slot = static_cast<int>(value);
    return slot == value ? slot : -1;
}

[[gnu::cold, gnu::noinline]] double Refuse(std::string& ErrText, std::string_view Message, double Returned = 0.0)
{
    ErrText = Message;
    return Returned;
}

} // namespace

double EvalPostfix(const TPostfixProgram& Program, const TFormulaVariables& Variables, std::string& ErrText)
{
    if (ErrText == BadFormulaText || ErrText == BadNumberText) return 0.0;
    ErrText.clear();

    // Each step pushes at most one value and the program has 256 items, so 256 values always fit. A program
    // whose every item is a step (no end marker) is run to its last item and then ends as if one followed.
    double stack[PostfixCapacity];
    int top = -1;
    // The relaxed syntax's definitions, stored in order; a slot is read only once it has been stored.
    double slots[DefinitionSlots];
    int stored = 0;
    std::string_view refusal;
    for (std::size_t index = 0; index < Program.size() && Program[index].Op != OpEnd; ++index) {
        const TPostfixItem& item = Program[index];
        const uint8_t op = item.Op;
        switch (op) {
        case OpPushNumber: stack[++top] = item.Value; continue;
        case 'K': stack[++top] = Variables.K; continue;
        case 'N': stack[++top] = Variables.N; continue;
        case 'R': stack[++top] = Variables.R; continue;
        case 'S': stack[++top] = Variables.S; continue;
        case 'T': stack[++top] = Variables.T; continue;
        case 'X': stack[++top] = Variables.X; continue;
        case 'Y': stack[++top] = Variables.Y; continue;
        case 'Z': stack[++top] = Variables.Z; continue;
        case TokUnaryMinus:
            if (top < 0) return Refuse(ErrText, BadProgramText);
            stack[top] = -stack[top];
            continue;
        case '+':
        case '-':
        case '*':
        case '/':
        case '^':
            // An operator short of operands ('X+', '*X') is a malformed program, not a read below the stack.
            if (top < 1) return Refuse(ErrText, BadProgramText);
            --top;
            stack[top] = Binary(op, stack[top], stack[top + 1], refusal);
            break;
        case OpLoad: {
            const int slot = SlotOf(item);
            if (slot < 0 || slot >= stored) return Refuse(ErrText, BadProgramText);
            stack[++top] = slots[slot];
            continue;
        }
        case OpStore: {
            const int slot = SlotOf(item);
            if (top < 0 || slot < 0 || slot > stored) return Refuse(ErrText, BadProgramText);
            slots[slot] = stack[top--];
            if (slot == stored) ++stored;
            continue;
        }
        default:
            if (IsRelaxedBinaryCode(op)) {
                if (top < 1) return Refuse(ErrText, BadProgramText);
                --top;
                stack[top] = RelaxedBinary(op, stack[top], stack[top + 1], refusal);
                break;
            }
            if (top < 0) return Refuse(ErrText, BadProgramText);
            stack[top] = IsRelaxedFunctionCode(op) ? RelaxedFunction(op, stack[top], refusal)
                                                   : Function(op, stack[top], refusal);
            break;
        }
        if (!refusal.empty()) return Refuse(ErrText, refusal);
    }
    // Exactly one value must remain; none at all ('+', '()') is as malformed as two ('2X').
    if (top != 0) return Refuse(ErrText, BadProgramText, top > 0 ? stack[top] : 0.0);
    return stack[0];
}
