#include "app/cli/eval_command.h"

#include <cstring>
#include <string>

#include "app/engine/draw3d.h"
#include "base/float_faults.h"
#include "base/parse_real.h"
#include "formula/compile_formula.h"

namespace {

constexpr int UsageExit = 64;

struct EvalRequest {
    const char* Formula = nullptr;
    const char* TextX = "0";
    const char* TextY = "0";
};

bool ReadRequest(int argc, char** argv, EvalRequest& Request)
{
    if (argc < 3 || std::strcmp(argv[1], "--eval") != 0) return false;
    Request.Formula = argv[2];
    for (int i = 3; i < argc; i += 2) {
        if (i + 1 >= argc) return false;
        if (std::strcmp(argv[i], "--x") == 0) Request.TextX = argv[i + 1];
        else if (std::strcmp(argv[i], "--y") == 0) Request.TextY = argv[i + 1];
        else return false;
    }
    return true;
}

// A variable's value as the sweep would hold it: the number rounded to double.
bool ReadVariable(const char* Text, double& Variable)
{
    const auto number = ReadPanelNumber(Text);
    if (!number) return false;
    Variable = StoreDouble(*number);
    return true;
}

int Usage(std::FILE* Err)
{
    std::fputs("usage: velmora --eval FORMULA [--x NUMBER] [--y NUMBER]\n", Err);
    return UsageExit;
}

int Message(std::FILE* Err, const std::string& Text)
{
    std::fprintf(Err, "%s\n", Text.c_str());
    return 1;
}

} // namespace

int RunEvalCommand(int argc, char** argv, std::FILE* Out, std::FILE* Err)
{
    EvalRequest request;
    if (!ReadRequest(argc, argv, request)) return Usage(Err);
    try {
        TDraw3D draw;
        if (!ReadVariable(request.TextX, draw.VarX) || !ReadVariable(request.TextY, draw.VarY)) return Usage(Err);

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
