#pragma once
// Waits for the next modal message box, remembers what it showed and closes it, as a user pressing OK would.

#include <QMessageBox>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

struct ShownBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString informative; // the English meaning beside a message of the program's own
};

class MessageBoxWatcher {
public:
    // whileShown runs while each box is open, before OK is pressed.
    explicit MessageBoxWatcher(std::function<void()> whileShown = nullptr);
    int Count() const { return static_cast<int>(boxes_.size()); }
    const ShownBox& Last() const { return boxes_.back(); }

private:
    void Poll();
    std::function<void()> whileShown_;
    QTimer timer_;
    std::vector<ShownBox> boxes_;
};
