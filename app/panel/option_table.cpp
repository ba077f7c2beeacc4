/*
 * Finds, reads, copies and describes options from the rows of OptionRows. A row's Kind says which
 * of its accessors reaches the value inside a TOptionValues, and reading and copying both switch
 * on it, so a new kind needs a case in each. Reading returns a message for a refused text, or
 * nothing once the value is stored.
 */
#include "app/panel/option_table.h"

#include <algorithm>
#include <charconv>

#include "app/panel/picture_option_values.h"

namespace {

// The row's limits are cast to int32_t and so must fit it.
std::optional<std::string> ReadCount(const TOptionRow& row, std::string_view text, TOptionValues& values)
{
    const std::optional<int32_t> count =
        ReadWholeNumber(text, static_cast<int32_t>(row.Least), static_cast<int32_t>(row.Most));
    if (!count)
        return std::string(row.Flag) + " needs a whole number from " + std::to_string(row.Least) + " to " +
               std::to_string(row.Most) + ", not " + QuotedOptionText(text);
    row.Count(values) = *count;
    return std::nullopt;
}

std::optional<std::string> ReadGenerator(const TOptionRow& row, std::string_view text, TOptionValues& values)
{
    uint32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12x" fails because stop is not
    // the end, and 4294967296 fails with a range error.
    if (text.empty() || error != std::errc() || stop != end)
        return std::string(row.Flag) + " needs a whole number from 0 to 4294967295, not " + QuotedOptionText(text);
    row.Generator(values) = value;
    return std::nullopt;
}

std::optional<std::string> ReadNumberValue(const TOptionRow& row, std::string_view text, TOptionValues& values)
{
    double number = 0.0;
    if (auto problem = ReadOptionNumber(row.Flag, text, number)) return problem;
    // Written as a negation so that NaN, which compares false with everything, is refused too.
    if (row.AboveZero && !(number > 0.0))
        return std::string(row.Flag) + " needs a number above 0, not " + QuotedOptionText(text);
    row.Number(values) = number;
    return std::nullopt;
}

} // namespace

std::vector<const TOptionRow*> CommandLineOrder()
{
    std::vector<const TOptionRow*> rows;
    for (const TOptionRow& row : OptionRows) rows.push_back(&row);
    // Stable, so rows with the same UsageLine keep the order they have in the table.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TOptionRow* a, const TOptionRow* b) { return a->UsageLine < b->UsageLine; });
    return rows;
}

// The first row that matches wins, and an unknown flag gives null, which callers must test for.
// Alias may be null, so it is tested before it is compared.
const TOptionRow* FindOptionRow(std::string_view Flag)
{
    for (const TOptionRow& row : OptionRows)
        if (Flag == row.Flag || (row.Alias && Flag == row.Alias)) return &row;
    return nullptr;
}

// From is only read, but is not const because the accessors that give To's values for writing are
// used on it as well.
void CopyOptionValue(const TOptionRow& Row, TOptionValues& From, TOptionValues& To)
{
    switch (Row.Kind) {
    case TValueKind::PanelText: To.Texts[Row.Field] = From.Texts[Row.Field]; break;
    case TValueKind::Switch: Row.Switch(To) = Row.Switch(From); break;
    case TValueKind::Count: Row.Count(To) = Row.Count(From); break;
    case TValueKind::Generator: Row.Generator(To) = Row.Generator(From); break;
    case TValueKind::InFile: Row.File(To) = Row.File(From); break;
    case TValueKind::Number: Row.Number(To) = Row.Number(From); break;
    case TValueKind::OptionalNumber: Row.OptionalNumber(To) = Row.OptionalNumber(From); break;
    case TValueKind::Varies: Row.Varies(To) = Row.Varies(From); break;
    case TValueKind::FrameRange: Row.FrameRange(To) = Row.FrameRange(From); break;
    case TValueKind::Own: Row.Own->Copy(From, To); break;
    }
}

std::string FlagWithValue(const TOptionRow& Row)
{
    std::string text = Row.Flag;
    // A row without a Value text is shown as its flag alone.
    if (Row.Value) text.append(" ").append(Row.Value);
    return text;
}

std::string ListedWithAnd(const std::vector<const char*>& Names)
{
    std::string text;
    // The first name is tested for before the last, so a single name gets no " and " in front.
    // Three names give "--render, --mesh and --assemble", two are joined by " and " alone, and
    // none give an empty text.
    for (std::size_t i = 0; i < Names.size(); ++i)
        text.append(i == 0 ? "" : i + 1 == Names.size() ? " and " : ", ").append(Names[i]);
    return text;
}

std::string CommandsOf(const TOptionRow& Row)
{
    std::vector<const char*> names;
    if (BelongsTo(Row, ForRender)) names.push_back("--render");
    if (BelongsTo(Row, ForMesh)) names.push_back("--mesh");
    if (BelongsTo(Row, ForAssemble)) names.push_back("--assemble");
    return ListedWithAnd(names);
}

// Kinds that need parsing go through a local value or a reader of their own, so that Values
// changes only once the text has been accepted.
std::optional<std::string> ReadOptionValue(const TOptionRow& Row, std::string_view Text, TOptionValues& Values)
{
    switch (Row.Kind) {
    // A panel text is kept as it was typed, with no check here.
    case TValueKind::PanelText: Values.Texts[Row.Field] = std::string(Text); return std::nullopt;
    case TValueKind::Switch:
        if (Text != SwitchOn && Text != SwitchOff)
            return std::string(Row.Flag) + " is " + SwitchOn + " or " + SwitchOff + ", not " + QuotedOptionText(Text);
        // Text is one of the two words by now, so anything but SwitchOn means off.
        Row.Switch(Values) = Text == SwitchOn;
        return std::nullopt;
    case TValueKind::Count: return ReadCount(Row, Text, Values);
    case TValueKind::Generator: return ReadGenerator(Row, Text, Values);
    case TValueKind::InFile:
        if (Text.empty()) return std::string(Row.Flag) + " needs a file name, not ''";
        Row.File(Values) = std::string(Text);
        return std::nullopt;
    case TValueKind::Number: return ReadNumberValue(Row, Text, Values);
    case TValueKind::OptionalNumber: {
        double number = 0.0;
        // The row's own reader sets the limits; the optional gets a value only after it succeeds,
        // so a refused text does not make an unset option look given.
        if (auto problem = Row.ReadNumber(Text, number)) return problem;
        Row.OptionalNumber(Values) = number;
        return std::nullopt;
    }
    // Appends to the list where other kinds replace their value, so the option can be given once
    // for each name.
    case TValueKind::Varies: return ReadVaryValue(Text, Row.Varies(Values));
    case TValueKind::FrameRange: {
        TFrameRange range;
        if (auto problem = ReadFrameRangeValue(Text, range)) return problem;
        Row.FrameRange(Values) = range;
        return std::nullopt;
    }
    case TValueKind::Own: return Row.Own->Read(Text, Values);
    }
    // Reached only if Kind holds none of the values above.
    return std::nullopt;
}
