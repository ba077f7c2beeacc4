/*
 * Runs work on a thread of its own and follows it from the window's thread. Run starts the work
 * and a timer, ShowProgress reads the work's counters at each tick, and the end is posted back to
 * TakeOutcome, which puts the dialog away before it reports.
 */
#include "app/gui/background_saving.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "app/gui/fault_box.h"

TBackgroundSaving::TBackgroundSaving(QWidget* Window, const QString& Title)
    : QObject(Window), Progress(new QProgressDialog(Window)), window_(Window), poll_(new QTimer(this))
{
    Progress->setWindowTitle(Title);
    Progress->setWindowModality(Qt::NonModal);
    Progress->setAutoReset(false);
    Progress->setAutoClose(false);
    Progress->setMinimumDuration(0);
    // A new QProgressDialog has a timer running that would show it unasked; reset stops it.
    Progress->reset();
    Progress->hide();
    connect(Progress, &QProgressDialog::canceled, this, [this] { save_.Cancel(); });
    connect(poll_, &QTimer::timeout, this, &TBackgroundSaving::ShowProgress);
}

bool TBackgroundSaving::Run(TSaveWork Work, TProgressLabel Label, TProblemBox Problem, int64_t PlannedAtStart)
{
    std::string error;
    const bool begun = save_.Begin(
        std::move(Work),
        [this](const TSaveOutcome& outcome) {
            // Queued, so that TakeOutcome waits for the event loop: even when the work ends at
            // once, it cannot clear running_ before Run has set it.
            QMetaObject::invokeMethod(
                this, [this, outcome] { TakeOutcome(outcome); }, Qt::QueuedConnection);
        },
        error);
    if (!begun) {
        ShowErrorBox(window_, error);
        return false;
    }
    running_ = true;
    label_ = std::move(Label);
    problem_ = std::move(Problem);
    plannedAtStart_ = PlannedAtStart;
    Progress->setRange(0, static_cast<int>(std::clamp<int64_t>(PlannedAtStart, 0, INT_MAX)));
    Progress->setValue(0);
    ShowProgress();
    Progress->show();
    poll_->start(100);
    return true;
}

void TBackgroundSaving::ShowProgress()
{
    const int64_t planned = save_.Planned() > 0 ? save_.Planned() : plannedAtStart_;
    const int64_t done = std::min(save_.Done(), planned);
    Progress->setLabelText(label_(done, planned));
    // Without a total the bar stays busy and only the label is renewed.
    if (planned <= 0) return;
    const int most = static_cast<int>(std::min<int64_t>(planned, INT_MAX));
    if (Progress->maximum() != most) Progress->setRange(0, most);
    Progress->setValue(static_cast<int>(std::min<int64_t>(done, INT_MAX)));
}

void TBackgroundSaving::TakeOutcome(const TSaveOutcome& outcome)
{
    poll_->stop();
    Progress->reset();
    Progress->hide();
    // Cleared before the box and the signal, so a handler of Ended that asks Running gets false.
    running_ = false;
    if (!outcome.Written && !outcome.Cancelled) problem_(window_, outcome);
    emit Ended(outcome.Written);
}
