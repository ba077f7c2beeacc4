/*
 * Remembers the corners of the current row of cells and the row before, so a cell can take over a
 * corner a neighbour already has. StartReusing sizes both rows, StartRow shifts them, and
 * CellOfColumn sets the column FindSameCorner searches around. While reuse is off, no search finds
 * anything.
 */
#include "app/engine/corner_reuse.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace {

// Compares bits, so 0.0 and -0.0 differ, while a NaN matches an identical NaN.
bool SameDouble(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

bool CopyFrom(const TCellCorners& cell, double x, double y, TKnownCorner& found)
{
    for (const TKnownCorner& corner : cell) {
        if (corner.Known && SameDouble(corner.X, x) && SameDouble(corner.Y, y)) {
            found = corner;
            return true;
        }
    }
    return false;
}

} // namespace

void StartReusing(TCornerReuse& Reuse, std::size_t Columns)
{
    Reuse.Active = Columns > 0;
    Reuse.Current.assign(Columns, TCellCorners{});
    Reuse.Previous.assign(Columns, TCellCorners{});
}

void StopReusing(TCornerReuse& Reuse)
{
    Reuse.Active = false;
    Reuse.Current.clear();
    Reuse.Previous.clear();
}

void StartRow(TCornerReuse& Reuse)
{
    if (!Reuse.Active) return;
    Reuse.Current.swap(Reuse.Previous);
    std::fill(Reuse.Current.begin(), Reuse.Current.end(), TCellCorners{});
}

TCellCorners& CellOfColumn(TCornerReuse& Reuse, std::size_t Column)
{
    Reuse.Column = Column;
    TCellCorners& cell = Reuse.Active && Column < Reuse.Current.size() ? Reuse.Current[Column] : Reuse.Scratch;
    cell = TCellCorners{};
    return cell;
}

bool FindSameCorner(const TCornerReuse& Reuse, double X, double Y, TKnownCorner& Corner)
{
    const std::size_t column = Reuse.Column;
    if (!Reuse.Active || column >= Reuse.Current.size()) return false;
    if (column > 0 && CopyFrom(Reuse.Current[column - 1], X, Y, Corner)) return true;
    // The right neighbour holds corners only when the row runs from right to left; otherwise it is
    // still blank from StartRow.
    if (column + 1 < Reuse.Current.size() && CopyFrom(Reuse.Current[column + 1], X, Y, Corner)) return true;
    return CopyFrom(Reuse.Previous[column], X, Y, Corner);
}
