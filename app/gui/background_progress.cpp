/*
 * Builds a hidden progress dialog; the reset stops the timer that QProgressDialog starts on
 * construction, which would otherwise show it unasked.
 */
#include "app/gui/background_progress.h"

#include <QProgressDialog>

QProgressDialog* BackgroundProgress(QWidget* Window, const QString& Title)
{
    auto* progress = new QProgressDialog(Window);
    progress->setWindowTitle(Title);
    progress->setWindowModality(Qt::NonModal);
    progress->setAutoReset(false);
    progress->setAutoClose(false);
    progress->setMinimumDuration(0);
    progress->reset();
    progress->hide();
    return progress;
}
