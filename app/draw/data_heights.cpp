#include "app/draw/data_heights.h"

#include <algorithm>

bool DataHeightAt(void* Data, int64_t I, int64_t J, double, double, double& Z, std::string& Message)
{
    const TDataGrid& grid = *static_cast<const TDataGrid*>(Data);
    Z = grid.At(static_cast<std::size_t>(I), static_cast<std::size_t>(J));
    if (IsMissingHeight(Z)) {
        Message = "-";
        return false;
    }
    Message.clear();
    return true;
}

namespace {

struct TRange {
    bool Any = false;
    double Low = 0.0, High = 0.0;
    void Take(double z)
    {
        Low = Any ? std::min(Low, z) : z;
        High = Any ? std::max(High, z) : z;
        Any = true;
    }
};

// The heights the cells reach, corner by corner in each cell's order, up to a missing one.
TRange ReachedHeights(const TDataGrid& data)
{
    constexpr std::size_t columnOf[4] = {0, 1, 1, 0}, rowOf[4] = {0, 0, 1, 1};
    TRange range;
    for (std::size_t row = 0; row + 1 < data.Rows(); ++row)
        for (std::size_t column = 0; column + 1 < data.Columns(); ++column)
            for (int k = 0; k < 4; ++k) {
                const double z = data.At(column + columnOf[k], row + rowOf[k]);
                if (IsMissingHeight(z)) break;
                range.Take(z);
            }
    return range;
}

} // namespace

TDataSpan DataHeightSpan(const TDataGrid& Data)
{
    TRange range;
    bool missing = false;
    for (const double z : Data.Z) {
        if (IsMissingHeight(z)) missing = true;
        else range.Take(z);
    }
    // With a height missing, a corner whose every cell meets a missing one before it is never reached.
    if (missing) range = ReachedHeights(Data);
    if (!range.Any) return {true, std::nullopt};
    if (range.Low == 0.0 || range.High == 0.0) return {};
    return {true, THeightSpan{range.Low, range.High}};
}

THeightSource DataHeightSource(const TDataGrid& Data)
{
    // The source only reads its context; the walk's sources share one plain signature.
    return {DataHeightAt, const_cast<TDataGrid*>(&Data), true};
}
