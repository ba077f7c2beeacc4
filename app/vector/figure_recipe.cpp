/*
 * Chooses a figure format from a file name and reads the recipe text back out of a finished
 * figure. FigureRecipe looks at the first bytes: a PDF goes to the search for its Subject string,
 * which is then decoded as a literal or a hex string, and anything else is searched for the SVG
 * metadata element. The SVG reader undoes exactly the replacements that XmlEscaped makes, so the
 * two must change together. The helpers return an empty optional for input that breaks off or has
 * no recipe.
 */
#include "app/vector/figure_recipe.h"

#include <cstdint>

namespace {

// Changes ASCII letters only, so the result does not depend on the locale.
std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

// Writes one code point as one to four bytes, the lead byte telling the length: U+00E9 becomes C3
// A9.
void AppendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A PDF literal string from just after its "(": escapes, balanced parentheses and octal codes.
std::optional<std::string> LiteralString(std::string_view bytes, std::size_t at)
{
    std::string out;
    int depth = 0;
    for (; at < bytes.size(); ++at) {
        const char c = bytes[at];
        // Only the parenthesis closing the string itself ends it; inner pairs are counted and
        // kept, so a(b)c) gives a(b)c.
        if (c == ')' && depth == 0) return out;
        if (c == '(') ++depth;
        if (c == ')') --depth;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++at >= bytes.size()) return std::nullopt;
        const char e = bytes[at];
        const char* plain = "nrtbf";
        const char* meant = "\n\r\t\b\f";
        bool done = false;
        for (int i = 0; i < 5; ++i)
            if (e == plain[i]) out += meant[i], done = true;
        if (done) continue;
        if (e >= '0' && e <= '7') {
            int value = 0, digits = 0;
            while (digits < 3 && at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '7')
                value = value * 8 + (bytes[at++] - '0'), ++digits;
            // The digit loop stops one past the last digit and the outer loop steps on again, so
            // this goes back one. For \101 the value is 65, the letter A.
            --at;
            out += static_cast<char>(value);
        } else if (e != '\n') {
            out += e;
        }
    }
    return std::nullopt;
}

// A PDF hex string from just after its "<": UTF-16BE after the byte order mark FE FF, else bytes.
std::optional<std::string> HexString(std::string_view bytes, std::size_t at)
{
    std::string raw;
    int high = -1;
    for (; at < bytes.size() && bytes[at] != '>'; ++at) {
        const int value = HexValue(bytes[at]);
        if (value < 0) continue; // white space between digits
        if (high < 0) high = value;
        else raw += static_cast<char>(high * 16 + value), high = -1;
    }
    if (at >= bytes.size()) return std::nullopt;
    // A missing last digit counts as 0, as PDF defines it.
    if (high >= 0) raw += static_cast<char>(high * 16);
    if (raw.size() < 2 || static_cast<uint8_t>(raw[0]) != 0xFE || static_cast<uint8_t>(raw[1]) != 0xFF) return raw;
    std::string out;
    for (std::size_t i = 2; i + 1 < raw.size(); i += 2) {
        char32_t unit = static_cast<char32_t>(static_cast<uint8_t>(raw[i]) << 8 | static_cast<uint8_t>(raw[i + 1]));
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < raw.size()) {
            const auto low =
                static_cast<char32_t>(static_cast<uint8_t>(raw[i + 2]) << 8 | static_cast<uint8_t>(raw[i + 3]));
            // Joins a surrogate pair into one code point: D83D DE00 gives 10000 + F400 + 200 =
            // 1F600, all in hex.
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        AppendUtf8(out, unit);
    }
    return out;
}

std::optional<std::string> PdfRecipe(std::string_view bytes)
{
    // The document's information dictionary is the last one written, after the pages.
    const std::size_t key = bytes.rfind("/Subject");
    if (key == std::string_view::npos) return std::nullopt;
    std::size_t at = key + 8;
    while (at < bytes.size() && (bytes[at] == ' ' || bytes[at] == '\n' || bytes[at] == '\r')) ++at;
    if (at >= bytes.size()) return std::nullopt;
    if (bytes[at] == '(') return LiteralString(bytes, at + 1);
    if (bytes[at] == '<') return HexString(bytes, at + 1);
    return std::nullopt;
}

std::optional<std::string> SvgRecipe(std::string_view bytes)
{
    constexpr std::string_view open = "<metadata id=\"velmora-recipe\">", close = "</metadata>";
    const std::size_t start = bytes.find(open);
    if (start == std::string_view::npos) return std::nullopt;
    // The first closing tag is the right one, because the escaped recipe has no bare < in it.
    const std::size_t end = bytes.find(close, start);
    if (end == std::string_view::npos) return std::nullopt;
    std::string out;
    for (std::size_t at = start + open.size(); at < end; ++at) {
        if (bytes[at] != '&') {
            out += bytes[at];
            continue;
        }
        const std::size_t semicolon = bytes.find(';', at);
        // An entity has to end before the closing tag; a semicolon found beyond it belongs to
        // other text.
        if (semicolon == std::string_view::npos || semicolon > end) return std::nullopt;
        const std::string_view entity = bytes.substr(at + 1, semicolon - at - 1);
        if (entity == "amp") out += '&';
        else if (entity == "lt") out += '<';
        else if (entity == "gt") out += '>';
        else if (entity == "quot") out += '"';
        else if (entity == "#10") out += '\n';
        else if (entity == "#13") out += '\r';
        else if (entity == "#9") out += '\t';
        else return std::nullopt;
        at = semicolon;
    }
    return out;
}

} // namespace

// Only the part after the last slash counts, so the dot in a.pdf/plot gives no format, while
// plot.svg.PDF is a PDF.
std::optional<TFigureFormat> FigureFormatFor(std::string_view Path)
{
    const std::size_t slash = Path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? Path : Path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string suffix = Lower(name.substr(dot));
    if (suffix == ".pdf") return TFigureFormat::Pdf;
    if (suffix == ".svg") return TFigureFormat::Svg;
    return std::nullopt;
}

std::optional<std::string> FigureRecipe(std::string_view Bytes, std::string& Problem)
{
    const bool pdf = Bytes.substr(0, 5) == "%PDF-";
    std::optional<std::string> recipe = pdf ? PdfRecipe(Bytes) : SvgRecipe(Bytes);
    // An empty recipe counts as none. Problem is written only on failure.
    if (!recipe || recipe->empty()) {
        Problem = pdf ? "the PDF carries no recipe" : "the file is no PDF or SVG figure with a recipe";
        return std::nullopt;
    }
    return recipe;
}

// Line breaks and tabs become character references because an XML parser would otherwise turn them
// into spaces in an attribute and a carriage return into a line feed in text. The apostrophe stays
// as it is, so an attribute needs double quotes around it.
std::string XmlEscaped(std::string_view Text)
{
    std::string out;
    out.reserve(Text.size());
    for (const char c : Text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        case '\t': out += "&#9;"; break;
        default: out += c;
        }
    }
    return out;
}
