#pragma once
// A figure of a set of option values, as velmora --render and the windows' saves make it for a .pdf or .svg name:
// the drawing far cells first, its cells and overlay taken as vector shapes, then the figure written from them. Above
// FigureMostCells cells the surface goes in as an image at twice the figure's size, and the overlay stays vector.

#include <cstdint>
#include <string>
#include <vector>

#include "app/panel/option_table.h"
#include "app/panel/recipe.h"
#include "app/vector/figure_recipe.h"
#include "app/vector/vector_page.h"
#include "raster/picture.h"

// The most cells a figure lists as polygons, so that the file stays under about 50 MB: a cell takes about 28
// bytes of a PDF and 84 of an SVG. A grid of more goes in as an image.
inline constexpr int64_t PdfMostCells = 1750000;
inline constexpr int64_t SvgMostCells = 600000;

inline int64_t FigureMostCells(TFigureFormat Format)
{
    return Format == TFigureFormat::Pdf ? PdfMostCells : SvgMostCells;
}

// The receiver fills the run's own page: a run stays where PrepareFigure made it.
struct TFigureRun {
    TFigureRun() = default;
    TFigureRun(const TFigureRun&) = delete;
    TFigureRun& operator=(const TFigureRun&) = delete;

    TFigureFormat Format = TFigureFormat::Pdf;
    TVectorPage Page;
    TFacetReceiver Receiver;
    bool AsImage = false;
    TDrawingOptions Asked; // the drawing options as given, which the recipe keeps
};

// Before the drawing of Values into Path: far cells first (which the recipe then says), and for a grid of more
// than FigureMostCells cells a picture twice the size to embed. Then the note for the user saying so, else empty.
// The drawing then takes Run.Receiver as its receiver of facets.
std::string PrepareFigure(TOptionValues& Values, const std::string& Path, TFigureRun& Run);

// After it: the recipe made the one of the options as given, and the figure's bytes (empty when the writer fails).
std::vector<uint8_t> FigureBytes(TFigureRun& Run, const TPicture& Drawn, TRecipe& Recipe);
