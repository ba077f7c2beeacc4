// Arbitrary bytes as a data file's: the reader must give a grid it can stand behind or name a problem, without
// touching memory it does not own (AddressSanitizer) or undefined behaviour.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "app/data/data_file.h"

namespace {

void Require(bool Condition)
{
    if (!Condition) std::abort();
}

bool Increasing(const std::vector<double>& Values)
{
    for (std::size_t i = 1; i < Values.size(); ++i)
        if (!(Values[i] > Values[i - 1])) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    TDataGrid grid;
    const auto problem = ReadDataBytes(std::span<const uint8_t>(Data, Size), 1.0, grid);
    if (problem) {
        Require(!problem->Text.empty());
        return 0;
    }
    Require(grid.Columns() >= 2 && grid.Rows() >= 2);
    Require(grid.Columns() <= MaxDataSide && grid.Rows() <= MaxDataSide);
    Require(grid.Z.size() == grid.Columns() * grid.Rows());
    Require(Increasing(grid.X) && Increasing(grid.Y));
    for (const double x : grid.X) Require(std::isfinite(x));
    for (const double y : grid.Y) Require(std::isfinite(y));
    for (const double z : grid.Z) Require(!std::isinf(z));
    return 0;
}
