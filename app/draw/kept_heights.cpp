/*
 * Wraps a height source so that one pass over a grid fills a table of corner heights and another
 * can read them back. StartKeeping sizes the table before either source is used. Corners outside
 * the table, without a value or at other coordinates go to the source behind.
 */
#include "app/draw/kept_heights.h"

#include "app/draw/grid_order.h"

namespace {

constexpr uint64_t NotKept = ~uint64_t{0};

// The place of corner (i, j) among the kept ones, or NotKept.
uint64_t PlaceOf(const TKeptHeights& kept, int64_t i, int64_t j)
{
    // Without the check on i, corner (10, 0) of 10 columns would take index 10, the place of (0,
    // 1).
    if (i < 0 || j < 0 || i >= kept.Columns) return NotKept;
    const uint64_t index = static_cast<uint64_t>(j) * static_cast<uint64_t>(kept.Columns) + static_cast<uint64_t>(i);
    return index < kept.Corners.size() ? index : NotKept;
}

bool KeepingHeight(void* context, int64_t i, int64_t j, double x, double y, double& z, std::string& message)
{
    const TKeepingHeights& keeping = *static_cast<TKeepingHeights*>(context);
    const bool known = keeping.Behind.Height(keeping.Behind.Context, i, j, x, y, z, message);
    if (!known) return false;
    const uint64_t place = PlaceOf(*keeping.Kept, i, j);
    // The first value stays; a corner without one is never marked, so the taking source asks again
    // and gets the message.
    if (place != NotKept && !keeping.Kept->Corners[place].Kept) keeping.Kept->Corners[place] = {x, y, z, true};
    return true;
}

bool TakingKeptHeight(void* context, int64_t i, int64_t j, double x, double y, double& z, std::string& message)
{
    const TTakingKeptHeights& taking = *static_cast<TTakingKeptHeights*>(context);
    const uint64_t place = PlaceOf(*taking.Kept, i, j);
    const TKeptCorner* kept = place != NotKept ? &taking.Kept->Corners[place] : nullptr;
    if (kept && kept->Kept && SameDouble(kept->X, x) && SameDouble(kept->Y, y)) {
        z = kept->Z;
        message.clear();
        return true;
    }
    return taking.Behind.Height(taking.Behind.Context, i, j, x, y, z, message);
}

} // namespace

void StartKeeping(TKeptHeights& Kept, std::size_t Columns, std::size_t Rows)
{
    Kept.Columns = static_cast<int64_t>(Columns);
    // Dividing first bounds the product and keeps whole rows: a limit of 1000 with 300 columns
    // gives 3 rows, 900 corners.
    const std::size_t most = Columns == 0 ? 0 : MaxKeptCorners / Columns;
    Kept.Corners.assign(Columns * (Rows < most ? Rows : most), TKeptCorner{});
}

void KeepingStartRow(void* context, int64_t row)
{
    const THeightSource& behind = static_cast<TKeepingHeights*>(context)->Behind;
    behind.StartRow(behind.Context, row);
}

THeightSource KeepingHeightSource(TKeepingHeights& Keeping)
{
    THeightSource source{KeepingHeight, &Keeping, Keeping.Behind.MissingIsHole};
    // Set only when the source behind has one, because KeepingStartRow calls it unchecked.
    if (Keeping.Behind.StartRow) source.StartRow = KeepingStartRow; // what it keeps may be worked out ahead
    return source;
}

THeightSource TakingKeptHeightSource(TTakingKeptHeights& Taking)
{
    return {TakingKeptHeight, &Taking, Taking.Behind.MissingIsHole};
}
