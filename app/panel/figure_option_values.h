#pragma once
// Reading the values of a figure's options: the user's words over the axes and the picture's background. Each
// reading returns the text of what is wrong, naming the option, and leaves the value as it was; empty when the
// value is read.

#include <optional>
#include <string>
#include <string_view>

#include "raster/color.h"

// A label (--title, --xlabel ...): valid UTF-8 on one line, without control characters.
std::optional<std::string> ReadLabelValue(std::string_view Option, std::string_view Text, std::string& Label);

// The background of a picture: "#rrggbb" in hexadecimal digits of either case, one of the colours named in
// BackgroundNames, or "none" for no background at all (Transparent). Not the rasteriser's outline colour #fefefe,
// which the fill of every triangle looks for.
struct TBackground {
    std::optional<TColorRGB> Colour; // unset: the panel's
    bool Transparent = false;
};
std::optional<std::string> ReadBackgroundValue(std::string_view Text, TBackground& Background);

// The background as --background takes it back: "#rrggbb" in lower case, "none", or empty for the panel's.
std::string BackgroundText(const TBackground& Background);

// The names --background knows, for its help: "white, black, ...".
inline constexpr const char* BackgroundNames = "white, black, gray, cream (the panel's) and none";
