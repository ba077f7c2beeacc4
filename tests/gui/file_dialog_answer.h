#pragma once
// Answers every file dialog that opens while it lives with one path, as a user typing it and pressing Enter.

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

class FileDialogAnswer {
public:
    explicit FileDialogAnswer(const QString& path)
    {
        QObject::connect(&poll_, &QTimer::timeout, [path] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                dialog->selectFile(path);
                QMetaObject::invokeMethod(dialog, "accept");
            }
        });
        poll_.start(5);
    }

private:
    QTimer poll_;
};
