#pragma once
// Numbers as text, told apart by their shape: a matrix (rows are y, columns are x, with an optional first row of x
// and first column of y behind a corner cell that is empty or text), or three columns x, y and z (with or without
// a header line of three names) whose x and y make a grid, in any order. Fields are separated by commas,
// semicolons, tabs or runs of spaces, whichever the first line of numbers uses; "#" starts a comment; CRLF and a
// UTF-8 byte-order mark are welcome. "nan", "NaN", "-" and an empty field are missing heights.
//
// Three numbers a row make three columns when there are four rows or more and no x row; a matrix three wide
// needs its x row and y column to be read as one.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "app/data/data_grid.h"

// The reader's state between lines: the text can come in lines as it is read, so a large file is never held whole.
struct TTextGridReader {
    enum class TSeparator : uint8_t { Undecided, Spaces, Comma, Semicolon, Tab };
    enum class TFirstRow : uint8_t { Unseen, Numbers, Labels, ColumnNames };

    std::size_t SizeHint = 0; // the text's length when known, to take the memory at once
    std::size_t MaxNumbers = MaxDataNumbers;
    uint32_t Line = 0; // lines read
    TSeparator Separator = TSeparator::Undecided;
    TFirstRow First = TFirstRow::Unseen;
    std::size_t Width = 0; // numbers a row, the y of a labelled matrix aside
    std::size_t Rows = 0;  // rows of numbers
    uint32_t FirstDataLine = 0;
    std::vector<double> XLabels, YLabels;
    std::vector<double> Values;               // the rows' numbers, one after another
    std::vector<uint32_t> RowLines;           // the line of every row of three columns
    std::optional<TDataProblem> MissingPlace; // the first missing x or y, should the rows be three columns
};

// One line of the text, without its end of line (a CR before it is dropped here). False with Problem set when
// the line cannot belong to a grid.
bool ReadTextGridLine(TTextGridReader& Reader, std::string_view Line, TDataProblem& Problem);

// The grid the lines make, moved out of Reader. False with Problem set when they make none.
bool FinishTextGrid(TTextGridReader& Reader, TDataGrid& Grid, TDataProblem& Problem);

// Whether the lines to come may be read in parts on their own and joined in order (ReadTextGridPart): the reader is
// past the first row of a matrix, so that its separator and its width are settled.
bool ReadsInParts(const TTextGridReader& Reader);

// Lines read as ReadTextGridLine reads them as if they came right after those Reader has read, which is only read
// itself, so that the parts of a long text can be read side by side.
struct TTextGridPart {
    std::vector<double> Values, YLabels; // the rows' numbers and their y, as the reader would have added them
    std::size_t Rows = 0;
    uint32_t Lines = 0;
    bool Read = false; // every line read without a problem (a problem is left for the reader to find, in order)
};

// Whole lines, each ended by '\n', none longer than MaxLineBytes, into Part (whose memory is taken again).
void ReadTextGridPart(const TTextGridReader& Reader, std::string_view Lines, std::size_t MaxLineBytes,
                      TTextGridPart& Part);

// Adds Part's rows to Reader as reading its lines one by one would have. False, with Reader unchanged, where they
// cannot simply join: the part was not read, or joined it would pass a limit or a y would not rise; its lines are
// then to be read one by one, which finds the problem where it is.
bool JoinTextGridPart(TTextGridReader& Reader, TTextGridPart& Part);

// A whole text at once. Empty when Grid holds its grid, else what is wrong (Grid then unspecified).
std::optional<TDataProblem> ReadTextGrid(std::string_view Text, TDataGrid& Grid);
