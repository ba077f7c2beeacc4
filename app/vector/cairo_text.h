#pragma once
// The built-in font as a cairo font face, for text that cairo writes into a file.

#include <cairo.h>

// DejaVu Sans from the program's own bytes, without hinting, opened once and kept; null when FreeType or cairo
// cannot open it.
cairo_font_face_t* FigureFontFace();

// Makes Context's text unhinted, with metrics as the font has them, the way the pictures' texts are placed.
void UseFigureFont(cairo_t* Context, double PixelSize);
