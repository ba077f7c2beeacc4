#pragma once
// Turning the surface with the mouse and moving the eye with the wheel, as new texts for the panel's edits.

#include <string>

// Degrees per pixel that the mouse moves while dragging.
inline constexpr double DegreesPerPixel = 0.5;

// The horizontal angle after dragging Pixels to the right from where it was AtPress: the surface turns with
// the mouse. Kept within 0 (included) and 360 (excluded) by whole turns.
double TurnedAlfa(double AtPress, int Pixels);

// The vertical angle after dragging Pixels down from where it was AtPress: the surface tips towards the eye.
// Kept within -90 and 90.
double TiltedBeta(double AtPress, int Pixels);

// An angle as the edit shows it: at most one decimal ("20", "-12.5").
std::string AngleText(double Degrees);

// The distance after Notches of the wheel: each notch away from the user moves the eye 10 % closer, each notch
// towards the user 10 % further away.
double WheeledDistance(double Distance, int Notches);

// A distance as the edit shows it: two decimals.
std::string DistanceText(double Distance);
