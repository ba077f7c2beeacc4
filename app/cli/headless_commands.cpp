#include "app/cli/headless_commands.h"

#include <string_view>

#include "app/cli/eval_command.h"
#include "app/cli/exit_status.h"
#include "app/cli/mesh_command.h"
#include "app/cli/option_help.h"
#include "app/cli/render_command.h"
#include "app/cli/standard_output.h"
#include "app/cli/usage_error.h"
#include "app/panel/version.h"

namespace {

std::optional<int> RunCommand(int argc, char** argv, std::FILE* Out, std::FILE* Err)
{
    if (argc < 2) return std::nullopt;
    const std::string_view command = argv[1];
    if (command == "--eval") return RunEvalCommand(argc, argv, Out, Err);
    if (command == "--render") return RunRenderCommand(argc, argv, Out, Err);
    if (command == "--mesh") return RunMeshCommand(argc, argv, Out, Err);
    if (command == "--help" || command == "-h") {
        std::fputs(HelpText().c_str(), Out);
        return ExitFinished;
    }
    if (command == "--version") {
        std::fprintf(Out, "velmora %s\n", VelmoraVersion);
        return ExitFinished;
    }
    // A single dash starts the toolkit's own options, which the windows' program reads.
    if (command.substr(0, 2) != "--") return std::nullopt;
    return ReportUsageError(Err, UnknownOption(command, {"--eval", "--render", "--mesh", "--help", "--version"}),
                            HelpText().c_str());
}

} // namespace

std::optional<int> RunHeadlessCommand(int argc, char** argv, std::FILE* Out, std::FILE* Err)
{
    const std::optional<int> status = RunCommand(argc, argv, Out, Err);
    // A command that failed has said why already; one that did its work has not yet seen its output arrive.
    if (status == ExitFinished) {
        if (const std::optional<std::string> failure = OutputFailure(Out)) {
            std::fprintf(Err, "velmora: %s\n", failure->c_str());
            return ExitMessage;
        }
    }
    return status;
}
