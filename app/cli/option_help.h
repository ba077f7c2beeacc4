#pragma once
// The usage of --render and the text of --help, written from the option table and the list of picture formats.

#include <string>

// "usage: velmora --render OUT [--formula TEXT] ...", every option on its usage line.
const std::string& RenderUsage();

// "usage: velmora --mesh OUT [--formula TEXT] ...", the same options.
const std::string& MeshUsage();

// What velmora --help prints.
const std::string& HelpText();
