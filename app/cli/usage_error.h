#pragma once
// Wrong usage: one line that names the offending argument, a pointer to --help, and exit status 64.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The name of Names nearest to Given when it is near enough to be a slip of the keyboard (a few letters
// missing, extra, wrong or swapped), else empty. The first of equally near names wins.
std::string_view ClosestName(std::string_view Given, const std::vector<std::string_view>& Names);

// "unknown option '--formul' (did you mean '--formula'?)", without the question when nothing is near.
std::string UnknownOption(std::string_view Given, const std::vector<std::string_view>& Names);

// An argument as a long option may come: "--name=value" is "--name" with its value attached; anything else is
// its own Name with no value attached.
struct TGivenOption {
    std::string_view Name;
    std::optional<std::string_view> Attached; // a suffix of the argument, so it ends where the argument does
};
TGivenOption SplitOption(std::string_view Argument);

// The text that follows the problem on standard error.
inline constexpr const char* TryHelp = "Try 'velmora --help'.\n";

// Prints "velmora: Problem" and "Try 'velmora --help'." on Err; returns 64.
int ReportUsageError(std::FILE* Err, const std::string& Problem);
