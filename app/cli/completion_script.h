#pragma once
// The completion of velmora's commands and options for bash, written from the option table at build time.

#include <string>

// A script for bash-completion's folder: it defines _velmora and registers it for velmora.
std::string BashCompletion();
