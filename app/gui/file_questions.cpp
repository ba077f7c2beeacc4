/*
 * Supplies the file questions as Qt dialogs and settles the name a save writes. AskNameToWrite
 * asks only through the functions it is handed, so other answers can replace the dialogs while its
 * rules on suffixes stay the same.
 */
#include "app/gui/file_questions.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "app/image_io/picture_file.h"

TFileQuestions DialogFileQuestions()
{
    TFileQuestions questions;
    questions.NameToWrite = [](QWidget* parent, const QString& caption, const QString& filters) {
        return QFileDialog::getSaveFileName(parent, caption, QString(), filters);
    };
    questions.NameToRead = [](QWidget* parent, const QString& caption, const QString& filters) {
        return QFileDialog::getOpenFileName(parent, caption, QString(), filters);
    };
    questions.MayReplace = [](QWidget* parent, const QString& caption, const QString& name) {
        // The words of the file dialog's own question, about the name that will be written.
        const QString text =
            QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(name).fileName());
        // No is the default button, so a bare Enter keeps the existing file.
        return QMessageBox::warning(parent, caption, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
               QMessageBox::Yes;
    };
    return questions;
}

QString AskNameToWrite(const TFileQuestions& questions, QWidget* parent, const QString& caption, const QString& filters,
                       const char* defaultSuffix)
{
    const QString typed = questions.NameToWrite(parent, caption, filters);
    if (typed.isEmpty()) return typed;
    if (!FileSuffix(QFile::encodeName(typed).toStdString()).empty()) return typed;
    const QString name = typed + QLatin1String(defaultSuffix);
    // With ".png", a typed "surface" becomes "surface.png", which the dialog never asked about; a
    // No returns an empty name, just like a cancelled dialog.
    if (QFileInfo::exists(name) && !questions.MayReplace(parent, caption, name)) return {};
    return name;
}
