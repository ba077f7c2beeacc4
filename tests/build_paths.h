#pragma once
// Where the build put the programs and files that tests run or read. A test program defines those it uses in a
// source file of its own that CMake writes (velmora_test_paths in tests/CMakeLists.txt), so that no other file's
// compilation depends on the folder the project is built in, and the compiler cache serves every clone.

extern const char* const VelmoraExecutable;   // the command-line program
extern const char* const GuiDrawingScenarios; // the windows' drawing scenarios, run as a process of their own
extern const char* const ManPagePath;         // velmora.1 as the build writes it (and velmora.1.gz beside it)
extern const char* const CompletionPath;      // the bash completion as the build writes it
extern const char* const PalettesTsvPath;     // the colour maps' source table
