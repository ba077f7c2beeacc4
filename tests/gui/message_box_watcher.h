#pragma once
// Waits for the next modal message box, remembers what it showed and closes it, as a user pressing OK would.

#include <QMessageBox>
#include <QString>
#include <QTimer>

struct ShownBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

class MessageBoxWatcher {
public:
    MessageBoxWatcher();
    int Count() const { return static_cast<int>(boxes_.size()); }
    const ShownBox& Last() const { return boxes_.back(); }

private:
    void Poll();
    QTimer timer_;
    std::vector<ShownBox> boxes_;
};
