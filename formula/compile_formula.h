#pragma once
// Turns a typed formula into a postfix program (shunting-yard over the encoded text).

#include <array>
#include <cstddef>
#include <string>

#include "formula/postfix_program.h"

// On success ErrText is emptied and Program holds the steps followed by end markers. Otherwise ErrText is
// "Chybny vyraz" or "Chybne cislo"; Program is still written only when the failure is an unclosed "(".
// A formula needing more than 255 steps or 255 pending operators is refused with "Chybny vyraz",
// leaving Program untouched.
void CompileFormula(const std::string& Formula, std::string& ErrText, TPostfixProgram& Program);

// For each step of a program, the place in the encoded text of the token it comes from.
using TPostfixPlaces = std::array<std::size_t, PostfixCapacity>;

// The compilation of an encoded text that CompileFormula makes after encoding, with the places of the steps
// (when Places is given) and, on a message, Failure set to the place of the token at fault.
void CompileEncoded(const std::string& Encoded, std::string& ErrText, TPostfixProgram& Program,
                    TPostfixPlaces* Places, std::size_t& Failure);
