#include "app/panel/data_source.h"

#include <span>
#include <vector>

#include "app/data/data_file.h"
#include "app/data/data_pack.h"
#include "app/data/file_pack.h"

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

// The data file itself, hashed as it is read and packed meanwhile (as it is read where no thread of its own packs
// it); a recipe's hash, when there is one, must be its hash. With packLater the packing goes on, source's packed
// bytes left empty until it ends.
std::optional<std::string> ReadNamedData(TDataSource& source, const std::string& name, double scale, TDataGrid& grid,
                                         std::unique_ptr<TFilePack>* packLater)
{
    const std::string expected = source.Sha256;
    if (!expected.empty() && source.Path == "-")
        return "the recipe's data came from standard input and was too large to travel with the recipe";
    TSha256 hash;
    TDataPacker packer;
    std::unique_ptr<TFilePack> packing = StartFilePack(source.Path);
    TDataReadOptions options;
    options.HeightMapScale = scale;
    options.Bytes = [&hash, &packer, alone = !packing](std::span<const uint8_t> bytes) {
        AddToSha256(hash, bytes);
        if (alone) AddToPack(packer, bytes);
    };
    if (auto problem = ReadDataFile(source.Path, options, grid)) return problem;
    const std::string actual = Sha256Hex(hash);
    if (!expected.empty() && actual != expected)
        return name + " is not the data the recipe was drawn from: its SHA-256 is " + actual + ", the recipe's " +
               expected;
    source.Sha256 = actual;
    source.Packed.clear();
    if (!packing) source.Packed = FinishPack(packer).value_or("");
    else if (packLater) *packLater = std::move(packing);
    else source.Packed = FinishFilePack(*packing, actual).value_or("");
    return std::nullopt;
}

} // namespace

std::optional<std::string> LoadDataSource(TDataSource& Source, double HeightMapScale, std::shared_ptr<TDataGrid>& Grid,
                                          std::unique_ptr<TFilePack>* PackLater)
{
    const std::string name = DataFileName(Source.Path);
    auto grid = std::make_shared<TDataGrid>();
    if (auto problem = Source.Packed.empty() ? ReadNamedData(Source, name, HeightMapScale, *grid, PackLater)
                                             : ReadPackedData(Source, name, HeightMapScale, *grid))
        return problem;
    grid->Name = name;
    Grid = std::move(grid);
    return std::nullopt;
}
