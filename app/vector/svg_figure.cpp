/*
 * Writes an SVG document into one growing string, from the bottom of the picture to its top,
 * because SVG paints elements in document order. WriteSvgFigure sets that order and each helper
 * appends its part to the same string. Enclosing groups carry shared attributes such as the cap
 * and the font, so the elements within leave them out. The page's own strings go through
 * XmlEscaped before they enter the markup. Cairo is needed only for an embedded surface, whose PNG
 * is placed in the document as Base64 text.
 */
#include "app/vector/svg_figure.h"

#include <cstdio>
#include <string>

#include "app/draw/contour_drawing.h"
#include "app/vector/cairo_image.h"
#include "app/vector/cairo_library.h"
#include "app/vector/figure_recipe.h"
#include "app/vector/figure_shapes.h"

namespace {

std::string ColourText(TColorRGB c)
{
    // Exactly "#", six hexadecimal digits and the terminator; 10, 0, 255 gives "#0a00ff".
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.Red, c.Green, c.Blue);
    return text;
}

void Append(std::string& out, TFigurePoint p)
{
    out += CoordinateText(p.X);
    out += ' ';
    out += CoordinateText(p.Y);
}

void AppendLines(std::string& out, const std::vector<TOverlayLine>& lines, double scale)
{
    for (const TOverlayLine& overlay : lines) {
        const TFigureLine line = FigureLineOf(overlay, scale);
        out += "<path d=\"M";
        Append(out, line.A);
        // A command letter separates numbers by itself, so the path reads "M1 2L3 4" without
        // further spaces.
        out += 'L';
        Append(out, line.B);
        out += "\" stroke=\"" + ColourText(line.Color) + "\" stroke-width=\"" + CoordinateText(line.Width) + "\"/>\n";
    }
}

// A contour line's piece, which names its level so that a reader can gather the level's pieces.
void AppendContour(std::string& out, const TDrawnContour& contour, double scale)
{
    const TFigureLine line = ContourLineOf(contour, scale);
    out += "<path class=\"contour\" data-level=\"" + ContourLevelText(contour.Level) + "\" d=\"M";
    Append(out, line.A);
    out += 'L';
    Append(out, line.B);
    // The fill is switched off on the path itself, since the facets' group sets none and SVG would
    // otherwise fill in black.
    out += "\" fill=\"none\" stroke=\"" + ColourText(line.Color) + "\" stroke-width=\"" + CoordinateText(line.Width) +
           "\"/>\n";
}

// Each facet a path filled in its colour, the contour lines among them where they were drawn.
void AppendFacets(std::string& out, const TVectorPage& page)
{
    const double scale = page.Scale;
    const std::vector<TDrawnFacet>& facets = page.Facets;
    // The place reached among the contour lines, carried from one ContoursBefore call to the next.
    std::size_t contour = 0;
    const auto appendContour = [&out, scale](const TDrawnContour& line) { AppendContour(out, line, scale); };
    out += "<g>\n";
    for (std::size_t f = 0; f < facets.size(); ++f) {
        // Lines due before this facet are written first, so that the facet can cover them.
        ContoursBefore(page, f, contour, appendContour);
        const TDrawnFacet& facet = facets[f];
        const TFacetOutline outline = FacetOutline(facet, scale);
        // Four corners for a lone piece, three for each of several, whose points follow one
        // another in steps of 3.
        const int32_t corners = outline.Pieces == 1 ? 4 : 3;
        out += "<path d=\"";
        for (int32_t piece = 0; piece < outline.Pieces; ++piece) {
            const TFigurePoint* p = outline.Points + piece * 3;
            out += 'M';
            Append(out, p[0]);
            for (int32_t i = 1; i < corners; ++i) {
                out += 'L';
                Append(out, p[i]);
            }
            // Each piece is closed, yet all stay in one path element, "M...ZM...Z", and are filled
            // together.
            out += 'Z';
        }
        out += "\" fill=\"" + ColourText(facet.Color) + "\"/>\n";
    }
    // Lines drawn after the last facet have no facet to precede them and are written here.
    ContoursBefore(page, facets.size(), contour, appendContour);
    out += "</g>\n";
}

cairo_status_t AppendPng(void* closure, const unsigned char* data, unsigned int length)
{
    // Called for each chunk of the PNG, which is why it appends; the length is given because the
    // data may hold zero bytes.
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::string Base64(const std::string& bytes)
{
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Four digits for every three bytes begun: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Three bytes make one 24-bit number, with 0 for those past the end. The cast to uint8_t
        // comes first because a signed char above 127 would spread its sign over the other bytes.
        const uint32_t n = static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << 16 |
                           (i + 1 < bytes.size() ? static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 1])) << 8 : 0) |
                           (i + 2 < bytes.size() ? static_cast<uint8_t>(bytes[i + 2]) : 0);
        out += digits[n >> 18 & 63];
        out += digits[n >> 12 & 63];
        // Digits with no byte behind them become '=': the single byte "M" (77) splits into 19 and
        // 16 and gives "TQ==".
        out += i + 1 < bytes.size() ? digits[n >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? digits[n & 63] : '=';
    }
    return out;
}

// The image as a PNG by cairo, which writes no date or other changing chunk.
bool AppendImage(std::string& out, const TSurfaceImage& image, int32_t width, int32_t height)
{
    // Nothing is added to out until the PNG is complete, so a false return leaves it as it was.
    if (!LoadedCairo()) return false;
    cairo_surface_t* pixels = CairoImageOf(image);
    if (!pixels) return false;
    std::string png;
    const bool written = Cairo().cairo_surface_write_to_png_stream(pixels, AppendPng, &png) == CAIRO_STATUS_SUCCESS;
    Cairo().cairo_surface_destroy(pixels);
    if (!written) return false;
    // The size is the figure's, not the image's, and without a kept aspect ratio the image is
    // stretched to fill it exactly.
    out += "<image x=\"0\" y=\"0\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\" preserveAspectRatio=\"none\" href=\"data:image/png;base64," + Base64(png) + "\"/>\n";
    return true;
}

void AppendTexts(std::string& out, const std::vector<TOverlayText>& texts, double scale)
{
    // Without xml:space a viewer would strip spaces at the ends of a text and merge runs of them.
    out += "<g font-family=\"DejaVu Sans\" xml:space=\"preserve\">\n";
    for (const TOverlayText& text : texts) {
        out += "<text x=\"" + CoordinateText(text.X * scale) + "\" y=\"" + CoordinateText(text.Baseline * scale) +
               "\" font-size=\"" + CoordinateText(text.PixelSize * scale) + "\" fill=\"" + ColourText(text.Color) +
               "\">" + XmlEscaped(text.Text) + "</text>\n";
    }
    out += "</g>\n";
}

// The page's size on paper: W / N by H / N inches with N pixels an inch, else in pixels.
std::string SizeText(int32_t pixels, int32_t dpi)
{
    if (dpi <= 0) return std::to_string(pixels);
    // Rounded down at the sixth decimal, so a viewer that rounds the pixels up gets the picture's own count.
    const long long millionths = static_cast<long long>(pixels) * 1000000 / dpi;
    char text[64];
    // The remainder is padded to six digits: 301 pixels at 300 an inch are 1003333 millionths,
    // written "1.003333in", where an unpadded 3333 would read as a third of an inch.
    std::snprintf(text, sizeof text, "%lld.%06lldin", millionths / 1000000, millionths % 1000000);
    return text;
}

} // namespace

std::vector<uint8_t> WriteSvgFigure(const TVectorPage& Page)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // The viewBox makes one user unit one figure pixel whatever the paper size, so coordinates
    // below need no knowledge of Dpi.
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + SizeText(Page.Width, Page.Dpi) +
           "\" height=\"" + SizeText(Page.Height, Page.Dpi) + "\" viewBox=\"0 0 " + std::to_string(Page.Width) + " " +
           std::to_string(Page.Height) + "\">\n";
    out += "<title>" + XmlEscaped(Page.Title) + "</title>\n";
    out += "<desc>" + XmlEscaped(Page.Creator) + "</desc>\n";
    out += "<metadata id=\"velmora-recipe\">" + XmlEscaped(Page.Recipe) + "</metadata>\n";
    if (Page.Background)
        out += "<rect width=\"" + std::to_string(Page.Width) + "\" height=\"" + std::to_string(Page.Height) +
               "\" fill=\"" + ColourText(*Page.Background) + "\"/>\n";
    const TOverlayLayout& overlay = Page.Overlay;
    out += "<g fill=\"none\" stroke-linecap=\"square\">\n";
    if (!Page.Surface) AppendLines(out, overlay.Behind, Page.Scale);
    out += "</g>\n";
    if (Page.Surface) {
        // A picture without its surface is not returned; the text written so far is dropped.
        if (!AppendImage(out, *Page.Surface, Page.Width, Page.Height)) return {};
    } else {
        AppendFacets(out, Page);
    }
    if (overlay.ColourBar) {
        // Turns off edge smoothing, which would let the background shimmer through between
        // adjoining runs.
        out += "<g shape-rendering=\"crispEdges\">\n";
        for (const TBarRun& run : BarRuns(*overlay.ColourBar, Page.Scale))
            out += "<rect x=\"" + CoordinateText(run.Left) + "\" y=\"" + CoordinateText(run.Top) + "\" width=\"" +
                   CoordinateText(run.Width) + "\" height=\"" + CoordinateText(run.Height) + "\" fill=\"" +
                   ColourText(run.Color) + "\"/>\n";
        out += "</g>\n";
    }
    out += "<g fill=\"none\" stroke-linecap=\"square\">\n";
    AppendLines(out, overlay.InFront, Page.Scale);
    out += "</g>\n";
    AppendTexts(out, overlay.Texts, Page.Scale);
    out += "</svg>\n";
    return {out.begin(), out.end()};
}
