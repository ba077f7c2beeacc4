/*
 * Paints noisy triangles in bands, where a band owns every Bands-th strip of StripRows rows.
 * FillTriangleInBand walks all rows of a triangle but paints only the band's own, leaping the
 * random state over the steps of the others, so that its rows draw the noise they would get in one
 * pass. TriangleSteps counts those steps for the whole triangle. Both refill Outline, which is
 * scratch space indexed from the triangle's top row.
 */
#include "raster/band_fill.h"

#include <algorithm>
#include <cstddef>

#include "raster/noise.h"
#include "raster/noisy_span.h"
#include "raster/random_jump.h"
#include "raster/triangle_outline.h"

namespace {

struct TBox {
    int32_t MinX, MaxX, MinY, MaxY;
};

TBox BoxOf(const TPaintedTriangle& t)
{
    return {std::min({t.A.X, t.B.X, t.C.X}), std::max({t.A.X, t.B.X, t.C.X}), std::min({t.A.Y, t.B.Y, t.C.Y}),
            std::max({t.A.Y, t.B.Y, t.C.Y})};
}

void Trace(const TPaintedTriangle& t, const TBox& box, TOutlineRows outline)
{
    OutlineOfTriangle(outline.First, outline.Last, box.MinX, box.MaxX, box.MinY, box.MaxY, t.A, t.B, t.C);
}

// Last is inclusive: a row from 4 to 6 at 3 steps a pixel takes 9 steps.
uint32_t StepsOfRow(const TOutlineRows& outline, int32_t row, uint32_t stepsAPixel)
{
    return static_cast<uint32_t>(outline.Last[row] - outline.First[row] + 1) * stepsAPixel;
}

bool OwnsRow(const TBandRows& band, int32_t y) { return (y / band.StripRows) % band.Bands == band.Band; }

// The band's first row at or below y.
int32_t FirstOwnedRow(const TBandRows& band, int32_t y)
{
    const int32_t strip = y / band.StripRows;
    // Adding Bands keeps the remainder from going negative. With 8 rows a strip, 3 bands, band 0
    // and y = 20, strip 2 moves on by 1 to strip 3, which starts at row 24.
    const int32_t owned = strip + (band.Band - strip % band.Bands + band.Bands) % band.Bands;
    return owned == strip ? y : owned * band.StripRows;
}

bool HasMarker(const uint8_t* pixel, int32_t count)
{
    for (; count > 0; --count, pixel += 3)
        if (IsMarker(pixel)) return true;
    return false;
}

} // namespace

// Returns a set with bit b standing for band b; Top and Bottom are both included.
uint64_t BandsOfRows(int32_t StripRows, int32_t Bands, int32_t Top, int32_t Bottom)
{
    const int32_t first = Top / StripRows;
    const int32_t last = Bottom / StripRows;
    // Shifting by the full width of the type is undefined, so the full mask is written out.
    const uint64_t all = Bands == MostBands ? ~uint64_t{0} : (uint64_t{1} << Bands) - 1;
    if (last - first + 1 >= Bands) return all;
    const int32_t from = first % Bands;
    const int32_t to = last % Bands;
    // The strips' owners run from 'from' to 'to', round the end of the bands when 'to' is the lower.
    const uint64_t upFrom = all & ~((uint64_t{1} << from) - 1);
    const uint64_t upTo = to + 1 == MostBands ? ~uint64_t{0} : (uint64_t{1} << (to + 1)) - 1;
    // With 5 bands, strips 3 to 6 give from 3 and to 1: bits 3 and 4 joined with bits 0 and 1,
    // leaving out band 2.
    return from <= to ? upFrom & upTo : (upFrom | upTo) & all;
}

// FillTriangleInBand does not clip, so its triangles have to pass this test.
bool TriangleInPicture(const TPicture& Picture, const TPaintedTriangle& Triangle)
{
    const TBox box = BoxOf(Triangle);
    return box.MinX >= 0 && box.MaxX < Picture.Width && box.MinY >= 0 && box.MaxY < Picture.Height;
}

uint32_t TriangleSteps(const TPaintedTriangle& Triangle, bool Disp, TOutlineRows Outline)
{
    const TBox box = BoxOf(Triangle);
    Trace(Triangle, box, Outline);
    uint32_t steps = 0;
    for (int32_t row = 0; row <= box.MaxY - box.MinY; ++row) steps += StepsOfRow(Outline, row, Disp ? 3 : 1);
    return steps;
}

// c + r, r in (-a/2, a/2], reaches [254, 255) only when c + a/2 >= 254.
bool MayPaintMarker(TColorRGB Color, uint8_t Rough)
{
    const int32_t amplitude = NoiseAmplitude(Rough);
    // Both sides are doubled to keep half of an odd amplitude exact in integers.
    const auto near = [amplitude](uint8_t channel) { return 2 * channel + amplitude >= 2 * MarkerLevel; };
    return near(Color.Red) && near(Color.Green) && near(Color.Blue);
}

bool FillTriangleInBand(TPicture& Picture, uint32_t Start, const TPaintedTriangle& Triangle, uint8_t Rough, bool Disp,
                        const TBandRows& Band, TOutlineRows Outline, bool Look)
{
    const TBox box = BoxOf(Triangle);
    const int32_t firstOwned = FirstOwnedRow(Band, box.MinY);
    // Leaves before the outline is traced when no row is the band's.
    if (firstOwned > box.MaxY) return false;
    Trace(Triangle, box, Outline);
    const uint32_t stepsAPixel = Disp ? 3 : 1;
    const int64_t amplitude = NoiseAmplitude(Rough);
    uint32_t state = Start;
    uint32_t skipped = 0;
    bool marker = false;
    for (int32_t y = box.MinY; y <= box.MaxY; ++y) {
        const int32_t row = y - box.MinY;
        if (y < firstOwned || !OwnsRow(Band, y)) {
            // A run of foreign rows is summed up and passed in a single leap at the next owned
            // row.
            skipped += StepsOfRow(Outline, row, stepsAPixel);
            continue;
        }
        state = LeapRandomState(state, skipped);
        skipped = 0;
        uint8_t* first = Picture.Row(y) + 3 * static_cast<std::ptrdiff_t>(Outline.First[row]);
        const int32_t count = Outline.Last[row] - Outline.First[row] + 1;
        state = FillNoisySpan(Disp, first, count, Triangle.Color, amplitude, state);
        // Once a marker is found, later rows are painted but no longer searched.
        if (Look) marker = marker || HasMarker(first, count);
    }
    return marker;
}

bool BandHasMarker(const TPicture& Picture, const TBandRows& Band)
{
    for (int32_t y = FirstOwnedRow(Band, 0); y < Picture.Height; ++y)
        if (OwnsRow(Band, y) && HasMarker(Picture.Row(y), Picture.Width)) return true;
    return false;
}
