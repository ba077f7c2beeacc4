#pragma once
// The questions the windows ask about files, in one place. The windows ask through the questions they were made
// with: the program's are its file dialogs and a question box; tests answer with names of their own, so that no
// test depends on how a dialog takes keystrokes or focus.

#include <QString>

#include <functional>

class QWidget;

struct TFileQuestions {
    using TNameQuestion = std::function<QString(QWidget* parent, const QString& caption, const QString& filters)>;
    TNameQuestion NameToWrite; // empty when the user cancels
    TNameQuestion NameToRead;  // empty when the user cancels
    // Whether the existing file of that name may be replaced.
    std::function<bool(QWidget* parent, const QString& caption, const QString& name)> MayReplace;
};

// The program's: the file dialogs, and the box that asks before a file is replaced.
TFileQuestions DialogFileQuestions();

// The name a save writes: the name given, with DefaultSuffix (".png") added when it has none. The dialog asked
// about replacing the name as typed; when the suffix makes it the name of a file that exists, that is asked too.
// Empty when nothing is to be written.
QString AskNameToWrite(const TFileQuestions& questions, QWidget* parent, const QString& caption, const QString& filters,
                       const char* defaultSuffix);
