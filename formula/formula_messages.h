#pragma once
// The formula engine's messages, shown to the user as they stand. The encoder and the compiler speak plain
// ASCII; the evaluator's texts carry Czech diacritics (UTF-8), so "Chybny vyraz" and "Chybný výraz" differ.

#include <string_view>

inline constexpr std::string_view BadFormulaText = "Chybny vyraz";
inline constexpr std::string_view BadNumberText = "Chybne cislo";

inline constexpr std::string_view BadProgramText = "Chybný výraz";
inline constexpr std::string_view DivisionByZeroText = "Dělení nulou";
inline constexpr std::string_view BadPowerBaseText = "Nepřípustný základ reálné mocniny";
inline constexpr std::string_view BadLogarithmText = "Nepřípustný argument logaritmu";
inline constexpr std::string_view UndefinedTangentText = "Nedefinovaný tangens";
inline constexpr std::string_view NegativeRootText = "Záporný argument odmocniny";
inline constexpr std::string_view BadArcsinText = "Nepřípustný argument arcsin";
inline constexpr std::string_view BadArccosText = "Nepřípustný argument arccos";
inline constexpr std::string_view BadFactorialText = "Nepřípustný argument faktoriálu";

// The relaxed syntax's own functions outside their domains, in English like the rest of that syntax.
inline constexpr std::string_view BadLog10Text = "log10 of a number that is not positive";
inline constexpr std::string_view BadLog2Text = "log2 of a number that is not positive";
inline constexpr std::string_view BadAcoshText = "acosh of a number below 1";
inline constexpr std::string_view BadAtanhText = "atanh of a number that is not between -1 and 1";
inline constexpr std::string_view ModByZeroText = "mod by a number that is zero";
