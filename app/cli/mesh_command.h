#pragma once
// The headless mesh: velmora --mesh OUT [options], the surface that Start would draw written as an STL, OBJ or
// PLY file.

#include <cstdio>

// argv[0] is the program, argv[1] "--mesh". Exit statuses, messages and the safety of OUT are those of
// --render: OUT is checked first and replaced only once the whole mesh is written, after 0, or after 1 to 3 with
// --keep-partial. On success a line on Out tells the triangles and the size of what was written.
int RunMeshCommand(int argc, char** argv, std::FILE* Out, std::FILE* Err);
