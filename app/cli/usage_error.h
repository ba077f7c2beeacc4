#pragma once
// Wrong usage: a first line that names the offending argument, then the usage, and exit status 64.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// The name of Names nearest to Given when it is near enough to be a slip of the keyboard (a few letters
// missing, extra, wrong or swapped), else empty. The first of equally near names wins.
std::string_view ClosestName(std::string_view Given, const std::vector<std::string_view>& Names);

// "unknown option '--formul' (did you mean '--formula'?)", without the question when nothing is near.
std::string UnknownOption(std::string_view Given, const std::vector<std::string_view>& Names);

// Prints "velmora: Problem" and the usage on Err; returns 64.
int ReportUsageError(std::FILE* Err, const std::string& Problem, const char* Usage);
