#pragma once
// The headless drawing: velmora --render OUT [options], the picture that Start would draw.

#include <cstdio>

// argv[0] is the program, argv[1] "--render". Returns 0 when the drawing finished, 1 when the formula engine or
// the panel's reading reported a message or OUT cannot be written, 2 when a floating-point fault ended it, 3
// when the rows would never end, 64 for wrong usage, and 128 + the signal when Ctrl+C (SIGINT) or SIGTERM ended
// it. OUT is checked before the drawing starts and replaced only when the whole picture is written: after 0, or
// after 1 to 3 with --keep-partial. Otherwise a file named OUT stays as it was. OUT "-" writes to Out.
int RunRenderCommand(int argc, char** argv, std::FILE* Out, std::FILE* Err);
