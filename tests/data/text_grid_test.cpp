// Reading grids of heights from text: each shape a file may have, and each way a file can fail to be a grid, with
// the place the message names.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/data/text_grid.h"

namespace {

// Runs the text reader in three ways: whole texts through ReadTextGrid, single lines through
// ReadTextGridLine, and parts read by ReadTextGridPart and then joined to a reader. Lines and
// parts gather in a TTextGridReader, and FinishTextGrid makes the grid once the last is in. Two
// tables pair whole texts with the grid or the exact message they must give. A missing height is
// NaN, which equals nothing, itself included, so heights that may be missing are compared through
// isnan.
constexpr double M = MissingHeight;

struct GoodCase {
    const char* name;
    std::string text;
    // The heights in z run along x first, starting with the row of the lowest y, whatever order
    // the text gives its points in.
    std::vector<double> x, y, z;
    // Stands for x and y together: in these cases the text gives both or neither.
    bool given;
};

// The sizes are asserted first, so that the loop stays within both vectors. A failed ASSERT leaves
// only this helper, and the calling test goes on to its next check.
void ExpectSameValues(const std::vector<double>& actual, const std::vector<double>& expected, const char* what,
                      const char* name)
{
    ASSERT_EQ(actual.size(), expected.size()) << name << ' ' << what;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        if (std::isnan(expected[i])) EXPECT_TRUE(std::isnan(actual[i])) << name << ' ' << what << i;
        else EXPECT_EQ(actual[i], expected[i]) << name << ' ' << what << i;
    }
}

TEST(TextGrid, ReadsEveryShapeOfGrid)
{
    // Three numbers a line without names can be points or a matrix. The six lines with x 0 and 2
    // and y 5, 7 and 9 fill a grid of 2 by 3 and are points. The three lines "1 2 3", "4 5 6", "7
    // 8 9" would give three x and three y but only three of the nine points needed, so they stay a
    // matrix.
    const GoodCase cases[] = {
        {"spaces", "1 2 3\n4 5 6\n", {0, 1, 2}, {0, 1}, {1, 2, 3, 4, 5, 6}, false},
        {"runs of spaces and tabs", "  1 \t 2   3\n4\t5 6", {0, 1, 2}, {0, 1}, {1, 2, 3, 4, 5, 6}, false},
        {"commas with spaces", "1, 2, 3\n4 ,5 , 6\n", {0, 1, 2}, {0, 1}, {1, 2, 3, 4, 5, 6}, false},
        {"semicolons", "1;2\n3;4\n", {0, 1}, {0, 1}, {1, 2, 3, 4}, false},
        {"tabs", "1\t2\n3\t4\n", {0, 1}, {0, 1}, {1, 2, 3, 4}, false},
        {"CRLF, a byte-order mark and comments",
         "\xEF\xBB\xBF# heights\r\n1 2 # first\r\n\r\n  # none\r\n3 4\r\n",
         {0, 1},
         {0, 1},
         {1, 2, 3, 4},
         false},
        {"exponents and signs", "1.5e-3 -2E+2\n+7 .25\n", {0, 1}, {0, 1}, {1.5e-3, -200, 7, 0.25}, false},
        {"missing heights", "1,,3\n-,nan,NaN\n", {0, 1, 2}, {0, 1}, {1, M, 3, M, M, M}, false},
        {"an x row and a y column behind an empty corner",
         ",0,0.5,1\n10,1,2,3\n20,4,5,6\n",
         {0, 0.5, 1},
         {10, 20},
         {1, 2, 3, 4, 5, 6},
         true},
        {"behind a corner of text", "y\\x 1 2\n-1 5 6\n1 7 8\n", {1, 2}, {-1, 1}, {5, 6, 7, 8}, true},
        {"three columns with names, in any order",
         "x y z\n1 1 4\n0 0 1\n0 1 3\n1 0 2\n",
         {0, 1},
         {0, 1},
         {1, 2, 3, 4},
         true},
        {"three columns without names",
         "0,5,1\n2,5,2\n0,7,3\n2,7,4\n0,9,5\n2,9,-\n",
         {0, 2},
         {5, 7, 9},
         {1, 2, 3, 4, 5, M},
         true},
        {"a matrix three wide with its x row",
         ";1;2;3\n1;1;2;3\n2;4;5;6\n3;7;8;9\n4;1;1;1\n",
         {1, 2, 3},
         {1, 2, 3, 4},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 1, 1},
         true},
        {"three wide and three high is a matrix",
         "1 2 3\n4 5 6\n7 8 9\n",
         {0, 1, 2},
         {0, 1, 2},
         {1, 2, 3, 4, 5, 6, 7, 8, 9},
         false},
    };
    for (const GoodCase& c : cases) {
        TDataGrid grid;
        const auto problem = ReadTextGrid(c.text, grid);
        // The streamed text is evaluated only when the assertion fails, which is just when there
        // is a problem to dereference.
        ASSERT_FALSE(problem) << c.name << ": " << problem->Line << ':' << problem->Column << ' ' << problem->Text;
        ExpectSameValues(grid.X, c.x, "x", c.name);
        ExpectSameValues(grid.Y, c.y, "y", c.name);
        ExpectSameValues(grid.Z, c.z, "z", c.name);
        EXPECT_EQ(grid.GivenX, c.given) << c.name;
        EXPECT_EQ(grid.GivenY, c.given) << c.name;
    }
}

// A message begins with the file, then the line and column, both counted from 1. The column, or
// both, are left out where the trouble has no such place, as with a point left out of the grid.
struct BadCase {
    const char* name;
    std::string text;
    const char* message; // as DataProblemText gives it for the file "f"
};

std::string Repeated(const std::string& piece, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += piece;
    return text;
}

TEST(TextGrid, NamesWhatIsWrongAndWhere)
{
    // A short row is named just past its end: "4 5" has three characters, hence column 4. A long
    // row is named at the first number too many. With "1 " repeated, number 16385 starts at 2 *
    // 16384 + 1 = 32769, and the comma before an x row moves it to 32770. That x row also fails to
    // increase, yet its length is what gets reported.
    const BadCase cases[] = {
        {"a row too short", "1 2 3\n4 5\n", "f:2:4: 2 numbers where the first row has 3"},
        {"a row too long", "1 2\n3 4 5\n", "f:2:5: more numbers than the 2 of the first row"},
        {"a row of one", "1,2\n3\n", "f:2:2: 1 number where the first row has 2"},
        {"text for a number", "1 2\n3 x4\n", "f:2:3: 'x4' is not a number"},
        {"a decimal comma", "1;2\n3;4,5\n", "f:2:3: '4,5' is not a number"},
        {"columns counted in characters", "\xEF\xBB\xBF\xC3\xA9 1 2\n0 1 2\n1 3 \xC3\xA9\n",
         "f:3:5: '\xC3\xA9' is not a number"},
        {"beyond a double", "1 2\n3 1e999\n", "f:2:3: '1e999' is beyond the range of a double"},
        {"infinity", "1 inf\n3 4\n", "f:1:3: 'inf' is beyond the range of a double"},
        {"one row", "1 2 3\n", "f:1: a grid needs at least two rows and two columns of numbers, not 1 by 3"},
        {"one column", "# c\n1\n2\n3\n", "f:2: a grid needs at least two rows and two columns of numbers, not 3 by 1"},
        {"nothing", "# only a comment\n\n", "f: no numbers"},
        {"an x row alone", ",1,2\n", "f: no numbers"},
        {"x not increasing", ",0,2,1\n0,1,2,3\n1,4,5,6\n", "f:1:6: x must increase: 1 follows 2"},
        {"x repeated", ",0,0\n0,1,2\n1,4,5\n", "f:1:4: x must increase: 0 follows 0"},
        {"y not increasing", ",0,1\n1,1,2\n0,4,5\n", "f:3:1: y must increase: 0 follows 1"},
        {"an x missing", ",0,,2\n0,1,2,3\n1,4,5,6\n", "f:1:4: an x is missing"},
        {"a y missing", ",0,1\nnan,1,2\n1,4,5\n", "f:2:1: a y is missing"},
        {"a corner alone", "x\n1\n", "f:1:1: 'x' is not a number"},
        {"a point twice", "x y z\n0 0 1\n1 0 2\n0 1 3\n0 0 4\n",
         "f:5: the point (0, 0) is given again (first on line 2)"},
        {"a point left out", "x y z\n0 0 1\n1 0 2\n0 1 3\n2 1 4\n",
         "f: x and y do not make a grid: no point at (2, 0)"},
        {"columns of one x", "x,y,z\n1,0,1\n1,1,2\n1,2,3\n",
         "f: three columns need at least two different x and two different y, not 1 and 3"},
        {"columns with an x missing", "x y z\n0 0 1\n- 0 2\n0 1 3\n1 1 4\n", "f:3:1: an x is missing"},
        {"a row past the side", Repeated("1 ", 16385) + "\n" + Repeated("1 ", 16385) + "\n",
         "f:1:32769: more than 16384 numbers in a row"},
        {"an x row past the side", "," + Repeated("1,", 16385) + "\n", "f:1:32770: more than 16384 numbers in a row"},
        {"rows past the side", Repeated("1 2\n", 16385), "f:16385:1: more than 16384 rows"},
    };
    for (const BadCase& c : cases) {
        TDataGrid grid;
        const auto problem = ReadTextGrid(c.text, grid);
        ASSERT_TRUE(problem) << c.name;
        EXPECT_EQ(DataProblemText("f", *problem), c.message) << c.name;
    }
}

// The x row of the side test increases, so that the only fault is its length.
TEST(TextGrid, AnIncreasingXRowPastTheSideIsTooLong)
{
    std::string text = ",";
    // Counting from 0 through 16384 gives 16385 numbers, one too many. The comma in front stands
    // for the empty corner that makes this an x row.
    for (int i = 0; i <= 16384; ++i) text += std::to_string(i) + ",";
    // Drops the last comma, which would otherwise open one more, empty field.
    text.pop_back();
    TDataGrid grid;
    const auto problem = ReadTextGrid(text + "\n", grid);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->Text, "more than 16384 numbers in a row");
}

TEST(TextGrid, StopsAtTheNumberLimitOnTheLineThatPassesIt)
{
    TTextGridReader reader;
    // Two lines bring 8 numbers and the third would make 12, so the third is refused, and the
    // message names the start of that line.
    reader.MaxNumbers = 10;
    TDataProblem problem;
    EXPECT_TRUE(ReadTextGridLine(reader, "1 2 3 4", problem));
    EXPECT_TRUE(ReadTextGridLine(reader, "1 2 3 4", problem));
    EXPECT_FALSE(ReadTextGridLine(reader, "1 2 3 4", problem));
    EXPECT_EQ(DataProblemText("f", problem), "f:3:1: more than 10 numbers");
}

TEST(TextGrid, LinesFedOneByOneMakeTheGridOfTheWholeText)
{
    const std::string text = ",1,2,3\n0,1,nan,3\n1,4,5,6\n";
    TDataGrid whole, fed;
    ASSERT_FALSE(ReadTextGrid(text, whole));
    TTextGridReader reader;
    TDataProblem problem;
    // Lines come without their newline, but a carriage return may still be on the end, as in a
    // CRLF file.
    for (const char* line : {",1,2,3", "0,1,nan,3\r", "1,4,5,6"}) ASSERT_TRUE(ReadTextGridLine(reader, line, problem));
    // Returns true on success, the other way round from ReadTextGrid, which returns the problem.
    ASSERT_TRUE(FinishTextGrid(reader, fed, problem));
    EXPECT_EQ(fed.X, whole.X);
    EXPECT_EQ(fed.Y, whole.Y);
    ASSERT_EQ(fed.Z.size(), whole.Z.size());
    // At takes the column first and then the row, so this is the "nan" in the row of y = 0.
    EXPECT_TRUE(std::isnan(fed.At(1, 0)));
    EXPECT_EQ(fed.At(2, 1), 6.0);
}

// Parts read on their own join as the lines read one by one would, and refuse to where only the lines before them
// tell what is wrong: a y that does not rise across the join, the count of numbers, a row that is not a matrix's.
TEST(TextGrid, PartsJoinAsTheLinesReadOneByOne)
{
    // Brings a reader to where parts may follow: an x row of three behind an empty corner, then
    // one row of heights. That leaves it with one row and two lines read.
    const auto started = [](TTextGridReader& reader) {
        TDataProblem problem;
        for (const char* line : {",0,1,2", "0,1,2,3"}) ASSERT_TRUE(ReadTextGridLine(reader, line, problem));
        ASSERT_TRUE(ReadsInParts(reader));
    };
    TTextGridReader reader;
    started(reader);
    TTextGridPart first, second, falling, bad;
    // All four parts are read before any is joined, so a part's own reading cannot depend on the
    // rows of the part before it. The 100 is the longest line allowed.
    ReadTextGridPart(reader, "1,4,5,6\n# a comment\n2,7,nan,9\n", 100, first);
    ReadTextGridPart(reader, "3,1,1,1\n", 100, second);
    ReadTextGridPart(reader, "2,1,1,1\n", 100, falling);
    ReadTextGridPart(reader, "3,1,x,1\n", 100, bad);
    // The falling part is sound in itself, and only the join can see that its y does not follow
    // on.
    EXPECT_TRUE(first.Read && second.Read && falling.Read);
    EXPECT_FALSE(bad.Read);
    ASSERT_TRUE(JoinTextGridPart(reader, first));
    EXPECT_EQ(reader.Rows, 3u);
    // Two lines before the part and three in it: the comment counts as a line but not as a row, so
    // later messages name the right line.
    EXPECT_EQ(reader.Line, 5u);
    EXPECT_FALSE(JoinTextGridPart(reader, falling)); // 2 after 2
    EXPECT_FALSE(JoinTextGridPart(reader, bad));
    // Refused joins leave the rows as they were, so the next part can still be joined.
    EXPECT_EQ(reader.Rows, 3u);
    ASSERT_TRUE(JoinTextGridPart(reader, second));
    TDataGrid grid;
    TDataProblem problem;
    ASSERT_TRUE(FinishTextGrid(reader, grid, problem));
    EXPECT_EQ(grid.Y, (std::vector<double>{0, 1, 2, 3}));
    EXPECT_TRUE(std::isnan(grid.At(1, 2)));
    EXPECT_EQ(grid.At(2, 3), 1.0);

    TTextGridReader few;
    // Set before any line is read. The first row of heights brings 3 and the part 6 more, which
    // passes 8 only at the join.
    few.MaxNumbers = 8;
    started(few);
    TTextGridPart two;
    ReadTextGridPart(few, "1,1,1,1\n2,2,2,2\n", 100, two);
    EXPECT_FALSE(JoinTextGridPart(few, two)); // nine numbers
    TTextGridPart longLine;
    // The line has seven characters and only five are allowed, so the part counts as not read.
    ReadTextGridPart(few, "1,1,1,1\n", 5, longLine);
    EXPECT_FALSE(longLine.Read);

    TTextGridReader columns; // three numbers a row may yet be three columns
    TDataProblem none;
    ASSERT_TRUE(ReadTextGridLine(columns, "0 0 1", none));
    EXPECT_FALSE(ReadsInParts(columns));
}

} // namespace
