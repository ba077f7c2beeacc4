// The contour lines' options as the option table reads them, keeps them in a recipe and copies them: the levels
// (about N round ones, or A:B:STEP), the user's own levels, where the lines go and their colour.

#include <cmath>
#include <vector>

#include "app/draw/contour_drawing.h"
#include "app/panel/figure_option_values.h"
#include "app/panel/option_table.h"
#include "app/panel/picture_option_values.h"
#include "base/parse_real.h"

namespace {

// The check comes after narrowing to double, because a number such as 1e400 can be finite as a
// long double and infinite as a double.
std::optional<double> FiniteNumber(std::string_view text)
{
    const std::optional<long double> read = ReadPanelNumber(text);
    if (!read) return std::nullopt;
    const double rounded = static_cast<double>(*read);
    if (!std::isfinite(rounded)) return std::nullopt;
    return rounded;
}

// Keeps empty parts: "1,,2" gives three, and an empty text gives one empty part. The parts are
// views into the text, so they are valid only as long as it is.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// Returns nothing on success and the message on failure, like the other readers here. The values
// change only once the whole text is accepted, so a refused option leaves the earlier setting in
// place.
std::optional<std::string> ReadContours(std::string_view text, TOptionValues& values)
{
    TContourLevels& levels = values.Drawing.Contours;
    if (const std::optional<int32_t> count = ReadWholeNumber(text, 1, MaxContourLevels)) {
        levels.Count = *count;
        // A count and a range exclude each other: this form clears the range, and the range form
        // sets Count to 0. ContoursText relies on that to tell which one to write.
        levels.From = levels.To = levels.Step = std::nullopt;
        return std::nullopt;
    }
    const std::vector<std::string_view> parts = Split(text, ':');
    std::optional<double> from, to, step;
    // With any other number of parts the three values stay empty and end in the same message as
    // unreadable numbers.
    if (parts.size() == 3) {
        from = FiniteNumber(parts[0]);
        to = FiniteNumber(parts[1]);
        step = FiniteNumber(parts[2]);
    }
    // A equal to B is accepted, so 2:2:1 is a valid range; a STEP of 0 or less is refused.
    if (!from || !to || !step || !(*step > 0) || !(*from <= *to))
        return "--contours needs N, a whole number from 1 to " + std::to_string(MaxContourLevels) +
               ", or A:B:STEP with A at most B and STEP greater than 0, not " + QuotedOptionText(text);
    levels.Count = 0;
    levels.From = from;
    levels.To = to;
    levels.Step = step;
    return std::nullopt;
}

std::string ContoursText(const TOptionValues& values)
{
    const TContourLevels& levels = values.Drawing.Contours;
    if (levels.Count > 0) return std::to_string(levels.Count);
    // Neither form is set, which is written as an empty text.
    if (!levels.Step) return "";
    return ContourLevelText(levels.From.value_or(0.0)) + ":" + ContourLevelText(levels.To.value_or(0.0)) + ":" +
           ContourLevelText(*levels.Step);
}

// Copies the count and range but not List, which belongs to the separate option copied by
// CopyContourLevels. Assigning the whole struct would overwrite the user's own levels too.
void CopyContours(const TOptionValues& from, TOptionValues& to)
{
    to.Drawing.Contours.Count = from.Drawing.Contours.Count;
    to.Drawing.Contours.From = from.Drawing.Contours.From;
    to.Drawing.Contours.To = from.Drawing.Contours.To;
    to.Drawing.Contours.Step = from.Drawing.Contours.Step;
}

std::optional<std::string> ReadContourLevels(std::string_view text, TOptionValues& values)
{
    std::vector<double> list;
    for (std::string_view part : Split(text, ',')) {
        const std::optional<double> level = FiniteNumber(part);
        // The size is tested before the level is added, so the list can reach MaxContourLevels
        // entries and the next one is refused.
        if (!level || list.size() >= static_cast<std::size_t>(MaxContourLevels))
            return "--contour-levels needs up to " + std::to_string(MaxContourLevels) +
                   " numbers with commas between them, not " + QuotedOptionText(text);
        list.push_back(*level);
    }
    // Replaces the earlier list as a whole; levels from repeated options do not add up.
    values.Drawing.Contours.List = std::move(list);
    return std::nullopt;
}

std::string ContourLevelsText(const TOptionValues& values)
{
    std::string text;
    // The text is still empty only at the first level, so commas stand between levels and not
    // before them. An empty list gives an empty text.
    for (double level : values.Drawing.Contours.List) text += (text.empty() ? "" : ",") + ContourLevelText(level);
    return text;
}

void CopyContourLevels(const TOptionValues& from, TOptionValues& to)
{
    to.Drawing.Contours.List = from.Drawing.Contours.List;
}

// The position of a name is the numeric value of its TContoursOn entry, for reading and for
// writing. Reordering either one alone would silently change what the option means.
constexpr const char* PlaceNames[] = {"surface", "floor", "both"};

std::optional<std::string> ReadContoursOn(std::string_view text, TOptionValues& values)
{
    for (int i = 0; i < 3; ++i)
        if (text == PlaceNames[i]) {
            values.Drawing.ContoursOn = static_cast<TContoursOn>(i);
            return std::nullopt;
        }
    return "--contours-on needs surface, floor or both, not " + QuotedOptionText(text);
}

std::string ContoursOnText(const TOptionValues& values)
{
    return PlaceNames[static_cast<int>(values.Drawing.ContoursOn)];
}

void CopyContoursOn(const TOptionValues& from, TOptionValues& to) { to.Drawing.ContoursOn = from.Drawing.ContoursOn; }

std::optional<std::string> ReadContourColor(std::string_view text, TOptionValues& values)
{
    TBackground read;
    // Here a result from ReadBackgroundValue means refusal. A background may go without a colour
    // but the lines may not, so "none" and any value that leaves Colour empty are refused as well.
    if (text == "none" || ReadBackgroundValue(text, read) || !read.Colour)
        return "--contour-color needs #rrggbb or one of white, black, gray and cream, not " + QuotedOptionText(text);
    values.Drawing.ContourColor = read.Colour;
    return std::nullopt;
}

std::string ContourColorText(const TOptionValues& values)
{
    return BackgroundText({values.Drawing.ContourColor, false});
}

void CopyContourColor(const TOptionValues& from, TOptionValues& to)
{
    to.Drawing.ContourColor = from.Drawing.ContourColor;
}

} // namespace

// Each entry groups the reader, writer and copier of one option. The three must cover the same
// fields: one that is read but not copied would be lost when options are copied.
const TOwnValue ContoursValue{ReadContours, ContoursText, CopyContours};
const TOwnValue ContourLevelsValue{ReadContourLevels, ContourLevelsText, CopyContourLevels};
const TOwnValue ContoursOnValue{ReadContoursOn, ContoursOnText, CopyContoursOn};
const TOwnValue ContourColorValue{ReadContourColor, ContourColorText, CopyContourColor};
