#include "app/draw/ambient_light.h"

#include <cmath>

#include "base/float_faults.h"

long double AmbientShare(double Percent) { return static_cast<long double>(Percent) / 100.0L; }

TColorRGB ShadeWithAmbient(TColorRGB Base, bool Lit, double CosLight, long double Ambient)
{
    // A + (1 - A) x |CosLight| is at most 1 to within rounding, so a byte stays a byte. With A = 0 the sum and the
    // product by 1 are exact, which keeps the rule without ambient light to the last bit.
    const long double share =
        Lit ? Ambient + (1.0L - Ambient) * std::fabs(static_cast<long double>(CosLight)) : Ambient;
    const auto shade = [share](uint8_t channel) { return static_cast<uint8_t>(TruncToInt32(share * channel)); };
    return TColorRGB{shade(Base.Red), shade(Base.Green), shade(Base.Blue)};
}
