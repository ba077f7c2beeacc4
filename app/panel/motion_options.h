#pragma once
// The options of an animation: how many frames, what changes from frame to frame, which frames this run draws,
// how fast the WebP plays and how it is encoded, and on how many threads. Each reading returns the text of what is
// wrong, naming the option, and leaves the value as it was; empty when the value is read. Numbers are read as the
// panel reads an angle (ReadOptionNumber).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int32_t MaxFrames = 100000;
inline constexpr int32_t MaxJobs = 1024;
inline constexpr double DefaultFps = 25.0;
inline constexpr double DefaultWebPQuality = 75.0;

// The values --vary may change, by the names it knows them by: t, beta, dist, alfa-light, beta-light, alfa.
enum class TVariedValue { T, Beta, Dist, AlfaLight, BetaLight, Alfa };

// The name --vary knows the value by.
std::string_view VariedValueName(TVariedValue Value);

// --vary NAME=A:B: the value goes from A in the first frame to B in the last.
struct TVary {
    TVariedValue Value = TVariedValue::T;
    double From = 0.0;
    double To = 0.0;
};

// --frame-range A:B: frames A ... B, both included.
struct TFrameRange {
    int32_t First = 0;
    int32_t Last = 0;
};

struct TMotionOptions {
    int32_t Frames = 0;               // --frames N; 0 for a still
    std::optional<double> Turn;       // --turn DEG
    std::vector<TVary> Varies;        // --vary, each value at most once
    std::optional<TFrameRange> Range; // --frame-range
    std::optional<double> Fps;        // --fps F; DefaultFps when not given
    std::optional<double> Quality;    // --quality Q; DefaultWebPQuality when not given
    bool Lossless = false;            // --lossless
    int32_t Jobs = 0;                 // --jobs J; 0 when not given: UsableCpus() of base/helper_thread.h
    int32_t Frame = -1;               // --frame K: frame K alone, as a still; -1 for none
};

// --frames N: a whole number from 1 to MaxFrames in decimal digits.
std::optional<std::string> ReadFramesValue(std::string_view Text, int32_t& Frames);

// --turn DEG: a number.
std::optional<std::string> ReadTurnValue(std::string_view Text, double& Degrees);

// --vary NAME=A:B, appended to Varies: a known name and two numbers. A name already in Varies is wrong.
std::optional<std::string> ReadVaryValue(std::string_view Text, std::vector<TVary>& Varies);

// --frame-range A:B: whole numbers in decimal digits, 0 <= A <= B < MaxFrames.
std::optional<std::string> ReadFrameRangeValue(std::string_view Text, TFrameRange& Range);

// --fps F: a number above 0 for which each frame lasts FrameMilliseconds(F) from 1 to 16777215 ms.
std::optional<std::string> ReadFpsValue(std::string_view Text, double& Fps);

// How long a frame lasts at Fps frames a second: round(1000 / Fps) ms, a half away from zero.
int32_t FrameMilliseconds(double Fps);

// --quality Q: a number from 0 to 100.
std::optional<std::string> ReadQualityValue(std::string_view Text, double& Quality);

// --jobs J: a whole number from 1 to MaxJobs in decimal digits.
std::optional<std::string> ReadJobsValue(std::string_view Text, int32_t& Jobs);

// What is wrong with the options together: an animation option without --frames, --vary alfa with --turn,
// --quality with --lossless, a frame range or a frame beyond the last frame.
std::optional<std::string> CheckMotionOptions(const TMotionOptions& Options);
