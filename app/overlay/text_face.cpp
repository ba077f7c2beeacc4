/*
 * Decodes UTF-8, has FreeType render each glyph as coverage, and measures or blends the result.
 * MeasureText and DrawText both go through LayOutGlyphs, which moves a pen in 1/64 pixel and hands
 * every glyph with its bitmap position to a callback, so measured ink and drawn pixels come from
 * the same positions. The glyphs come from TTextFace::Glyph, which renders on a miss and keeps the
 * result in TImpl's cache.
 */
#include "app/overlay/text_face.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "app/overlay/embedded_font.h"

// A default glyph, with no coverage and no advance, stands for one that could not be loaded.
struct TTextFace::TGlyph {
    std::vector<uint8_t> Coverage; // Rows rows of Width bytes
    int32_t Width = 0;
    int32_t Rows = 0;
    int32_t Left = 0;    // columns from the origin to the bitmap's first column
    int32_t Top = 0;     // rows from the bitmap's first row up to the baseline
    int32_t Advance = 0; // in 1/64 pixel, unhinted
};

struct TTextFace::TImpl {
    FT_Library Library = nullptr;
    FT_Face Face = nullptr;
    // Follows the face's own state, so it may change only together with FT_Set_Pixel_Sizes.
    int32_t Size = 0; // the pixel size the face is set to
    // Nothing is erased, and an unordered_map keeps its elements in place when it grows, so
    // references to glyphs hold as long as the face lives.
    std::unordered_map<uint64_t, TGlyph> Cache;

    ~TImpl()
    {
        // The face goes before the library that owns it. Either may be null when the constructor
        // threw half-way.
        if (Face) FT_Done_Face(Face);
        if (Library) FT_Done_FreeType(Library);
    }

    TGlyph Render(char32_t code, int32_t size, int32_t phase)
    {
        if (size != Size) {
            if (FT_Set_Pixel_Sizes(Face, 0, static_cast<FT_UInt>(size))) throw std::runtime_error("font size");
            Size = size;
        }
        TGlyph glyph;
        const FT_UInt index = FT_Get_Char_Index(Face, code);
        // A character the font lacks has index 0, the font's missing-glyph shape, and is drawn as
        // that.
        if (FT_Load_Glyph(Face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP)) return glyph;
        FT_GlyphSlot slot = Face->glyph;
        // From 16.16 pixels to 1/64 pixel, rounded: 10.5 pixels is 688128, and (688128 + 512) >>
        // 10 = 672 = 10.5 * 64. It is set before the later returns, so a glyph that fails to
        // render still moves the pen.
        glyph.Advance = static_cast<int32_t>((slot->linearHoriAdvance + 512) >> 10);
        if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return glyph;
        // Outline units are 1/64 pixel, so a phase is 16 of them. The shift must come before
        // rendering, as it changes the coverage.
        FT_Outline_Translate(&slot->outline, 16 * phase, 0);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL)) return glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        glyph.Width = static_cast<int32_t>(bitmap.width);
        glyph.Rows = static_cast<int32_t>(bitmap.rows);
        glyph.Left = slot->bitmap_left;
        glyph.Top = slot->bitmap_top;
        glyph.Coverage.resize(static_cast<std::size_t>(glyph.Width) * static_cast<std::size_t>(glyph.Rows));
        // Copied row by row because FreeType's rows may be padded to pitch bytes, and because the
        // slot is overwritten by the next glyph loaded.
        for (int32_t row = 0; row < glyph.Rows; ++row)
            std::copy_n(bitmap.buffer + row * bitmap.pitch, glyph.Width, glyph.Coverage.data() + row * glyph.Width);
        return glyph;
    }
};

TTextFace::TTextFace() : Impl(std::make_unique<TImpl>())
{
    // FreeType reads a memory face from these bytes without copying them, so they must outlive the
    // face. On a throw the already built Impl is destroyed and releases what was opened.
    const auto font = EmbeddedFontBytes();
    if (FT_Init_FreeType(&Impl->Library) ||
        FT_New_Memory_Face(Impl->Library, font.data(), static_cast<FT_Long>(font.size()), 0, &Impl->Face))
        throw std::runtime_error("FreeType cannot open the built-in font");
}

// Defined here, where TImpl is complete, as unique_ptr needs that to delete it.
TTextFace::~TTextFace() = default;

const TTextFace::TGlyph& TTextFace::Glyph(char32_t Code, int32_t PixelSize, int32_t Phase)
{
    // The code takes the upper 32 bits, the size starts at bit 2 and the phase fills bits 0 and 1,
    // so a phase outside 0 .. 3 would run into the size. Size 12 with phase 3 gives the low word
    // 48 + 3 = 51.
    const uint64_t key =
        (static_cast<uint64_t>(Code) << 32) | (static_cast<uint64_t>(PixelSize) << 2) | static_cast<uint64_t>(Phase);
    auto found = Impl->Cache.find(key);
    if (found == Impl->Cache.end()) found = Impl->Cache.emplace(key, Impl->Render(Code, PixelSize, Phase)).first;
    return found->second;
}

namespace {

constexpr char32_t Replacement = 0xFFFD;

// The next code point of UTF-8 text from position i on, which it moves past it.
char32_t NextCodePoint(std::string_view text, std::size_t& i)
{
    // Needs i < text.size(). At least this one byte is consumed, so a caller's loop always ends.
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    const int extra = lead >= 0xF0 && lead < 0xF8 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0) return Replacement;
    // Keeps the lead byte's payload bits: five for one extra byte, four for two, three for three.
    // C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    char32_t code = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so it starts the next code point.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return Replacement;
        code = (code << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return code;
}

// Calls visit(glyph, x, y) with each glyph's bitmap position for the pen starting at (0, 0) on the baseline and
// returns where the pen ends, in 1/64 pixel.
template <typename Visit>
int64_t LayOutGlyphs(TTextFace& face, std::string_view text, int32_t size, Visit visit)
{
    int64_t pen = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t code = NextCodePoint(text, i);
        auto whole = static_cast<int32_t>(pen >> 6);
        // Rounds the pen's fraction to the nearest quarter: pen 100 is pixel 1 and 36/64, (36 + 8)
        // >> 4 = 2, so the glyph sits at 1.5.
        auto phase = static_cast<int32_t>(((pen & 63) + 8) >> 4);
        // Fractions from 56/64 on round up to a full pixel: pen 60 becomes pixel 1, phase 0.
        if (phase == 4) {
            ++whole;
            phase = 0;
        }
        const TTextFace::TGlyph& glyph = face.Glyph(code, size, phase);
        // Top counts upwards from the baseline while picture rows count downwards, hence the
        // minus.
        visit(glyph, whole + glyph.Left, -glyph.Top);
        pen += glyph.Advance;
    }
    return pen;
}

} // namespace

TTextMeasure MeasureText(TTextFace& Face, std::string_view Utf8, int32_t PixelSize)
{
    TTextMeasure measure;
    const int64_t pen =
        LayOutGlyphs(Face, Utf8, PixelSize, [&measure](const TTextFace::TGlyph& glyph, int32_t x, int32_t y) {
            // A space moves the pen but has no bitmap, so it must not stretch the ink.
            if (glyph.Width > 0 && glyph.Rows > 0)
                measure.Ink = Unite(measure.Ink, {x, y, x + glyph.Width, y + glyph.Rows});
        });
    measure.Advance = static_cast<int32_t>((pen + 32) >> 6);
    return measure;
}

void DrawText(TPicture& Picture, TTextFace& Face, std::string_view Utf8, int32_t PixelSize, int32_t X, int32_t Baseline,
              TColorRGB Color)
{
    LayOutGlyphs(Face, Utf8, PixelSize, [&](const TTextFace::TGlyph& glyph, int32_t x, int32_t y) {
        x += X;
        y += Baseline;
        // Clips the bitmap to the picture: with y = -3 the first three rows are skipped. A glyph
        // wholly outside gets an empty row or column range.
        const int32_t firstRow = std::max(0, -y);
        const int32_t lastRow = std::min(glyph.Rows, Picture.Height - y);
        const int32_t firstColumn = std::max(0, -x);
        const int32_t lastColumn = std::min(glyph.Width, Picture.Width - x);
        for (int32_t row = firstRow; row < lastRow; ++row) {
            const uint8_t* coverage = glyph.Coverage.data() + row * glyph.Width;
            // Pixels are three bytes, blue first.
            uint8_t* pixel = Picture.Row(y + row) + 3 * static_cast<std::ptrdiff_t>(x + firstColumn);
            for (int32_t column = firstColumn; column < lastColumn; ++column, pixel += 3) {
                const uint8_t a = coverage[column];
                if (a == 0) continue;
                pixel[0] = BlendChannel(pixel[0], Color.Blue, a);
                pixel[1] = BlendChannel(pixel[1], Color.Green, a);
                pixel[2] = BlendChannel(pixel[2], Color.Red, a);
            }
        }
    });
}
