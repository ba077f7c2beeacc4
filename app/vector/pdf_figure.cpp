/*
 * Produces a PDF in memory, with the lower part of the page either spliced in as a ready content
 * stream or drawn by cairo. CairoPdf sets up the surface, the metadata and the scale, and DrawPage
 * paints what lies on top. WritePdfFigure tries the splice first and, when PutContentFirst
 * refuses, runs cairo again from the start with DrawBelowThroughCairo. Both entry points ask
 * LoadedCairo before anything goes through Cairo(). Drawing errors are not checked call by call:
 * cairo keeps the first one in its context, where CairoPdf reads it at the end.
 */
#include "app/vector/pdf_figure.h"

#include <cstring>

#include "app/vector/cairo_image.h"
#include "app/vector/cairo_library.h"
#include "app/vector/cairo_text.h"
#include "app/vector/figure_shapes.h"
#include "app/vector/pdf_content.h"

namespace {

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    // Cairo hands over the file in chunks, and the vector behind closure has to live until the
    // surface is finished.
    auto* out = static_cast<std::vector<uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

void SetColour(cairo_t* cr, TColorRGB c)
{
    Cairo().cairo_set_source_rgb(cr, c.Red / 255.0, c.Green / 255.0, c.Blue / 255.0);
}

void DrawLines(cairo_t* cr, const std::vector<TOverlayLine>& lines, double scale)
{
    // The cap stays set on the context after this function returns, so the contour lines that
    // DrawFacets strokes later have square ends too, as "2 J" gives them in the content stream.
    Cairo().cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    for (const TOverlayLine& overlay : lines) {
        const TFigureLine line = FigureLineOf(overlay, scale);
        SetColour(cr, line.Color);
        Cairo().cairo_set_line_width(cr, line.Width);
        Cairo().cairo_move_to(cr, line.A.X, line.A.Y);
        Cairo().cairo_line_to(cr, line.B.X, line.B.Y);
        Cairo().cairo_stroke(cr);
    }
}

void DrawContour(cairo_t* cr, const TDrawnContour& contour, double scale)
{
    const TFigureLine line = ContourLineOf(contour, scale);
    SetColour(cr, line.Color);
    Cairo().cairo_set_line_width(cr, line.Width);
    Cairo().cairo_move_to(cr, line.A.X, line.A.Y);
    Cairo().cairo_line_to(cr, line.B.X, line.B.Y);
    Cairo().cairo_stroke(cr);
}

void DrawFacets(cairo_t* cr, const TVectorPage& page)
{
    const double scale = page.Scale;
    std::size_t contour = 0;
    const auto drawContour = [cr, scale](const TDrawnContour& line) { DrawContour(cr, line, scale); };
    // The same rule as the f operator in the content stream, so both ways fill a facet of two
    // pieces alike.
    Cairo().cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (std::size_t f = 0; f < page.Facets.size(); ++f) {
        ContoursBefore(page, f, contour, drawContour);
        const TDrawnFacet& facet = page.Facets[f];
        const TFacetOutline outline = FacetOutline(facet, scale);
        // One piece has four corners; with more, each has three, and piece 1 reads points 3 to 5.
        const int32_t corners = outline.Pieces == 1 ? 4 : 3;
        for (int32_t piece = 0; piece < outline.Pieces; ++piece) {
            const TFigurePoint* p = outline.Points + piece * 3;
            Cairo().cairo_move_to(cr, p[0].X, p[0].Y);
            for (int32_t i = 1; i < corners; ++i) Cairo().cairo_line_to(cr, p[i].X, p[i].Y);
            Cairo().cairo_close_path(cr);
        }
        // Set for every facet, because cairo has one source for fills and strokes and a contour
        // line drawn in between changes it.
        SetColour(cr, facet.Color);
        Cairo().cairo_fill(cr);
    }
    ContoursBefore(page, page.Facets.size(), contour, drawContour);
}

// What the page's own content stream draws (pdf_content.h), for a PDF that cairo lays out otherwise than this
// program knows: the same shapes through cairo, slower.
void DrawBelowThroughCairo(cairo_t* cr, const TVectorPage& page)
{
    if (page.Background) {
        SetColour(cr, *page.Background);
        Cairo().cairo_rectangle(cr, 0, 0, page.Width, page.Height);
        Cairo().cairo_fill(cr);
    }
    // An embedded surface already holds the lines behind and takes the facets' place, so only the
    // background is left to draw.
    if (page.Surface) return;
    DrawLines(cr, page.Overlay.Behind, page.Scale);
    DrawFacets(cr, page);
}

// The image in device pixels of its own, premultiplied as cairo keeps it.
void DrawSurfaceImage(cairo_t* cr, const TSurfaceImage& image, double figureWidth)
{
    cairo_surface_t* pixels = CairoImageOf(image);
    if (!pixels) return;
    Cairo().cairo_save(cr);
    // One factor serves both axes: an image 1600 wide on a figure 800 wide is scaled by 0.5. The
    // save and restore around it keep the factor from the bar, lines and texts drawn next.
    Cairo().cairo_scale(cr, figureWidth / image.Width, figureWidth / image.Width);
    Cairo().cairo_set_source_surface(cr, pixels, 0, 0);
    Cairo().cairo_pattern_set_filter(Cairo().cairo_get_source(cr), CAIRO_FILTER_GOOD);
    Cairo().cairo_paint(cr);
    Cairo().cairo_restore(cr);
    // Gives up this function's own reference; cairo holds another for as long as it needs the
    // pixels.
    Cairo().cairo_surface_destroy(pixels);
}

void DrawTexts(cairo_t* cr, const std::vector<TOverlayText>& texts, double scale)
{
    for (const TOverlayText& text : texts) {
        UseFigureFont(cr, text.PixelSize * scale);
        SetColour(cr, text.Color);
        Cairo().cairo_move_to(cr, text.X * scale, text.Baseline * scale);
        Cairo().cairo_show_text(cr, text.Text.c_str());
        // Showing text leaves a current point at its end, which is dropped so that it cannot join
        // a later path.
        Cairo().cairo_new_path(cr);
    }
}

// What cairo draws over the page's own content (pdf_content.h): an embedded surface, and the overlay in front.
void DrawPage(cairo_t* cr, const TVectorPage& page)
{
    const TOverlayLayout& overlay = page.Overlay;
    // Later drawing covers earlier drawing, so the surface comes first and the texts last.
    if (page.Surface) DrawSurfaceImage(cr, *page.Surface, page.Width);
    if (overlay.ColourBar) {
        for (const TBarRun& run : BarRuns(*overlay.ColourBar, page.Scale)) {
            SetColour(cr, run.Color);
            Cairo().cairo_rectangle(cr, run.Left, run.Top, run.Width, run.Height);
            Cairo().cairo_fill(cr);
        }
    }
    DrawLines(cr, overlay.InFront, page.Scale);
    if (FigureFontFace()) DrawTexts(cr, overlay.Texts, page.Scale);
}

// The PDF from cairo, with the page's lower part drawn by cairo too when ThroughCairo, else left out.
std::vector<uint8_t> CairoPdf(const TVectorPage& Page, bool ThroughCairo)
{
    std::vector<uint8_t> out;
    // A point is 1/72 inch: at 144 pixels an inch a pixel is 0.5 points, and a figure 720 wide
    // makes a page of 360 points, or 5 inches. Without a positive Dpi a pixel is a point.
    const double points = Page.Dpi > 0 ? 72.0 / Page.Dpi : 1.0;
    cairo_surface_t* surface =
        Cairo().cairo_pdf_surface_create_for_stream(AppendBytes, &out, Page.Width * points, Page.Height * points);
    if (Cairo().cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        // A failed creation still returns a surface object, never null, so it is released here as
        // well.
        Cairo().cairo_surface_destroy(surface);
        return {};
    }
    Cairo().cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, Page.Title.c_str());
    Cairo().cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, Page.Creator.c_str());
    Cairo().cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_SUBJECT, Page.Recipe.c_str());
    // A date that does not read as one leaves the clock out: cairo then writes no date at all.
    Cairo().cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, "");
    // PDF 1.4 has no object streams: the cross-reference table stays plain text, which pdf_content.h extends.
    Cairo().cairo_pdf_surface_restrict_to_version(surface, CAIRO_PDF_VERSION_1_4);
    cairo_t* cr = Cairo().cairo_create(surface);
    // From here on everything is drawn in figure pixels.
    Cairo().cairo_scale(cr, points, points);
    if (ThroughCairo) DrawBelowThroughCairo(cr, Page);
    DrawPage(cr, Page);
    const bool drawn = Cairo().cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    Cairo().cairo_destroy(cr);
    // Finishing writes the rest of the file through AppendBytes, so out is complete, and the
    // surface's status final, only after this call.
    Cairo().cairo_surface_finish(surface);
    const bool finished = Cairo().cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    Cairo().cairo_surface_destroy(surface);
    // A failed run may have left part of a file, and callers take an empty result as the sign of
    // failure.
    if (!drawn || !finished) out.clear();
    return out;
}

} // namespace

std::vector<uint8_t> WritePdfFigure(const TVectorPage& Page)
{
    if (!LoadedCairo()) return {};
    std::vector<uint8_t> out = CairoPdf(Page, false);
    // The same formula as in CairoPdf; the two must agree, or the spliced content would not fit
    // the page.
    const double points = Page.Dpi > 0 ? 72.0 / Page.Dpi : 1.0;
    // On success the content is already in out. A refusal leaves out without its lower part, so it
    // is thrown away and the page made anew.
    if (out.empty() || PutContentFirst(out, PageBelowContent(Page, points))) return out;
    return CairoPdf(Page, true);
}

std::vector<uint8_t> WritePdfFigureThroughCairo(const TVectorPage& Page)
{
    return LoadedCairo() ? CairoPdf(Page, true) : std::vector<uint8_t>();
}
