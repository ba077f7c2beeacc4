#pragma once
// The part of a figure's PDF that cairo would write slowest, written here: the background, the overlay's lines
// behind the surface and every facet, as one compressed content stream that a PDF's page draws before cairo's
// own (the axes in front, the bar and the texts). The stream goes in by an incremental update, the standard way
// to add to a finished PDF: the page again with the new stream first among its contents, and a cross-reference
// section for the two objects.

#include <cstdint>
#include <string>
#include <vector>

#include "app/vector/vector_page.h"

// The page's drawing below cairo's, in PDF operators: y down from the top, in figure pixels of Points points.
std::string PageBelowContent(const TVectorPage& Page, double Points);

// Pdf, as cairo finished it, with Content (uncompressed) drawn first on its one page. False, with Pdf as it was,
// when the file is not laid out as cairo lays it out or zlib fails.
bool PutContentFirst(std::vector<uint8_t>& Pdf, const std::string& Content);
