#pragma once
// A point or vector in space; space is right-handed with z up and the surface is z = f(x, y).
// Always passed by value, so a result may be stored into one of its own operands.
struct TPoint3D {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// A point of the picture plane: u along AxisU, v along AxisV.
struct TPlanePoint {
    double u = 0.0;
    double v = 0.0;
};
