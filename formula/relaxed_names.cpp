/*
 * Keeps the relaxed syntax's vocabulary in one constant table and looks names up in it without
 * regard to ASCII case. Several spellings may share an operation, as log does with ln and asin
 * with arcsin, so an alias is one more row and needs no operation of its own.
 */
#include "formula/relaxed_names.h"

#include <array>
#include <numbers>

#include "formula/token_codes.h"

namespace {

constexpr TRelaxedName Variable(std::string_view Name, uint8_t Letter)
{
    return {Name, TRelaxedNameKind::Variable, Letter};
}
constexpr TRelaxedName Constant(std::string_view Name, double Value)
{
    return {Name, TRelaxedNameKind::Constant, 0, Value};
}
constexpr TRelaxedName Function(std::string_view Name, uint8_t Op, int Least = 1, int Most = 1)
{
    return {Name, TRelaxedNameKind::Function, Op, 0.0, Least, Most};
}

// The panel's functions under their own names first, then the names people bring from elsewhere.
constexpr std::array Names{
    Variable("x", 'X'),
    Variable("y", 'Y'),
    Variable("t", 'T'),
    Constant("pi", std::numbers::pi),
    Constant("e", std::numbers::e),
    Function("abs", TokAbs),
    Function("sin", TokSin),
    Function("sqr", TokSqr),
    Function("sqrt", TokSqrt),
    Function("cos", TokCos),
    Function("arctan", TokArctan),
    Function("arcsin", TokArcsin),
    Function("arccos", TokArccos),
    Function("exp", TokExp),
    Function("ln", TokLn),
    Function("tan", TokTan),
    Function("fa", TokFa),
    Function("log", TokLn),
    Function("log10", OpLog10),
    Function("log2", OpLog2),
    Function("cbrt", OpCbrt),
    Function("sign", OpSign),
    Function("floor", OpFloor),
    Function("ceil", OpCeil),
    Function("round", OpRound),
    Function("trunc", OpTrunc),
    Function("asin", TokArcsin),
    Function("acos", TokArccos),
    Function("atan", TokArctan),
    Function("sinh", OpSinh),
    Function("cosh", OpCosh),
    Function("tanh", OpTanh),
    Function("asinh", OpAsinh),
    Function("acosh", OpAcosh),
    Function("atanh", OpAtanh),
    Function("atan2", OpAtan2, 2, 2),
    Function("hypot", OpHypot, 2, 2),
    Function("pow", '^', 2, 2),
    Function("mod", OpMod, 2, 2),
    Function("min", OpMin, 2, 0),
    Function("max", OpMax, 2, 0),
};

// Plain ASCII folding that does not depend on the locale; other bytes pass unchanged, so letters
// with diacritics match only themselves.
char Lower(char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C; }

} // namespace

// Equal lengths are required first, which keeps the index into B within bounds and stops log from
// matching log10.
bool SameName(std::string_view A, std::string_view B)
{
    if (A.size() != B.size()) return false;
    for (std::size_t i = 0; i < A.size(); ++i)
        if (Lower(A[i]) != Lower(B[i])) return false;
    return true;
}

// Scans in table order and returns the first match. The pointer leads into the constant table, so
// it stays valid for the whole run and the caller frees nothing.
const TRelaxedName* FindRelaxedName(std::string_view Name)
{
    for (const TRelaxedName& entry : Names)
        if (SameName(entry.Name, Name)) return &entry;
    return nullptr;
}
