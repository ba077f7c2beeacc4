#include "app/panel/recipe.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

#include "base/parse_real.h"

namespace {

enum class TKind { Formula, Number, Switch, Generator, Ended };

struct TKey {
    const char* Name;
    TKind Kind;
    PanelField Field = PanelField::Rov; // of a formula or number
    int Switch = 0;                     // of a switch: its index for Switch()
};

// The recipe's lines in their order.
constexpr TKey Keys[] = {
    {"formula", TKind::Formula, PanelField::Rov},
    {"alfa", TKind::Number, PanelField::Alfa},
    {"beta", TKind::Number, PanelField::Beta},
    {"dist", TKind::Number, PanelField::D},
    {"x1", TKind::Number, PanelField::X1},
    {"x2", TKind::Number, PanelField::X2},
    {"y1", TKind::Number, PanelField::Y1},
    {"y2", TKind::Number, PanelField::Y2},
    {"bound-x1", TKind::Number, PanelField::BoundX1},
    {"bound-x2", TKind::Number, PanelField::BoundX2},
    {"bound-y1", TKind::Number, PanelField::BoundY1},
    {"bound-y2", TKind::Number, PanelField::BoundY2},
    {"segm-x", TKind::Number, PanelField::SegmX},
    {"segm-y", TKind::Number, PanelField::SegmY},
    {"rough", TKind::Number, PanelField::Rough},
    {"alfa-light", TKind::Number, PanelField::AlfaLight},
    {"beta-light", TKind::Number, PanelField::BetaLight},
    {"disp", TKind::Switch, {}, 0},
    {"free-view", TKind::Switch, {}, 1},
    {"far-first", TKind::Switch, {}, 2},
    {"skip-undefined", TKind::Switch, {}, 3},
    {"generator", TKind::Generator},
    {"ended", TKind::Ended},
};
constexpr std::size_t KeyCount = std::size(Keys);

bool& Switch(TRecipe& recipe, int index)
{
    bool* const switches[] = {&recipe.Texts.Disp, &recipe.Drawing.FreeView, &recipe.Drawing.FarFirst,
                              &recipe.Drawing.SkipUndefined};
    return *switches[index];
}

// The length of the UTF-8 sequence that starts at text[i], or 0 when it is not a well-formed one.
std::size_t Utf8Length(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = lead < 0x80                   ? 1
                         : lead >= 0xC2 && lead < 0xE0 ? 2
                         : lead >= 0xE0 && lead < 0xF0 ? 3
                         : lead >= 0xF0 && lead < 0xF5 ? 4
                                                       : 0;
    if (length == 0 || i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // Overlong three- and four-byte forms, surrogates and values beyond U+10FFFF.
    if (length == 3 && ((lead == 0xE0 && byte(i + 1) < 0xA0) || (lead == 0xED && byte(i + 1) >= 0xA0))) return 0;
    if (length == 4 && ((lead == 0xF0 && byte(i + 1) < 0x90) || (lead == 0xF4 && byte(i + 1) >= 0x90))) return 0;
    return length;
}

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
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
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
            const int high = i + 1 < value.size() ? HexDigit(value[i + 1]) : -1;
            const int low = i + 2 < value.size() ? HexDigit(value[i + 2]) : -1;
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
            break;
        }
        default: return std::nullopt;
        }
    }
    return out;
}

void AddLine(std::string& text, std::string_view key, std::string_view value)
{
    text.append(key).append(": ").append(value).append("\n");
}

const TKey* FindKey(std::string_view name)
{
    for (const TKey& key : Keys)
        if (name == key.Name) return &key;
    return nullptr;
}

// Stores a value of its key's kind; the problem with it otherwise.
std::string Store(const TKey& key, const std::string& value, TRecipe& recipe)
{
    const std::string named = std::string("\"") + key.Name + "\"";
    switch (key.Kind) {
    case TKind::Number:
        if (!ReadPanelNumber(value)) return named + " is not a number: " + value;
        [[fallthrough]];
    case TKind::Formula: recipe.Texts[key.Field] = value; return {};
    case TKind::Switch:
        if (value != "yes" && value != "no") return named + " is neither yes nor no: " + value;
        Switch(recipe, key.Switch) = value == "yes";
        return {};
    case TKind::Generator: {
        const char* end = value.data() + value.size();
        const auto [stop, error] = std::from_chars(value.data(), end, recipe.GeneratorStart);
        if (value.empty() || error != std::errc() || stop != end)
            return "the generator is not a whole number from 0 to 4294967295: " + value;
        return {};
    }
    case TKind::Ended: recipe.Ended = value; return {};
    }
    return {};
}

// One "key: value" line into the recipe; the problem with it, or empty when it was taken.
std::string TakeLine(std::string_view line, TRecipe& recipe, std::array<bool, KeyCount>& seen)
{
    const std::size_t colon = line.find(": ");
    if (colon == std::string_view::npos) return "a line that is not \"key: value\"";
    const std::string_view name = line.substr(0, colon);
    const TKey* key = FindKey(name);
    if (!key) return "an unknown key \"" + std::string(name.substr(0, 40)) + "\"";
    const std::size_t slot = static_cast<std::size_t>(key - Keys);
    if (seen[slot]) return std::string("\"") + key->Name + "\" twice";
    seen[slot] = true;
    const std::optional<std::string> value = Unescaped(line.substr(colon + 2));
    if (!value) return std::string("a damaged value of \"") + key->Name + "\"";
    if (value->size() > MaxRecipeValueBytes) return std::string("\"") + key->Name + "\" longer than an edit holds";
    return Store(*key, *value, recipe);
}

} // namespace

const char* RecipeKey(PanelField Field)
{
    for (const TKey& key : Keys)
        if ((key.Kind == TKind::Number || key.Kind == TKind::Formula) && key.Field == Field) return key.Name;
    return "";
}

std::string RecipeText(const TRecipe& Recipe)
{
    TRecipe recipe = Recipe; // Switch() hands out references
    std::string text;
    for (const TKey& key : Keys) {
        switch (key.Kind) {
        case TKind::Formula:
        case TKind::Number: AddLine(text, key.Name, Escaped(recipe.Texts[key.Field])); break;
        case TKind::Switch: AddLine(text, key.Name, Switch(recipe, key.Switch) ? "yes" : "no"); break;
        case TKind::Generator: AddLine(text, key.Name, std::to_string(recipe.GeneratorStart)); break;
        case TKind::Ended: AddLine(text, key.Name, Escaped(recipe.Ended)); break;
        }
    }
    return text;
}

std::optional<TRecipe> ParseRecipe(std::string_view Text, std::string& Problem)
{
    if (Text.size() > MaxRecipeBytes) {
        Problem = "a recipe longer than any recipe";
        return std::nullopt;
    }
    TRecipe recipe;
    std::array<bool, KeyCount> seen{};
    while (!Text.empty()) {
        const std::size_t end = std::min(Text.find('\n'), Text.size());
        const std::string_view line = Text.substr(0, end);
        Text.remove_prefix(std::min(end + 1, Text.size()));
        if (line.empty()) continue;
        Problem = TakeLine(line, recipe, seen);
        if (!Problem.empty()) return std::nullopt;
    }
    for (std::size_t slot = 0; slot < KeyCount; ++slot) {
        // How a drawing ended is for the reader; a recipe without it draws all the same.
        if (!seen[slot] && Keys[slot].Kind != TKind::Ended) {
            Problem = std::string("no \"") + Keys[slot].Name + "\"";
            return std::nullopt;
        }
    }
    return recipe;
}
