#pragma once
// What the windows are made with from outside: how they ask about files and how they read the time. The
// program's are the dialogs and the steady clock; tests give their own answers and their own time.

#include <chrono>
#include <functional>

#include "app/gui/file_questions.h"

struct TPanelServices {
    using TClock = std::function<std::chrono::steady_clock::time_point()>;
    TFileQuestions Files = DialogFileQuestions();
    TClock Now = [] { return std::chrono::steady_clock::now(); };
};
