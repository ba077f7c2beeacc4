#pragma once
// A vector page as an SVG file, written here so its texts stay <text> elements (cairo's SVG draws glyphs as
// shapes): the facets as paths in the order drawn, the overlay as lines, rectangles and text in DejaVu Sans, the
// recipe in <metadata>. Coordinates keep two decimals of a pixel; the same page gives the same bytes.

#include <cstdint>
#include <vector>

#include "app/vector/vector_page.h"

// The file's bytes; empty when the embedded surface image cannot be encoded (cairo, which writes its PNG, cannot
// be loaded).
std::vector<uint8_t> WriteSvgFigure(const TVectorPage& Page);
