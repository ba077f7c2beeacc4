#include "app/cli/render_command.h"

#include <cstring>
#include <string>
#include <string_view>

#include "app/engine/picture_png.h"
#include "app/engine/read_parameters.h"
#include "app/engine/surface_sweep.h"
#include "base/float_faults.h"

namespace {

constexpr const char* Usage =
    "usage: velmora --render OUT.png [--formula TEXT] [--alfa TEXT] [--beta TEXT] [--dist TEXT]\n"
    "                [--x1 TEXT] [--x2 TEXT] [--y1 TEXT] [--y2 TEXT]\n"
    "                [--bound-x1 TEXT] [--bound-x2 TEXT] [--bound-y1 TEXT] [--bound-y2 TEXT]\n"
    "                [--segm-x TEXT] [--segm-y TEXT] [--rough TEXT] [--alfa-light TEXT] [--beta-light TEXT]\n"
    "                [--disp] [--starts N]\n";

constexpr int ExitFinished = 0, ExitMessage = 1, ExitFault = 2, ExitRowsNeverEnd = 3, ExitUsage = 64;

struct OptionField {
    const char* option;
    PanelField field;
};

// clang-format off: a table
constexpr OptionField OptionFields[] = {
    {"--formula", PanelField::Rov},
    {"--alfa", PanelField::Alfa},
    {"--beta", PanelField::Beta},
    {"--dist", PanelField::D},
    {"--x1", PanelField::X1},
    {"--x2", PanelField::X2},
    {"--y1", PanelField::Y1},
    {"--y2", PanelField::Y2},
    {"--bound-x1", PanelField::BoundX1},
    {"--bound-x2", PanelField::BoundX2},
    {"--bound-y1", PanelField::BoundY1},
    {"--bound-y2", PanelField::BoundY2},
    {"--segm-x", PanelField::SegmX},
    {"--segm-y", PanelField::SegmY},
    {"--rough", PanelField::Rough},
    {"--alfa-light", PanelField::AlfaLight},
    {"--beta-light", PanelField::BetaLight},
};
// clang-format on

struct RenderRequest {
    std::string outPath;
    TPanelTexts texts;
    int starts = 1;
    bool leavesAnEditOfY2 = false; // a text that leaving its edit would pass to SetY2
    bool setsY2 = false;
};

const OptionField* FindOption(std::string_view name)
{
    for (const OptionField& option : OptionFields)
        if (name == option.option) return &option;
    return nullptr;
}

bool ParseStarts(const char* text, int& starts)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 1 || value > 1000000) return false;
    starts = static_cast<int>(value);
    return true;
}

bool ParseRequest(int argc, char** argv, RenderRequest& request)
{
    if (argc < 3 || argv[2][0] == '-') return false;
    request.outPath = argv[2];
    for (int i = 3; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (name == "--disp") {
            request.texts.Disp = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        if (name == "--starts") {
            if (!ParseStarts(value, request.starts)) return false;
            continue;
        }
        const OptionField* option = FindOption(name);
        if (!option) return false;
        request.texts[option->field] = value;
        const PanelField f = option->field;
        request.leavesAnEditOfY2 |=
            f == PanelField::X1 || f == PanelField::X2 || f == PanelField::Y1 || f == PanelField::BoundX1;
        request.setsY2 |= f == PanelField::Y2;
    }
    return true;
}

// Presses Start the requested number of times; the generator goes on from one drawing to the next.
int Draw(RenderRequest& request, TDraw3D& draw, std::FILE* err)
{
    TFunctionLimits limits;
    if (request.leavesAnEditOfY2 && !request.setsY2) {
        if (const std::optional<std::string> y2 = SetY2(request.texts, 500, 500, draw))
            request.texts[PanelField::Y2] = *y2;
    }
    for (int start = 0; start < request.starts; ++start) {
        TSweepParams params;
        if (const std::optional<TPanelReadError> error = ReadParameters(request.texts, draw, limits, params)) {
            std::fprintf(err, "%s\n", error->Message.c_str());
            return ExitMessage;
        }
        TSweepOptions options;
        options.StopWhenRowsStall = true;
        const TSweepResult result = DrawSurface(draw, limits, params, options);
        if (result.End == TSweepEnd::Message) {
            std::fprintf(err, "%s\n", result.Message.c_str());
            return ExitMessage;
        }
        if (result.End == TSweepEnd::RowsStalled) {
            std::fprintf(err,
                         "velmora: the rows never end (y step %.17g from %.17g to %.17g); the drawing stopped after "
                         "%d rows\n",
                         draw.StepY, limits.BoundY1, limits.BoundY2, result.Rows);
            return ExitRowsNeverEnd;
        }
    }
    return ExitFinished;
}

} // namespace

int RunRenderCommand(int argc, char** argv, std::FILE* /*Out*/, std::FILE* Err)
{
    RenderRequest request;
    if (!ParseRequest(argc, argv, request)) {
        std::fputs(Usage, Err);
        return ExitUsage;
    }
    TDraw3D draw;
    draw.PrepareImage(500, 500);
    int status;
    try {
        status = Draw(request, draw, Err);
    } catch (const FloatFault& fault) {
        std::fprintf(Err, "%s.\n", fault.what());
        status = ExitFault;
    }
    if (!SavePicturePng(draw.Picture, request.outPath)) {
        std::fprintf(Err, "velmora: cannot write %s\n", request.outPath.c_str());
        return status == ExitFinished ? ExitMessage : status;
    }
    return status;
}
