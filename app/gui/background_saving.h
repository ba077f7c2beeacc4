#pragma once
// A save of the view window that draws in the background: a progress dialog (not modal) with Cancel while its
// work runs on a thread of its own, and a box telling why when nothing was written. The windows go on answering
// meanwhile. "Save picture at size…", "Save animation…" and "Export mesh…" each ask their own questions, then
// run their work here.

#include <QObject>
#include <QProgressDialog>
#include <QString>
#include <QTimer>

#include <functional>

#include "app/jobs/background_save.h"

class TBackgroundSaving : public QObject {
    Q_OBJECT

public:
    // The label of the progress dialog for the work done of the work planned (0 while unknown).
    using TProgressLabel = std::function<QString(int64_t Done, int64_t Planned)>;
    // The box that tells why nothing was written.
    using TProblemBox = std::function<void(QWidget* Window, const TSaveOutcome& Outcome)>;

    TBackgroundSaving(QWidget* Window, const QString& Title);

    bool Running() const { return running_; }
    // A running save ends now, writing nothing, before the program does.
    void EndNow() { save_.End(); }
    QProgressDialog* Progress; // shown while a save runs; its Cancel ends the save

signals:
    void Ended(bool written); // after the box that tells why not, when there is one

protected:
    // Runs Work with the progress shown, labelled by Label, over PlannedAtStart until the work plans its own (0: a
    // busy bar); the outcome of a failed save is told by Problem. False, after a box, when there is no thread.
    bool Run(TSaveWork Work, TProgressLabel Label, TProblemBox Problem, int64_t PlannedAtStart = 0);

    QWidget* window_;

private:
    void ShowProgress();
    void TakeOutcome(const TSaveOutcome& outcome);

    QTimer* poll_; // the progress bar follows the work while it runs
    TProgressLabel label_;
    TProblemBox problem_;
    int64_t plannedAtStart_ = 0;
    bool running_ = false;
    TBackgroundSave save_; // last: it ends before what its outcome is handed to
};
