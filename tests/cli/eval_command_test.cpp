/*
 * Runs the eval command in-process through a table of command lines and checks its exit code and
 * both output streams to the byte. Each row is turned into an argc/argv pair, the command writes
 * into two temporary files, and these are read back and compared with the row. A row expects text
 * on one stream only: the value on the first with exit 0, or a message on the second with 1 for a
 * formula that is refused, 2 for a floating point fault and 64 for wrong usage.
 */
#include "app/cli/eval_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Rewinds first, because the command leaves the position at the end of what it wrote, and C wants
// a repositioning between writing and reading one stream. A file with nothing written gives an
// empty string, which is what rows expecting silence compare with.
std::string ReadAll(std::FILE* File)
{
    std::rewind(File);
    std::string text;
    char buffer[256];
    // Zero ends the loop at the end of the file and on a read error alike.
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, File)) > 0) text.append(buffer, got);
    return text;
}

// The table fills the fields by position, so their order must not change without changing every
// row.
struct CommandCase {
    std::vector<std::string> Arguments; // after "velmora"
    int Exit;
    std::string Out;
    std::string Err;
};

TEST(RunEvalCommand, PrintsValueMessageFaultOrUsage)
{
    // Ends the message of each row with exit 64; rows with exit 1 or 2 do not have it.
    const std::string tryHelp = "Try 'velmora --help'.\n";
    // Variables not given count as 0: the first row is -4*exp(0) = -4, and -X prints -0, its sign
    // kept. A caret stands under its column after an indent of two: column 5 of sin(r)/r has 2 + 4
    // = 6 spaces before it. A tab shown as \x09 takes four places, so column 10 there has 2 + 4 +
    // 8 = 14.
    const CommandCase cases[] = {
        {{"--eval", "-4*exp(-x^2-y^2)"}, 0, "-4\n", ""},
        {{"--eval", "X*Y", "--x", "1,5", "--y", " 2 "}, 0, "3\n", ""},
        {{"--eval", "X-Y", "--y", "-0.25", "--x", "1"}, 0, "1.25\n", ""},
        {{"--eval=X-Y", "--y=-0.25", "--x=1"}, 0, "1.25\n", ""},
        {{"--eval", "1/3"}, 0, "0.33333333333333331\n", ""},
        {{"--eval", "-X"}, 0, "-0\n", ""},
        {{"--eval", "X+"},
         1,
         "",
         "velmora: Chybný výraz — an operator without its operands, or values side by side (column 2)\n"},
        {{"--eval", "1+LN(X)", "--x", "-1"},
         1,
         "",
         "velmora: Nepřípustný argument logaritmu — the logarithm of a number that is not positive (column 3)\n"},
        {{"--eval", "1..2"}, 1, "", "velmora: Chybne cislo — a number with two decimal points (column 1)\n"},
        {{"--eval", "sin x"},
         1,
         "",
         "velmora: Chybny vyraz — a character, name or parenthesis the formula language does not have "
         "(column 4)\n"},
        {{"--eval", "EXP(1000)"}, 2, "", "velmora: Floating point overflow.\n"},
        {{"--eval", "0^(-1)"}, 2, "", "velmora: Floating point division by zero.\n"},
        {{"--eval", "X^3000000000"}, 2, "", "velmora: Invalid floating point operation.\n"},
        {{"--eval", "X", "--x", "1e400"}, 2, "", "velmora: Floating point overflow.\n"},
        {{"--eval"}, 64, "", "velmora: --eval needs a FORMULA\n" + tryHelp},
        {{"--eval", "X", "--x"}, 64, "", "velmora: --x needs a value\n" + tryHelp},
        {{"--eval", "X", "--x", "abc"}, 64, "", "velmora: --x needs a number, not 'abc'\n" + tryHelp},
        {{"--eval", "X", "--x", ""}, 64, "", "velmora: --x needs a number, not ''\n" + tryHelp},
        {{"--eval", "X", "--y", "1", "--x", "2,5."}, 64, "", "velmora: --x needs a number, not '2,5.'\n" + tryHelp},
        {{"--eval", "X", "--z", "1"}, 64, "", "velmora: unknown option '--z' (did you mean '--x'?)\n" + tryHelp},
        {{"--eval", "X", "Y"}, 64, "", "velmora: unexpected argument 'Y'\n" + tryHelp},
        {{"--draw", "X"}, 64, "", "velmora: unknown option '--draw'\n" + tryHelp},
        // T in both languages, and the relaxed syntax with its column shown under the formula.
        {{"--eval", "T*X", "--t", "2,5", "--x", "2"}, 0, "5\n", ""},
        {{"--eval", "t * x", "--syntax", "relaxed", "--t", "2.5", "--x", "2"}, 0, "5\n", ""},
        {{"--eval", "x^2 + y^2", "--syntax=relaxed", "--x", "3", "--y", "4"}, 0, "25\n", ""},
        {{"--eval", "r = sqrt(x^2 + y^2); sin(r)/r", "--syntax", "relaxed", "--x", "3", "--y", "4"},
         0,
         "-0.1917848549326277\n",
         ""},
        {{"--eval", "X^2+Y^2", "--syntax", "panel", "--x", "3", "--y", "4"}, 0, "25\n", ""},
        {{"--eval", "x^2 + y^2", "--syntax", "panel"},
         1,
         "",
         "velmora: Chybny vyraz — a character, name or parenthesis the formula language does not have "
         "(column 4)\n"},
        {{"--eval", "sin(r)/r", "--syntax", "relaxed"},
         1,
         "",
         "velmora: unknown name 'r': the variables are x, y and t (column 5)\n  sin(r)/r\n      ^\n"},
        {{"--eval", "2x", "--syntax", "relaxed"}, 1, "", "velmora: a missing operator: write 2*x (column 2)\n  2x\n   ^\n"},
        {{"--eval", "1 + log(x)", "--syntax", "relaxed", "--x", "-1"},
         1,
         "",
         "velmora: Nepřípustný argument logaritmu — the logarithm of a number that is not positive (column 5)\n"
         "  1 + log(x)\n      ^\n"},
        // A control character is shown as its code, a character of two bytes as one, and the caret follows.
        {{"--eval", "\tlog10(x × 2)", "--syntax", "relaxed"},
         1,
         "",
         "velmora: '×' is not part of the formula language (column 10)\n  \\x09log10(x × 2)\n"
         "              ^\n"},
        {{"--eval", "exp(1000)", "--syntax", "relaxed"}, 2, "", "velmora: Floating point overflow.\n"},
        {{"--eval", "x", "--syntax", "loose"}, 64, "", "velmora: --syntax needs relaxed or panel, not 'loose'\n" + tryHelp},
        {{"--eval", "x", "--t"}, 64, "", "velmora: --t needs a value\n" + tryHelp},
    };
    for (const CommandCase& c : cases) {
        // Owns the characters argv points to, so it must be complete before the pointers are
        // taken: growing it later could move the strings.
        std::vector<std::string> arguments{"velmora"};
        arguments.insert(arguments.end(), c.Arguments.begin(), c.Arguments.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        // The closing null that argv has by convention; it is not counted, so argc comes from
        // arguments and not from argv.
        argv.push_back(nullptr);

        // New files for each row, so no output carries over into the next comparison.
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        ASSERT_TRUE(out && err);
        const int exitCode = RunEvalCommand(static_cast<int>(arguments.size()), argv.data(), out, err);
        // The size check keeps the row with a lone --eval from reading past its end.
        const std::string label = c.Arguments.size() > 1 ? c.Arguments[1] : "(no formula)";
        // EXPECT rather than ASSERT, so a failing row still closes its files and the later rows
        // run.
        EXPECT_EQ(exitCode, c.Exit) << label;
        EXPECT_EQ(ReadAll(out), c.Out) << label;
        EXPECT_EQ(ReadAll(err), c.Err) << label;
        std::fclose(out);
        std::fclose(err);
    }
}

} // namespace
