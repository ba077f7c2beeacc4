/*
 * Turns lines of text into a height grid in two stages. ReadTextGridLine strips each line, settles
 * the separator and the first row's meaning once, and passes rows of numbers to ReadDataRow, which
 * appends to the reader's flat Values. FinishTextGrid then decides between a matrix and x, y, z
 * columns and fills the grid, moving data out of the reader, so it comes last and once. Between
 * lines Values holds exactly Rows times Width numbers, which the finishing and joining code relies
 * on. Long matrices can instead go through ReadTextGridPart on separate ranges of lines and
 * JoinTextGridPart in text order.
 */
#include "app/data/text_grid.h"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

namespace {

using TSeparator = TTextGridReader::TSeparator;
using TFirstRow = TTextGridReader::TFirstRow;

// Missing is a written "nan" or "-", Empty a field with no characters; both stand for a missing
// height but are refused as a label. Infinite is kept apart from Text so that the message can
// speak of range.
enum class TFieldKind : uint8_t { Number, Missing, Empty, Text, Infinite };

struct TField {
    TFieldKind Kind = TFieldKind::Empty;
    double Value = 0.0;
    const char* Begin = nullptr; // the field's text, spaces around it left out
    const char* End = nullptr;
};

// The carriage return is left out: the one at a line's end is dropped before fields are cut.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

char SeparatorChar(TSeparator Separator)
{
    switch (Separator) {
    case TSeparator::Comma: return ',';
    case TSeparator::Semicolon: return ';';
    case TSeparator::Tab: return '\t';
    default: return ' ';
    }
}

// A comma wins over a semicolon and a semicolon over a tab, so that a tab beside a comma is only space.
TSeparator SeparatorOf(std::string_view Line)
{
    // The order of these tests is the rule: "1;2,5" is split at the comma into "1;2" and "5", and
    // the first of them then fails as text.
    if (Line.find(',') != std::string_view::npos) return TSeparator::Comma;
    if (Line.find(';') != std::string_view::npos) return TSeparator::Semicolon;
    // A line with both tabs and spaces is read as runs of blanks, where IsBlank takes either, so
    // "1\t 2" gives two fields and no empty one.
    if (Line.find('\t') != std::string_view::npos && Line.find(' ') == std::string_view::npos) return TSeparator::Tab;
    return TSeparator::Spaces;
}

// The text of a field between Begin and End, spaces around it already left out.
TField FieldOf(const char* Begin, const char* End)
{
    // Text is the kind until parsing proves otherwise, so a field that is only partly a number,
    // such as "12abc", stays Text.
    TField field{TFieldKind::Text, 0.0, Begin, End};
    if (Begin == End) {
        field.Kind = TFieldKind::Empty;
        return field;
    }
    const char* digits = Begin;
    // from_chars takes no leading plus by default, so it is skipped here. The look at the next
    // character keeps "+-5" from passing as -5, and a lone "+" stays text. Begin still points at
    // the plus, so messages show the field as written.
    if (*digits == '+' && End - digits > 1 && digits[1] != '-' && digits[1] != '+') ++digits;
    const auto [stop, error] = fast_float::from_chars(digits, End, field.Value);
    // The whole field must be used up: stop short of End means that something follows the number.
    if (stop == End && error == std::errc{}) {
        if (std::isnan(field.Value)) field.Kind = TFieldKind::Missing;
        else if (std::isinf(field.Value)) field.Kind = TFieldKind::Infinite;
        else field.Kind = TFieldKind::Number;
    } else if (stop == End && error == std::errc::result_out_of_range) field.Kind = TFieldKind::Infinite;
    else if (End - Begin == 1 && *Begin == '-') field.Kind = TFieldKind::Missing;
    return field;
}

// The fields of a line, one after another, from Next on.
struct TFieldCursor {
    const char* Next;
    const char* End;
    char Separator; // ' ' for runs of spaces
    bool Done = false;
};

// Gives the next field and moves the cursor; false when none is left. Runs of blanks make no empty
// fields, while with a real separator "1,,2," gives four: 1, empty, 2, empty. The cursor is a
// small value, so copying it allows looking ahead without losing the place.
bool NextField(TFieldCursor& Cursor, TField& Field)
{
    if (Cursor.Done) return false;
    const char* p = Cursor.Next;
    const char* end = Cursor.End;
    if (Cursor.Separator == ' ') {
        while (p != end && IsBlank(*p)) ++p;
        if (p == end) return false;
        const char* stop = p;
        while (stop != end && !IsBlank(*stop)) ++stop;
        Field = FieldOf(p, stop);
        Cursor.Next = stop;
        return true;
    }
    while (p != end && (*p == ' ' || (*p == '\t' && Cursor.Separator != '\t'))) ++p;
    // With nothing left after a final separator the search covers zero bytes and finds none, so
    // one last empty field comes out before Done ends the line.
    const char* separator =
        static_cast<const char*>(std::memchr(p, Cursor.Separator, static_cast<std::size_t>(end - p)));
    const char* stop = separator ? separator : end;
    const char* last = stop;
    while (last != p && (last[-1] == ' ' || (last[-1] == '\t' && Cursor.Separator != '\t'))) --last;
    Field = FieldOf(p, last);
    if (separator) Cursor.Next = separator + 1;
    else Cursor.Done = true;
    return true;
}

// The column of Place in Line, in characters from 1.
uint32_t ColumnOf(std::string_view Line, const char* Place)
{
    uint32_t column = 1;
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). In "é,x" the x is at byte
    // offset 3 but in column 3, since é takes two bytes and counts once.
    for (const char* p = Line.data(); p < Place; ++p)
        if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) ++column;
    return column;
}

std::string Shown(const TField& Field)
{
    // Cut at 40 bytes, so that a long run of text in a wrong file doesn't fill the message.
    std::string text(Field.Begin, static_cast<std::size_t>(std::min<std::ptrdiff_t>(Field.End - Field.Begin, 40)));
    if (Field.End - Field.Begin > 40) text += "...";
    return text;
}

std::string NumberText(double Value)
{
    // to_chars without a format writes the shortest text that reads back as the same double, at
    // most 24 characters, so the buffer is large enough.
    char buffer[32];
    const auto [stop, error] = std::to_chars(buffer, buffer + sizeof buffer, Value);
    return std::string(buffer, error == std::errc{} ? stop : buffer);
}

// Returns false whatever it is given, so that a caller can set the problem and leave in one
// statement. A null Place gives column 0, the value the finishing functions use for a problem
// without a column.
bool Fail(const TTextGridReader& Reader, std::string_view Line, const char* Place, std::string Text,
          TDataProblem& Problem)
{
    Problem = {Reader.Line, Place ? ColumnOf(Line, Place) : 0, std::move(Text)};
    return false;
}

// The problem of a field that should hold a number of the grid (a height when Height).
bool FieldProblem(const TTextGridReader& Reader, std::string_view Line, const TField& Field, bool Height,
                  std::string_view What, TDataProblem& Problem)
{
    switch (Field.Kind) {
    case TFieldKind::Text: return Fail(Reader, Line, Field.Begin, "'" + Shown(Field) + "' is not a number", Problem);
    case TFieldKind::Infinite:
        return Fail(Reader, Line, Field.Begin, "'" + Shown(Field) + "' is beyond the range of a double", Problem);
    case TFieldKind::Missing:
    case TFieldKind::Empty:
        if (Height) return true;
        return Fail(Reader, Line, Field.Begin, std::string(What) + " is missing", Problem);
    default: return true;
    }
}

// Labels must rise strictly: after 1 and 3, another 3 is refused as well as a 2. The field must
// already have passed FieldProblem, since its Value means something only for a number.
bool IncreasingProblem(const TTextGridReader& Reader, std::string_view Line, const TField& Field,
                       const std::vector<double>& Values, std::string_view Name, TDataProblem& Problem)
{
    if (Values.empty() || Field.Value > Values.back()) return true;
    return Fail(Reader, Line, Field.Begin,
                std::string(Name) + " must increase: " + Shown(Field) + " follows " + NumberText(Values.back()),
                Problem);
}

// Whether the rows may yet turn out to be x, y, z points. For three unnamed numbers a row this
// stays open until FinishTextGrid knows the row count, so meanwhile ReadDataRow keeps what either
// reading would need.
bool MayBeColumns(const TTextGridReader& Reader)
{
    return Reader.First == TFirstRow::ColumnNames || (Reader.First == TFirstRow::Numbers && Reader.Width == 3);
}

std::string CountText(std::size_t Count) { return std::to_string(Count); }

// Takes the memory of the whole grid at once, judged from the first row's length.
void ReserveFor(TTextGridReader& Reader, std::size_t LineBytes)
{
    if (Reader.SizeHint == 0) return;
    // The 1 added to LineBytes is the newline. With a hint of 1,000,000 and a first row of 99
    // bytes this gives 10,001 rows; a sixteenth more and one make 10,627, times the width.
    // MaxNumbers caps it, so a short first line cannot ask for more than the reader would accept.
    const std::size_t rows = Reader.SizeHint / (LineBytes + 1) + 1;
    const std::size_t numbers = std::min(Reader.MaxNumbers, Reader.Width * (rows + rows / 16 + 1));
    Reader.Values.reserve(numbers);
}

// Settles First from the first line that is not blank. Names and x labels are used up here, while
// for a row of heights only the kind is noted and ReadDataRow reads the same line again.
bool ReadFirstRow(TTextGridReader& Reader, std::string_view Line, TDataProblem& Problem)
{
    TFieldCursor cursor{Line.data(), Line.data() + Line.size(), SeparatorChar(Reader.Separator)};
    std::vector<TField> fields;
    TField field;
    while (NextField(cursor, field)) {
        fields.push_back(field);
        // One field beyond MaxDataSide is let through because the first may be a corner cell. A
        // row of heights that long is caught later, when ReadDataRow counts its width.
        if (fields.size() > MaxDataSide + 1)
            return Fail(Reader, Line, field.Begin, "more than " + CountText(MaxDataSide) + " numbers in a row",
                        Problem);
    }
    const bool allText =
        std::all_of(fields.begin(), fields.end(), [](const TField& f) { return f.Kind == TFieldKind::Text; });
    // Exactly three texts are column names. "y,1,2" is not, since its last two fields are numbers,
    // and becomes a row of x labels behind a corner.
    if (fields.size() == 3 && allText) {
        Reader.First = TFirstRow::ColumnNames;
        Reader.Width = 3;
        return true;
    }
    const TFieldKind corner = fields.front().Kind;
    // A number, "nan" or "-" in the corner makes this a row of heights; only text or an empty
    // field makes it a corner cell.
    if (corner != TFieldKind::Text && corner != TFieldKind::Empty) {
        Reader.First = TFirstRow::Numbers;
        return true; // a row of heights, read as the others are
    }
    Reader.First = TFirstRow::Labels;
    for (std::size_t i = 1; i < fields.size(); ++i) {
        if (!FieldProblem(Reader, Line, fields[i], false, "an x", Problem)) return false;
        if (!IncreasingProblem(Reader, Line, fields[i], Reader.XLabels, "x", Problem)) return false;
        Reader.XLabels.push_back(fields[i].Value);
    }
    // A line of a single text, such as a stray title, has a corner but no x, so the text itself is
    // reported.
    if (Reader.XLabels.empty())
        return Fail(Reader, Line, fields.front().Begin, "'" + Shown(fields.front()) + "' is not a number", Problem);
    if (Reader.XLabels.size() > MaxDataSide)
        return Fail(Reader, Line, fields[MaxDataSide + 1].Begin,
                    "more than " + CountText(MaxDataSide) + " numbers in a row", Problem);
    Reader.Width = Reader.XLabels.size();
    return true;
}

bool RowCountProblem(const TTextGridReader& Reader, std::string_view Line, TDataProblem& Problem)
{
    if (Reader.Values.size() + Reader.Width > Reader.MaxNumbers)
        return Fail(Reader, Line, Line.data(), "more than " + CountText(Reader.MaxNumbers) + " numbers", Problem);
    // Possible columns are exempt from the row limit, because each row is then one point and a
    // grid of many points has far more rows than sides. FinishColumns checks the number of
    // different x and y instead.
    if (!MayBeColumns(Reader) && Reader.Rows + 1 > MaxDataSide)
        return Fail(Reader, Line, Line.data(), "more than " + CountText(MaxDataSide) + " rows", Problem);
    return true;
}

// Appends one row to Values, and its y to YLabels when there are labels. After a false return a
// partial row or an extra y may remain, so the reader must not be given further lines.
bool ReadDataRow(TTextGridReader& Reader, std::string_view Line, TDataProblem& Problem)
{
    TFieldCursor cursor{Line.data(), Line.data() + Line.size(), SeparatorChar(Reader.Separator)};
    TField field;
    if (Reader.First == TFirstRow::Labels) {
        if (!NextField(cursor, field)) return true;
        if (!FieldProblem(Reader, Line, field, false, "a y", Problem)) return false;
        if (!IncreasingProblem(Reader, Line, field, Reader.YLabels, "y", Problem)) return false;
        Reader.YLabels.push_back(field.Value);
    }
    // Done once, for the first row of numbers. Labels and names have already set Width; otherwise
    // a copy of the cursor counts the fields, so that the real one can still read them below.
    if (Reader.Rows == 0) {
        Reader.FirstDataLine = Reader.Line;
        if (Reader.Width == 0) { // the first row says how wide the others are
            TFieldCursor counter = cursor;
            TField counted;
            while (NextField(counter, counted)) ++Reader.Width;
            if (Reader.Width > MaxDataSide) { // the cursor is past the field that was one too many
                TFieldCursor again = cursor;
                for (std::size_t i = 0; i <= MaxDataSide; ++i) NextField(again, counted);
                return Fail(Reader, Line, counted.Begin, "more than " + CountText(MaxDataSide) + " numbers in a row",
                            Problem);
            }
        }
        ReserveFor(Reader, Line.size());
    }
    if (!RowCountProblem(Reader, Line, Problem)) return false;
    const bool columns = MayBeColumns(Reader);
    std::size_t count = 0;
    while (NextField(cursor, field)) {
        // Tested before the kind of field, so an empty field after a trailing separator counts
        // too: "1,2," is too long after a first row "1,2".
        if (count == Reader.Width)
            return Fail(Reader, Line, field.Begin,
                        "more numbers than the " + CountText(Reader.Width) + " of the first row", Problem);
        if (field.Kind != TFieldKind::Number) {
            if (!FieldProblem(Reader, Line, field, true, {}, Problem)) return false;
            // A missing x or y is only noted, since with fewer than four unnamed rows this is a
            // matrix and the gap is an ordinary missing height. The first one is kept and
            // FinishColumns reports it.
            if (columns && count < 2 && !Reader.MissingPlace)
                Reader.MissingPlace = TDataProblem{Reader.Line, ColumnOf(Line, field.Begin),
                                                   count == 0 ? "an x is missing" : "a y is missing"};
            field.Value = MissingHeight;
        }
        Reader.Values.push_back(field.Value);
        ++count;
    }
    // The place given is just past the end of the line, where the next number was expected.
    if (count < Reader.Width)
        return Fail(Reader, Line, Line.data() + Line.size(),
                    CountText(count) + (count == 1 ? " number" : " numbers") + " where the first row has " +
                        CountText(Reader.Width),
                    Problem);
    // Counted only once the row is complete, so Rows times Width matches Values.
    ++Reader.Rows;
    // Blank and comment lines make a row's index differ from its line, so the line is kept for
    // GridProblem's message about repeated points.
    if (columns) Reader.RowLines.push_back(Reader.Line);
    return true;
}

bool TooSmall(std::size_t Columns, std::size_t Rows) { return Columns < 2 || Rows < 2; }

bool FinishMatrix(TTextGridReader& Reader, TDataGrid& Grid, TDataProblem& Problem)
{
    if (TooSmall(Reader.Width, Reader.Rows)) {
        Problem = {Reader.FirstDataLine, 0,
                   "a grid needs at least two rows and two columns of numbers, not " + CountText(Reader.Rows) + " by " +
                       CountText(Reader.Width)};
        return false;
    }
    // Labels come for both axes or for neither: a first row of x means that every later row began
    // with a y.
    Grid.GivenX = Grid.GivenY = Reader.First == TFirstRow::Labels;
    Grid.X = Grid.GivenX ? std::move(Reader.XLabels) : CountingValues(Reader.Width);
    Grid.Y = Grid.GivenY ? std::move(Reader.YLabels) : CountingValues(Reader.Rows);
    Grid.Z = std::move(Reader.Values);
    // The memory was taken as the first row foretold: a little more than the rows need, never touched, stays
    // (copying the heights would hold them twice for a moment); much more is given back.
    if (Grid.Z.capacity() - Grid.Z.size() > Grid.Z.size() / 8) Grid.Z.shrink_to_fit();
    return true;
}

std::vector<double> DistinctSorted(const std::vector<double>& Values, std::size_t Offset)
{
    std::vector<double> distinct;
    distinct.reserve(Values.size() / 3);
    for (std::size_t i = Offset; i < Values.size(); i += 3) distinct.push_back(Values[i]);
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    return distinct;
}

// Value must be in Sorted, as it is for lists from DistinctSorted; for another value this would
// give the place to insert it, possibly one past the end.
std::size_t IndexOf(const std::vector<double>& Sorted, double Value)
{
    return static_cast<std::size_t>(std::lower_bound(Sorted.begin(), Sorted.end(), Value) - Sorted.begin());
}

std::string PointText(double X, double Y) { return "(" + NumberText(X) + ", " + NumberText(Y) + ")"; }

// The place of the first point given twice, or of the first point of the grid not given at all.
bool GridProblem(const TTextGridReader& Reader, const std::vector<double>& Xs, const std::vector<double>& Ys,
                 TDataProblem& Problem)
{
    const std::vector<double>& values = Reader.Values;
    // A point's key is its cell in the grid, y index times the number of x plus x index. The keys
    // stay in input order to find the lines later, and a sorted copy shows repeats and gaps.
    std::vector<uint64_t> keys(Reader.Rows);
    for (std::size_t i = 0; i < Reader.Rows; ++i)
        keys[i] = IndexOf(Ys, values[3 * i + 1]) * uint64_t{Xs.size()} + IndexOf(Xs, values[3 * i]);
    std::vector<uint64_t> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        if (i + 1 < sorted.size() && sorted[i] == sorted[i + 1]) {
            const std::size_t first =
                static_cast<std::size_t>(std::find(keys.begin(), keys.end(), sorted[i]) - keys.begin());
            const std::size_t again =
                static_cast<std::size_t>(std::find(keys.begin() + first + 1, keys.end(), sorted[i]) - keys.begin());
            Problem = {Reader.RowLines[again], 0,
                       "the point " + PointText(values[3 * again], values[3 * again + 1]) +
                           " is given again (first on line " + std::to_string(Reader.RowLines[first]) + ")"};
            return false;
        }
        // Up to here the sorted keys were 0, 1, 2 and so on, so the first that differs from its
        // index shows a gap. With x and y both {0, 1} and keys 0, 1, 3, index 2 is missing: x
        // index 2 % 2 = 0, y index 2 / 2 = 1, the point (0, 1).
        if (sorted[i] != i) {
            const uint64_t missing = i;
            Problem = {0, 0,
                       "x and y do not make a grid: no point at " +
                           PointText(Xs[missing % Xs.size()], Ys[missing / Xs.size()])};
            return false;
        }
    }
    // Every key matched its index, so the gap comes after the last one given. This needs fewer
    // points than cells; when the counts are equal the caller has seen a repeat, which the loop
    // reports.
    const uint64_t missing = sorted.size();
    Problem = {
        0, 0, "x and y do not make a grid: no point at " + PointText(Xs[missing % Xs.size()], Ys[missing / Xs.size()])};
    return false;
}

bool FinishColumns(TTextGridReader& Reader, TDataGrid& Grid, TDataProblem& Problem)
{
    if (Reader.MissingPlace) {
        Problem = *Reader.MissingPlace;
        return false;
    }
    std::vector<double> xs = DistinctSorted(Reader.Values, 0), ys = DistinctSorted(Reader.Values, 1);
    if (TooSmall(xs.size(), ys.size())) {
        Problem = {0, 0,
                   "three columns need at least two different x and two different y, not " + CountText(xs.size()) +
                       " and " + CountText(ys.size())};
        return false;
    }
    if (xs.size() > MaxDataSide || ys.size() > MaxDataSide) {
        Problem = {0, 0, "more than " + CountText(MaxDataSide) + " different " + (xs.size() > MaxDataSide ? "x" : "y")};
        return false;
    }
    // A full grid has exactly one row for each pair of x and y, so any other count means a gap or
    // a repeat, and GridProblem finds which.
    if (xs.size() * ys.size() != Reader.Rows) return GridProblem(Reader, xs, ys, Problem);
    Grid.Z.assign(Reader.Rows, MissingHeight);
    // Kept apart from Z, because a point given with a missing height also leaves MissingHeight
    // there and would look like one not given.
    std::vector<bool> given(Reader.Rows);
    for (std::size_t i = 0; i < Reader.Rows; ++i) {
        const double* point = &Reader.Values[3 * i];
        // The same row-by-row place as in a matrix, found for each point on its own, so the points
        // may come in any order. With the counts equal and no cell given twice, every cell is
        // filled.
        const std::size_t at = IndexOf(ys, point[1]) * xs.size() + IndexOf(xs, point[0]);
        if (given[at]) return GridProblem(Reader, xs, ys, Problem); // a point twice, so another is missing
        given[at] = true;
        Grid.Z[at] = point[2];
    }
    Grid.X = std::move(xs);
    Grid.Y = std::move(ys);
    Grid.GivenX = Grid.GivenY = true;
    return true;
}

} // namespace

bool ReadTextGridLine(TTextGridReader& Reader, std::string_view Line, TDataProblem& Problem)
{
    // Blank and comment lines count too, so that the numbers in messages agree with the text.
    ++Reader.Line;
    if (Reader.Line == 1 && Line.starts_with("\xEF\xBB\xBF")) Line.remove_prefix(3);
    if (!Line.empty() && Line.back() == '\r') Line.remove_suffix(1);
    // The comment goes before the blank test and the choice of separator, so a line with only a
    // comment is skipped and a comma inside a comment decides nothing.
    const std::size_t comment = Line.find('#');
    if (comment != std::string_view::npos) Line = Line.substr(0, comment);
    if (Line.find_first_not_of(" \t\v\f\r") == std::string_view::npos) return true;
    // The first line with content decides for all the rest, even when it holds names: after "x y
    // z", a line "1,2,3" is one field of text and is refused.
    if (Reader.Separator == TSeparator::Undecided) Reader.Separator = SeparatorOf(Line);
    if (Reader.First == TFirstRow::Unseen) {
        if (!ReadFirstRow(Reader, Line, Problem)) return false;
        // Names and x labels are used up by now; a row of numbers goes on to be read as data.
        if (Reader.First != TFirstRow::Numbers) return true;
    }
    return ReadDataRow(Reader, Line, Problem);
}

// Rows that may be columns are kept out: a part carries neither their line numbers nor a missing x
// or y, and FinishColumns needs both.
bool ReadsInParts(const TTextGridReader& Reader)
{
    return Reader.Rows > 0 && (Reader.First == TFirstRow::Numbers || Reader.First == TFirstRow::Labels) &&
           !MayBeColumns(Reader);
}

void ReadTextGridPart(const TTextGridReader& Reader, std::string_view Lines, std::size_t MaxLineBytes,
                      TTextGridPart& Part)
{
    // A reader of its own in the same state, but for what only joining can tell: the count of rows and numbers
    // before, the y before the part's first, the line the part starts on.
    TTextGridReader reader;
    reader.MaxNumbers = std::numeric_limits<std::size_t>::max();
    reader.Line = 1; // past the first line and its byte-order mark
    reader.Separator = Reader.Separator;
    reader.First = Reader.First;
    reader.Width = Reader.Width;
    // As if one row had been read, so that ReadDataRow does not count the width or reserve memory
    // again. This row and the line above are taken off again when Part is filled.
    reader.Rows = 1;
    reader.FirstDataLine = 1;
    // The part's memory from its last lines, if it had any.
    reader.Values = std::move(Part.Values);
    reader.YLabels = std::move(Part.YLabels);
    // clear keeps the capacity, which is why the vectors are moved here before Part is reset. The
    // reset also sets Read to false, so each early return below leaves Part marked as not read.
    reader.Values.clear();
    reader.YLabels.clear();
    Part = {};
    reader.Values.reserve(Reader.Width * static_cast<std::size_t>(std::count(Lines.begin(), Lines.end(), '\n')));
    TDataProblem problem;
    while (!Lines.empty()) {
        const std::size_t end = Lines.find('\n');
        // A last line without its newline, or one that is too long, gives up the whole part.
        if (end == std::string_view::npos || end > MaxLineBytes) return;
        if (!ReadTextGridLine(reader, Lines.substr(0, end), problem)) return;
        Lines.remove_prefix(end + 1);
    }
    Part.Values = std::move(reader.Values);
    Part.YLabels = std::move(reader.YLabels);
    Part.Rows = reader.Rows - 1;
    Part.Lines = reader.Line - 1;
    Part.Read = true;
}

// All tests come before the first change, which keeps Reader as it was on false. Parts must be
// joined in the order of the text, because line numbers and y labels carry on from the reader. The
// rows are copied, so Part keeps its memory for the next lines.
bool JoinTextGridPart(TTextGridReader& Reader, TTextGridPart& Part)
{
    if (!Part.Read || !ReadsInParts(Reader)) return false;
    if (Reader.Rows + Part.Rows > MaxDataSide) return false;
    if (Reader.Values.size() + Part.Values.size() > Reader.MaxNumbers) return false;
    // Within the part the y already rise, so only the seam needs a look.
    if (!Part.YLabels.empty() && !Reader.YLabels.empty() && !(Part.YLabels.front() > Reader.YLabels.back()))
        return false;
    Reader.Values.insert(Reader.Values.end(), Part.Values.begin(), Part.Values.end());
    Reader.YLabels.insert(Reader.YLabels.end(), Part.YLabels.begin(), Part.YLabels.end());
    Reader.Rows += Part.Rows;
    Reader.Line += Part.Lines;
    return true;
}

bool FinishTextGrid(TTextGridReader& Reader, TDataGrid& Grid, TDataProblem& Problem)
{
    if (Reader.Rows == 0) {
        Problem = {0, 0, "no numbers"};
        return false;
    }
    // Three unnamed rows of three are a 3 by 3 matrix; a fourth makes them points. Four is also
    // the fewest points that can make a grid of two x by two y.
    const bool columns = Reader.First == TFirstRow::ColumnNames ||
                         (Reader.First == TFirstRow::Numbers && Reader.Width == 3 && Reader.Rows >= 4);
    return columns ? FinishColumns(Reader, Grid, Problem) : FinishMatrix(Reader, Grid, Problem);
}

std::optional<TDataProblem> ReadTextGrid(std::string_view Text, TDataGrid& Grid)
{
    TTextGridReader reader;
    reader.SizeHint = Text.size();
    TDataProblem problem;
    while (!Text.empty()) {
        const std::size_t end = Text.find('\n');
        // With no newline left, end is npos and substr gives the rest, so a last line without one
        // is still read. A newline at the very end adds no empty line.
        const std::string_view line = Text.substr(0, end);
        if (!ReadTextGridLine(reader, line, problem)) return problem;
        if (end == std::string_view::npos) break;
        Text.remove_prefix(end + 1);
    }
    if (!FinishTextGrid(reader, Grid, problem)) return problem;
    return std::nullopt;
}
