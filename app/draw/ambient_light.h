#pragma once
// Ambient light: a share of full light that every cell gets, lit or in its own shadow, so no cell is black.
// With no ambient light (0 %) a cell is shaded exactly as it always has been.

#include "app/draw/cell_light.h"
#include "raster/color.h"

// The share A = Percent / 100 in extended precision; Percent is 0 ... 100.
long double AmbientShare(double Percent);

// The colour of a cell of base colour Base. Each byte c of a lit cell becomes trunc((A + (1 - A) x |CosLight|) x c),
// of a cell in its own shadow trunc(A x c), all in extended precision and truncated toward zero. With A = 0 a lit
// cell's byte is trunc(|CosLight| x c) and a cell in its own shadow is black.
TColorRGB ShadeWithAmbient(TColorRGB Base, bool Lit, double CosLight, long double Ambient);

// The same with the cell's light as CellLight gives it.
inline TColorRGB ShadeWithAmbient(TColorRGB Base, const TCellLight& Light, long double Ambient)
{
    return ShadeWithAmbient(Base, Light.Lit, Light.CosLight, Ambient);
}
