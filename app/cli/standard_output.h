#pragma once
// What the headless commands print on standard output is their result: a write that fails (a full disk, a
// closed file) must not pass for success.

#include <cstdio>
#include <optional>
#include <string>

// Flushes Out. Empty when everything written to it so far has reached it, else the message for after
// "velmora: ", naming the reason.
std::optional<std::string> OutputFailure(std::FILE* Out);
