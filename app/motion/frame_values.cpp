/*
 * Computes the values that change from frame to frame as optionals, then overwrites only those
 * present in the drawing settings. Slot links each kind of varied value to its field, so
 * FrameValues can treat all of them alike.
 */
#include "app/motion/frame_values.h"

#include "base/float_faults.h"

namespace {

std::optional<double>& Slot(TFrameValues& values, TVariedValue value)
{
    switch (value) {
    case TVariedValue::T: return values.T;
    case TVariedValue::Beta: return values.Beta;
    case TVariedValue::Dist: return values.Dist;
    case TVariedValue::AlfaLight: return values.AlfaLight;
    case TVariedValue::BetaLight: return values.BetaLight;
    case TVariedValue::Alfa: break;
    }
    // Alfa is returned after the switch so that every path yields a reference.
    return values.Alfa;
}

} // namespace

double TurnedAlfa(double Alfa, double Degrees, int32_t Frame, int32_t Frames)
{
    // A turn of 360 degrees over 40 frames adds 90 at frame 10.
    const long double product = static_cast<long double>(Frame) * Degrees;
    const long double quotient = product / static_cast<long double>(Frames);
    return StoreDouble(Alfa + quotient);
}

double VariedValue(double From, double To, int32_t Frame, int32_t Frames)
{
    // A single frame would otherwise divide by zero below.
    if (Frames <= 1) return From;
    const long double difference = static_cast<long double>(To) - From;
    const long double product = difference * Frame;
    const long double quotient = product / static_cast<long double>(Frames - 1);
    return StoreDouble(From + quotient);
}

TFrameValues FrameValues(const TMotionOptions& Options, double Alfa, int32_t Frame)
{
    TFrameValues values;
    if (Options.Turn) values.Alfa = TurnedAlfa(Alfa, *Options.Turn, Frame, Options.Frames);
    // Runs after the turn, so a varied Alfa replaces the turned one, and the later of two entries
    // for one value wins.
    for (const TVary& vary : Options.Varies)
        Slot(values, vary.Value) = VariedValue(vary.From, vary.To, Frame, Options.Frames);
    return values;
}

void ApplyFrameValues(const TFrameValues& Values, TDraw3D& Draw, TSweepParams& Params)
{
    if (Values.Alfa) Params.Alfa = *Values.Alfa;
    if (Values.Beta) Params.Beta = *Values.Beta;
    if (Values.Dist) Draw.CenterDist = *Values.Dist;
    if (Values.AlfaLight) Draw.AlfaLight = *Values.AlfaLight;
    if (Values.BetaLight) Draw.BetaLight = *Values.BetaLight;
}
