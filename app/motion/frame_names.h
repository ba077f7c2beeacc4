#pragma once
// The names of an animation's frame files: OUT names frame k by a printf-like directive, "%d" for k in decimal
// digits or "%0Nd" for k in at least N digits with zeros in front ("frames/f%04d.png": frames/f0017.png). "%%"
// stands for one "%"; every other "%" is a mistake, and so are no directive and two.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The widest "%0Nd".
inline constexpr int32_t MaxFrameNumberWidth = 16;

struct TFrameNamePattern {
    std::string Before; // the text before the directive, "%%" already read as "%"
    std::string After;  // the text after it, likewise
    int32_t Width = 0;  // N of "%0Nd", 0 for "%d"
};

// Whether the name asks for one file per frame, that is, holds a "%" (then ReadFrameNamePattern must accept it).
bool NamesFrameFiles(std::string_view Out);

// OUT's pattern into Pattern; an error text naming OUT when it has no directive, two of them, or a "%" that is
// neither "%%" nor the start of one.
std::optional<std::string> ReadFrameNamePattern(std::string_view Out, TFrameNamePattern& Pattern);

// The name of frame Frame (0 ... 99999).
std::string FrameFileName(const TFrameNamePattern& Pattern, int32_t Frame);
