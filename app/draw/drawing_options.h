#pragma once
// Ways of drawing beyond the panel's texts. All are off unless asked for, and then every picture is the one the
// panel alone draws.

struct TDrawingOptions {
    // The picture plane from the closed formulas of the angles, which work at every angle, instead of the
    // construction from the plane's intercepts, which fails at the quarter turns and misreads negative angles.
    bool FreeView = false;
    // The same cells drawn from the far side of the grid towards the eye, so near cells paint over far ones.
    bool FarFirst = false;
    // A cell with a corner where the formula has no value (a message or a fault) is left out as a hole, instead
    // of ending the drawing.
    bool SkipUndefined = false;
    // The value of the formula's T, which the panel leaves at 0.
    double T = 0.0;
};
