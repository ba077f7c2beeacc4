/*
 * Turns the arguments of --render and --mesh into a TRenderRequest. Both parsers read OUT first,
 * check its name, then apply the options from the index that ReadOut hands back, so a bad OUT is
 * reported before a bad option. The helpers return an empty optional for success and otherwise the
 * problem's text, and the first problem ends the parsing with the request possibly partly filled.
 * Effects that depend on several options wait until the last one is read.
 */
#include "app/cli/render_request.h"

#include <string_view>
#include <vector>

#include "app/cli/command_options.h"
#include "app/cli/usage_error.h"
#include "app/image_io/picture_file.h"
#include "app/mesh/mesh_options.h"
#include "app/motion/frame_names.h"
#include "app/panel/graph_style.h"
#include "app/panel/picture_option_values.h"
#include "app/panel/picture_recipe.h"
#include "app/vector/figure_recipe.h"

namespace {

std::optional<std::string> CheckOutPath(const std::string& path)
{
    // An animation's: one file per frame by a pattern, or one WebP.
    if (NamesFrameFiles(path)) {
        // A name that NamesFrameFiles accepts must pass both checks here, a readable pattern and a
        // picture suffix, and never reaches the tests for a single file below.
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

// Applies one option with its value.
std::optional<std::string> Apply(const TOptionRow& row, const char* value, TRenderRequest& request)
{
    const std::size_t given = RowIndex(row);
    // Given still describes the earlier arguments here, so a repeated input file is refused at its
    // second value, while a repeated option of another kind is read again.
    if (row.Kind == TValueKind::InFile && request.Given[given])
        return std::string(row.Flag) + " given twice, the second time '" + value + "'";
    if (auto problem = ReadOptionValue(row, value, request)) return problem;
    if (row.Kind == TValueKind::PanelText) {
        const PanelField f = row.Field;
        // Both flags only accumulate, so the order of the options does not matter: after --x1,
        // PrepareTexts may derive y2 unless a Y2 text was given, be it before or after --x1.
        request.LeavesAnEditOfY2 |=
            f == PanelField::X1 || f == PanelField::X2 || f == PanelField::Y1 || f == PanelField::BoundX1;
        request.SetsY2 |= f == PanelField::Y2;
    }
    request.SetsSize |= row.Own == &PictureSizeValue;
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
        // "-oa.png" gives "a.png"; a bare "-o" has size 2 and takes OUT from the next argument, as
        // a plain --render does.
        request.OutPath = argv[1] + 2;
    } else {
        if (argc < 3) return std::string(given.Name) + " needs OUT: " + needs;
        const std::string_view out = argv[2];
        // A lone "-" has size 1 and goes on to the path check, while "--fit" in this place is
        // refused rather than taken as a file name.
        if (out.size() > 1 && out[0] == '-')
            return std::string(given.Name) + " needs OUT before its options, not '" + std::string(out) + "'";
        // next becomes 3 here; with OUT attached to the command it stays 2.
        request.OutPath = argv[next++];
    }
    return std::nullopt;
}

// The options from argv[First] on, those of Commands, the rows of the command named Command.
std::optional<std::string> ParseOptions(int argc, char** argv, int first, const char* command, TCommands commands,
                                        TRenderRequest& Request)
{
    for (int i = first; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.empty() || argument[0] != '-')
            return "unexpected argument '" + std::string(argument) + "' after OUT";
        TGivenRow given;
        if (auto problem = ReadGivenOption(argc, argv, i, command, commands, given)) return problem;
        if (auto problem = Apply(*given.Row, given.Value, Request)) return problem;
    }
    // Runs after the loop so that Given is complete, wherever the options stood.
    if (Request.Drawing.Graph) ApplyGraphStyle(Request, Request.Given);
    // A turntable is drawn as the windows draw after the first drag.
    if (Request.Motion.Turn) {
        for (const char* flag : {"--free-view", "--far-first"}) {
            // The lookup is dereferenced unchecked, so both flags must remain in the option table.
            // Marking them as given lets them override a recipe's values, as if they had been
            // typed.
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
    if (auto problem = ParseOptions(argc, argv, next, "--render", ForRender, Request)) return problem;
    // Size and antialiasing may come in either order, so they are checked together once both are
    // final.
    return CheckDrawnSize(PictureSizeOf(Request.Drawing), Request.Drawing.AntiAliasing);
}

std::optional<std::string> ParseMeshRequest(int argc, char** argv, TRenderRequest& Request)
{
    int next = 0;
    if (auto problem = ReadOut(argc, argv, "a .stl, .obj or .ply file name", Request, next)) return problem;
    if (auto problem = CheckMeshPath(Request.OutPath)) return problem;
    return ParseOptions(argc, argv, next, "--mesh", ForMesh, Request);
}
