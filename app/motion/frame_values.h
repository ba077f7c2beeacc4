#pragma once
// The values frame k of an animation of N frames draws with, in place of the panel's. Each is computed in extended
// precision, one operation after the other as written, and rounded to a double once; so a frame is the same bytes
// whichever machine, thread or run draws it.

#include <cstdint>
#include <optional>

#include "app/draw/draw3d.h"
#include "app/draw/sweep_params.h"
#include "app/panel/motion_options.h"

// Alfa + (Frame x Degrees) / Frames: the product first, then the quotient, then the sum. A turn of 360 degrees
// loops: frame N would be frame 0. Raises FloatFault when the sum is beyond the double range.
double TurnedAlfa(double Alfa, double Degrees, int32_t Frame, int32_t Frames);

// From + ((To - From) x Frame) / (Frames - 1), so that the first frame has From and the last To; From alone when
// there is one frame. Raises FloatFault when the sum is beyond the double range.
double VariedValue(double From, double To, int32_t Frame, int32_t Frames);

// The values a frame replaces after the panel is read; empty for those it keeps. T is the formula's T, which wins
// over --t.
struct TFrameValues {
    std::optional<double> Alfa, Beta, Dist, AlfaLight, BetaLight, T;
};

// The values of frame Frame of Options (Options.Frames frames); Alfa is the panel's, which --turn turns.
TFrameValues FrameValues(const TMotionOptions& Options, double Alfa, int32_t Frame);

// The frame's values in place of the panel's, once ReadParameters has read them: the view's angles into Params,
// the distance and the light's angles into Draw. T goes to the drawing options, which the caller holds.
void ApplyFrameValues(const TFrameValues& Values, TDraw3D& Draw, TSweepParams& Params);
