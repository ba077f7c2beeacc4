#pragma once
// velmora --assemble OUT.webp FRAME.png ...: frame files drawn apart (by --frame-range on several machines, say)
// joined into the animated WebP a single run writes, byte for byte.

#include <cstdio>
#include <string>

// argv[0] is the program, argv[1] "--assemble". Returns 0 when the WebP is written, 1 when a frame cannot be read,
// does not belong to the animation or OUT cannot be written (OUT then as it was), 64 for wrong usage.
int RunAssembleCommand(int argc, char** argv, std::FILE* Out, std::FILE* Err);
