#pragma once
// The graph style: what --graph (and "Graph style" in the view window) sets besides itself, written once here as
// the options a user would give, so that a part of the style is one line of this list.

#include <array>
#include <optional>
#include <span>
#include <string>

#include "app/panel/option_table.h"

struct TImpliedOption {
    const char* Flag;
    const char* Text; // as a recipe keeps it: a switch's "yes"
};

inline constexpr TImpliedOption GraphStyleOptions[] = {
    {"--box", "1:1:0.75"},     {"--dist", "3"},           {"--exact-grid", SwitchOn}, {"--skip-undefined", SwitchOn},
    {"--free-view", SwitchOn}, {"--far-first", SwitchOn}, {"--rough", "0"},           {"--ambient", "30"},
    {"--palette", "viridis"},  {"--axes", SwitchOn},       {"--syntax", "relaxed"},
};

// The style's options as the command line gives them: "--box 1:1:0.75 --dist 3 --exact-grid ...".
std::string GraphStyleText();

// Sets each option of the style in Values whose row is not marked in Given (every one when Given is empty) and
// marks it there, so the values the drawing uses are the ones a recipe records.
void ApplyGraphStyle(TOptionValues& Values, std::span<bool> Given);
