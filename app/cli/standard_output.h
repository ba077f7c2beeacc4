#pragma once
// What the headless commands print on standard output is their result: a write that fails (a full disk, a
// closed file) must not pass for success.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

// Flushes Out. Empty when everything written to it so far has reached it, else the message for after
// "velmora: ", naming the reason.
std::optional<std::string> OutputFailure(std::FILE* Out);

// Writes Text to Out and flushes it. A text longer than the stream's buffer is written while it is given, and a
// failure then is only known there: its reason is kept. Empty when all of it arrived, else as OutputFailure.
std::optional<std::string> WriteOutput(std::FILE* Out, std::string_view Text);
