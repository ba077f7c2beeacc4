/*
 * Draws the panel's values into a picture or a vector figure and writes it to a file that was
 * opened beforehand. SizedPictureWork checks the name and opens the file at once, so those errors
 * are known before any drawing; the work it returns draws later and reports through the progress.
 * DrawAndWrite turns the exceptions of drawing, encoding and committing into an outcome, and the
 * file is committed only after a finished drawing.
 */
#include "app/jobs/sized_save.h"

#include <memory>
#include <new>
#include <optional>
#include <utility>

#include "app/image_io/atomic_file.h"
#include "app/image_io/picture_file.h"
#include "app/jobs/drawing_thread.h"
#include "app/motion/animation_drawing.h"
#include "app/panel/picture_recipe.h"
#include "app/panel/requested_picture.h"
#include "app/vector/figure_drawing.h"
#include "base/shown_text.h"

namespace {

// The picture drawn, or the figure of a .pdf or .svg name, and, when it finished, put in the file's place.
TSaveOutcome DrawAndWrite(TOptionValues values, const std::string& path, TAtomicFile& file, TPictureFormat format,
                          const TPictureProgress& progress)
{
    TSaveOutcome outcome;
    try {
        TDraw3D draw;
        uint32_t generator = 0;
        std::optional<TFigureRun> figure;
        // The figure has to be prepared before the drawing, which is handed its receiver; without
        // a figure the receiver is null and the picture alone is written.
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
        std::string reason = "cannot encode the picture";
        // Empty bytes mean the encoding failed: Commit is then not called and the reason set above
        // stands. Otherwise Commit has the reason to fill in.
        outcome.Written = !bytes.empty() && file.Commit(bytes, reason);
        if (!outcome.Written) outcome.Problem = "Cannot write " + ShownText(path) + ": " + reason;
    } catch (const TDrawingCancelled&) {
        outcome.Cancelled = true;
    } catch (const std::bad_alloc&) {
        outcome.Problem = "not enough memory for a picture of that size";
    } catch (const std::exception& error) {
        outcome.Problem = error.what();
    }
    return outcome;
}

} // namespace

TSaveWork SizedPictureWork(TOptionValues Values, const std::string& Path, std::string& Error)
{
    // A figure has no picture format; Png only gets it past the check below, as the format is not
    // used when a figure is written.
    const std::optional<TPictureFormat> format =
        FigureFormatFor(Path) ? std::optional(TPictureFormat::Png) : PictureFormatFor(Path);
    if (!format) {
        Error = "Velmora writes " + PictureSuffixes("and") + " pictures and .pdf and .svg figures";
        return {};
    }
    // Shared between this call and the work, so the opened file lives on until the work itself is
    // gone.
    auto file = std::make_shared<TAtomicFile>();
    if (!file->Open(Path, Error)) return {};
    return [values = std::move(Values), Path, file, format = *format](TSaveProgress& save) {
        const TSaveCancelLook look(save);
        const TPictureProgress progress{[&save](int64_t rows) { save.Planned.store(rows, std::memory_order_relaxed); },
                                        [&save] { save.Done.fetch_add(1, std::memory_order_relaxed); }};
        // The captured values are const inside the work, so the window is fitted in a copy.
        TOptionValues fitted = values;
        FitGraphWindow(fitted);
        const TSaveOutcome outcome = DrawAndWrite(fitted, Path, *file, format, progress);
        file->Abandon(); // nothing left behind when it was not written
        return outcome;
    };
}
