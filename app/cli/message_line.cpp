/*
 * Builds the lines that explain a message, a fault or a roughness out of range. MessageLine adds
 * the program's prefix, then a known meaning with its column, or else the option behind an
 * unreadable number; the relaxed syntax also draws a caret under the formula. A column is found by
 * diagnosing the formula again, so the formula and variables must be those the message arose from.
 */
#include "app/cli/message_line.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/panel/option_table.h"
#include "base/float_faults.h"
#include "base/parse_real.h"
#include "base/shown_text.h"
#include "formula/formula_diagnosis.h"

namespace {

constexpr std::string_view Program = "velmora: ";
// Has to match the start of the panel's message byte for byte, or no option is found for it.
constexpr std::string_view NotANumber = "Chybne cislo: ";

// The option whose edit an unreadable-number message of the panel names, by the edit's label.
const TOptionRow* EditOfPanelMessage(std::string_view message)
{
    if (message.substr(0, NotANumber.size()) != NotANumber) return nullptr;
    for (const TOptionRow& row : OptionRows) {
        if (row.Kind != TValueKind::PanelText) continue;
        // The space and the quote after the label keep a label from matching a longer one that
        // begins with it.
        const std::string labelled = std::string(NotANumber) + FieldLabel(row.Field) + " \"";
        if (message.substr(0, labelled.size()) == labelled) return &row;
    }
    return nullptr;
}

std::optional<int> ColumnOf(std::string_view message, const std::string& formula, const TFormulaVariables& variables,
                            TFormulaSyntax syntax)
{
    try {
        return FormulaMessageColumnIn(syntax, formula, message, variables);
    } catch (const FloatFault&) {
        return std::nullopt; // the message came from elsewhere: no column rather than a wrong one
    }
}

// Empty for a text that is no number and for an infinite or NaN value, so callers compare finite
// numbers only.
std::optional<long double> NumberIn(const TPanelTexts& texts, PanelField field)
{
    const std::optional<long double> value = ReadPanelNumber(texts[field]);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

// The relaxed syntax names the column of each of its messages, its own English ones too, and shows it.
std::string RelaxedMessageLine(std::string_view Message, const std::string& Formula,
                               const TFormulaVariables& Variables)
{
    std::string line = std::string(Program) + ShownText(Message);
    if (const std::string_view meaning = FormulaMessageMeaning(Message); !meaning.empty())
        line.append(" — ").append(meaning);
    if (const std::optional<int> column = ColumnOf(Message, Formula, Variables, TFormulaSyntax::Relaxed))
        line += " (column " + std::to_string(*column) + ")\n" + CaretLines(Formula, *column);
    return line;
}

// As many spaces as a shown text has characters on a terminal, a UTF-8 sequence counting as one (a shown text
// has no control characters left).
std::string Padding(std::string_view Shown)
{
    std::string padding;
    for (const char c : Shown) {
        // Skips UTF-8 continuation bytes, whose top bits are 10: of é, stored as C3 A9, only C3
        // adds a space.
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;
        padding += ' ';
    }
    return padding;
}

} // namespace

std::string CaretLines(const std::string& Formula, int Column)
{
    // Columns count from 1 and are clamped to the formula. For x+y, column 3 puts the caret under
    // y, 0 puts it under x, and 9 puts it just past the end. The part before the caret goes
    // through ShownText as well, so a change of length there moves the caret with it.
    const std::size_t before = std::min(Formula.size(), static_cast<std::size_t>(std::max(Column, 1) - 1));
    return "  " + ShownText(Formula) + "\n  " + Padding(ShownText(std::string_view(Formula).substr(0, before))) + "^";
}

std::string MessageLine(std::string_view Message, const std::string& Formula, const TFormulaVariables& Variables,
                        TFormulaSyntax Syntax)
{
    // A text that already carries the prefix gets neither a second one nor a meaning.
    if (Message.substr(0, Program.size()) == Program) return ShownText(Message);
    // An unreadable number concerns a panel edit rather than the formula, so it takes the path
    // below in either syntax.
    if (Syntax == TFormulaSyntax::Relaxed && !EditOfPanelMessage(Message))
        return RelaxedMessageLine(Message, Formula, Variables);
    std::string line = std::string(Program) + ShownText(Message);
    if (const std::string_view meaning = FormulaMessageMeaning(Message); !meaning.empty()) {
        line.append(" — ").append(meaning);
        if (const std::optional<int> column = ColumnOf(Message, Formula, Variables, TFormulaSyntax::Panel))
            line += " (column " + std::to_string(*column) + ")";
    } else if (const TOptionRow* row = EditOfPanelMessage(Message)) {
        line.append(" — not a number (").append(row->Flag).append(")");
    }
    return line;
}

std::string FaultLine(std::string_view FaultText, bool ViewNeedsFreeView)
{
    std::string line = std::string(Program) + std::string(FaultText);
    if (ViewNeedsFreeView) line += " (this view needs --free-view)";
    return line;
}

bool ViewNeedsFreeView(const TPanelTexts& Texts, const TDrawingOptions& Drawing)
{
    if (Drawing.FreeView) return false;
    const std::optional<long double> alfa = NumberIn(Texts, PanelField::Alfa);
    // An angle that cannot be read gives no reason by itself; the other is still judged.
    const std::optional<long double> beta = NumberIn(Texts, PanelField::Beta);
    // The angles as the drawing holds them, in doubles.
    const bool alfaOnAnAxis = alfa && std::fmod(static_cast<double>(*alfa), 90.0) == 0.0;
    const bool betaNotAbove = beta && static_cast<double>(*beta) <= 0.0;
    // Either reason is enough: Alfa 180, or Alfa 45 with Beta 0. For Alfa -90 fmod gives -0.0,
    // which still equals 0.0.
    return alfaOnAnAxis || betaNotAbove;
}

bool ViewNeedsFreeView(double Alfa, double Beta, bool FreeView)
{
    // Here an Alfa that is not finite gives false whatever Beta is.
    return !FreeView && std::isfinite(Alfa) && (std::fmod(Alfa, 90.0) == 0.0 || Beta <= 0.0);
}

std::string RoughnessCutLine(const TPanelTexts& Texts)
{
    const std::optional<long double> rough = NumberIn(Texts, PanelField::Rough);
    if (!rough) return {};
    // The panel keeps the whole percent, cut to 0 ... 100.
    const long double whole = std::trunc(*rough);
    // The fraction is dropped before the test, so 100.9 and -0.5 pass without a line, while 101 is
    // reported as cut to 100.
    if (whole >= 0 && whole <= 100) return {};
    std::string_view given = Texts[PanelField::Rough];
    // Trims the blanks around the number for display; the min keeps the prefix within the text
    // when nothing but blanks is found.
    given.remove_prefix(std::min(given.find_first_not_of(' '), given.size()));
    given = given.substr(0, given.find_last_not_of(' ') + 1);
    return std::string(Program) + "--rough " + ShownText(given) + " is cut to " + (whole > 100 ? "100" : "0") +
           ", as the panel does";
}
