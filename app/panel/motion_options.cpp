/*
 * Parses the values of the animation options one by one and then checks them against each other.
 * Each Read function handles one option's text and writes its target only after every test has
 * passed, so a refused value changes nothing. CheckMotionOptions belongs after all of them, since
 * its rules compare options that may be given in any order.
 */
#include "app/panel/motion_options.h"

#include <algorithm>
#include <cmath>

#include "app/image_io/animated_webp.h"
#include "app/panel/picture_option_values.h"

namespace {

// The shared reader for counts that start at 1; the option's name is passed in only for the
// message.
std::optional<std::string> WholeNumberValue(std::string_view option, std::string_view text, int32_t max, int32_t& value)
{
    const std::optional<int32_t> read = ReadWholeNumber(text, 1, max);
    if (!read)
        return std::string(option) + " needs a whole number from 1 to " + std::to_string(max) + ", not " +
               QuotedOptionText(text);
    value = *read;
    return std::nullopt;
}

// VariedValueNamed searches only this list, so an enumerator left out here could not be chosen by
// --vary.
constexpr TVariedValue AllVariedValues[] = {TVariedValue::T,         TVariedValue::Beta,      TVariedValue::Dist,
                                            TVariedValue::AlfaLight, TVariedValue::BetaLight, TVariedValue::Alfa};

// Compares with VariedValueName, so reading and printing a name cannot drift apart. Case matters.
std::optional<TVariedValue> VariedValueNamed(std::string_view name)
{
    for (TVariedValue value : AllVariedValues)
        if (VariedValueName(value) == name) return value;
    return std::nullopt;
}

// round(1000 / Fps) in extended precision, a half away from zero; empty beyond the milliseconds a frame may last.
std::optional<int32_t> MillisecondsOf(double fps)
{
    // Written as a negation so that a not-a-number rate is refused too.
    if (!(fps > 0.0)) return std::nullopt;
    // 30 frames a second give 33.3, so 33 ms; 400 give 2.5, so 3 ms; 2001 give just under 0.5, so
    // 0 ms, which is refused below.
    const long double milliseconds = std::roundl(1000.0L / fps);
    // Must come before the cast: a tiny rate gives a quotient far beyond int32_t.
    if (!(milliseconds >= 1.0L && milliseconds <= MaxWebPFrameMilliseconds)) return std::nullopt;
    return static_cast<int32_t>(milliseconds);
}

} // namespace

std::string_view VariedValueName(TVariedValue Value)
{
    // Without a default, compilers can warn about an enumerator that has no name yet. The empty
    // text after the switch serves values outside the enumeration.
    switch (Value) {
    case TVariedValue::T: return "t";
    case TVariedValue::Beta: return "beta";
    case TVariedValue::Dist: return "dist";
    case TVariedValue::AlfaLight: return "alfa-light";
    case TVariedValue::BetaLight: return "beta-light";
    case TVariedValue::Alfa: return "alfa";
    }
    return "";
}

std::optional<std::string> ReadFramesValue(std::string_view Text, int32_t& Frames)
{
    return WholeNumberValue("--frames", Text, MaxFrames, Frames);
}

std::optional<std::string> ReadTurnValue(std::string_view Text, double& Degrees)
{
    return ReadOptionNumber("--turn", Text, Degrees);
}

std::optional<std::string> ReadVaryValue(std::string_view Text, std::vector<TVary>& Varies)
{
    // Lists the names by hand, so a new varied value must be added here as well.
    const std::string wanted = "--vary needs NAME=A:B, NAME one of t, beta, dist, alfa-light, beta-light, alfa and A "
                               "and B numbers, not " +
                               QuotedOptionText(Text);
    const std::size_t equals = Text.find('=');
    // Sought from the equals sign on, so an earlier colon does not count: "t:1=2" is refused.
    const std::size_t colon = Text.find(':', equals == std::string_view::npos ? 0 : equals);
    if (equals == std::string_view::npos || colon == std::string_view::npos) return wanted;
    const std::optional<TVariedValue> value = VariedValueNamed(Text.substr(0, equals));
    if (!value) return wanted;
    TVary vary{*value, 0.0, 0.0};
    const std::string option = "--vary " + std::string(VariedValueName(*value));
    // In "t=0:1" equals is 1 and colon is 3, so A is the 3 - 1 - 1 = 1 character from position 2.
    if (auto error = ReadOptionNumber(option, Text.substr(equals + 1, colon - equals - 1), vary.From)) return error;
    if (auto error = ReadOptionNumber(option, Text.substr(colon + 1), vary.To)) return error;
    // Tested after both numbers, so a bad number is reported before a repeated name.
    if (std::any_of(Varies.begin(), Varies.end(), [&](const TVary& given) { return given.Value == *value; }))
        return "--vary " + std::string(VariedValueName(*value)) + " is given twice";
    Varies.push_back(vary);
    return std::nullopt;
}

std::optional<std::string> ReadFrameRangeValue(std::string_view Text, TFrameRange& Range)
{
    const std::size_t colon = Text.find(':');
    // Without a colon both ends stay empty, and the one test below covers every kind of mistake.
    const std::optional<int32_t> first =
        colon == std::string_view::npos ? std::nullopt : ReadWholeNumber(Text.substr(0, colon), 0, MaxFrames - 1);
    const std::optional<int32_t> last =
        colon == std::string_view::npos ? std::nullopt : ReadWholeNumber(Text.substr(colon + 1), 0, MaxFrames - 1);
    // Equal ends are allowed and name a single frame. Whether the range fits the animation is left
    // to CheckMotionOptions, as --frames may not have been read yet.
    if (!first || !last || *first > *last)
        return "--frame-range needs A:B, two whole numbers from 0 to " + std::to_string(MaxFrames - 1) +
               " with A at most B, not " + QuotedOptionText(Text);
    Range = {*first, *last};
    return std::nullopt;
}

std::optional<std::string> ReadFpsValue(std::string_view Text, double& Fps)
{
    // A local, because a text can be a proper number and still give an unusable frame time.
    double fps = 0.0;
    if (auto error = ReadOptionNumber("--fps", Text, fps)) return error;
    if (!MillisecondsOf(fps))
        return "--fps needs a number of frames a second above 0 that shows each frame for round(1000 / F) = 1 to " +
               std::to_string(MaxWebPFrameMilliseconds) + " ms, not " + QuotedOptionText(Text);
    Fps = fps;
    return std::nullopt;
}

// Gives 0 for a rate that ReadFpsValue would refuse.
int32_t FrameMilliseconds(double Fps) { return MillisecondsOf(Fps).value_or(0); }

std::optional<std::string> ReadQualityValue(std::string_view Text, double& Quality)
{
    double quality = 0.0;
    // An optional counts as true when it holds an error, so a text that is no number and a number
    // out of range get the same message.
    if (ReadOptionNumber("--quality", Text, quality) || !(quality >= 0.0 && quality <= 100.0))
        return "--quality needs a number from 0 to 100, not " + QuotedOptionText(Text);
    Quality = quality;
    return std::nullopt;
}

std::optional<std::string> ReadJobsValue(std::string_view Text, int32_t& Jobs)
{
    return WholeNumberValue("--jobs", Text, MaxJobs, Jobs);
}

std::optional<std::string> CheckMotionOptions(const TMotionOptions& Options)
{
    // Zero frames means a still. Only the first conflict found is returned, here and below.
    if (Options.Frames == 0) {
        if (Options.Turn) return std::string("--turn needs --frames");
        if (!Options.Varies.empty()) return std::string("--vary needs --frames");
        if (Options.Range) return std::string("--frame-range needs --frames");
        // -1 stands for not given, so frame 0 already counts as given.
        if (Options.Frame >= 0) return std::string("--frame needs --frames");
        return std::nullopt;
    }
    const bool variesAlfa = std::any_of(Options.Varies.begin(), Options.Varies.end(),
                                        [](const TVary& vary) { return vary.Value == TVariedValue::Alfa; });
    // Both would set the same angle in each frame.
    if (Options.Turn && variesAlfa) return std::string("--vary alfa cannot go with --turn, which turns alfa itself");
    if (Options.Quality && Options.Lossless)
        return std::string("--quality sets lossy frames and cannot go with --lossless");
    // Last is included, so with 10 frames it may be 9 at most. First needs no test, as
    // ReadFrameRangeValue keeps it at or below Last.
    if (Options.Range && Options.Range->Last >= Options.Frames)
        return "--frame-range " + std::to_string(Options.Range->First) + ":" + std::to_string(Options.Range->Last) +
               " goes beyond the last frame, " + std::to_string(Options.Frames - 1);
    // The -1 of an option not given passes, as Frames is above 0 here.
    if (Options.Frame >= Options.Frames)
        return "--frame " + std::to_string(Options.Frame) + " goes beyond the last frame, " +
               std::to_string(Options.Frames - 1);
    return std::nullopt;
}
