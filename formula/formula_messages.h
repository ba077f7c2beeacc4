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
