#pragma once
// Which colour of a palette a cell takes: its mean height placed within the range of heights, lowest 0, highest 255.

#include <cstdint>

#include "geometry/point3d.h"

// The entry for a cell at the fraction T of the height range (extended precision): 0 below the range or when T is
// not a number, 255 from the top of the range up, trunc(T x 256) between, never above 255.
uint8_t PaletteIndexAt(long double T);

// The entry for the cell with corner heights Z0 to Z3 within [ZMin, ZMax]: the mean height
// zc = (((Z0 + Z1) + Z2) + Z3) / 4 and t = (zc - ZMin) / (ZMax - ZMin), both in extended precision, then
// PaletteIndexAt(t); the middle entry 128 when ZMax = ZMin. Never faults.
uint8_t HeightPaletteIndex(double Z0, double Z1, double Z2, double Z3, double ZMin, double ZMax);

// The same for the cell in Corner[0..3], by their z.
uint8_t HeightPaletteIndex(const TPoint3D Corner[4], double ZMin, double ZMax);
