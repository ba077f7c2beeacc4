#pragma once
// The names of the relaxed syntax: its variables, constants and functions, each with the operation it compiles
// to. Names are compared without regard to case.

#include <cstdint>
#include <string_view>

enum class TRelaxedNameKind : uint8_t { Variable, Constant, Function };

struct TRelaxedName {
    std::string_view Name; // lower case
    TRelaxedNameKind Kind;
    uint8_t Op = 0;     // a variable's letter, or the function's operation ('^' for pow)
    double Value = 0.0; // a constant's value
    int LeastArguments = 1;
    int MostArguments = 1; // 0: any number from LeastArguments on, folded pairwise from the left
};

// The entry of Name, or null for a name the syntax does not know.
const TRelaxedName* FindRelaxedName(std::string_view Name);

// Whether A and B are the same name, case aside.
bool SameName(std::string_view A, std::string_view B);
