#pragma once
// The headless drawing: velmora --render OUT.png [options], the picture that Start would draw.

#include <cstdio>

// argv[0] is the program, argv[1] "--render". Returns 0 when the drawing finished, 1 when the formula engine or
// the panel's reading reported a message, 2 when a floating-point fault ended it, 3 when the rows would never
// end, 64 for wrong usage. In cases 0 to 3 the whole picture is written to OUT.png.
int RunRenderCommand(int argc, char** argv, std::FILE* Out, std::FILE* Err);
