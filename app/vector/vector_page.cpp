/*
 * Connects a drawing's callbacks to a page, which they hold by reference and fill as the drawing
 * proceeds.
 */
#include "app/vector/vector_page.h"

TFacetReceiver PageReceiver(TVectorPage& Page)
{
    TFacetReceiver receiver;
    receiver.Facet = [&Page](const TDrawnFacet& facet) { Page.Facets.push_back(facet); };
    // The facet count at this moment fixes the line's place: after three facets it is 3.
    receiver.Contour = [&Page](const TDrawnContour& line) { Page.Contours.push_back({line, Page.Facets.size()}); };
    receiver.Overlay = [&Page](const TOverlayLayout& layout) {
        // This call empties both lists, so it must come before the drawing's facets.
        Page.Facets.clear();
        Page.Contours.clear();
        Page.Overlay = layout;
    };
    return receiver;
}

TFacetReceiver OverlayReceiver(TVectorPage& Page)
{
    TFacetReceiver receiver;
    receiver.Overlay = [&Page](const TOverlayLayout& layout) { Page.Overlay = layout; };
    return receiver;
}
