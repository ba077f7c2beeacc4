/*
 * Scans one token per call and keeps no state between calls; the end of a token is its Start plus
 * Length. The first character other than a space or tab picks the path: a digit or point goes to
 * the number scan, a letter or underscore to the name loop, and the rest to the switch. Each token
 * except End covers at least one character, so a caller that goes on from a token's end always
 * moves forward.
 */
#include "formula/relaxed_tokens.h"

namespace {

bool IsDigit(char C) { return C >= '0' && C <= '9'; }
bool IsLetter(char C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || C == '_'; }

// Digits with an optional "." and fraction (either side may be empty, not both), then an exponent only when
// digits follow its "e" and sign: "2e" is a 2 and the constant e.
std::size_t NumberEnd(std::string_view Text, std::size_t Start, bool& HasDigit)
{
    std::size_t i = Start;
    HasDigit = false;
    while (i < Text.size() && IsDigit(Text[i])) ++i, HasDigit = true;
    if (i < Text.size() && Text[i] == '.') {
        ++i;
        while (i < Text.size() && IsDigit(Text[i])) ++i, HasDigit = true;
    }
    if (!HasDigit || i >= Text.size() || (Text[i] != 'e' && Text[i] != 'E')) return i;
    // The place in i stays as the fallback until a digit is seen: "2e+" ends at 1, leaving "e" and
    // "+" to be cut as tokens of their own.
    std::size_t exponent = i + 1;
    if (exponent < Text.size() && (Text[exponent] == '+' || Text[exponent] == '-')) ++exponent;
    if (exponent >= Text.size() || !IsDigit(Text[exponent])) return i;
    while (exponent < Text.size() && IsDigit(Text[exponent])) ++exponent;
    return exponent;
}

// A byte outside ASCII starts a UTF-8 sequence: the bad character is the whole sequence, so that a message can
// quote it.
std::size_t CharacterLength(std::string_view Text, std::size_t Start)
{
    std::size_t end = Start + 1;
    // ASCII and a stray continuation byte (0x80 to 0xBF) count as one character each.
    if (static_cast<unsigned char>(Text[Start]) < 0xC0) return 1;
    while (end < Text.size() && end - Start < 4 && (static_cast<unsigned char>(Text[end]) & 0xC0) == 0x80) ++end;
    return end - Start;
}

} // namespace

TRelaxedToken RelaxedTokenAt(std::string_view Formula, std::size_t Place)
{
    while (Place < Formula.size() && (Formula[Place] == ' ' || Formula[Place] == '\t')) ++Place;
    TRelaxedToken token;
    token.Start = Place;
    if (Place >= Formula.size()) {
        // A Place past the end is pulled back to the length, since substr in Text throws for a
        // start beyond it.
        token.Start = Formula.size();
        return token;
    }
    const char c = Formula[Place];
    if (IsDigit(c) || c == '.') {
        bool hasDigit = false;
        const std::size_t end = NumberEnd(Formula, Place, hasDigit);
        // A lone "." is Bad with length 1.
        token.Kind = hasDigit ? TRelaxedTokenKind::Number : TRelaxedTokenKind::Bad;
        token.Length = end - Place;
        return token;
    }
    if (IsLetter(c)) {
        std::size_t end = Place + 1;
        while (end < Formula.size() && (IsLetter(Formula[end]) || IsDigit(Formula[end]))) ++end;
        token.Kind = TRelaxedTokenKind::Name;
        token.Length = end - Place;
        return token;
    }
    switch (c) {
    case '+':
    case '-':
    case '/':
    case '^':
    case '(':
    case ')':
    case ',':
    case ';':
    case '=':
        token.Kind = TRelaxedTokenKind::Symbol;
        token.Symbol = c;
        token.Length = 1;
        return token;
    case '*':
        token.Kind = TRelaxedTokenKind::Symbol;
        // The longer operator wins: "2**3" gives one "^" of length 2, and "***" gives "^" and then
        // "*".
        token.Length = Place + 1 < Formula.size() && Formula[Place + 1] == '*' ? 2 : 1;
        token.Symbol = token.Length == 2 ? '^' : '*';
        return token;
    default:
        token.Kind = TRelaxedTokenKind::Bad;
        token.Length = CharacterLength(Formula, Place);
        return token;
    }
}
