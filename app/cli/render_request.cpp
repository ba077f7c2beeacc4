#include "app/cli/render_request.h"

#include <charconv>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "app/cli/usage_error.h"
#include "app/panel/picture_option_values.h"
#include "app/image_io/picture_file.h"
#include "app/motion/frame_names.h"
#include "app/panel/picture_recipe.h"
#include "app/mesh/mesh_options.h"
#include "app/vector/figure_recipe.h"

namespace {

std::vector<std::string_view> OptionNames()
{
    std::vector<std::string_view> names;
    for (const TOptionRow* row : CommandLineOrder()) {
        names.push_back(row->Flag);
        if (row->Alias) names.push_back(row->Alias);
    }
    return names;
}

std::optional<uint32_t> ParseGeneratorStart(std::string_view text)
{
    uint32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

bool ParseCount(const char* text, const TOptionRow& row, int& count)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < row.Least || value > row.Most) return false;
    count = static_cast<int>(value);
    return true;
}

std::optional<std::string> CheckOutPath(const std::string& path)
{
    // An animation's: one file per frame by a pattern, or one WebP.
    if (NamesFrameFiles(path)) {
        TFrameNamePattern pattern;
        if (auto problem = ReadFrameNamePattern(path, pattern)) return problem;
        if (!PictureFormatFor(path))
            return "OUT '" + path + "' names frame files, which end in " + PictureSuffixes("or");
        return std::nullopt;
    }
    if (NamesWebP(path)) return std::nullopt;
    if (path == "-" || PictureFormatFor(path) || FigureFormatFor(path)) return std::nullopt;
    const std::string_view suffix = FileSuffix(path);
    if (suffix.empty())
        return "OUT '" + path + "' has no suffix: it must end in " + PictureSuffixes("or") +
               ", or be - for standard output";
    return "OUT '" + path + "' ends in '" + std::string(suffix) + "': velmora writes " + PictureSuffixes("and") +
           " pictures";
}

// Applies one option with its value (null for the options without one).
std::optional<std::string> Apply(const TOptionRow& row, const char* value, TRenderRequest& request)
{
    const std::size_t given = RowIndex(row);
    switch (row.Kind) {
    case TValueKind::Switch: row.Switch(request) = true; break;
    case TValueKind::Count:
        if (!ParseCount(value, row, row.Count(request)))
            return std::string(row.Flag) + " needs a whole number from " + std::to_string(row.Least) + " to " +
                   std::to_string(row.Most) + ", not '" + value + "'";
        break;
    case TValueKind::Generator:
        row.Generator(request) = ParseGeneratorStart(value);
        if (!row.Generator(request))
            return std::string(row.Flag) + " needs a whole number from 0 to 4294967295, not '" + value + "'";
        break;
    case TValueKind::InFile:
        if (request.Given[given]) return std::string(row.Flag) + " given twice, the second time '" + value + "'";
        row.File(request) = value;
        break;
    case TValueKind::Number:
        if (auto problem = ReadOptionNumber(row.Flag, value, row.Number(request))) return problem;
        if (row.AboveZero && !(row.Number(request) > 0.0))
            return std::string(row.Flag) + " needs a number above 0, not " + QuotedOptionText(value);
        break;
    case TValueKind::OptionalNumber: {
        double number = 0.0;
        if (auto problem = row.ReadNumber(value, number)) return problem;
        row.OptionalNumber(request) = number;
        break;
    }
    case TValueKind::Varies:
        if (auto problem = ReadVaryValue(value, row.Varies(request))) return problem;
        break;
    case TValueKind::FrameRange: {
        TFrameRange range;
        if (auto problem = ReadFrameRangeValue(value, range)) return problem;
        row.FrameRange(request) = range;
        break;
    }
    case TValueKind::Own:
        if (auto problem = row.Own->Read(value, request)) return problem;
        request.SetsSize |= row.Own == &PictureSizeValue;
        break;
    case TValueKind::PanelText: {
        request.Texts[row.Field] = value;
        const PanelField f = row.Field;
        request.LeavesAnEditOfY2 |=
            f == PanelField::X1 || f == PanelField::X2 || f == PanelField::Y1 || f == PanelField::BoundX1;
        request.SetsY2 |= f == PanelField::Y2;
        break;
    }
    }
    request.Given[given] = true;
    return std::nullopt;
}

// OUT after the command: "--render OUT", "--render=OUT", "-o OUT" or "-oOUT", and the same for --mesh. Next is set
// to the index of the first option after it; Needs tells what OUT must be.
std::optional<std::string> ReadOut(int argc, char** argv, const std::string& needs, TRenderRequest& request, int& next)
{
    const std::string_view command = argc < 2 ? "" : argv[1];
    const TGivenOption given = SplitOption(command);
    next = 2;
    if (given.Attached) {
        request.OutPath = std::string(*given.Attached);
    } else if (command.substr(0, 2) == "-o" && command.size() > 2) {
        request.OutPath = argv[1] + 2;
    } else {
        if (argc < 3) return std::string(given.Name) + " needs OUT: " + needs;
        const std::string_view out = argv[2];
        if (out.size() > 1 && out[0] == '-')
            return std::string(given.Name) + " needs OUT before its options, not '" + std::string(out) + "'";
        request.OutPath = argv[next++];
    }
    return std::nullopt;
}

// The options from argv[First] on.
std::optional<std::string> ParseOptions(int argc, char** argv, int first, TRenderRequest& Request)
{
    for (int i = first; i < argc; ++i) {
        const TGivenOption option = SplitOption(argv[i]);
        const std::string_view name = option.Name;
        const TOptionRow* row = FindOptionRow(name);
        if (!row) {
            if (name.empty() || name[0] != '-') return "unexpected argument '" + std::string(name) + "' after OUT";
            return UnknownOption(name, OptionNames());
        }
        const char* value = option.Attached ? option.Attached->data() : nullptr;
        if (!row->Value && value) return std::string(name) + " takes no value, not '" + value + "'";
        if (row->Value && !value) {
            // The value is the next argument whatever it looks like: "--alfa -20" and "--formula -X" are values.
            if (i + 1 >= argc) return std::string(name) + " needs a value";
            value = argv[++i];
        }
        if (auto problem = Apply(*row, value, Request)) return problem;
    }
    // A turntable is drawn as the windows draw after the first drag.
    if (Request.Motion.Turn) {
        for (const char* flag : {"--free-view", "--far-first"}) {
            const TOptionRow& row = *FindOptionRow(flag);
            row.Switch(Request) = true;
            Request.Given[RowIndex(row)] = true;
        }
    }
    return std::nullopt;
}

std::optional<std::string> CheckMeshPath(const std::string& path)
{
    if (MeshFormatFor(path)) return std::nullopt;
    const std::string_view suffix = FileSuffix(path);
    if (suffix.empty()) return "OUT '" + path + "' has no suffix: it must end in .stl, .obj or .ply";
    return "OUT '" + path + "' ends in '" + std::string(suffix) + "': velmora --mesh writes .stl, .obj and .ply files";
}

} // namespace

std::optional<std::string> ParseRenderRequest(int argc, char** argv, TRenderRequest& Request)
{
    int next = 0;
    if (auto problem =
            ReadOut(argc, argv, "a " + PictureSuffixes("or") + " file name, or - for standard output", Request, next))
        return problem;
    if (auto problem = CheckOutPath(Request.OutPath)) return problem;
    if (auto problem = ParseOptions(argc, argv, next, Request)) return problem;
    return CheckDrawnSize(PictureSizeOf(Request.Drawing), Request.Drawing.AntiAliasing);
}

std::optional<std::string> ParseMeshRequest(int argc, char** argv, TRenderRequest& Request)
{
    int next = 0;
    if (auto problem = ReadOut(argc, argv, "a .stl, .obj or .ply file name", Request, next)) return problem;
    if (auto problem = CheckMeshPath(Request.OutPath)) return problem;
    if (auto problem = ParseOptions(argc, argv, next, Request)) return problem;
    // A mesh has no picture: no window to fit it to.
    if (Request.Fit) return "--fit fits the picture window, which a mesh does not have";
    return std::nullopt;
}
