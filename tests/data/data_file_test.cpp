// Data files as the command reads them: text and PNG told apart by their bytes, long files read in pieces, "-" from
// standard input, and names that are no regular file refused at once.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
