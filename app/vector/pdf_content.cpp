/*
 * Turns the lower part of a page into PDF operator text, then splices that text, deflated, into a
 * finished PDF held in memory. PageBelowContent builds the text through the Append helpers, which
 * all add to the end of one string. PutContentFirst finds the numbers it needs by searching the
 * file's bytes, and appends only once every search and the compression have succeeded. Bytes
 * already in the file are not moved, so the offsets in its old cross-reference section stay valid.
 */
#include "app/vector/pdf_content.h"

#include <zlib.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "app/vector/figure_shapes.h"

namespace {

// A number with at most two decimals, without the zeros that end them, quickly: "12.5", "-3", "0.25".
void AppendNumber(std::string& out, double value)
{
    // Rounding to whole hundredths first leaves only integer work: -3.456 becomes -346 and ends as
    // "-3.46", while -0.004 becomes 0 and gets no minus sign.
    long long hundredths = std::llround(value * 100.0);
    if (hundredths < 0) {
        out += '-';
        hundredths = -hundredths;
    }
    char digits[24];
    int n = 0;
    long long whole = hundredths / 100;
    // The digits come out last first, so they are buffered and copied backwards. The body runs
    // once even for 0, which puts the "0" before the point in "0.25".
    do digits[n++] = static_cast<char>('0' + whole % 10);
    while ((whole /= 10) > 0);
    while (n > 0) out += digits[--n];
    const int fraction = static_cast<int>(hundredths % 100);
    if (fraction == 0) return;
    out += '.';
    // The tenths digit is written even when it is 0, since 5 hundredths must read ".05"; the
    // second digit is dropped when it is 0, so 50 gives ".5".
    out += static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) out += static_cast<char>('0' + fraction % 10);
}

void AppendPoint(std::string& out, TFigurePoint p, const char* op)
{
    // The operator brings its own spaces, as in " m ", because nothing is put between it and the
    // numbers here.
    AppendNumber(out, p.X);
    out += ' ';
    AppendNumber(out, p.Y);
    out += op;
}

// A channel as three decimals of 1, which a reader takes back to the same byte.
const std::array<std::string, 256>& ChannelTexts()
{
    // Built once, at the first call, so that a page of many facets does not format the same
    // channels again and again.
    static const std::array<std::string, 256> texts = [] {
        std::array<std::string, 256> made;
        for (int c = 0; c < 256; ++c) {
            char text[16];
            std::snprintf(text, sizeof text, "%.3f", c / 255.0);
            std::string t = text;
            while (t.back() == '0') t.pop_back();
            // The point stops the loop above, so the text cannot run empty: 0 goes from "0.000" to
            // "0." to "0", and 51 gives "0.2".
            if (t.back() == '.') t.pop_back();
            made[static_cast<std::size_t>(c)] = t;
        }
        return made;
    }();
    return texts;
}

void AppendColour(std::string& out, TColorRGB c, const char* op)
{
    const auto& texts = ChannelTexts();
    out += texts[c.Red];
    out += ' ';
    out += texts[c.Green];
    out += ' ';
    out += texts[c.Blue];
    out += op;
}

bool SameColour(TColorRGB a, TColorRGB b) { return a.Red == b.Red && a.Green == b.Green && a.Blue == b.Blue; }

std::string_view View(const std::vector<uint8_t>& bytes)
{
    // The view owns nothing and dangles as soon as the vector grows into new memory.
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The whole number after Key in Text from At on, or -1.
long long NumberAfter(std::string_view text, std::string_view key, std::size_t at = 0)
{
    // A start of npos finds nothing and gives -1, so a failed search can be passed on here and
    // checked later.
    const std::size_t found = text.find(key, at);
    if (found == std::string_view::npos) return -1;
    std::size_t i = found + key.size();
    while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\r')) ++i;
    long long value = 0;
    bool any = false;
    // Reading stops at the first character that is no digit, so a reference "5 0 R" gives its
    // object number 5.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, any = true) value = value * 10 + (text[i] - '0');
    return any ? value : -1;
}

std::string XrefEntry(std::size_t offset)
{
    char entry[24];
    // Each entry must be exactly 20 bytes, the space before the line feed included, because
    // readers find entries by multiplying. Offset 1234 gives "0000001234 00000 n ".
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    return entry;
}

} // namespace

std::string PageBelowContent(const TVectorPage& Page, double Points)
{
    std::string out;
    out.reserve(Page.Facets.size() * 64 + 4096);
    // The q here and the Q at the end keep this matrix, the colours and the cap from reaching
    // cairo's own stream, which continues in the same graphics state. The matrix turns y over:
    // with 0.75 points a pixel and a height of 400, y 0 lands at 300 points and y 400 at 0.
    out += "q ";
    AppendNumber(out, Points);
    out += " 0 0 ";
    AppendNumber(out, -Points);
    out += " 0 ";
    AppendNumber(out, Page.Height * Points);
    out += " cm\n";
    if (Page.Background) {
        AppendColour(out, *Page.Background, " rg\n");
        out += "0 0 " + std::to_string(Page.Width) + " " + std::to_string(Page.Height) + " re f\n";
    }
    if (!Page.Surface) {
        // Square caps, set once for the lines behind and for the contour lines among the facets.
        out += "2 J\n";
        for (const TOverlayLine& overlay : Page.Overlay.Behind) {
            const TFigureLine line = FigureLineOf(overlay, Page.Scale);
            AppendColour(out, line.Color, " RG ");
            AppendNumber(out, line.Width);
            out += " w ";
            AppendPoint(out, line.A, " m ");
            AppendPoint(out, line.B, " l S\n");
        }
        // The last fill colour is remembered so that neighbours of one colour share a single rg.
        // Contour lines in between do not disturb it, because RG sets the stroke colour, which PDF
        // keeps apart from the fill.
        bool coloured = false;
        TColorRGB colour;
        std::size_t contour = 0;
        const auto appendContour = [&out, &Page](const TDrawnContour& piece) {
            const TFigureLine line = ContourLineOf(piece, Page.Scale);
            AppendColour(out, line.Color, " RG ");
            AppendNumber(out, line.Width);
            out += " w ";
            AppendPoint(out, line.A, " m ");
            AppendPoint(out, line.B, " l S\n");
        };
        for (std::size_t f = 0; f < Page.Facets.size(); ++f) {
            ContoursBefore(Page, f, contour, appendContour);
            const TDrawnFacet& facet = Page.Facets[f];
            if (!coloured || !SameColour(colour, facet.Color)) AppendColour(out, facet.Color, " rg\n");
            coloured = true;
            colour = facet.Color;
            const TFacetOutline outline = FacetOutline(facet, Page.Scale);
            // A single piece is a quadrilateral of four corners; otherwise each piece is a
            // triangle, and the second one starts at point 3.
            const int32_t corners = outline.Pieces == 1 ? 4 : 3;
            for (int32_t piece = 0; piece < outline.Pieces; ++piece) {
                const TFigurePoint* p = outline.Points + piece * 3;
                AppendPoint(out, p[0], " m ");
                for (int32_t i = 1; i < corners; ++i) AppendPoint(out, p[i], " l ");
                out += "h ";
            }
            // One fill after all the pieces paints them as a single path, by the nonzero winding
            // rule.
            out += "f\n";
        }
        // Draws the contour lines that come after the last facet, or all of them when there are no
        // facets.
        ContoursBefore(Page, Page.Facets.size(), contour, appendContour);
    }
    out += "Q\n";
    return out;
}

bool PutContentFirst(std::vector<uint8_t>& Pdf, const std::string& Content)
{
    const std::string_view pdf = View(Pdf);
    // The trailer cairo writes last: the objects' count, the catalogue, the information and the old section.
    const std::size_t trailer = pdf.rfind("trailer");
    const long long size = NumberAfter(pdf, "/Size", trailer);
    const long long root = NumberAfter(pdf, "/Root", trailer);
    const long long info = NumberAfter(pdf, "/Info", trailer);
    const long long previous = NumberAfter(pdf, "startxref", trailer);
    // The one page: its object from "N 0 obj" to "endobj", with its contents as one reference.
    std::size_t type = pdf.find("/Type /Page");
    // The page tree's "/Type /Pages" starts with the same 11 characters, so a match followed by
    // 's' is passed over.
    while (type != std::string_view::npos && type + 11 < pdf.size() && pdf[type + 11] == 's')
        type = pdf.find("/Type /Page", type + 1);
    if (trailer == std::string_view::npos || size < 0 || root < 0 || info < 0 || previous < 0 ||
        type == std::string_view::npos)
        return false;
    const std::size_t objStart = pdf.rfind(" 0 obj", type);
    const std::size_t lineStart = objStart == std::string_view::npos ? objStart : pdf.rfind('\n', objStart);
    const std::size_t objEnd = pdf.find("endobj", type);
    if (lineStart == std::string_view::npos || objEnd == std::string_view::npos) return false;
    // The search begins at the line feed before the object's header, so "\n7 0 obj" gives 7.
    const long long page = NumberAfter(pdf, "\n", lineStart);
    const std::size_t contents = pdf.find("/Contents ", type);
    // A match beyond endobj belongs to another object.
    if (page < 0 || contents == std::string_view::npos || contents > objEnd) return false;
    const std::size_t reference = contents + 10;
    const std::size_t referenceEnd = pdf.find(" R", reference);
    if (referenceEnd == std::string_view::npos || referenceEnd > objEnd) return false;

    // Level 4: on these streams it is three times as fast as the default and within 9 % of its size.
    uLongf packedSize = compressBound(static_cast<uLong>(Content.size()));
    std::vector<uint8_t> packed(packedSize);
    // packedSize goes in as the room available and comes out as the bytes used, to which the
    // buffer is then cut.
    if (compress2(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(Content.data()),
                  static_cast<uLong>(Content.size()), 4) != Z_OK)
        return false;
    packed.resize(packedSize);

    // Appended in turn: the stream, the page again, the cross-reference section and the trailer.
    const long long stream = size;
    const auto append = [&Pdf](const std::string& text) { Pdf.insert(Pdf.end(), text.begin(), text.end()); };
    // Copied out before the first append, which may move the vector's memory and leave pdf
    // dangling. With 12 as the new stream, "/Contents 5 0 R" becomes "/Contents [ 12 0 R 5 0 R ]",
    // and the new stream is drawn first.
    const std::string pageObject = std::string(pdf.substr(lineStart + 1, reference - lineStart - 1)) + "[ " +
                                   std::to_string(stream) + " 0 R " +
                                   std::string(pdf.substr(reference, referenceEnd + 2 - reference)) + " ]" +
                                   std::string(pdf.substr(referenceEnd + 2, objEnd + 6 - referenceEnd - 2)) + "\n";
    append("\n");
    // Taken after the line feed, since a cross-reference offset must point at the object number's
    // first digit.
    const std::size_t streamAt = Pdf.size();
    append(std::to_string(stream) + " 0 obj\n<< /Length " + std::to_string(packed.size()) +
           " /Filter /FlateDecode >>\nstream\n");
    Pdf.insert(Pdf.end(), packed.begin(), packed.end());
    append("\nendstream\nendobj\n");
    const std::size_t pageAt = Pdf.size();
    append(pageObject);
    const std::size_t xrefAt = Pdf.size();
    // /Size is one more than the highest object number, so the old value is the new stream's
    // number and the new value is one higher. Page 7 and size 12 give the sections "7 1" and "12
    // 1" and /Size 13. /Prev leads readers to the old section for every other object, while the
    // entry here replaces the page's old one.
    append("xref\n" + std::to_string(page) + " 1\n" + XrefEntry(pageAt) + std::to_string(stream) + " 1\n" +
           XrefEntry(streamAt) + "trailer\n<< /Size " + std::to_string(size + 1) + " /Root " + std::to_string(root) +
           " 0 R /Info " + std::to_string(info) + " 0 R /Prev " + std::to_string(previous) + " >>\nstartxref\n" +
           std::to_string(xrefAt) + "\n%%EOF\n");
    return true;
}
