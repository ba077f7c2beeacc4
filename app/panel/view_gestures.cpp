/*
 * Turns mouse and wheel movements into new view values and their texts.
 */
#include "app/panel/view_gestures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

double TurnedAlfa(double AtPress, int Pixels)
{
    // From 10, dragging 40 pixels gives 10 - 20 = -10; fmod keeps the sign, so a turn is added:
    // 350.
    const double turned = std::fmod(AtPress - DegreesPerPixel * Pixels, 360.0);
    return turned < 0 ? turned + 360.0 : turned;
}

double TiltedBeta(double AtPress, int Pixels) { return std::clamp(AtPress + DegreesPerPixel * Pixels, -90.0, 90.0); }

std::string AngleText(double Degrees)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", Degrees);
    std::string shown = text;
    if (shown.ends_with(".0")) shown.resize(shown.size() - 2);
    // -0.04 prints as "-0.0" and is cut to "-0".
    return shown == "-0" ? "0" : shown;
}

double WheeledDistance(double Distance, int Notches) { return Distance * std::pow(1.1, -Notches); }

std::string DistanceText(double Distance)
{
    char text[400]; // room for every double, the largest has 309 digits
    std::snprintf(text, sizeof text, "%.2f", Distance);
    return text;
}
