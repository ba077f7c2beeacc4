#pragma once
// Upper-cases and checks a typed formula and rewrites it into the encoded text the compiler reads: every function
// name becomes its one-byte token code, a leading unary minus its own code, a unary plus vanishes, PI becomes "P".

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Names known to the formula language, numbered from 1 as entry k = FuncNames[k - 1]. Name runs are looked up in
// entries 1 to 13; only runs of two or more letters are, so "E" never matches. "PI" is compared on its own.
inline constexpr std::array<std::string_view, 14> FuncNames{"E",      "ABS",    "SIN", "SQR", "SQRT", "COS", "ARCTAN",
                                                            "ARCSIN", "ARCCOS", "EXP", "LN",  "TAN",  "FA",  "PI"};

// The encoded text (possibly empty: '+' encodes to nothing), or exactly "Chybny vyraz" on any failure.
// The empty formula is a failure too.
std::string EncodeFormula(std::string Formula);

// EncodeFormula for a reader's diagnosis: the encoded text with, for each of its bytes, the 0-based place in
// Formula it comes from; or empty with Failure set to the place of the first character, name, point or
// parenthesis that fails a check.
std::optional<std::string> EncodeFormulaWithPlaces(std::string Formula, std::vector<std::size_t>& Places,
                                                   std::size_t& Failure);
