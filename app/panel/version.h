#pragma once
// The program's version, from the project's.

extern const char* const VelmoraVersion; // e.g. "0.1"
