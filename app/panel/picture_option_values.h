#pragma once
// Reading the values of the picture's options: its size, anti-aliasing, the height range of the colours, ambient
// light and the formula's T. Each reading returns the text of what is wrong, naming the option, and leaves the value
// as it was; empty when the value is read. The caller writes the text after "velmora: " and ends with the usage.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/draw/drawing_options.h"

struct TPictureSize {
    int32_t Width = 500;
    int32_t Height = 500;
};

inline TPictureSize PictureSizeOf(const TDrawingOptions& Options) { return {Options.Width, Options.Height}; }

// The limits of a picture: each side, the picture, and the picture drawn for anti-aliasing, (N W) x (N H).
inline constexpr int32_t MaxPictureSide = 16384;
inline constexpr int64_t MaxPicturePixels = 67108864;
inline constexpr int32_t MaxAntiAliasing = 8;
inline constexpr int64_t MaxDrawnPixels = 268435456;

struct TZRange {
    double ZMin = 0.0;
    double ZMax = 0.0;
};

// --size WxH: W and H in decimal digits, each 1 ... 16384, a lower-case x between them, W x H at most 67108864.
std::optional<std::string> ReadSizeValue(std::string_view Text, TPictureSize& Size);

// --aa N: a whole number 1 ... 8 in decimal digits. The drawn size is checked apart (CheckDrawnSize), once the
// picture's size is known whatever the order of the options.
std::optional<std::string> ReadAntiAliasingValue(std::string_view Text, int32_t& N);

// Whether the picture of Size drawn N times as wide and as high, (N W) x (N H), has at most 268435456 pixels.
std::optional<std::string> CheckDrawnSize(TPictureSize Size, int32_t N);

// A number as the panel reads an angle: spaces around it allowed, "," or "." as the decimal point, rounded to a
// double. A text that is not a number, or a number beyond the double range, is wrong.
std::optional<std::string> ReadOptionNumber(std::string_view Option, std::string_view Text, double& Value);

// --z-range A:B: two such numbers with A < B.
std::optional<std::string> ReadZRangeValue(std::string_view Text, TZRange& Range);

// --ambient P: such a number with 0 <= P <= 100 (a percentage).
// AX:AY:AZ, three numbers above 0, the sides of the box a surface is drawn into.
std::optional<std::string> ReadBoxValue(std::string_view Text, TBoxShape& Shape);

std::optional<std::string> ReadAmbientValue(std::string_view Text, double& Percent);

// A whole number written in decimal digits alone, from Min to Max (leading zeros are digits like any other), or
// empty.
std::optional<int32_t> ReadWholeNumber(std::string_view Text, int32_t Min, int32_t Max);

// An option's value as its messages show it: 'TEXT'.
std::string QuotedOptionText(std::string_view Text);
