#pragma once
// The usage of --render and the texts of --help and --version, written from the option table and the list of
// picture formats.

#include <string>

// "usage: velmora --render OUT [--formula TEXT] ...", every option of --render on its usage line.
const std::string& RenderUsage();

// What velmora --help prints.
const std::string& HelpText();

// What velmora --version prints: "velmora 0.1" and the licence line.
const std::string& VersionText();
