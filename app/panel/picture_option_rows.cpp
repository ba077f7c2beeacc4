// The picture's options whose values have shapes of their own: how the option table reads them, keeps them in a
// recipe and copies them.

#include <cstdio>

#include "app/draw/palette.h"
#include "app/panel/option_table.h"
#include "app/panel/picture_option_values.h"

namespace {

std::string NumberText(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::optional<std::string> ReadSize(std::string_view text, TOptionValues& values)
{
    TPictureSize size;
    // Read into a local size first, so that a bad text leaves both the width and the height of the
    // drawing as they were.
    if (auto problem = ReadSizeValue(text, size)) return problem;
    values.Drawing.Width = size.Width;
    values.Drawing.Height = size.Height;
    return std::nullopt;
}

std::string SizeText(const TOptionValues& values)
{
    // The same WxH form that ReadSizeValue takes, so that the text can be read back.
    return std::to_string(values.Drawing.Width) + "x" + std::to_string(values.Drawing.Height);
}

void CopySize(const TOptionValues& from, TOptionValues& to)
{
    to.Drawing.Width = from.Drawing.Width;
    to.Drawing.Height = from.Drawing.Height;
}

std::string PaletteNames()
{
    std::string names;
    const auto palettes = Palettes();
    for (std::size_t i = 0; i < palettes.size(); ++i) {
        // The separator goes before each name but the first, and the last one gets " or ": three
        // names a, b and c give "a, b or c", two give "a or b".
        if (i > 0) names += i + 1 == palettes.size() ? " or " : ", ";
        names += palettes[i].Name;
    }
    return names;
}

std::optional<std::string> ReadPalette(std::string_view text, TOptionValues& values)
{
    const TPalette* palette = FindPalette(text);
    if (!palette) return "--palette needs " + PaletteNames() + ", not " + QuotedOptionText(text);
    // The name kept is the found palette's own, not the text that was typed.
    values.Drawing.Palette = palette->Name;
    return std::nullopt;
}

std::string PaletteText(const TOptionValues& values) { return values.Drawing.Palette; }

void CopyPalette(const TOptionValues& from, TOptionValues& to) { to.Drawing.Palette = from.Drawing.Palette; }

std::optional<std::string> ReadHeightSpan(std::string_view text, TOptionValues& values)
{
    TZRange range;
    if (auto problem = ReadZRangeValue(text, range)) return problem;
    // ReadZRangeValue has already refused ends that are equal or the wrong way round, so a span
    // that is set has Low below High.
    values.Drawing.HeightSpan = THeightSpan{range.ZMin, range.ZMax};
    return std::nullopt;
}

// Unset, the empty text, which a recipe keeps only when it is set.
std::string HeightSpanText(const TOptionValues& values)
{
    const std::optional<THeightSpan>& span = values.Drawing.HeightSpan;
    return span ? NumberText(span->Low) + ":" + NumberText(span->High) : std::string();
}

// The optional is copied whole, so an unset span in from also clears one that was set in to.
void CopyHeightSpan(const TOptionValues& from, TOptionValues& to) { to.Drawing.HeightSpan = from.Drawing.HeightSpan; }

std::optional<std::string> ReadAmbient(std::string_view text, TOptionValues& values)
{
    // Needs no local value: ReadAmbientValue writes the percentage only after it has passed the
    // range check.
    return ReadAmbientValue(text, values.Drawing.AmbientPercent);
}

std::string AmbientText(const TOptionValues& values) { return NumberText(values.Drawing.AmbientPercent); }

void CopyAmbient(const TOptionValues& from, TOptionValues& to)
{
    to.Drawing.AmbientPercent = from.Drawing.AmbientPercent;
}

std::optional<std::string> ReadBox(std::string_view text, TOptionValues& values)
{
    TBoxShape shape;
    if (auto problem = ReadBoxValue(text, shape)) return problem;
    // Set only when all three sides were read and are above 0; until then the option stays unset
    // or keeps its earlier box.
    values.Drawing.Box = shape;
    return std::nullopt;
}

// Unset, the empty text, which a recipe keeps only when it is set.
std::string BoxText(const TOptionValues& values)
{
    const std::optional<TBoxShape>& box = values.Drawing.Box;
    return box ? NumberText(box->X) + ":" + NumberText(box->Y) + ":" + NumberText(box->Z) : std::string();
}

void CopyBox(const TOptionValues& from, TOptionValues& to) { to.Drawing.Box = from.Drawing.Box; }

} // namespace

// Each of these lists the reader, the text and the copy of one value, in that order. The functions
// are local to this file, so other code reaches them only through these five objects.
const TOwnValue BoxValue{ReadBox, BoxText, CopyBox};
const TOwnValue PictureSizeValue{ReadSize, SizeText, CopySize};
const TOwnValue PaletteValue{ReadPalette, PaletteText, CopyPalette};
const TOwnValue HeightSpanValue{ReadHeightSpan, HeightSpanText, CopyHeightSpan};
const TOwnValue AmbientValue{ReadAmbient, AmbientText, CopyAmbient};
