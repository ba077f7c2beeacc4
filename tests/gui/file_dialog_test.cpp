// The program's questions about files: the real file dialog gives the name typed into it, and a name that gets its
// suffix from the program is asked about when that makes it the name of a file that exists.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include "app/gui/file_questions.h"
#include "file_answers.h"

namespace {

void MakeFile(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old");
}

// The one test of the windows that drives a real file dialog: the name goes into the dialog's own name edit, as
// typed, and the dialog is accepted. It cannot hang: a dialog still open after a few seconds is closed and the
// test fails saying so.
TEST(FileDialogQuestions, TheNameTypedIntoTheSaveDialogIsTheNameGiven)
{
    QTemporaryDir dir;
    const QString typed = dir.filePath("typed.png");
    QString problem;
    bool answered = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || answered) return;
        answered = true;
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!edit) {
            problem = "the file dialog has no name edit";
            dialog->reject();
            return;
        }
        edit->setText(typed);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    answer.start(5);
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            problem = "the file dialog was still open 5 s after the name was typed and accepted";
            dialog->reject();
        }
    });
    bound.start(5000);

    const QString given = DialogFileQuestions().NameToWrite(nullptr, QStringLiteral("Save Picture"),
                                                            QStringLiteral("PNG pictures (*.png)"));
    EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    EXPECT_TRUE(answered);
    EXPECT_EQ(given, typed);
}

// A name typed without a suffix gets the program's; the dialog asked about the name typed, so the program asks
// about the name it will write when that file exists, and a "no" writes nothing.
TEST(FileDialogQuestions, TheNameWrittenIsAskedAboutWhenItsSuffixMakesItAnExistingFile)
{
    QTemporaryDir dir;
    MakeFile(dir.filePath("there.png"));
    struct Case {
        const char* typed;
        bool replace;
        const char* written;   // empty: nothing is written
        const char* replacing; // the name the user is asked to replace, if any
    };
    for (const Case c : {Case{"new", true, "new.png", ""}, Case{"there", true, "there.png", "there.png"},
                         Case{"there", false, "", "there.png"}, Case{"there.png", false, "there.png", ""},
                         Case{"other.ppm", true, "other.ppm", ""}}) {
        SCOPED_TRACE(std::string(c.typed) + (c.replace ? " (yes)" : " (no)"));
        FileAnswers answers;
        answers.Names << dir.filePath(c.typed);
        answers.Replace = c.replace;
        const QString written = AskNameToWrite(answers.Questions(), nullptr, QStringLiteral("Save Picture"),
                                               QStringLiteral("PNG pictures (*.png)"), ".png");
        EXPECT_EQ(written, *c.written ? dir.filePath(c.written) : QString());
        EXPECT_EQ(answers.Replacing, *c.replacing ? QStringList{dir.filePath(c.replacing)} : QStringList());
    }
}

TEST(FileDialogQuestions, ACancelledQuestionWritesNothingAndAsksNothingMore)
{
    FileAnswers answers; // no name: the user cancels
    EXPECT_EQ(AskNameToWrite(answers.Questions(), nullptr, QStringLiteral("Export Mesh"), QString(), ".stl"),
              QString());
    EXPECT_EQ(answers.Asked, QStringList{"Export Mesh"});
    EXPECT_TRUE(answers.Replacing.isEmpty());
}

} // namespace
