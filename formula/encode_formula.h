#pragma once
// Upper-cases and checks a typed formula and rewrites it into the encoded text the compiler reads: every function
// name becomes its one-byte token code, a leading unary minus its own code, a unary plus vanishes, PI becomes "P".

#include <array>
#include <string>
#include <string_view>

// Names known to the formula language, numbered from 1 as entry k = FuncNames[k - 1]. Name runs are looked up in
// entries 1 to 13; only runs of two or more letters are, so "E" never matches. "PI" is compared on its own.
inline constexpr std::array<std::string_view, 14> FuncNames{"E",      "ABS",    "SIN", "SQR", "SQRT", "COS", "ARCTAN",
                                                            "ARCSIN", "ARCCOS", "EXP", "LN",  "TAN",  "FA",  "PI"};

// The encoded text (possibly empty: '+' encodes to nothing), or exactly "Chybny vyraz" on any failure.
// The empty formula is a failure too.
std::string EncodeFormula(std::string Formula);
