#include "app/cli/data_request.h"

#include <memory>
#include <span>

#include "app/data/data_file.h"
#include "app/data/data_pack.h"
#include "app/data/data_text.h"
#include "app/draw/corner_heights_grid.h"
#include "app/image_io/atomic_file.h"
#include "app/panel/read_parameters.h"
#include "base/float_faults.h"

namespace {

bool Given(const TRenderRequest& request, const char* flag) { return request.Given[RowIndex(*FindOptionRow(flag))]; }

// Count values from Low to High, evenly, the last High itself.
std::vector<double> Spanning(double low, double high, std::size_t count)
{
    std::vector<double> values(count);
    for (std::size_t i = 0; i < count; ++i)
        values[i] = StoreDouble(low + (static_cast<long double>(high) - low) * i / (count - 1));
    values.back() = high;
    return values;
}

std::optional<std::string> SpanByLimits(const TRenderRequest& request, TDataGrid& grid)
{
    const bool alongX = !grid.GivenX && (Given(request, "--bound-x1") || Given(request, "--bound-x2"));
    const bool alongY = !grid.GivenY && (Given(request, "--bound-y1") || Given(request, "--bound-y2"));
    if (!alongX && !alongY) return std::nullopt;
    TDraw3D draw;
    TFunctionLimits limits;
    TSweepParams params;
    try {
        if (const auto error = ReadParameters(request.Texts, draw, limits, params)) return error->Message;
    } catch (const FloatFault& fault) {
        return std::string(fault.what()) + ".";
    }
    if (alongX && !(limits.BoundX2 > limits.BoundX1))
        return "the data's x span --bound-x1 to --bound-x2, which must rise";
    if (alongY && !(limits.BoundY2 > limits.BoundY1))
        return "the data's y span --bound-y1 to --bound-y2, which must rise";
    if (alongX) grid.X = Spanning(limits.BoundX1, limits.BoundX2, grid.Columns());
    if (alongY) grid.Y = Spanning(limits.BoundY1, limits.BoundY2, grid.Rows());
    return std::nullopt;
}

} // namespace

namespace {

// A recipe's packed data unpacks to no more than the largest grid's text could be.
constexpr std::size_t MaxUnpackedBytes = std::size_t{1} << 30;

// The data the recipe carries: its bytes, checked against its hash.
std::optional<std::string> ReadPackedData(const TDataSource& source, const std::string& name, double scale,
                                          TDataGrid& grid)
{
    const std::optional<std::vector<uint8_t>> bytes = UnpackData(source.Packed, MaxUnpackedBytes);
    TSha256 hash;
    if (bytes) AddToSha256(hash, *bytes);
    if (!bytes || (!source.Sha256.empty() && Sha256Hex(hash) != source.Sha256))
        return "the data the recipe carries for " + name + " is damaged";
    if (const auto problem = ReadDataBytes(*bytes, scale, grid)) return DataProblemText(name, *problem);
    return std::nullopt;
}

// The data file itself, hashed and packed as it is read; a recipe's hash, when there is one, must be its hash.
std::optional<std::string> ReadNamedData(TDataSource& source, const std::string& name, double scale, TDataGrid& grid)
{
    const std::string expected = source.Sha256;
    if (!expected.empty() && source.Path == "-")
        return "the recipe's data came from standard input and was too large to travel with the recipe";
    TSha256 hash;
    TDataPacker packer;
    TDataReadOptions options;
    options.HeightMapScale = scale;
    options.Bytes = [&hash, &packer](std::span<const uint8_t> bytes) {
        AddToSha256(hash, bytes);
        AddToPack(packer, bytes);
    };
    if (auto problem = ReadDataFile(source.Path, options, grid)) return problem;
    source.Sha256 = Sha256Hex(hash);
    if (!expected.empty() && source.Sha256 != expected)
        return name + " is not the data the recipe was drawn from: its SHA-256 is " + source.Sha256 +
               ", the recipe's " + expected;
    source.Packed = FinishPack(packer).value_or("");
    return std::nullopt;
}

} // namespace

std::optional<std::string> LoadRequestData(TRenderRequest& Request, double HeightMapScale)
{
    TDataSource& source = Request.DataFile;
    if (source.Path.empty()) return std::nullopt;
    const std::string name = DataFileName(source.Path);
    auto grid = std::make_shared<TDataGrid>();
    if (auto problem = source.Packed.empty() ? ReadNamedData(source, name, HeightMapScale, *grid)
                                             : ReadPackedData(source, name, HeightMapScale, *grid))
        return problem;
    if (auto problem = SpanByLimits(Request, *grid)) return problem;
    grid->Name = name;
    Request.Drawing.Data = std::move(grid);
    return std::nullopt;
}

std::optional<std::string> CheckDataOut(const TRenderRequest& Request)
{
    if (Request.DataOutPath.empty()) return std::nullopt;
    if (Request.Motion.Frames > 0) return "--data-out writes the heights of one drawing, not of --frames";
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
        options.StopWhenRowsStall = true;
        options.Drawing = Request.Drawing;
        const TSweepResult result = SweepCornerHeights(Draw, limits, params, options, grid);
        if (result.End == TSweepEnd::Message) return "--data-out: " + result.Message;
        if (result.End != TSweepEnd::Finished || grid.Z.empty())
            return "--data-out: the rows never end, so the heights make no grid";
    } catch (const FloatFault& fault) {
        return "--data-out: " + std::string(fault.what()) + ".";
    }
    const std::string text = MatrixText(grid);
    TAtomicFile file;
    std::string error;
    if (!file.Open(Request.DataOutPath, error) ||
        !file.Commit(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error))
        return error;
    return std::nullopt;
}
