#pragma once
// A headless command run in this process, as the program would run it, with what it wrote on its two streams.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/headless_commands.h"

struct TCommandRun {
    std::optional<int> Exit; // unset: the arguments ask for the windows
    std::string Out;
    std::string Err;
};

// The whole of a temporary file, which is closed after.
inline std::string ReadAndClose(std::FILE* file)
{
    std::rewind(file);
    std::string text;
    char buffer[4096];
    while (std::size_t got = std::fread(buffer, 1, sizeof buffer, file)) text.append(buffer, got);
    std::fclose(file);
    return text;
}

// velmora ARGUMENTS...
inline TCommandRun RunVelmora(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "velmora");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    TCommandRun run;
    run.Exit = RunHeadlessCommand(static_cast<int>(arguments.size()), argv.data(), out, err);
    run.Out = ReadAndClose(out);
    run.Err = ReadAndClose(err);
    return run;
}
