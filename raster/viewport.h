#pragma once
// The mapping from picture-plane coordinates (u, v) to pixels: column ScaleX * u + ShiftX, row ShiftY - ScaleY * v.

#include <cstdint>

// Maps the picture window [X1, X2] x [Y1, Y2] onto a Width x Height picture. Each value is stored before the
// next one is computed, so a fault in a later step leaves the earlier ones new and the later ones as they were.
// Throws FloatFault.
void SetViewport(int32_t Width, int32_t Height, double X1, double X2, double Y1, double Y2, double& ScaleX,
                 double& ScaleY, double& ShiftX, double& ShiftY);

// The nearest pixel column of u and row of v. Throws FloatFault beyond the 32-bit range.
int32_t ToPixelX(double ScaleX, double ShiftX, double U);
int32_t ToPixelY(double ScaleY, double ShiftY, double V);
