#pragma once
// The headless evaluation of one formula: velmora --eval FORMULA [--x NUMBER] [--y NUMBER] [--t NUMBER]
// [--syntax relaxed|panel].

#include <cstdio>

// argv[0] is the program, argv[1] "--eval". Prints the value ("%.17g") on Out and returns 0; prints the formula
// engine's message on Err and returns 1; prints a floating-point fault's text with a full stop on Err and
// returns 2; wrong usage prints the usage on Err and returns 64.
int RunEvalCommand(int argc, char** argv, std::FILE* Out, std::FILE* Err);
