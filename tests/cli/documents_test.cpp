// The manual page and the bash completion as the build writes them: both name every option of the table, the page
// renders without a warning, and the completion offers each option where it belongs.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/command_line_texts.h"
#include "app/cli/completion_script.h"
#include "app/cli/manual_page.h"
#include "tests/build_paths.h"
#include "tests/file_probe.h"
#include "tests/temp_folder.h"

namespace {

// Standard output of a shell command, with its exit status.
struct TShellRun {
    int Status = -1;
    std::string Out;
};

TShellRun Shell(const std::string& command)
{
    TShellRun run;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.Out.append(buffer, got);
    run.Status = pclose(pipe);
    return run;
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Every name the command line takes.
std::vector<std::string> EveryName()
{
    std::vector<std::string> names;
    for (const TCommandName& command : Commands()) {
        names.emplace_back(command.Long);
        if (command.Short) names.emplace_back(command.Short);
    }
    for (const TCommandName& option : EvalOptions()) names.emplace_back(option.Long);
    for (const TOptionRow& row : OptionRows) {
        names.emplace_back(row.Flag);
        if (row.Alias) names.emplace_back(row.Alias);
    }
    return names;
}

TEST(ManualPage, TheBuildWritesItFromTheTableAndCompressesIt)
{
    EXPECT_EQ(ReadFile(ManPagePath), ManualPage());
    const TShellRun unpacked = Shell("gzip -dc " + Quoted(std::string(ManPagePath) + ".gz"));
    EXPECT_EQ(unpacked.Status, 0);
    EXPECT_EQ(unpacked.Out, ManualPage());
}

TEST(ManualPage, RendersWithoutWarningsAndNamesEveryOption)
{
    TTempFolder temp("manual");
    const std::string errors = temp.Path() + "/errors";
    // -ww: every warning; -P-cbou: plain text, without overstriking or escape sequences.
    const TShellRun rendered =
        Shell("groff -man -Tutf8 -ww -P-cbou " + Quoted(ManPagePath) + " 2>" + Quoted(errors));
    ASSERT_EQ(rendered.Status, 0) << ReadFile(errors);
    EXPECT_EQ(ReadFile(errors), "");
    std::string flowing = rendered.Out; // the words, however groff fills and hyphenates the lines
    for (char& c : flowing)
        if (c == '\n') c = ' ';
    for (const std::string& name : EveryName()) EXPECT_NE(flowing.find(name), std::string::npos) << name;
    for (const TOptionGroup& group : OptionGroups())
        for (const TOptionRow* row : group.Rows) EXPECT_NE(flowing.find(row->Flag), std::string::npos);
    EXPECT_NE(flowing.find("MIT"), std::string::npos);
    // man reads it as well.
    const TShellRun man = Shell("MANWIDTH=80 man -l " + Quoted(ManPagePath) + " 2>&1 | col -b");
    EXPECT_NE(man.Out.find("--render"), std::string::npos) << man.Out.substr(0, 400);
}

TEST(ManualPage, TroffTextKeepsEveryCharacterLiteral)
{
    EXPECT_EQ(TroffText("--x1 a\\b"), "\\-\\-x1 a\\eb");
    EXPECT_EQ(TroffText(".TH\n'x"), "\\&.TH\n\\&'x");
    EXPECT_EQ(TroffText("a.b 'c'"), "a.b 'c'");
}

// What the completion offers after Words, the last of which is being typed.
std::set<std::string> Offered(const std::vector<std::string>& words)
{
    std::string array;
    for (const std::string& word : words) array += " " + Quoted(word);
    const TShellRun run =
        Shell("bash -c " +
              Quoted("source \"$0\"; COMP_WORDS=(velmora" + array + "); COMP_CWORD=" + std::to_string(words.size()) +
                     "; _velmora; printf \"%s\\n\" \"${COMPREPLY[@]}\"") +
              " " + Quoted(CompletionPath));
    std::set<std::string> offered;
    std::istringstream lines(run.Out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) offered.insert(line);
    return offered;
}

TEST(BashCompletion, TheBuildWritesItFromTheTable)
{
    EXPECT_EQ(ReadFile(CompletionPath), BashCompletion());
    EXPECT_EQ(Shell("bash -n " + Quoted(CompletionPath)).Status, 0);
}

TEST(BashCompletion, OffersEveryOptionWhereItBelongs)
{
    std::set<std::string> commands;
    for (const TCommandName& command : Commands()) {
        commands.insert(command.Long);
        if (command.Short) commands.insert(command.Short);
    }
    EXPECT_EQ(Offered({"-"}), commands);

    // Each command's own options, and only those.
    std::set<std::string> render, mesh, assemble;
    for (const TOptionRow& row : OptionRows) {
        for (auto& [offered, commands] : {std::pair{&render, ForRender}, {&mesh, ForMesh}, {&assemble, ForAssemble}}) {
            if (!BelongsTo(row, commands)) continue;
            offered->insert(row.Flag);
            if (row.Alias) offered->insert(row.Alias);
        }
    }
    EXPECT_EQ(Offered({"--render", "out.png", "-"}), render);
    EXPECT_EQ(Offered({"-o", "out.png", "--formula", "X", "-"}), render);
    EXPECT_EQ(Offered({"--mesh", "out.stl", "-"}), mesh);
    EXPECT_EQ(Offered({"--assemble", "out.webp", "f0.png", "--"}), assemble);
    EXPECT_FALSE(render.count("--solid"));
    EXPECT_FALSE(mesh.count("--frames"));
    EXPECT_EQ(assemble, (std::set<std::string>{"--fps", "--quality", "--lossless", "--jobs"}));
    EXPECT_EQ(Offered({"--render=out.png", "--see"}), std::set<std::string>{"--seed"});
    EXPECT_EQ(Offered({"--eval", "X", "--"}), (std::set<std::string>{"--x", "--y", "--t", "--syntax"}));
    // A value is the user's to type.
    EXPECT_EQ(Offered({"--render", "out.png", "--alfa", ""}), std::set<std::string>{});
}

} // namespace
