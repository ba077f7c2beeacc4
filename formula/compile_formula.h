#pragma once
// Turns a typed formula into a postfix program (shunting-yard over the encoded text).

#include <string>

#include "formula/postfix_program.h"

// On success ErrText is emptied and Program holds the steps followed by end markers. Otherwise ErrText is
// "Chybny vyraz" or "Chybne cislo"; Program is still written only when the failure is an unclosed "(".
// A formula needing more than 255 steps or 255 pending operators is refused with "Chybny vyraz",
// leaving Program untouched.
void CompileFormula(const std::string& Formula, std::string& ErrText, TPostfixProgram& Program);
