/*
 * Serves the heights of a data grid to the walk over the cells, and works out from the grid alone
 * which corners that walk reaches and the range of their heights. The marking follows the walk's
 * order of corners within a cell, so the two must stay in step.
 */
#include "app/draw/data_heights.h"

#include <algorithm>
#include <vector>

bool DataHeightAt(void* Data, int64_t I, int64_t J, double, double, double& Z, std::string& Message)
{
    const TDataGrid& grid = *static_cast<const TDataGrid*>(Data);
    // Written before the test, so the caller gets the missing value in Z even when the result is
    // false.
    Z = grid.At(static_cast<std::size_t>(I), static_cast<std::size_t>(J));
    if (IsMissingHeight(Z)) {
        Message = "-";
        return false;
    }
    Message.clear();
    return true;
}

namespace {

constexpr std::size_t ColumnOf[4] = {0, 1, 1, 0}, RowOf[4] = {0, 0, 1, 1};

bool AnyMissing(const TDataGrid& data)
{
    for (const double z : data.Z)
        if (IsMissingHeight(z)) return true;
    return false;
}

// By corner, whether a cell comes to it, as its corners are taken in turn, before a missing one.
std::vector<uint8_t> ReachedFlags(const TDataGrid& data)
{
    std::vector<uint8_t> reached(data.Z.size(), 0);
    const std::size_t width = data.Columns();
    // Adding one on the left, rather than subtracting on the right, keeps the unsigned count from
    // wrapping when the grid has no rows.
    for (std::size_t row = 0; row + 1 < data.Rows(); ++row)
        for (std::size_t column = 0; column + 1 < width; ++column)
            for (int k = 0; k < 4; ++k) {
                // With 4 columns, corner 2 of the cell at row 1, column 2 is at (1 + 1) * 4 + 2 +
                // 1 = 11.
                const std::size_t at = (row + RowOf[k]) * width + column + ColumnOf[k];
                // Leaves only this cell's later corners unmarked; a neighbouring cell may still
                // mark them.
                if (IsMissingHeight(data.Z[at])) break;
                reached[at] = 1;
            }
    return reached;
}

} // namespace

void VisitReachedCorners(const TDataGrid& Data, const std::function<void(std::size_t, std::size_t)>& Visit)
{
    const std::size_t width = Data.Columns();
    // With no height missing, every corner is reached.
    const std::vector<uint8_t> reached = AnyMissing(Data) ? ReachedFlags(Data) : std::vector<uint8_t>{};
    for (std::size_t row = 0; row < Data.Rows(); ++row)
        for (std::size_t column = 0; column < width; ++column)
            if (reached.empty() || reached[row * width + column]) Visit(column, row);
}

TDataSpan DataHeightSpan(const TDataGrid& Data)
{
    bool any = false;
    double low = 0.0, high = 0.0;
    VisitReachedCorners(Data, [&](std::size_t column, std::size_t row) {
        const double z = Data.At(column, row);
        // The first height sets both ends; starting from 0.0 would wrongly stretch a span such as
        // 3 to 8.
        low = any ? std::min(low, z) : z;
        high = any ? std::max(high, z) : z;
        any = true;
    });
    if (!any) return {true, std::nullopt};
    // Both 0.0 and -0.0 compare equal here, and the default result returned says undecided.
    if (low == 0.0 || high == 0.0) return {};
    return {true, THeightSpan{low, high}};
}

// Keeps a pointer to Data, which must outlive the source.
THeightSource DataHeightSource(const TDataGrid& Data)
{
    // The source only reads its context; the walk's sources share one plain signature.
    return {DataHeightAt, const_cast<TDataGrid*>(&Data), true};
}
