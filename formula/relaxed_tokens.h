#pragma once
// Cuts a formula of the relaxed syntax into tokens: numbers, names, operators and punctuation, with the spaces
// and tabs between them skipped.

#include <cstddef>
#include <string_view>

enum class TRelaxedTokenKind : unsigned char {
    End,    // past the last token
    Number, // digits with an optional fraction and exponent
    Name,   // a letter or "_", then letters, digits and "_"
    Symbol, // one of + - * / ^ ( ) , ; =, and "**" as "^"
    Bad,    // a character the syntax does not have (a whole UTF-8 sequence), or a number without a digit
};

struct TRelaxedToken {
    TRelaxedTokenKind Kind = TRelaxedTokenKind::End;
    char Symbol = 0;        // for a Symbol; '^' also for "**"
    std::size_t Start = 0;  // 0-based place of its first character; the formula's length for End
    std::size_t Length = 0; // characters it covers
    std::string_view Text(std::string_view Formula) const { return Formula.substr(Start, Length); }
};

// The token that starts at or after Place, skipping spaces and tabs.
TRelaxedToken RelaxedTokenAt(std::string_view Formula, std::size_t Place);
