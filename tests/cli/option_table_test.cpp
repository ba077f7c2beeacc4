// The option table against what is derived from it: every row is parsed, shown in the usage and the help, kept
// by a recipe and taken back from one; every picture format is accepted and named wherever formats are named.

#include "app/panel/option_table.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/cli/command_line_texts.h"
#include "app/cli/headless_commands.h"
#include "app/cli/option_help.h"
#include "app/cli/recipe_source.h"
#include "app/cli/render_request.h"
#include "app/image_io/picture_file.h"
#include "app/panel/picture_recipe.h"
#include "app/panel/version.h"

namespace {

// A value of each row of a shape of its own, written as the row writes it back.
std::string OwnValue(const TOptionRow& row)
{
    // Copied into a string so that the comparisons below compare characters, not the addresses of
    // two literals.
    const std::string flag = row.Flag;
    if (flag == "--size") return "7x5";
    if (flag == "--palette") return "magma";
    if (flag == "--z-range") return "-1:2.5";
    if (flag == "--ambient") return "12.5";
    if (flag == "--syntax") return "relaxed";
    // Letters outside ASCII, an equals sign, a backslash and a percent sign: the text has to come
    // back from a recipe with each of them unchanged.
    if (flag == "--title") return "Vlna \u03c8 = sin(x\u00b2 + y\u00b2) \\ 50 %";
    if (flag == "--xlabel") return "d\u00e9lka x\u2081 [m]";
    if (flag == "--ylabel") return "y";
    if (flag == "--zlabel") return "\u03b6 [J/m\u00b2]";
    if (flag == "--cblabel") return "energie";
    if (flag == "--background") return "#0a7fee";
    if (flag == "--contours") return "-1.5:2:0.25";
    if (flag == "--contour-levels") return "-3,0.1,2.5";
    if (flag == "--contours-on") return "both";
    if (flag == "--contour-color") return "#102030";
    if (flag == "--box") return "2:1:0.5";
    // A row of kind Own added to the table without a value here fails by its flag. ADD_FAILURE
    // does not leave the function, so an empty text still has to be returned.
    ADD_FAILURE() << flag << " has no value in this test";
    return "";
}

// A value the row takes on the command line and keeps as typed: an edit's text with spaces around it, which
// reads as the panel's own number, so the drawing stays the one the panel draws.
std::string GivenValue(const TOptionRow& row)
{
    switch (row.Kind) {
    case TValueKind::PanelText:
        // An initial text of 2.25 is given as ' 2.25 ', which differs from the default as text but
        // not as a number. Rov is given a formula without spaces instead.
        return row.Field == PanelField::Rov ? "X*Y" : std::string(" ") + InitialText(row.Field) + " ";
    // Never put on the command line, since Arguments adds a value only where the row has one; it
    // is what ValueAt returns for a switch that is on.
    case TValueKind::Switch: return "";
    // The upper limit itself, which has to be accepted.
    case TValueKind::Count: return std::to_string(row.Most);
    // 2^32 - 1, the largest value of 32 bits without a sign.
    case TValueKind::Generator: return "4294967295";
    case TValueKind::InFile: return "in.png";
    case TValueKind::Number: return " 2,5 "; // as the panel reads an angle
    case TValueKind::OptionalNumber: return " 2,5 ";
    // Runs downwards, from 2.5 to -1, so ends stored the wrong way round show up in ValueAt.
    case TValueKind::Varies: return "beta=2.5:-1";
    case TValueKind::FrameRange: return "3:99998";
    case TValueKind::Own: return OwnValue(row);
    }
    return "";
}

// The row's value where its place is, as text; a switch that is on reads as the empty text a switch is given as.
std::string ValueAt(const TOptionRow& row, TOptionValues& values)
{
    // The counterpart of GivenValue: a value that arrived reads as exactly the text that was
    // given, and one that did not reads as a text GivenValue does not return for that kind, such
    // as 'off' or 'unset'.
    switch (row.Kind) {
    case TValueKind::PanelText: return values.Texts[row.Field];
    case TValueKind::Switch: return row.Switch(values) ? "" : "off";
    case TValueKind::Count: return std::to_string(row.Count(values));
    case TValueKind::Generator: return row.Generator(values) ? std::to_string(*row.Generator(values)) : "unset";
    case TValueKind::InFile: return row.File(values);
    // std::to_string would write 2.5 as '2.500000', so the expected number is turned back into the
    // text it was given as; another number keeps its six decimals and fails the comparison. 2.5 is
    // exact in binary, so == is reliable here.
    case TValueKind::Number: return row.Number(values) == 2.5 ? " 2,5 " : std::to_string(row.Number(values));
    case TValueKind::OptionalNumber: {
        const std::optional<double> number = row.OptionalNumber(values);
        return !number ? "unset" : *number == 2.5 ? " 2,5 " : std::to_string(*number);
    }
    case TValueKind::Varies: {
        std::string text;
        // The entries are joined without a separator, so a second one, like a '?' for a wrong end,
        // makes the text differ from the single 'beta=2.5:-1' that was given.
        for (const TVary& vary : row.Varies(values))
            text += std::string(VariedValueName(vary.Value)) + "=" + (vary.From == 2.5 ? "2.5" : "?") + ":" +
                    (vary.To == -1 ? "-1" : "?");
        return text;
    }
    case TValueKind::FrameRange: {
        const std::optional<TFrameRange> range = row.FrameRange(values);
        return range ? std::to_string(range->First) + ":" + std::to_string(range->Last) : "unset";
    }
    case TValueKind::Own: return row.Own->Text(values);
    }
    return "";
}

// What a row needs beside it to draw a still: the animation's rows need an animation, of which one frame is drawn.
std::vector<std::string> NeededBeside(const TOptionRow& row)
{
    const std::string flag = row.Flag;
    // The five labels are drawn with the axes, so these rows are given --axes and return before
    // the animation is considered.
    for (const char* label : {"--title", "--xlabel", "--ylabel", "--zlabel", "--cblabel"})
        if (flag == label) return {"--axes"};
    if (row.HelpPart != THelpPart::Animation) return {};
    std::vector<std::string> needed;
    // The row's own flag is left out of what stands beside it; a second --frames or --frame after
    // the row's would compete with the value under test.
    if (std::string(row.Flag) != "--frames") needed.insert(needed.end(), {"--frames", "100000"});
    if (std::string(row.Flag) != "--frame") needed.insert(needed.end(), {"--frame", "0"});
    return needed;
}

// The flag and its value are two separate arguments; a switch, whose Value is null, is the flag
// alone.
std::vector<std::string> Arguments(const TOptionRow& row)
{
    std::vector<std::string> arguments = {row.Flag};
    if (row.Value) arguments.push_back(GivenValue(row));
    return arguments;
}

// Runs a command inside the test's process, with the program's name put in front as argv[0]. The
// result is empty when RunHeadlessCommand returns no status, so callers check it before reading
// the number.
std::optional<int> RunVelmora(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "velmora");
    std::vector<char*> argv;
    // The pointers lead into the strings' own buffers, so they are taken only after the insert
    // above: growing the vector later could move the strings and leave them dangling.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    // argv ends with a null pointer, as main's does; the count passed below comes from arguments
    // and leaves it out.
    argv.push_back(nullptr);
    // What the command prints goes to temporary files that are closed unread; callers judge a run
    // by its status and by the file it wrote.
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const std::optional<int> exit = RunHeadlessCommand(static_cast<int>(arguments.size()), argv.data(), out, err);
    std::fclose(out);
    std::fclose(err);
    return exit;
}

// Newlines as spaces, so a text reads the same however the help's lines are filled.
std::string OnOneLine(std::string text)
{
    for (char& c : text)
        if (c == '\n') c = ' ';
    std::string single;
    // A space is dropped when the text so far already ends with one, so 'a', a newline, three
    // spaces and 'b' become 'a b'. A single space at the very start stays.
    for (const char c : text)
        if (!(c == ' ' && !single.empty() && single.back() == ' ')) single += c;
    return single;
}

// Checks the table itself, without parsing anything. The other tests call the accessor that a
// row's kind names without looking for null, so they depend on what is established here.
TEST(OptionTable, EveryRowHasThePlaceItsKindNeeds)
{
    std::set<std::string> flags, keys;
    std::set<PanelField> fields;
    for (const TOptionRow& row : OptionRows) {
        SCOPED_TRACE(row.Flag);
        // insert reports whether the text was new. Flags and aliases share one set, so an alias
        // may not repeat another row's flag either.
        EXPECT_TRUE(flags.insert(row.Flag).second) << "a flag twice";
        if (row.Alias) {
            EXPECT_TRUE(flags.insert(row.Alias).second) << "an alias twice";
            // Compares addresses: the lookup has to return the table's own row, not an equal one,
            // which is why the loop takes rows by reference.
            EXPECT_EQ(FindOptionRow(row.Alias), &row);
        }
        if (row.RecipeKey) {
            EXPECT_TRUE(keys.insert(row.RecipeKey).second) << "a recipe key twice";
        }
        // A key that is kept only when set must first be a key.
        EXPECT_TRUE(row.RecipeKey || !row.RecipeIfSet);
        EXPECT_EQ(row.Value == nullptr, row.Kind == TValueKind::Switch) << "a switch alone takes no value";
        // A value of its own shape with a check item in the menu has the item's switch as well.
        EXPECT_EQ(row.Switch != nullptr,
                  row.Kind == TValueKind::Switch || (row.Kind == TValueKind::Own && row.Menu != nullptr));
        // Comparing two truths catches both mistakes: a kind without its accessor, and an accessor
        // on a row of another kind. The lines below work the same way.
        EXPECT_EQ(row.Count != nullptr, row.Kind == TValueKind::Count);
        EXPECT_EQ(row.Generator != nullptr, row.Kind == TValueKind::Generator);
        EXPECT_EQ(row.File != nullptr, row.Kind == TValueKind::InFile);
        EXPECT_EQ(row.OptionalNumber != nullptr, row.Kind == TValueKind::OptionalNumber);
        EXPECT_EQ(row.ReadNumber != nullptr, row.Kind == TValueKind::OptionalNumber);
        EXPECT_EQ(row.Varies != nullptr, row.Kind == TValueKind::Varies);
        EXPECT_EQ(row.FrameRange != nullptr, row.Kind == TValueKind::FrameRange);
        EXPECT_EQ(row.Own != nullptr, row.Kind == TValueKind::Own);
        if (row.Kind == TValueKind::Count) {
            // GivenValue gives Most, so an empty range would have no value to give.
            EXPECT_LE(row.Least, row.Most);
        }
        if (row.Kind == TValueKind::PanelText) {
            EXPECT_TRUE(fields.insert(row.Field).second) << "an edit twice";
            // The keys of the texts are the command line's names.
            EXPECT_EQ(std::string("--") + row.RecipeKey, row.Flag);
        }
        EXPECT_EQ(row.HelpPart == THelpPart::Edits, row.Help == nullptr) << "every option but an edit's is told";
        // The first check wants at least one known command among the row's, the second, with the
        // mask inverted, wants none besides them.
        EXPECT_TRUE(BelongsTo(row, ForDrawings | ForAssemble)) << "an option of no command";
        EXPECT_FALSE(BelongsTo(row, ~(ForDrawings | ForAssemble))) << "an option of a command there is not";
    }
    // No field came twice, so reaching the number of fields means that none is missing.
    EXPECT_EQ(fields.size(), static_cast<std::size_t>(PanelFieldCount)) << "every edit has its option";
    EXPECT_FALSE(keys.count("ended")) << "the recipe's own closing line";
}

// The parser of the first command a row belongs to, with its OUT.
struct TRowCommand {
    const char* Name;
    const char* Out;
    // Returns what is wrong with the command line, or nothing when it was accepted; the request is
    // filled in through the reference.
    std::optional<std::string> (*Parse)(int, char**, TRenderRequest&);
};
constexpr TRowCommand Render{"--render", "out.png", ParseRenderRequest};
constexpr TRowCommand Mesh{"--mesh", "out.stl", ParseMeshRequest};

// Puts the program's name, the command and its OUT before the given arguments, and calls the
// command's parser directly, without RunHeadlessCommand.
std::optional<std::string> Parsed(const TRowCommand& command, std::vector<std::string> given, TRenderRequest& request)
{
    std::vector<std::string> arguments = {"velmora", command.Name, command.Out};
    arguments.insert(arguments.end(), given.begin(), given.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    return command.Parse(static_cast<int>(argv.size()), argv.data(), request);
}

TEST(OptionTable, EveryRowIsParsedIntoItsPlace)
{
    for (const TOptionRow& row : OptionRows) {
        SCOPED_TRACE(row.Flag);
        // A row of both commands is parsed by --render; --mesh is used only for rows that --render
        // does not take.
        const TRowCommand& command = BelongsTo(row, ForRender) ? Render : Mesh;
        TRenderRequest request;
        EXPECT_EQ(Parsed(command, Arguments(row), request), std::nullopt);
        EXPECT_EQ(ValueAt(row, request), GivenValue(row));
        // Given is indexed by the row's place in the table and records that the option was on the
        // command line, which the value alone cannot tell when it equals the default.
        EXPECT_TRUE(request.Given[RowIndex(row)]);
        if (row.Value) {
            // A fresh request, with the flag as the very last argument, so nothing follows that
            // could be taken as its value.
            TRenderRequest alone;
            EXPECT_EQ(Parsed(command, {row.Flag}, alone), std::string(row.Flag) + " needs a value");
        }
    }
}

TEST(OptionTable, EveryRowIsRefusedByTheCommandsItDoesNotBelongTo)
{
    for (const TOptionRow& row : OptionRows) {
        SCOPED_TRACE(row.Flag);
        for (const auto& [command, commands] : {std::pair{Render, ForRender}, std::pair{Mesh, ForMesh}}) {
            TRenderRequest request;
            const std::optional<std::string> problem = Parsed(command, Arguments(row), request);
            if (BelongsTo(row, commands)) {
                EXPECT_EQ(problem, std::nullopt) << command.Name;
                continue;
            }
            // Before its value is read: what is wrong is the option itself, whatever its value.
            EXPECT_EQ(problem,
                      std::string(row.Flag) + " is an option of " + CommandsOf(row) + ", not of " + command.Name);
            EXPECT_EQ(Parsed(command, {row.Flag, "?"}, request), problem);
            EXPECT_EQ(Parsed(command, {row.Flag}, request), problem);
            // The same request went through all three refused attempts, and none of them may have
            // marked the option as given.
            EXPECT_FALSE(request.Given[RowIndex(row)]);
        }
    }
}

// The recipe of a plain drawing with the row's line holding Text.
std::string RecipeWith(const TOptionRow& row, const std::string& text)
{
    // The newline in front lets the search below find a key on the first line too, and keeps it
    // from matching the end of a longer key.
    std::string recipe = "\n" + RecipeText(TRecipe{});
    const std::string key = "\n" + std::string(row.RecipeKey) + ": ";
    // Erases from the newline before the key up to, but not including, the one that ends its line,
    // so the neighbouring lines stay apart. A key kept only when set has no line here, and nothing
    // is erased.
    if (const std::size_t at = recipe.find(key); at != std::string::npos)
        recipe.erase(at, recipe.find('\n', at + 1) - at);
    // Drops the newline added above and puts the row's line last, so the key stands in the recipe
    // once.
    return recipe.substr(1) + row.RecipeKey + ": " + text + "\n";
}

// Says nothing of which texts are valid: ReadOptionValue sets the measure, and the command line
// and the recipe have to agree with it for every row and text tried.
TEST(OptionTable, TheCommandLineAndARecipeTakeAndRefuseTheSameValues)
{
    // Near misses of each shape: signs, spaces, leading zeros, hexadecimal, exponents, a decimal
    // comma. 4294967295 and 4294967296 lie on either side of the 32-bit limit, and 16384x4096 is
    // 67108864 pixels, exactly the most that --size allows.
    const std::vector<std::string> texts = {
        "2", " +2",        "+2",         "2 ",      "-0",  "007",     "0x10",  "1e3", " 2,5 ",      "-2.5",  "",
        "x", "4294967295", "4294967296", "1000000", "3:4", "0:99999", "t=0:1", "7x5", "16384x4096", "magma", "12.5"};
    for (const TOptionRow& row : OptionRows) {
        if (!row.RecipeKey || !row.Value || row.Kind == TValueKind::PanelText) continue;
        for (const std::string& text : texts) {
            // A recipe keeps every NAME=A:B on one line, apart by spaces, and none as the empty line.
            if (row.Kind == TValueKind::Varies && (text.empty() || text.find(' ') != std::string::npos)) continue;
            SCOPED_TRACE(std::string(row.Flag) + " '" + text + "'");
            TOptionValues values;
            // The reader returns a problem, so an empty result means that the text was taken.
            const bool read = !ReadOptionValue(row, text, values);
            TRenderRequest request;
            const bool given = !Parsed(BelongsTo(row, ForRender) ? Render : Mesh, {row.Flag, text}, request);
            std::string problem;
            const bool kept = ParseRecipe(RecipeWith(row, text), problem).has_value();
            EXPECT_EQ(given, read);
            EXPECT_EQ(kept, read) << problem;
        }
    }
}

TEST(OptionTable, TheUsageAndTheHelpShowEveryRowInTheParsersOrder)
{
    const std::string usage = RenderUsage();
    const std::string help = OnOneLine(HelpText());
    std::size_t before = 0;
    for (const TOptionRow* row : CommandLineOrder()) {
        SCOPED_TRACE(row->Flag);
        // The brackets make the match exact: a bare search for --frame would also stop at
        // --frames.
        const std::size_t at = usage.find("[" + FlagWithValue(*row) + "]");
        EXPECT_NE(help.find(row->Flag), std::string::npos);
        if (row->Help) {
            EXPECT_NE(help.find(OnOneLine(row->Help)), std::string::npos);
        }
        if (!BelongsTo(*row, ForRender)) {
            EXPECT_EQ(at, std::string::npos) << "the usage of --render shows only its options";
            continue;
        }
        // Has to end the test: npos is the largest value of its type, so the order check below
        // would pass on it and every later row would fail.
        ASSERT_NE(at, std::string::npos);
        EXPECT_GT(at, before);
        before = at;
    }
    // The usage's lines as the rows give them.
    const auto rows = CommandLineOrder();
    const int lines = static_cast<int>(std::count(usage.begin(), usage.end(), '\n'));
    // Relies on the last row in the parser's order standing on the last line of options: with a
    // UsageLine of 5 there, seven newlines are expected.
    EXPECT_EQ(lines, rows.back()->UsageLine + 2); // and the line about OUT
}

TEST(OptionTable, TheHelpFitsEightyColumnsAndGivesEveryOptionAMeaning)
{
    const std::string help = HelpText();
    std::size_t start = 0;
    while (start < help.size()) {
        const std::size_t end = help.find('\n', start);
        // Stops the loop as well as the test: npos + 1 wraps round to 0, and the walk would start
        // again from the first line without end.
        ASSERT_NE(end, std::string::npos) << "the help ends with a newline";
        // Counts bytes, which equal columns as long as the help is plain ASCII.
        EXPECT_LE(end - start, 80u) << help.substr(start, end - start);
        start = end + 1;
    }
    // Headings and meanings may be broken across lines anywhere, so they are looked for in the
    // text with its line breaks and indentation reduced to single spaces.
    const std::string flowing = OnOneLine(help);
    for (const TOptionGroup& group : OptionGroups()) {
        EXPECT_NE(flowing.find(group.Heading + ":"), std::string::npos) << group.Heading;
        EXPECT_NE(flowing.find(group.Explanation), std::string::npos) << group.Heading;
        for (const TOptionRow* row : group.Rows) {
            SCOPED_TRACE(row->Flag);
            const std::string meaning = OptionMeaning(*row);
            EXPECT_FALSE(meaning.empty());
            // The meaning has to follow its own flag directly, not merely occur somewhere in the
            // help.
            EXPECT_NE(flowing.find(FlagWithValue(*row) + " " + meaning), std::string::npos);
            if (row->Alias) {
                EXPECT_NE(meaning.find(row->Alias), std::string::npos);
            }
        }
    }
    // Every row in exactly one group.
    std::size_t grouped = 0;
    for (const TOptionGroup& group : OptionGroups()) grouped += group.Rows.size();
    EXPECT_EQ(grouped, OptionRowCount);
    for (const TCommandName& command : Commands()) EXPECT_NE(flowing.find(command.Meaning), std::string::npos);
    // What newcomers mistook: the picture window is not the x range, and the formula's letters.
    for (const char* told :
         {"not the x and y range", "SQR is the square", "K, N, R, S and Z, always 0", "T, 0 unless --t gives it"})
        EXPECT_NE(flowing.find(told), std::string::npos) << told;
}

// Walks the groups in their order and the help's text beside them: title is the part being read
// and before is where that part begins.
TEST(OptionTable, TheHelpListsTheOptionsOfEachCommandTogetherUnderItsName)
{
    const std::string help = HelpText();
    std::set<std::string> titles;
    std::string title;
    std::size_t before = 0;
    for (const TOptionGroup& group : OptionGroups()) {
        SCOPED_TRACE(group.Commands + ", " + group.Heading);
        if (group.Commands != title) {
            // Consecutive groups may share a title, but one that returns after another title has
            // come between is already in the set and fails.
            EXPECT_TRUE(titles.insert(group.Commands).second) << "a part of the help in two places";
            title = group.Commands;
            // The newline and the colon are needed: 'Options of --render' is also the beginning of
            // 'Options of --render and --mesh' and of 'Options of --render with --frames'.
            const std::size_t at = help.find("\n" + title + ":");
            ASSERT_NE(at, std::string::npos);
            EXPECT_GT(at, before);
            before = at;
        }
        for (const TOptionRow* row : group.Rows) {
            SCOPED_TRACE(row->Flag);
            // Looked for in its command's part: --t and --syntax are told among --eval's options too.
            const std::size_t at = help.find("\n      " + FlagWithValue(*row) + " ", before);
            ASSERT_NE(at, std::string::npos);
            // before stays at the title throughout the part, so rows are held to come after their
            // title, not to a particular order among themselves.
            EXPECT_GT(at, before);
            // The title names the drawing commands the option belongs to, and no other.
            for (const auto& [command, commands] : {std::pair{"--render", ForRender}, {"--mesh", ForMesh}})
                EXPECT_EQ(title.find(command) != std::string::npos, BelongsTo(*row, commands)) << command;
        }
    }
    // The texts are written with the colon the help shows, but the set holds titles without it, so
    // the last character is cut off.
    for (const char* told : {"Options of --render and --mesh:", "Options of --render:",
                             "Options of --render with --frames:", "Options of --mesh:"})
        EXPECT_TRUE(titles.count(std::string(told, std::strlen(told) - 1))) << told;
}

TEST(OptionTable, VersionNamesTheLicence)
{
    EXPECT_EQ(VersionText(), std::string("velmora ") + VelmoraVersion + "\n" + LicenceLine + "\n");
    // The comparison above is built from LicenceLine itself and would hold whatever that said;
    // this one checks the name.
    EXPECT_NE(VersionText().find("MIT"), std::string::npos);
}

class RecipeRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the folder's name over the six X's in place, so it needs a writable
        // string that ends with them.
        std::string pattern = ::testing::TempDir() + "option_table_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // Set only once the folder exists, so TearDown has no other path to remove.
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // A picture, or a mesh when Out ends in .obj, and the recipe it carries.
    std::optional<TOptionValues> Render(const std::string& out, const std::vector<std::string>& options)
    {
        const bool mesh = out.ends_with(".obj");
        std::vector<std::string> arguments = {mesh ? "--mesh" : "--render", folder + "/" + out, "--keep-partial"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const std::optional<int> exit = RunVelmora(arguments);
        // A drawing that ends early is accepted, because --keep-partial leaves its file with the
        // recipe in it; a usage error, which exits with 64, is not.
        EXPECT_TRUE(exit && *exit >= 0 && *exit <= 3);
        std::string problem;
        // Read from the file just written, so the check covers writing the recipe as well as
        // reading it.
        const std::optional<TRecipe> recipe = RecipeOf(folder + "/" + out, problem);
        EXPECT_TRUE(recipe) << problem;
        if (!recipe) return std::nullopt;
        // Turns the recipe into option values, the form in which ValueAt can read any row.
        return RecipeValues(*recipe);
    }

    std::string folder;
};

TEST_F(RecipeRows, EveryRowWithAKeyIsKeptByTheRecipeAndTakenBackFromIt)
{
    for (const TOptionRow& row : OptionRows) {
        if (!row.RecipeKey) continue;
        SCOPED_TRACE(row.Flag);
        // A small grid in a small picture, but where the row is one of its edits or the size: given after the
        // picture's size, the row's own wins.
        std::vector<std::string> options = {"--size", "48x36"};
        const std::vector<std::string> rowArguments = Arguments(row);
        options.insert(options.end(), rowArguments.begin(), rowArguments.end());
        // These come after the row's own arguments, so the flag of the edit under test has to be
        // left out, or its 4 would replace the value being checked.
        for (const auto& [field, flag] : {std::pair{PanelField::SegmX, "--segm-x"}, {PanelField::SegmY, "--segm-y"}})
            if (row.Kind != TValueKind::PanelText || row.Field != field) options.insert(options.end(), {flag, "4"});
        const std::vector<std::string> needed = NeededBeside(row);
        options.insert(options.end(), needed.begin(), needed.end());
        // A mesh's own rows are kept by its recipe, which draws the picture that keeps them in turn.
        const std::string first = BelongsTo(row, ForRender) ? "given.png" : "given.obj";
        // This is the fixture's Render, which hides the command of the same name above. Each row
        // writes over the previous row's files.
        std::optional<TOptionValues> given = Render(first, options);
        ASSERT_TRUE(given);
        EXPECT_EQ(ValueAt(row, *given), GivenValue(row));
        // Only the recipe is given, so the row's value can reach the second file through nothing
        // else.
        std::optional<TOptionValues> again = Render("again.png", {"--recipe", folder + "/" + first});
        ASSERT_TRUE(again);
        EXPECT_EQ(ValueAt(row, *again), GivenValue(row));
    }
}

TEST(OptionTable, AKeyKeptOnlyWhenSetLeavesTheRecipesWithoutItAsTheyWere)
{
    const std::string plain = "\n" + RecipeText(TRecipe{});
    for (const TOptionRow& row : OptionRows) {
        if (!row.RecipeIfSet) continue;
        SCOPED_TRACE(row.Flag);
        ASSERT_TRUE(row.RecipeKey);
        // A default recipe must not mention the key, and the parse below must still accept the
        // recipe without it.
        EXPECT_EQ(plain.find("\n" + std::string(row.RecipeKey) + ": "), std::string::npos);
        std::string problem;
        EXPECT_TRUE(ParseRecipe(plain.substr(1), problem)) << problem;
    }
}

TEST(PictureFormats, EveryFormatIsAcceptedAndNamed)
{
    const std::string help = OnOneLine(HelpText());
    TPicture picture;
    PreparePicture(picture, 2, 2);
    for (const TPictureFileFormat& format : PictureFileFormats()) {
        SCOPED_TRACE(format.Suffix);
        std::string upper = format.Suffix;
        // toupper is defined only for values of unsigned char and EOF, so a char that may be
        // negative is converted first.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(PictureFormatFor(std::string("a") + format.Suffix), format.Format);
        // The suffix counts in capitals too, and with a folder in front of the name.
        EXPECT_EQ(PictureFormatFor("dir/a" + upper), format.Format);
        EXPECT_FALSE(EncodePicture(picture, format.Format).empty());
        EXPECT_NE(RenderUsage().find(format.Suffix), std::string::npos);
        EXPECT_NE(help.find(format.Suffix), std::string::npos);
        EXPECT_NE(help.find(format.What), std::string::npos);
        // The list of suffixes is joined with the word passed in, and neither wording may lose a
        // format.
        EXPECT_NE(PictureSuffixes("and").find(format.Suffix), std::string::npos);
        EXPECT_NE(PictureSuffixes("or").find(format.Suffix), std::string::npos);
    }
}

} // namespace
