// Data files as the command reads them: text and PNG told apart by their bytes, long files read in pieces, "-" from
// standard input, and names that are no regular file refused at once.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "app/data/data_file.h"
#include "app/data/text_grid.h"
#include "tests/temp_folder.h"

namespace {

void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// About 2.5 MB of lines of differing length, so that lines cross the reader's pieces.
std::string LongMatrix()
{
    std::string text = "# a long one\r\n";
    for (int row = 0; row < 5000; ++row) {
        for (int column = 0; column < 60; ++column) {
            const int value = row * 61 + column * 7;
            text += (value % 13 == 0) ? "nan" : std::to_string(value * 0.001 + row);
            text += column < 59 ? (row % 2 ? "\t" : "  ") : "\r\n";
        }
    }
    return text;
}

TEST(DataFile, AFileReadInPiecesIsTheGridOfItsWholeText)
{
    TTempFolder folder("data_file");
    const std::string path = folder.Path() + "/long.txt", text = LongMatrix();
    WriteFile(path, text);
    TDataGrid whole, read;
    ASSERT_FALSE(ReadTextGrid(text, whole));
    std::string seen;
    TDataReadOptions options;
    options.Bytes = [&seen](std::span<const uint8_t> bytes) { seen.append(bytes.begin(), bytes.end()); };
    const auto problem = ReadDataFile(path, options, read);
    ASSERT_FALSE(problem) << *problem;
    EXPECT_EQ(seen, text);
    ASSERT_EQ(read.Columns(), 60u);
    ASSERT_EQ(read.Rows(), 5000u);
    for (std::size_t i = 0; i < whole.Z.size(); ++i)
        ASSERT_TRUE(std::isnan(whole.Z[i]) ? std::isnan(read.Z[i]) : read.Z[i] == whole.Z[i]) << i;
}

// A labelled matrix of some 4 MB, far more than the reader takes in at once or reads line by line.
std::string LargeLabelledMatrix()
{
    std::string text = ";";
    for (int column = 0; column < 300; ++column) text += std::to_string(column * 0.5) + (column < 299 ? ";" : "\r\n");
    for (int row = 0; row < 1500; ++row) {
        text += std::to_string(row * 2) + ";";
        for (int column = 0; column < 300; ++column)
            text += ((row + column) % 97 == 0 ? std::string("nan") : std::to_string((row * 31 + column) * 1e-3)) +
                    (column < 299 ? "; " : (row % 3 ? "\r\n" : " # the row's end\n"));
    }
    return text;
}

// What reading the text line by line, all at once, makes of it.
std::string WholeTextSays(const std::string& path, const std::string& text, TDataGrid& grid)
{
    const auto problem = ReadTextGrid(text, grid);
    return problem ? DataProblemText(path, *problem) : "";
}

void ExpectSameGrid(const TDataGrid& read, const TDataGrid& whole)
{
    ASSERT_EQ(read.X, whole.X);
    ASSERT_EQ(read.Y, whole.Y);
    ASSERT_EQ(read.Z.size(), whole.Z.size());
    for (std::size_t i = 0; i < whole.Z.size(); ++i)
        ASSERT_TRUE(std::isnan(whole.Z[i]) ? std::isnan(read.Z[i]) : read.Z[i] == whole.Z[i]) << i;
}

// The lines of a long file are read side by side in parts where threads may help: the grid, and the first problem
// and its place, are those of the text read line by line, wherever the problem lies.
TEST(DataFile, ALongFileReadInPartsIsTheTextReadLineByLine)
{
    TTempFolder folder("data_file");
    const std::string path = folder.Path() + "/large.csv", good = LargeLabelledMatrix();
    const std::size_t deep = good.size() * 2 / 3; // in the second block the reader takes
    const std::size_t line = good.find('\n', deep) + 1, nextLine = good.find('\n', line) + 1;
    const std::size_t field = good.find(';', line + 1) + 1;
    const struct {
        std::string Text;
        const char* Says; // the end of the message, empty for a grid
    } cases[] = {
        {good, ""},
        {good.substr(0, field) + "oops" + good.substr(field + 1), "is not a number"},
        {good.substr(0, nextLine - 3) + "; 7" + good.substr(nextLine - 3), "numbers than the 300 of the first row"},
        {good.substr(0, line) + "1" + good.substr(line), "y must increase: "},
        {good.substr(0, line) + good.substr(nextLine), ""},                 // a row left out
        {good.substr(0, line) + "\n\n# nothing\n" + good.substr(line), ""}, // blank lines
        {good + "3001;1;2", "2 numbers where the first row has 300"},       // short, without its line end
        {good.substr(0, good.size() - 1), ""},
    };
    for (const auto& [text, says] : cases) {
        WriteFile(path, text);
        TDataGrid whole, read;
        const std::string expected = WholeTextSays(path, text, whole);
        EXPECT_NE(expected.find(says), std::string::npos) << expected;
        std::string seen;
        TDataReadOptions options;
        options.Bytes = [&seen](std::span<const uint8_t> bytes) { seen.append(bytes.begin(), bytes.end()); };
        EXPECT_EQ(ReadDataFile(path, options, read).value_or(""), expected);
        if (!expected.empty()) continue;
        EXPECT_TRUE(seen == text);
        ExpectSameGrid(read, whole);
    }
    // A line too long to be a grid's is refused by the file's reader alone.
    std::string longLine = good;
    longLine.insert(field, std::string(std::size_t{1} << 20, ' '));
    WriteFile(path, longLine);
    TDataGrid grid;
    const std::size_t lineNumber = std::count(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(line), '\n') + 1;
    EXPECT_EQ(ReadDataFile(path, {}, grid).value_or(""),
              path + ":" + std::to_string(lineNumber) + ": a line longer than 1048576 bytes");
}

TEST(DataFile, NamesTheFileWithTheLineAndColumn)
{
    TTempFolder folder("data_file");
    const std::string path = folder.Path() + "/bad.csv";
    WriteFile(path, "1,2\n3,four\n");
    TDataGrid grid;
    EXPECT_EQ(ReadDataFile(path, {}, grid).value_or(""), path + ":2:3: 'four' is not a number");
}

TEST(DataFile, APngIsAHeightMapWhateverItsName)
{
    TTempFolder folder("data_file");
    const std::string path = folder.Path() + "/heights.csv";
    WriteFile(path, std::string("\x89PNG\r\n\x1a\n", 8) + "not really");
    TDataGrid grid;
    const std::string problem = ReadDataFile(path, {}, grid).value_or("");
    EXPECT_EQ(problem.rfind(path + ": PNG: ", 0), 0u) << problem;
}

TEST(DataFile, RefusesWhatIsNoRegularFileWithoutWaiting)
{
    TTempFolder folder("data_file");
    const std::string pipe = folder.Path() + "/pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    TDataGrid grid;
    EXPECT_EQ(ReadDataFile(pipe, {}, grid).value_or(""), pipe + ": not a regular file (a pipe is read as '-')");
    EXPECT_EQ(ReadDataFile(folder.Path(), {}, grid).value_or(""),
              folder.Path() + ": not a regular file (a pipe is read as '-')");
    const std::string absent = folder.Path() + "/absent";
    EXPECT_EQ(ReadDataFile(absent, {}, grid).value_or(""), "cannot open " + absent + ": No such file or directory");
}

TEST(DataFile, ADashReadsStandardInput)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::string text = "x y z\n0 0 1\n1 0 2\n0 1 3\n1 1 oops\n";
    ASSERT_EQ(::write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(ends[1]);
    const int saved = ::dup(STDIN_FILENO);
    ::dup2(ends[0], STDIN_FILENO);
    ::close(ends[0]);
    TDataGrid grid;
    const auto problem = ReadDataFile("-", {}, grid);
    ::dup2(saved, STDIN_FILENO);
    ::close(saved);
    EXPECT_EQ(problem.value_or(""), "standard input:5:5: 'oops' is not a number");
}

} // namespace
