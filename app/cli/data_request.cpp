/*
 * Connects a render request with its data: the grid read from a file before drawing, and the
 * heights written out as a matrix. LoadRequestData fills Request.Drawing.Data and may leave a pack
 * unfinished in Request.DataPack, which FinishRequestDataPack later turns into the packed text of
 * the recipe. WriteRequestDataOut evaluates the surface itself, using the same Drawing options and
 * so the loaded grid. Problems come back as text, with floating-point faults caught and put into
 * words.
 */
#include "app/cli/data_request.h"

#include <memory>
#include <span>

#include "app/data/data_text.h"
#include "app/draw/corner_heights_grid.h"
#include "app/image_io/atomic_file.h"
#include "app/panel/data_source.h"
#include "app/panel/read_parameters.h"
#include "base/float_faults.h"

namespace {

// The flag must be one of the table's, as the row found is used without a test.
bool Given(const TRenderRequest& request, const char* flag) { return request.Given[RowIndex(*FindOptionRow(flag))]; }

// Count values from Low to High, evenly, the last High itself.
std::vector<double> Spanning(double low, double high, std::size_t count)
{
    std::vector<double> values(count);
    // Five values from 0 to 1 are 0, 0.25, 0.5, 0.75 and 1. Count must be at least 2, because
    // count - 1 is the divisor.
    for (std::size_t i = 0; i < count; ++i)
        values[i] = StoreDouble(low + (static_cast<long double>(high) - low) * i / (count - 1));
    // Set outright, so that rounding cannot leave the last value beside High.
    values.back() = high;
    return values;
}

std::optional<std::string> SpanByLimits(const TRenderRequest& request, TDataGrid& grid)
{
    // The limits stretch an axis only if the file gave no coordinates for it and at least one of
    // its two limits was given; the other limit then comes from the request's texts.
    const bool alongX = !grid.GivenX && (Given(request, "--bound-x1") || Given(request, "--bound-x2"));
    const bool alongY = !grid.GivenY && (Given(request, "--bound-y1") || Given(request, "--bound-y2"));
    // Leaves before the panel's texts are read, so a mistake in them is not reported from here
    // when the limits are not needed.
    if (!alongX && !alongY) return std::nullopt;
    TDraw3D draw;
    TFunctionLimits limits;
    TSweepParams params;
    try {
        if (const auto error = ReadParameters(request.Texts, draw, limits, params)) return error->Message;
    } catch (const FloatFault& fault) {
        return std::string(fault.what()) + ".";
    }
    // Written as a negated "greater" so that equal limits and a NaN are refused too.
    if (alongX && !(limits.BoundX2 > limits.BoundX1))
        return "the data's x span --bound-x1 to --bound-x2, which must rise";
    if (alongY && !(limits.BoundY2 > limits.BoundY1))
        return "the data's y span --bound-y1 to --bound-y2, which must rise";
    if (alongX) grid.X = Spanning(limits.BoundX1, limits.BoundX2, grid.Columns());
    if (alongY) grid.Y = Spanning(limits.BoundY1, limits.BoundY2, grid.Rows());
    return std::nullopt;
}

} // namespace

std::optional<std::string> LoadRequestData(TRenderRequest& Request, double HeightMapScale, bool PackLater)
{
    if (Request.DataFile.Path.empty()) return std::nullopt;
    std::shared_ptr<TDataGrid> grid;
    std::unique_ptr<TFilePack> pack;
    // With PackLater the loader is handed a place for the pack; FinishRequestDataPack must then be
    // called before Packed is used.
    if (auto problem = LoadDataSource(Request.DataFile, HeightMapScale, grid, PackLater ? &pack : nullptr))
        return problem;
    if (auto problem = SpanByLimits(Request, *grid)) return problem;
    // The grid and the pack reach the request only after loading and spanning have both succeeded.
    Request.Drawing.Data = std::move(grid);
    Request.DataPack = std::move(pack);
    return std::nullopt;
}

void FinishRequestDataPack(TRenderRequest& Request, TDataSource& RecipeData)
{
    if (!Request.DataPack) return;
    // A pack that cannot be finished leaves Packed empty instead of ending the command. The reset
    // below makes a second call do nothing.
    Request.DataFile.Packed = FinishFilePack(*Request.DataPack, Request.DataFile.Sha256).value_or("");
    Request.DataPack.reset();
    // The recipe's data source is a separate copy and gets the packed text only if path and hash
    // show that it is the same file.
    if (RecipeData.Path == Request.DataFile.Path && RecipeData.Sha256 == Request.DataFile.Sha256)
        RecipeData.Packed = Request.DataFile.Packed;
}

std::optional<std::string> CheckDataOut(const TRenderRequest& Request)
{
    if (Request.DataOutPath.empty()) return std::nullopt;
    if (Request.Motion.Frames > 0) return "--data-out writes the heights of one drawing, not of --frames";
    // Tested before "-", so with both outputs set to "-" this is the message given.
    if (Request.DataOutPath == Request.OutPath) return "--data-out names OUT itself";
    if (Request.DataOutPath == "-") return "--data-out needs a file, not standard output";
    return std::nullopt;
}

std::optional<std::string> WriteRequestDataOut(const TRenderRequest& Request, TDraw3D& Draw)
{
    if (Request.DataOutPath.empty()) return std::nullopt;
    TDataGrid grid;
    try {
        TFunctionLimits limits;
        TSweepParams params;
        if (const auto error = ReadParameters(Request.Texts, Draw, limits, params)) return error->Message;
        TSweepOptions options;
        // Lets the sweep end on rows that never finish; that end is then reported below as heights
        // that make no grid.
        options.StopWhenRowsStall = true;
        options.Drawing = Request.Drawing;
        const TSweepResult result = SweepCornerHeights(Draw, limits, params, options, grid);
        if (result.End == TSweepEnd::Message) return "--data-out: " + result.Message;
        if (result.End != TSweepEnd::Finished || grid.Z.empty())
            return "--data-out: the rows never end, so the heights make no grid";
    } catch (const FloatFault& fault) {
        return "--data-out: " + std::string(fault.what()) + ".";
    }
    // The whole text exists before the file is opened, so a failed sweep does not touch it. It
    // must also outlive Commit, as the span only points into it.
    const std::string text = MatrixText(grid);
    TAtomicFile file;
    std::string error;
    // Commit runs only if Open succeeded, and whichever of the two fails leaves its reason in
    // error.
    if (!file.Open(Request.DataOutPath, error) ||
        !file.Commit(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error))
        return error;
    return std::nullopt;
}
