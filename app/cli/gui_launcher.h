#pragma once
// The windows live in a program of their own, velmora-gui, so that the headless commands load no toolkit:
// velmora starts it in its own place with the same arguments.

#include <cstdio>

// Replaces this process by velmora-gui, found beside this program (the build tree) or in its installed place,
// ../libexec/velmora from this program's folder. Returns only when that fails: prints why on Err and returns 1.
int StartWindowsProgram(char** argv, std::FILE* Err);
