/*
 * Turns a drawing's settings into "key: value" lines and back. One table, Keys, built at compile
 * time from the option rows, gives both directions their keys and the writer its order. Writing
 * makes a text of each value by its row's kind and leaves out what is unset; reading splits the
 * lines, undoes the escapes, hands option values to the reader the command line uses, and then
 * looks for missing keys and for a picture size that cannot be drawn. Reading stops at the first
 * problem and returns it as a message.
 */
#include "app/panel/recipe.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "app/panel/picture_option_values.h"
#include "base/parse_real.h"

namespace {

// A recipe's line: the row of an option, or none for the program's version and for how the drawing ended, which
// close every recipe.
struct TKey {
    const char* Name;
    const TOptionRow* Row;
};

constexpr const char* VersionKey = "version";
constexpr const char* EndedKey = "ended";
// A drawing from data: the file's name, the hash of its bytes, and the bytes themselves when they are small
// enough to travel.
constexpr const char* DataNameKey = "data";
constexpr const char* DataHashKey = "data-sha256";
constexpr const char* DataBytesKey = "data-bytes";

// The 5 stands for the keys without a row, which Keys appends after the option rows, so the two
// must change together. Too low a count makes Keys write past its end, which does not compile; too
// high a one leaves an entry with a null name for FindKey to compare.
constexpr std::size_t KeyCount = [] {
    std::size_t count = 5;
    for (const TOptionRow& row : OptionRows) count += row.RecipeKey ? 1 : 0;
    return count;
}();

// The recipe's lines in their order.
constexpr std::array<TKey, KeyCount> Keys = [] {
    std::array<TKey, KeyCount> keys{};
    std::size_t slot = 0;
    for (const TOptionRow& row : OptionRows)
        if (row.RecipeKey) keys[slot++] = {row.RecipeKey, &row};
    // Store and RecipeLines tell these five apart by the address of the name, not by its letters,
    // so the constants themselves must stand here rather than literals of the same text.
    keys[slot++] = {DataNameKey, nullptr};
    keys[slot++] = {DataHashKey, nullptr};
    keys[slot++] = {DataBytesKey, nullptr};
    keys[slot++] = {VersionKey, nullptr};
    keys[slot] = {EndedKey, nullptr};
    return keys;
}();

// The length of the UTF-8 sequence that starts at text[i], or 0 when it is not a well-formed one.
std::size_t Utf8Length(std::string_view text, std::size_t i)
{
    // Plain char may be signed; without the cast a byte such as 0xE2 would be negative and pass as
    // below 0x80.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    // C0 and C1 could only start overlong forms and F5 upwards lies beyond U+10FFFF, so they give
    // 0, as do the continuation bytes 80 to BF. The bytes E2 82 AC have lead E2 and two
    // continuation bytes, and give 3.
    std::size_t length = lead < 0x80                   ? 1
                         : lead >= 0xC2 && lead < 0xE0 ? 2
                         : lead >= 0xE0 && lead < 0xF0 ? 3
                         : lead >= 0xF0 && lead < 0xF5 ? 4
                                                       : 0;
    // This has to come before the loop: a sequence cut off by the end of the text would be read
    // past it.
    if (length == 0 || i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // Overlong three- and four-byte forms, surrogates and values beyond U+10FFFF.
    if (length == 3 && ((lead == 0xE0 && byte(i + 1) < 0xA0) || (lead == 0xED && byte(i + 1) >= 0xA0))) return 0;
    if (length == 4 && ((lead == 0xF0 && byte(i + 1) < 0x90) || (lead == 0xF4 && byte(i + 1) >= 0x90))) return 0;
    return length;
}

// Makes a value fit on one line of UTF-8, in a form that Unescaped turns back into the same bytes.
// The backslash is escaped too, since otherwise a typed backslash followed by n would come back as
// a line break.
std::string Escaped(std::string_view value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size();) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        const std::size_t length = Utf8Length(value, i);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7F || length == 0) {
            char hex[5];
            // Only one byte is escaped at a time, even within a broken sequence, and the scan goes
            // on at the next byte, which may start a well-formed one. Byte FF becomes the four
            // characters \xFF, and with the final null they fill hex exactly.
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            // A well-formed sequence is copied and skipped as a whole; a step of one byte would
            // land on its continuation bytes and escape them.
            out.append(value, i, length);
            i += length;
            continue;
        }
        ++i;
    }
    return out;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The reverse of Escaped, but more lenient: hex digits may be lower case and bytes that Escaped
// would have written as \xHH are taken as they are. A lone backslash at the end, an unknown escape
// or fewer than two hex digits gives an empty result.
std::optional<std::string> Unescaped(std::string_view value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            out += value[i];
            continue;
        }
        if (++i == value.size()) return std::nullopt;
        switch (value[i]) {
        case '\\': out += '\\'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 'x': {
            // A digit beyond the end counts as a bad one, so a cut-off \x4 is refused. For \x41
            // the digits 4 and 1 make 4 * 16 + 1 = 65, the letter A.
            const int high = i + 1 < value.size() ? HexDigit(value[i + 1]) : -1;
            const int low = i + 2 < value.size() ? HexDigit(value[i + 2]) : -1;
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            // This leaves i on the second digit, and the loop's own step then moves past it.
            i += 2;
            break;
        }
        default: return std::nullopt;
        }
    }
    return out;
}

// The value must already be free of line breaks: one inside it would start a new line for the
// reader. The space after the colon is written for an empty value too, because TakeLine looks for
// both characters.
void AddLine(std::string& text, std::string_view key, std::string_view value)
{
    text.append(key).append(": ").append(value).append("\n");
}

// The result points into Keys itself, which TakeLine relies on to work out the key's slot.
const TKey* FindKey(std::string_view name)
{
    for (const TKey& key : Keys)
        if (name == key.Name) return &key;
    return nullptr;
}

// Seventeen significant digits are enough for any finite double to read back as the same double;
// 0.1 becomes 0.10000000000000001. The longest such text has 24 characters, so it fits the buffer.
std::string NumberText(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// "t=0:1 beta=10:80", each value as NumberText writes it.
std::string VariesText(const std::vector<TVary>& varies)
{
    std::string text;
    for (const TVary& vary : varies)
        text.append(text.empty() ? "" : " ")
            .append(VariedValueName(vary.Value))
            .append("=" + NumberText(vary.From) + ":" + NumberText(vary.To));
    return text;
}

std::string FrameRangeText(const std::optional<TFrameRange>& range)
{
    return range ? std::to_string(range->First) + ":" + std::to_string(range->Last) : "";
}

// The values of a Varies line, read one after the other as the command line reads them.
std::string StoreVaries(const TOptionRow& row, std::string_view value, TOptionValues& values)
{
    // The parts gather in a separate set of values, so a damaged part leaves the caller's
    // untouched, and the finished list replaces the caller's instead of adding to it. An empty
    // line gives an empty list.
    TOptionValues read;
    while (!value.empty()) {
        const std::size_t space = std::min(value.find(' '), value.size());
        if (auto problem = ReadOptionValue(row, value.substr(0, space), read))
            return std::string("\"") + row.RecipeKey + "\" is damaged: " + *problem;
        // Takes the space along with the part, or just the part when it is the last. In "t=0:1
        // beta=10:80" the first part is 5 characters long, so 6 go and "beta=10:80" remains.
        value.remove_prefix(std::min(space + 1, value.size()));
    }
    row.Varies(values) = std::move(row.Varies(read));
    return {};
}

// The text of a value as its line holds it. Only the kinds that can carry free text pass through
// Escaped; the others are made here from numbers and fixed words. An unset optional number or
// frame range gives an empty text, an unset generator 0.
std::string OptionText(const TOptionRow& row, TOptionValues& values)
{
    switch (row.Kind) {
    case TValueKind::PanelText: return Escaped(values.Texts[row.Field]);
    case TValueKind::Switch: return row.Switch(values) ? "yes" : "no";
    case TValueKind::Count: return std::to_string(row.Count(values));
    case TValueKind::Generator: return std::to_string(row.Generator(values).value_or(0));
    case TValueKind::InFile: return Escaped(row.File(values));
    case TValueKind::Number: return NumberText(row.Number(values));
    case TValueKind::OptionalNumber: return row.OptionalNumber(values) ? NumberText(*row.OptionalNumber(values)) : "";
    case TValueKind::Varies: return VariesText(row.Varies(values));
    case TValueKind::FrameRange: return FrameRangeText(row.FrameRange(values));
    case TValueKind::Own: return Escaped(row.Own->Text(values));
    }
    return {};
}

// What a recipe says of a value its row's reading refused with Problem.
std::string RecipeProblem(const TOptionRow& row, const std::string& value, const std::string& problem)
{
    const std::string named = std::string("\"") + row.RecipeKey + "\"";
    switch (row.Kind) {
    case TValueKind::Switch: return named + " is neither yes nor no: " + value;
    case TValueKind::Count:
        return named + " is not a whole number from " + std::to_string(row.Least) + " to " + std::to_string(row.Most) +
               ": " + value;
    case TValueKind::Generator: return "the generator is not a whole number from 0 to 4294967295: " + value;
    case TValueKind::Number: {
        double number = 0.0;
        // The value was refused already; reading it again as a bare number shows which message
        // fits. If that works, the number was fine and its range was not.
        const bool aNumber = !ReadOptionNumber(row.Flag, value, number);
        return named + (aNumber ? " is not above 0: " : " is not a number: ") + value;
    }
    case TValueKind::Own: return named + " is wrong: " + problem;
    default: return named + " is damaged: " + problem;
    }
}

// Stores a value of its row's kind, read as the command line reads it; the problem with it otherwise.
std::string StoreOption(const TOptionRow& row, const std::string& value, TOptionValues& values)
{
    // Every edit but the formula's holds a number.
    if (row.Kind == TValueKind::PanelText && row.Field != PanelField::Rov && !ReadPanelNumber(value))
        return std::string("\"") + row.RecipeKey + "\" is not a number: " + value;
    if (row.Kind == TValueKind::Varies) return StoreVaries(row, value, values);
    if (const std::optional<std::string> problem = ReadOptionValue(row, value, values))
        return RecipeProblem(row, value, *problem);
    return {};
}

// Stores a value of its key's kind; the problem with it otherwise.
std::string Store(const TKey& key, const std::string& value, TOptionValues& values, TRecipe& recipe)
{
    // Values without a row go straight into the recipe, unchecked, while those of option rows go
    // into values, from where ParseRecipe copies them at the end.
    if (!key.Row) {
        (key.Name == VersionKey    ? recipe.Version
         : key.Name == EndedKey    ? recipe.Ended
         : key.Name == DataNameKey ? recipe.DataFile.Path
         : key.Name == DataHashKey ? recipe.DataFile.Sha256
                                   : recipe.DataFile.Packed) = value;
        return {};
    }
    return StoreOption(*key.Row, value, values);
}

// One "key: value" line into the recipe; the problem with it, or empty when it was taken.
std::string TakeLine(std::string_view line, TOptionValues& values, TRecipe& recipe, std::array<bool, KeyCount>& seen)
{
    // The first ": " ends the key, so the value may hold more of them: "ended: message: x" has the
    // key "ended" and the value "message: x".
    const std::size_t colon = line.find(": ");
    if (colon == std::string_view::npos) return "a line that is not \"key: value\"";
    const std::string_view name = line.substr(0, colon);
    const TKey* key = FindKey(name);
    if (!key) return "an unknown key \"" + std::string(name.substr(0, 40)) + "\"";
    // A key's place in Keys is also its place in seen, which is how a second line with the same
    // key is noticed.
    const std::size_t slot = static_cast<std::size_t>(key - Keys.data());
    if (seen[slot]) return std::string("\"") + key->Name + "\" twice";
    seen[slot] = true;
    // Unescaping comes after the split into lines and key, so a line break or colon within a value
    // cannot be taken for structure.
    const std::optional<std::string> value = Unescaped(line.substr(colon + 2));
    if (!value) return std::string("a damaged value of \"") + key->Name + "\"";
    // The bytes are counted after unescaping, so \xFF counts as one and not four. The packed data
    // is let through here and is bounded by the whole recipe's limit instead.
    if (value->size() > MaxRecipeValueBytes && key->Name != DataBytesKey)
        return std::string("\"") + key->Name + "\" longer than an edit holds";
    return Store(*key, *value, values, recipe);
}

} // namespace

// Gives an empty string, not null, for a field whose row has no recipe key or that has no text
// row.
const char* RecipeKey(PanelField Field)
{
    for (const TOptionRow& row : OptionRows)
        if (row.RecipeKey && row.Kind == TValueKind::PanelText && row.Field == Field) return row.RecipeKey;
    return "";
}

// The version, the ending and the number of starts are not carried over; the last keeps its
// default.
TOptionValues RecipeValues(const TRecipe& Recipe)
{
    TOptionValues values;
    values.Texts = Recipe.Texts;
    values.Drawing = Recipe.Drawing;
    values.GeneratorStart = Recipe.GeneratorStart;
    values.Motion = Recipe.Motion;
    values.Mesh = Recipe.Mesh;
    values.DataFile = Recipe.DataFile;
    return values;
}

namespace {

std::string RecipeLines(const TRecipe& Recipe)
{
    TOptionValues values = RecipeValues(Recipe);
    // Untouched defaults to compare with: a RecipeIfSet row gets a line only when its text differs
    // from the default's, and ParseRecipe accepts its absence for the same reason.
    TOptionValues start;
    std::string text;
    for (const TKey& key : Keys) {
        if (!key.Row) {
            const std::string& value = key.Name == VersionKey    ? Recipe.Version
                                       : key.Name == EndedKey    ? Recipe.Ended
                                       : key.Name == DataNameKey ? Recipe.DataFile.Path
                                       : key.Name == DataHashKey ? Recipe.DataFile.Sha256
                                                                 : Recipe.DataFile.Packed;
            // The ending is written even when empty; the version and the data lines only when they
            // hold something.
            if (key.Name == EndedKey || !value.empty()) AddLine(text, key.Name, Escaped(value));
        } else if (const std::string value = OptionText(*key.Row, values);
                   !key.Row->RecipeIfSet || value != OptionText(*key.Row, start)) {
            AddLine(text, key.Name, value);
        }
    }
    return text;
}

} // namespace

std::string RecipeText(const TRecipe& Recipe)
{
    std::string text = RecipeLines(Recipe);
    // The lines are built first because escaping and keys add to the length, so the size of the
    // packed bytes alone would not tell whether the recipe fits.
    if (text.size() <= MaxRecipeBytes || Recipe.DataFile.Packed.empty()) return text;
    TRecipe withoutBytes = Recipe; // the data is then looked for by its name and hash
    withoutBytes.DataFile.Packed.clear();
    return RecipeLines(withoutBytes);
}

std::optional<TRecipe> ParseRecipe(std::string_view Text, std::string& Problem)
{
    if (Text.size() > MaxRecipeBytes) {
        Problem = "a recipe longer than any recipe";
        return std::nullopt;
    }
    // Two targets fill side by side: values takes what the option rows read, recipe the keys
    // without a row.
    TOptionValues values;
    TRecipe recipe;
    recipe.Version.clear(); // unless the recipe names it
    std::array<bool, KeyCount> seen{};
    while (!Text.empty()) {
        // Without a final line break the last line runs to the end of the text and is still read.
        const std::size_t end = std::min(Text.find('\n'), Text.size());
        const std::string_view line = Text.substr(0, end);
        Text.remove_prefix(std::min(end + 1, Text.size()));
        if (line.empty()) continue;
        Problem = TakeLine(line, values, recipe, seen);
        if (!Problem.empty()) return std::nullopt;
    }
    for (std::size_t slot = 0; slot < KeyCount; ++slot) {
        // How a drawing ended and the version are for the reader; a recipe without them draws all the same.
        if (!seen[slot] && Keys[slot].Row && !Keys[slot].Row->RecipeIfSet) {
            Problem = std::string("no \"") + Keys[slot].Name + "\"";
            return std::nullopt;
        }
    }
    // Each of the size and the anti-aliasing alone is within its limits; the picture drawn from both must be too.
    if (const std::optional<std::string> problem =
            CheckDrawnSize(PictureSizeOf(values.Drawing), values.Drawing.AntiAliasing)) {
        Problem = "\"size\" and \"aa\" together are wrong: " + *problem;
        return std::nullopt;
    }
    // DataFile is not copied from values, since Store has already put its parts into recipe;
    // copying would overwrite them with the defaults.
    recipe.Texts = values.Texts;
    recipe.Drawing = values.Drawing;
    recipe.GeneratorStart = values.GeneratorStart.value_or(0);
    recipe.Motion = values.Motion;
    recipe.Mesh = values.Mesh;
    return recipe;
}
