/*
 * Draws a picture or figure on a thread of its own and puts it in its file's place only when the
 * drawing finished. Begin opens the new file before any drawing, then the thread draws, encodes,
 * commits and hands the outcome to Ended. The two sides share only three atomics: the request to
 * end, which the drawing's check turns into an exception, and the two row counts. Ended runs on
 * the save's thread, so it must not call Begin or End, which join that thread.
 */
#include "app/gui/sized_save.h"

#include <memory>
#include <new>
#include <utility>

#include "app/gui/drawing_thread.h"
#include "app/image_io/atomic_file.h"
#include "app/image_io/picture_file.h"
#include "app/panel/picture_recipe.h"
#include "app/panel/requested_picture.h"
#include "app/vector/figure_drawing.h"
#include "base/interruption.h"
#include "base/shown_text.h"

namespace {

// The save's thread looks at its own request to end, never at the view's drawing.
thread_local const std::atomic<bool>* saveCancelled = nullptr;

void LookWhetherToEnd()
{
    if (saveCancelled->load(std::memory_order_relaxed)) throw TDrawingCancelled{};
}

// The picture drawn, or the figure of a .pdf or .svg name, and, when it finished, put in the file's place.
TSizedSaveOutcome DrawAndWrite(TOptionValues values, const std::string& path, TAtomicFile& file, TPictureFormat format,
                               const TPictureProgress& progress)
{
    TSizedSaveOutcome outcome;
    try {
        TDraw3D draw;
        uint32_t generator = 0;
        std::optional<TFigureRun> figure;
        // Stays empty for a picture name; this one optional decides both what the drawing is sent
        // to and which encoder runs below.
        if (FigureFormatFor(path)) PrepareFigure(values, path, figure.emplace());
        TRequestedPicture picture =
            DrawRequestedPicture(values, draw, generator, progress, {}, figure ? &figure->Receiver : nullptr);
        if (picture.End != TPictureEnd::Finished) {
            outcome.Problem = picture.Message;
            return outcome;
        }
        const std::vector<uint8_t> bytes =
            figure ? FigureBytes(*figure, draw.Picture, picture.Recipe)
                   : EncodePicture(draw.Picture, format, RecipeChunks(picture.Recipe), picture.Recipe.Drawing.Dpi);
        // Stands when the encoder gave no bytes, since Commit is then skipped.
        std::string reason = "cannot encode the picture";
        outcome.Written = !bytes.empty() && file.Commit(bytes, reason);
        if (!outcome.Written) outcome.Problem = "Cannot write " + ShownText(path) + ": " + reason;
    } catch (const TDrawingCancelled&) {
        // Set by the exception, not by the flag: a request after the last check changes nothing in
        // the outcome.
        outcome.Cancelled = true;
    } catch (const std::bad_alloc&) {
        // Must come before std::exception, its base, which would otherwise catch it.
        outcome.Problem = "not enough memory for a picture of that size";
    } catch (const std::exception& error) {
        outcome.Problem = error.what();
    }
    return outcome;
}

} // namespace

// The atomics are destroyed before thread_, declared ahead of them, so the thread that uses them
// has to be joined here first.
TSizedSave::~TSizedSave() { End(); }

void TSizedSave::End()
{
    // Asked before the join, which would otherwise last for the whole drawing.
    Cancel();
    thread_.reset();
}

bool TSizedSave::Begin(TOptionValues Values, const std::string& Path,
                       std::function<void(const TSizedSaveOutcome&)> Ended, std::string& Error)
{
    thread_.reset(); // the previous save has ended: its outcome is in
    // For a figure Png only fills the place: DrawAndWrite goes by the path and never encodes with
    // it.
    const std::optional<TPictureFormat> format =
        FigureFormatFor(Path) ? std::optional(TPictureFormat::Png) : PictureFormatFor(Path);
    if (!format) {
        Error = "Velmora writes " + PictureSuffixes("and") + " pictures and .pdf and .svg figures";
        return false;
    }
    auto file = std::make_shared<TAtomicFile>();
    if (!file->Open(Path, Error)) return false;
    // Cleared after the join and before the new thread starts, so that an old request cannot end
    // this save and a new one is not lost.
    cancelled_.store(false, std::memory_order_relaxed);
    planned_.store(0, std::memory_order_relaxed);
    done_.store(0, std::memory_order_relaxed);
    const auto work = [this, values = std::move(Values), Path, file, format = *format, ended = std::move(Ended)] {
        saveCancelled = &cancelled_;
        InterruptionCheck = LookWhetherToEnd;
        const TPictureProgress progress{[this](int64_t rows) { planned_.store(rows, std::memory_order_relaxed); },
                                        [this] { done_.fetch_add(1, std::memory_order_relaxed); }};
        const TSizedSaveOutcome outcome = DrawAndWrite(values, Path, *file, format, progress);
        file->Abandon(); // nothing left behind when it was not written
        ended(outcome);
    };
    thread_.emplace(work);
    if (thread_->Started()) return true;
    thread_.reset();
    Error = "no thread to draw on";
    return false;
}
