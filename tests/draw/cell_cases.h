#pragma once
// Cells where a colour rule could go wrong: flat, seen from behind, without a normal, with the eye on a corner, tiny,
// with heights whose differences overflow, and seen from far away; with the light and the eye they are seen by.

#include "geometry/point3d.h"

struct TCellCase {
    const char* Name;
    TPoint3D C0, C1, C2, Eye;
};

inline constexpr TPoint3D CaseLight{0.40957602214449595, 0.28678821817552302, 0.86602540378443860};
inline constexpr TPoint3D CaseEye{9.2, -6.4, 5.5};

inline constexpr TCellCase EdgeCells[] = {
    {"flat", {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, CaseEye},
    {"rear", {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, -10}},
    {"null normal", {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, CaseEye},
    {"eye on the corner", {0, 0, 0}, {1, 0, 2}, {1, 1, 3}, {1, 0, 2}},
    {"tiny cell", {0, 0, 0}, {1e-13, 0, 1e-13}, {1e-13, 1e-13, 0}, CaseEye},
    {"huge heights", {0, 0, -1e300}, {1, 0, 1e300}, {1, 1, -1e300}, CaseEye},
    {"heights that overflow their difference", {0, 0, -1.7e308}, {1, 0, 1.7e308}, {1, 1, 0}, CaseEye},
    {"an eye far away", {0, 0, 0}, {1, 0, 1}, {1, 1, 0}, {1e307, -1e307, 1e307}},
};
