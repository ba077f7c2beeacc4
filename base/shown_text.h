#pragma once
// Texts that came from a file or the command line, as a message shows them: a control character would act on
// the terminal (an escape sequence can retitle the window, recolour it or worse) or break a message box's line,
// so each is shown as \xHH instead: the C0 controls with DEL, and the C1 controls, as UTF-8 characters
// (U+0080 to U+009F) or as single bytes outside a UTF-8 sequence. Every other byte stays as it is, so a file
// name is shown as the file system has it.

#include <string>
#include <string_view>

std::string ShownText(std::string_view Text);
