#pragma once
// Drawing a planned overlay: its part behind the surface before the surface, the rest after it.

#include "app/overlay/overlay_layout.h"
#include "app/overlay/text_face.h"
#include "raster/picture.h"

// The box's edges and the grid lines that the surface may cover.
void DrawOverlayBehind(TPicture& Picture, const TOverlayLayout& Layout);

// The colour bar, the edges in front, the tick marks and every text.
void DrawOverlayInFront(TPicture& Picture, const TOverlayLayout& Layout, TTextFace& Face);
