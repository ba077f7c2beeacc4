#include "app/draw/corner_reuse.h"

#include <algorithm>
#include <cstdint>

#include "app/draw/grid_order.h"

namespace {

bool CopyIfSame(const TKnownCorner& kept, double x, double y, TKnownCorner& found)
{
    if (!kept.Known || !SameDouble(kept.X, x) || !SameDouble(kept.Y, y)) return false;
    found = kept;
    return true;
}

// The corner of the neighbouring cells that lies where corner i of a cell does: on the left the cell's corners 1
// and 2 meet corners 0 and 3, on the right 0 and 3 meet 1 and 2, and in the row below (or above) 3 and 2 (or 0
// and 1) meet 0 and 1 (or 3 and 2).
constexpr int LeftPartner[4] = {1, -1, -1, 2};
constexpr int RightPartner[4] = {-1, 0, 3, -1};
constexpr int OtherRowPartner[4] = {3, 2, 1, 0};

} // namespace

void StartReusing(TCornerReuse& Reuse, std::size_t Columns)
{
    Reuse.Active = Columns > 0;
    Reuse.Current.assign(Columns, TCellCorners{});
    Reuse.Previous.assign(Columns, TCellCorners{});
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
    // The flags say what a corner holds; the rest is written before it is read.
    for (TKnownCorner& corner : cell) corner.Known = false;
    return cell;
}

bool FindSameCorner(const TCornerReuse& Reuse, int Index, double X, double Y, TKnownCorner& Corner)
{
    const std::size_t column = Reuse.Column;
    if (!Reuse.Active || column >= Reuse.Current.size()) return false;
    if (LeftPartner[Index] >= 0 && column > 0 &&
        CopyIfSame(Reuse.Current[column - 1][LeftPartner[Index]], X, Y, Corner))
        return true;
    if (RightPartner[Index] >= 0 && column + 1 < Reuse.Current.size() &&
        CopyIfSame(Reuse.Current[column + 1][RightPartner[Index]], X, Y, Corner))
        return true;
    return CopyIfSame(Reuse.Previous[column][OtherRowPartner[Index]], X, Y, Corner);
}
