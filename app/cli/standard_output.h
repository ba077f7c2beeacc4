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

// Writes Text to Out and flushes it: empty when it arrived, else the message as OutputFailure gives it, with the
// reason of the write that failed (a text longer than the stream's buffer fails while being written, not when
// flushed).
std::optional<std::string> WriteOutput(std::FILE* Out, const std::string& Text);
