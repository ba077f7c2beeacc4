#pragma once
// A vector page as a PDF file: the facets as filled polygons in the order drawn (pdf_content.h), the overlay by cairo
// as lines and real text in DejaVu Sans, embedded as a subset so it can be searched and selected, the recipe in the
// document's Subject. The same page gives the same bytes: no date, and cairo's ids follow from the content.

#include <cstdint>
#include <vector>

#include "app/vector/vector_page.h"

// The file's bytes; empty when cairo fails or cannot be loaded.
std::vector<uint8_t> WritePdfFigure(const TVectorPage& Page);

// The same page with everything drawn through cairo, as WritePdfFigure writes it when cairo lays out its file
// otherwise than pdf_content.h knows: the same picture, more slowly.
std::vector<uint8_t> WritePdfFigureThroughCairo(const TVectorPage& Page);
