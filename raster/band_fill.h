#pragma once
// Noisy triangles painted by several threads into one picture, each thread owning rows of its own, to the bytes
// one thread paints in order. The fill of a row stops at the outline's first and last column unless a pixel of
// the marker colour lies beside them, and no such pixel is in a picture until a triangle happens to paint one
// (the caller checks MayPaintMarker). Without one, the generator's steps of each row are known from the outline
// alone, so a thread finds the state at its rows by leaping over the steps of the rows of others.

#include <cstdint>

#include "raster/color.h"
#include "raster/picture.h"
#include "raster/pixel_point.h"

// The rows a painting thread owns: the picture's rows in strips of StripRows, dealt in turn to Bands threads, of
// which this is number Band.
struct TBandRows {
    int32_t StripRows = 16;
    int32_t Bands = 1;
    int32_t Band = 0;
};

// The bands that own a row from Top to Bottom, as bits from band 0 up, for at most 64 bands of StripRows rows.
inline constexpr int32_t MostBands = 64;
uint64_t BandsOfRows(int32_t StripRows, int32_t Bands, int32_t Top, int32_t Bottom);

// A triangle as the fill takes it.
struct TPaintedTriangle {
    TPixelPoint A, B, C;
    TColorRGB Color;
};

// Room for the outline of a triangle as tall as the picture: a first and a last column for each of its rows.
struct TOutlineRows {
    int32_t* First = nullptr;
    int32_t* Last = nullptr;
};

// Whether FillTriangle would paint the triangle: it lies wholly inside the picture.
bool TriangleInPicture(const TPicture& Picture, const TPaintedTriangle& Triangle);

// The generator's steps FillTriangle takes for a triangle inside a picture without marker pixels: one for each pixel
// of each row from the outline's first to its last column, three with Disp.
uint32_t TriangleSteps(const TPaintedTriangle& Triangle, bool Disp, TOutlineRows Outline);

// Whether noise of Rough about Color can give a pixel the marker colour: each channel within half the noise's
// amplitude of it.
bool MayPaintMarker(TColorRGB Color, uint8_t Rough);

// The band's rows of a triangle inside the picture as FillTriangle paints them from generator state Start, for a
// picture without marker pixels. With Look, whether a pixel painted got the marker colour; false without.
bool FillTriangleInBand(TPicture& Picture, uint32_t Start, const TPaintedTriangle& Triangle, uint8_t Rough, bool Disp,
                        const TBandRows& Band, TOutlineRows Outline, bool Look);

// Whether a pixel of the band's rows has the marker colour.
bool BandHasMarker(const TPicture& Picture, const TBandRows& Band);
