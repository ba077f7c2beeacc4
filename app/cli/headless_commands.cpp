#include "app/cli/headless_commands.h"

#include <string>
#include <string_view>
#include <vector>

#include "app/cli/assemble_command.h"
#include "app/cli/command_options.h"
#include "app/cli/eval_command.h"
#include "app/cli/exit_status.h"
#include "app/cli/mesh_command.h"
#include "app/cli/option_help.h"
#include "app/cli/render_command.h"
#include "app/cli/standard_output.h"
#include "app/cli/usage_error.h"
#include "app/image_io/picture_file.h"
#include "app/panel/option_table.h"

namespace {

// The commands, as "did you mean" offers them.
const std::vector<std::string_view> CommandNames = {"--eval", "--render", "--mesh", "--assemble", "--help",
                                                    "--version"};

// What the windows' program takes as its argument: a picture whose recipe it opens (as a desktop passes it).
bool NamesAPicture(std::string_view argument)
{
    return argument.size() > 4 && PictureFormatFor(std::string(argument)) == TPictureFormat::Png;
}

// The usage error of a first argument that is no command.
std::string NoCommand(std::string_view argument)
{
    const TGivenOption option = SplitOption(argument);
    if (option.Name.substr(0, 2) != "--") return "unexpected argument '" + std::string(argument) + "'";
    if (const TOptionRow* row = FindOptionRow(option.Name)) {
        // The first command the option belongs to, as it is used.
        const std::string_view usage = BelongsTo(*row, ForRender) ? "--render OUT"
                                       : BelongsTo(*row, ForMesh) ? "--mesh OUT"
                                                                  : "--assemble OUT.webp FRAME...";
        return "'" + std::string(option.Name) + "' is an option of " + std::string(usage.substr(0, usage.find(' '))) +
               ": velmora " + std::string(usage) + " " + FlagWithValue(*row);
    }
    return UnknownOption(option.Name, CommandNames);
}

std::optional<int> RunCommand(int argc, char** argv, std::FILE* Out, std::FILE* Err)
{
    if (argc < 2) return std::nullopt;
    const std::string_view argument = argv[1];
    const TGivenOption command = SplitOption(argument);
    if (command.Name == "--eval") return RunEvalCommand(argc, argv, Out, Err);
    if (command.Name == "--render" || argument.substr(0, 2) == "-o") return RunRenderCommand(argc, argv, Out, Err);
    if (command.Name == "--assemble") return RunAssembleCommand(argc, argv, Out, Err);
    if (command.Name == "--mesh") return RunMeshCommand(argc, argv, Out, Err);
    const bool help = command.Name == "--help" || argument == "-h";
    const bool version = command.Name == "--version" || argument == "-V";
    if ((help || version) && command.Attached)
        return ReportUsageError(Err, std::string(command.Name) + " takes no value, not '" +
                                         std::string(*command.Attached) + "'");
    if ((help || version) && argc > 2)
        return ReportUsageError(Err, "unexpected argument '" + std::string(argv[2]) + "' after " +
                                         std::string(command.Name));
    if (help || version) {
        if (const std::optional<std::string> failure = WriteOutput(Out, help ? HelpText() : VersionText())) {
            std::fprintf(Err, "velmora: %s\n", failure->c_str());
            return ExitMessage;
        }
        return ExitFinished;
    }
    // A single dash starts the toolkit's own options, which the windows' program reads, and a picture is for the
    // windows to open.
    if ((argument.size() > 1 && argument[0] == '-' && argument[1] != '-') || NamesAPicture(argument)) {
        // The windows take none of the table's options: said rather than left unread.
        for (int i = 1; i < argc; ++i)
            if (const TOptionRow* row = FindOptionRow(SplitOption(argv[i]).Name))
                return ReportUsageError(Err, NotAnOptionOf(*row, "the windows"));
        return std::nullopt;
    }
    return ReportUsageError(Err, NoCommand(argument));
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
