/*
 * A timer polls every 5 ms, also inside a modal box's own event loop, so a test held up there gets
 * its box recorded and then closed by an OK click.
 */
#include "message_box_watcher.h"

#include <QAbstractButton>
#include <QApplication>

MessageBoxWatcher::MessageBoxWatcher(std::function<void()> whileShown) : whileShown_(std::move(whileShown))
{
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(5);
}

void MessageBoxWatcher::Poll()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    boxes_.push_back({box->windowTitle(), box->text(), box->icon(), box->informativeText()});
    if (whileShown_) whileShown_();
    box->button(QMessageBox::Ok)->click();
}
