#pragma once
// Which vector figure a file name asks for, and the recipe a figure carries, read back from its bytes.

#include <optional>
#include <string>
#include <string_view>

enum class TFigureFormat { Pdf, Svg };

// .pdf or .svg, in any case; empty for any other name.
std::optional<TFigureFormat> FigureFormatFor(std::string_view Path);

// The recipe's text in a PDF's Subject or an SVG's <metadata>, as the writers keep it; empty, with Problem
// saying why, when the bytes hold none.
std::optional<std::string> FigureRecipe(std::string_view Bytes, std::string& Problem);

// The text as an SVG's character data or attribute keeps it: &, <, > and " as entities.
std::string XmlEscaped(std::string_view Text);
