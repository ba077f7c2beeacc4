#pragma once
// The user's answers to the windows' questions about files, given by the test: the names to give, in order, and
// whether an existing file may be replaced. No dialog opens; what was asked is kept for the test to see.

#include <QString>
#include <QStringList>

#include "app/gui/file_questions.h"

struct FileAnswers {
    QStringList Names;     // the next names the user gives, first first; asked with none left, the user cancels
    bool Replace = true;   // the answer to "already exists… replace it?"
    QStringList Asked;     // the captions of the questions for names, in order
    QStringList Replacing; // the names the user was asked to replace, in order

    TFileQuestions Questions()
    {
        const TFileQuestions::TNameQuestion name = [this](QWidget*, const QString& caption, const QString&) {
            Asked << caption;
            return Names.isEmpty() ? QString() : Names.takeFirst();
        };
        TFileQuestions questions{name, name, {}};
        questions.MayReplace = [this](QWidget*, const QString&, const QString& file) {
            Replacing << file;
            return Replace;
        };
        return questions;
    }
};
