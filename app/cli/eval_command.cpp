/*
 * Evaluates one formula at one point and prints its value. The arguments are first gathered as
 * texts, then the two numbers are stored in a fresh drawing state, and the formula is compiled to
 * a postfix program which that state evaluates. The first step that reports a problem ends the
 * command, and no value is then printed.
 */
#include "app/cli/eval_command.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "app/cli/command_options.h"
#include "app/cli/exit_status.h"
#include "app/cli/message_line.h"
#include "app/cli/usage_error.h"
#include "app/draw/draw3d.h"
#include "base/float_faults.h"
#include "base/parse_real.h"
#include "formula/compile_formula.h"

namespace {

// Borrows its texts from argv or from literals and owns none of them.
struct EvalRequest {
    const char* Formula = nullptr;
    const char* TextX = "0";
    const char* TextY = "0";
};

// Fills Request, or returns what is wrong with the arguments.
std::optional<std::string> ReadRequest(int argc, char** argv, EvalRequest& Request)
{
    const TGivenOption command = SplitOption(argc < 2 ? "" : argv[1]);
    if (command.Name != "--eval") return UnknownOption(command.Name, {"--eval"});
    int next = 2;
    if (command.Attached) {
        // Used as a C string, so the attached value has to be the tail of its argument, ended by
        // that argument's own null.
        Request.Formula = command.Attached->data();
    } else {
        if (argc < 3) return "--eval needs a FORMULA";
        // Taken whatever it looks like, so a formula such as -x is not mistaken for an option.
        Request.Formula = argv[next++];
    }
    for (int i = next; i < argc; ++i) {
        const TGivenOption option = SplitOption(argv[i]);
        const std::string_view name = option.Name;
        if (name != "--x" && name != "--y") {
            if (name.empty() || name[0] != '-') return "unexpected argument '" + std::string(name) + "'";
            if (const TOptionRow* row = FindOptionRow(name)) return NotAnOptionOf(*row, "--eval");
            return UnknownOption(name, {"--x", "--y"});
        }
        const char* value = option.Attached ? option.Attached->data() : nullptr;
        if (!value) {
            if (i + 1 >= argc) return std::string(name) + " needs a value";
            // The next argument is the value even when it starts with a dash, as in --x -2; moving
            // i past it keeps the loop from reading it as an option. A repeated option replaces
            // the earlier value.
            value = argv[++i];
        }
        (name == "--x" ? Request.TextX : Request.TextY) = value;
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

int Message(std::FILE* Err, const std::string& Text, const EvalRequest& Request, const TDraw3D& Draw)
{
    std::fprintf(Err, "%s\n", MessageLine(Text, Request.Formula, Draw.FormulaVariables()).c_str());
    return ExitMessage;
}

} // namespace

int RunEvalCommand(int argc, char** argv, std::FILE* Out, std::FILE* Err)
{
    EvalRequest request;
    if (const std::optional<std::string> problem = ReadRequest(argc, argv, request))
        return ReportUsageError(Err, *problem);
    // The numbers are read inside the try as well, so a fault while storing one ends like a fault
    // of the formula.
    try {
        TDraw3D draw;
        if (auto problem = ReadVariable("--x", request.TextX, draw.VarX)) return ReportUsageError(Err, *problem);
        if (auto problem = ReadVariable("--y", request.TextY, draw.VarY)) return ReportUsageError(Err, *problem);

        TPostfixProgram program;
        std::string errText;
        CompileFormula(request.Formula, errText, program);
        // An empty errText is the sign of success, and a program that failed to compile must not
        // be evaluated.
        if (!errText.empty()) return Message(Err, errText, request, draw);
        const double value = draw.EvalPostfix(program, errText);
        if (!errText.empty()) return Message(Err, errText, request, draw);
        // Seventeen significant digits are enough to read the same double back: 0.1 prints as
        // 0.10000000000000001.
        std::fprintf(Out, "%.17g\n", value);
        return ExitFinished;
    } catch (const FloatFault& fault) {
        std::fprintf(Err, "%s\n", FaultLine(std::string(fault.what()) + ".", false).c_str());
        return ExitFault;
    }
}
