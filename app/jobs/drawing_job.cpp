#include "app/jobs/drawing_job.h"

#include <chrono>
#include <deque>
#include <utility>

#include "app/draw/two_thread_drawing.h"

namespace {

constexpr std::chrono::milliseconds FramePeriod{20};

} // namespace

TDrawingOutcome DrawOnThisThread(TDrawingJob Job, const TRowsDone& RowsDone)
{
    TDrawingOutcome outcome;
    outcome.State = std::move(Job.State);
    TDraw3D& state = outcome.State;
    TSweepOptions options;
    options.Drawing = Job.Drawing;
    using Clock = std::chrono::steady_clock;
    Clock::time_point lastHandOver{};
    int32_t rows = 0;
    int32_t rowsEnded = 0;
    // The rows whose end came a frame period after the last hand-over, in order: each is handed over once it is
    // painted, and the painting waits for those alone.
    std::deque<int32_t> dueRows;
    if (RowsDone) {
        options.PictureDue = [&] {
            ++rowsEnded;
            const Clock::time_point now = Clock::now();
            if (lastHandOver != Clock::time_point{} && now - lastHandOver < FramePeriod) return false;
            lastHandOver = now;
            dueRows.push_back(rowsEnded);
            return true;
        };
        options.AfterRow = [&] {
            ++rows;
            if (dueRows.empty() || dueRows.front() != rows) return;
            dueRows.pop_front();
            // The picture is the one field besides the face colour that the painting thread owns.
            RowsDone(Job.ShowRows ? &state.Picture : nullptr, rows);
        };
    }
    // The drawing's own generator, which goes back with the outcome: the GUI thread alone writes the program's.
    outcome.GeneratorEnd = Job.GeneratorStart;
    options.Generator = &outcome.GeneratorEnd;
    try {
        outcome.Result = DrawSurfaceInTwoThreads(state, Job.Limits, Job.Params, options);
    } catch (...) {
        outcome.Ended = std::current_exception();
    }
    return outcome;
}
