#pragma once
// The commands of velmora that need no display: --eval, --render, --assemble, --help, --version, and wrong
// usage.

#include <cstdio>
#include <optional>

// The exit status of the command that argv names, or empty when argv asks for the windows: no arguments, or
// only the toolkit's own (-platform offscreen, -display :1, ...).
std::optional<int> RunHeadlessCommand(int argc, char** argv, std::FILE* Out, std::FILE* Err);
