#include "app/cli/render_request.h"

#include <charconv>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "app/cli/usage_error.h"
#include "app/image_io/picture_file.h"

const char* const RenderUsage =
    "usage: velmora --render OUT [--formula TEXT] [--alfa TEXT] [--beta TEXT] [--dist TEXT]\n"
    "                [--x1 TEXT] [--x2 TEXT] [--y1 TEXT] [--y2 TEXT]\n"
    "                [--bound-x1 TEXT] [--bound-x2 TEXT] [--bound-y1 TEXT] [--bound-y2 TEXT]\n"
    "                [--segm-x TEXT] [--segm-y TEXT] [--rough TEXT] [--alfa-light TEXT] [--beta-light TEXT]\n"
    "                [--disp] [--starts N] [--keep-partial] [--generator N] [--recipe IN.png]\n"
    "                [--free-view] [--far-first] [--skip-undefined] [--fit]\n"
    "       OUT is a .png or .ppm file, or - for a PNG on standard output\n";

namespace {

enum class TOptionKind {
    PanelText, // the text of one of the panel's edits
    Disp,      // checks "Color Dispersion"
    Starts,    // how many times to press Start
    KeepPartial,
    GeneratorStart,
    Recipe,
    FreeView,
    FarFirst,
    SkipUndefined,
    Fit,
};

struct TRenderOption {
    std::string_view Name;
    TOptionKind Kind;
    PanelField Field = PanelField::Rov; // for PanelText
};

// clang-format off: a table
constexpr TRenderOption RenderOptions[] = {
    {"--formula", TOptionKind::PanelText, PanelField::Rov},
    {"--alfa", TOptionKind::PanelText, PanelField::Alfa},
    {"--beta", TOptionKind::PanelText, PanelField::Beta},
    {"--dist", TOptionKind::PanelText, PanelField::D},
    {"--x1", TOptionKind::PanelText, PanelField::X1},
    {"--x2", TOptionKind::PanelText, PanelField::X2},
    {"--y1", TOptionKind::PanelText, PanelField::Y1},
    {"--y2", TOptionKind::PanelText, PanelField::Y2},
    {"--bound-x1", TOptionKind::PanelText, PanelField::BoundX1},
    {"--bound-x2", TOptionKind::PanelText, PanelField::BoundX2},
    {"--bound-y1", TOptionKind::PanelText, PanelField::BoundY1},
    {"--bound-y2", TOptionKind::PanelText, PanelField::BoundY2},
    {"--segm-x", TOptionKind::PanelText, PanelField::SegmX},
    {"--segm-y", TOptionKind::PanelText, PanelField::SegmY},
    {"--rough", TOptionKind::PanelText, PanelField::Rough},
    {"--alfa-light", TOptionKind::PanelText, PanelField::AlfaLight},
    {"--beta-light", TOptionKind::PanelText, PanelField::BetaLight},
    {"--disp", TOptionKind::Disp},
    {"--starts", TOptionKind::Starts},
    {"--keep-partial", TOptionKind::KeepPartial},
    {"--generator", TOptionKind::GeneratorStart},
    {"--recipe", TOptionKind::Recipe},
    {"--free-view", TOptionKind::FreeView},
    {"--far-first", TOptionKind::FarFirst},
    {"--skip-undefined", TOptionKind::SkipUndefined},
    {"--fit", TOptionKind::Fit},
};
// clang-format on

constexpr long MaxStarts = 1000000;

const TRenderOption* FindOption(std::string_view name)
{
    for (const TRenderOption& option : RenderOptions)
        if (name == option.Name) return &option;
    return nullptr;
}

std::vector<std::string_view> OptionNames()
{
    std::vector<std::string_view> names;
    for (const TRenderOption& option : RenderOptions) names.push_back(option.Name);
    return names;
}

bool TakesValue(TOptionKind kind)
{
    return kind == TOptionKind::PanelText || kind == TOptionKind::Starts || kind == TOptionKind::GeneratorStart ||
           kind == TOptionKind::Recipe;
}

std::optional<uint32_t> ParseGeneratorStart(std::string_view text)
{
    uint32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

bool ParseStarts(const char* text, int& starts)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 1 || value > MaxStarts) return false;
    starts = static_cast<int>(value);
    return true;
}

std::optional<std::string> CheckOutPath(const std::string& path)
{
    if (path == "-" || PictureFormatFor(path)) return std::nullopt;
    const std::string_view suffix = FileSuffix(path);
    if (suffix.empty())
        return "OUT '" + path + "' has no suffix: it must end in .png or .ppm, or be - for standard output";
    return "OUT '" + path + "' ends in '" + std::string(suffix) + "': velmora writes .png and .ppm pictures";
}

// Applies one option with its value (null for the options without one).
std::optional<std::string> Apply(const TRenderOption& option, const char* value, TRenderRequest& request)
{
    switch (option.Kind) {
    case TOptionKind::Disp: request.Texts.Disp = true; break;
    case TOptionKind::KeepPartial: request.KeepPartial = true; break;
    case TOptionKind::Starts:
        if (!ParseStarts(value, request.Starts))
            return "--starts needs a whole number from 1 to " + std::to_string(MaxStarts) + ", not '" + value + "'";
        break;
    case TOptionKind::GeneratorStart:
        request.GeneratorStart = ParseGeneratorStart(value);
        if (!request.GeneratorStart)
            return std::string("--generator needs a whole number from 0 to 4294967295, not '") + value + "'";
        break;
    case TOptionKind::Recipe:
        if (!request.RecipePath.empty()) return std::string("--recipe given twice, the second time '") + value + "'";
        request.RecipePath = value;
        break;
    case TOptionKind::FreeView: request.Drawing.FreeView = true; break;
    case TOptionKind::FarFirst: request.Drawing.FarFirst = true; break;
    case TOptionKind::SkipUndefined: request.Drawing.SkipUndefined = true; break;
    case TOptionKind::Fit: request.Fit = true; break;
    case TOptionKind::PanelText: {
        request.Texts[option.Field] = value;
        request.Given[static_cast<std::size_t>(option.Field)] = true;
        const PanelField f = option.Field;
        request.LeavesAnEditOfY2 |=
            f == PanelField::X1 || f == PanelField::X2 || f == PanelField::Y1 || f == PanelField::BoundX1;
        request.SetsY2 |= f == PanelField::Y2;
        break;
    }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> ParseRenderRequest(int argc, char** argv, TRenderRequest& Request)
{
    if (argc < 3) return "--render needs OUT: a .png or .ppm file name, or - for standard output";
    const std::string_view out = argv[2];
    if (out.size() > 1 && out[0] == '-') return "--render needs OUT before its options, not '" + std::string(out) + "'";
    Request.OutPath = argv[2];
    if (auto problem = CheckOutPath(Request.OutPath)) return problem;

    for (int i = 3; i < argc; ++i) {
        const std::string_view name = argv[i];
        const TRenderOption* option = FindOption(name);
        if (!option) {
            if (name.empty() || name[0] != '-') return "unexpected argument '" + std::string(name) + "' after OUT";
            return UnknownOption(name, OptionNames());
        }
        const char* value = nullptr;
        if (TakesValue(option->Kind)) {
            // The value is the next argument whatever it looks like: "--alfa -20" and "--formula -X" are values.
            if (i + 1 >= argc) return std::string(name) + " needs a value";
            value = argv[++i];
        }
        if (auto problem = Apply(*option, value, Request)) return problem;
    }
    return std::nullopt;
}
