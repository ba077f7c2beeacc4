// The language of the formula as an option: --syntax relaxed, or panel for the panel's own language, which a
// recipe leaves unsaid.

#include "app/panel/option_table.h"
#include "app/panel/picture_option_values.h"

namespace {

std::optional<std::string> ReadSyntax(std::string_view text, TOptionValues& values)
{
    if (text == "relaxed") values.Drawing.RelaxedSyntax = true;
    else if (text == "panel") values.Drawing.RelaxedSyntax = false;
    else return "--syntax needs relaxed or panel, not " + QuotedOptionText(text);
    return std::nullopt;
}

std::string SyntaxText(const TOptionValues& values) { return values.Drawing.RelaxedSyntax ? "relaxed" : "panel"; }

void CopySyntax(const TOptionValues& from, TOptionValues& to) { to.Drawing.RelaxedSyntax = from.Drawing.RelaxedSyntax; }

} // namespace

const TOwnValue FormulaSyntaxValue{ReadSyntax, SyntaxText, CopySyntax};
