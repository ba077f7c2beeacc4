#pragma once
// The manual page velmora(1), in troff with the man macros, written from the option table at build time: the same
// commands, groups and meanings as --help.

#include <string>

// The page as man reads it.
std::string ManualPage();

// Text as troff shows it literally: backslashes and hyphens escaped, and a line that starts with a dot or an
// apostrophe kept from reading as a request.
std::string TroffText(const std::string& Text);
