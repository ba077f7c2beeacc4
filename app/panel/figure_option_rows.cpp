// The figure's options whose values have shapes of their own: the user's words over the axes and the background,
// as the option table reads them, keeps them in a recipe and copies them.

#include "app/panel/figure_option_values.h"
#include "app/panel/option_table.h"

namespace {

// One label's reading, text and copy, for the member of the drawing options that holds it.
template <std::string TDrawingOptions::*Member>
struct TLabelRow {
    static constexpr const char* Flag()
    {
        if constexpr (Member == &TDrawingOptions::Title) return "--title";
        else if constexpr (Member == &TDrawingOptions::XLabel) return "--xlabel";
        else if constexpr (Member == &TDrawingOptions::YLabel) return "--ylabel";
        else if constexpr (Member == &TDrawingOptions::ZLabel) return "--zlabel";
        else return "--cblabel";
    }
    static std::optional<std::string> Read(std::string_view text, TOptionValues& values)
    {
        return ReadLabelValue(Flag(), text, values.Drawing.*Member);
    }
    static std::string Text(const TOptionValues& values) { return values.Drawing.*Member; }
    static void Copy(const TOptionValues& from, TOptionValues& to) { to.Drawing.*Member = from.Drawing.*Member; }
    static constexpr TOwnValue Value{Read, Text, Copy};
};

std::optional<std::string> ReadBackground(std::string_view text, TOptionValues& values)
{
    TBackground background;
    if (auto problem = ReadBackgroundValue(text, background)) return problem;
    values.Drawing.Background = background.Colour;
    values.Drawing.Transparent = background.Transparent;
    return std::nullopt;
}

std::string BackgroundOf(const TOptionValues& values)
{
    return BackgroundText({values.Drawing.Background, values.Drawing.Transparent});
}

void CopyBackground(const TOptionValues& from, TOptionValues& to)
{
    to.Drawing.Background = from.Drawing.Background;
    to.Drawing.Transparent = from.Drawing.Transparent;
}

} // namespace

const TOwnValue TitleValue = TLabelRow<&TDrawingOptions::Title>::Value;
const TOwnValue XLabelValue = TLabelRow<&TDrawingOptions::XLabel>::Value;
const TOwnValue YLabelValue = TLabelRow<&TDrawingOptions::YLabel>::Value;
const TOwnValue ZLabelValue = TLabelRow<&TDrawingOptions::ZLabel>::Value;
const TOwnValue BarLabelValue = TLabelRow<&TDrawingOptions::BarLabel>::Value;
const TOwnValue BackgroundValue{ReadBackground, BackgroundOf, CopyBackground};
