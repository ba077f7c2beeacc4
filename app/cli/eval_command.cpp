#include "app/cli/eval_command.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "app/cli/usage_error.h"
#include "app/draw/draw3d.h"
#include "base/float_faults.h"
#include "base/parse_real.h"
#include "base/shown_text.h"
#include "formula/compile_formula.h"

namespace {

constexpr const char* EvalUsage = "usage: velmora --eval FORMULA [--x NUMBER] [--y NUMBER]\n";

struct EvalRequest {
    const char* Formula = nullptr;
    const char* TextX = "0";
    const char* TextY = "0";
};

// Fills Request, or returns what is wrong with the arguments.
std::optional<std::string> ReadRequest(int argc, char** argv, EvalRequest& Request)
{
    if (argc < 2 || std::strcmp(argv[1], "--eval") != 0) return UnknownOption(argc < 2 ? "" : argv[1], {"--eval"});
    if (argc < 3) return "--eval needs a FORMULA";
    Request.Formula = argv[2];
    for (int i = 3; i < argc; i += 2) {
        const std::string_view name = argv[i];
        if (name != "--x" && name != "--y") return UnknownOption(name, {"--x", "--y"});
        if (i + 1 >= argc) return std::string(name) + " needs a value";
        (name == "--x" ? Request.TextX : Request.TextY) = argv[i + 1];
    }
    return std::nullopt;
}

// A variable's value as the sweep would hold it: the number rounded to double. Returns what is wrong when the
// text is not a number.
std::optional<std::string> ReadVariable(const char* Name, const char* Text, double& Variable)
{
    const auto number = ReadPanelNumber(Text);
    if (!number) return std::string(Name) + " needs a number, not '" + Text + "'";
    Variable = StoreDouble(*number);
    return std::nullopt;
}

int Message(std::FILE* Err, const std::string& Text)
{
    std::fprintf(Err, "%s\n", ShownText(Text).c_str());
    return 1;
}

} // namespace

int RunEvalCommand(int argc, char** argv, std::FILE* Out, std::FILE* Err)
{
    EvalRequest request;
    if (const std::optional<std::string> problem = ReadRequest(argc, argv, request))
        return ReportUsageError(Err, *problem, EvalUsage);
    try {
        TDraw3D draw;
        if (auto problem = ReadVariable("--x", request.TextX, draw.VarX))
            return ReportUsageError(Err, *problem, EvalUsage);
        if (auto problem = ReadVariable("--y", request.TextY, draw.VarY))
            return ReportUsageError(Err, *problem, EvalUsage);

        TPostfixProgram program;
        std::string errText;
        CompileFormula(request.Formula, errText, program);
        if (!errText.empty()) return Message(Err, errText);
        const double value = draw.EvalPostfix(program, errText);
        if (!errText.empty()) return Message(Err, errText);
        std::fprintf(Out, "%.17g\n", value);
        return 0;
    } catch (const FloatFault& fault) {
        std::fprintf(Err, "%s.\n", fault.what());
        return 2;
    }
}
