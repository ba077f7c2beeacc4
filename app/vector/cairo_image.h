#pragma once
// The surface of a figure too large for polygons, as cairo takes an image: its pixels premultiplied by their
// alpha, as cairo's ARGB32 wants them.

#include <cairo.h>

#include "app/vector/vector_page.h"

// A new image surface holding Image, for the caller to destroy; null when cairo gives none.
cairo_surface_t* CairoImageOf(const TSurfaceImage& Image);
