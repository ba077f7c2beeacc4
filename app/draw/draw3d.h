#pragma once
// The drawing state of the view window and the operations that work on it. The object is free of any toolkit:
// the view window of the GUI shows its picture, and the headless modes use it directly. Each operation forwards
// to a free function of the layer below on the fields it reads and writes.

#include <cstdint>
#include <string>

#include "formula/eval_postfix.h"
#include "formula/postfix_program.h"
#include "geometry/point3d.h"
#include "raster/color.h"
#include "raster/picture.h"
#include "raster/pixel_point.h"

struct TDraw3D {
    // Every field starts at zero and keeps it until written.
    TColorRGB FaceColor;    // colour of the grid cell being drawn
    double AlfaLight = 0.0; // light angles in degrees
    double BetaLight = 0.0;
    TPoint3D LightDir;       // unit direction of the light
    double CenterDist = 0.0; // distance of the centre of projection from the origin
    TPoint3D ProjCenter;     // the eye point
    TPoint3D PlaneNormal;    // unit normal of the picture plane, which passes through the origin
    double ScaleX = 0.0;     // pixels per unit of u and v
    double ScaleY = 0.0;
    double ShiftX = 0.0; // pixel offsets of the u and v mapping
    double ShiftY = 0.0;
    TPoint3D Corner[4]; // (x, y), (x + StepX, y), (x + StepX, y + StepY), (x, y + StepY) with their z
    TPoint3D AxisU;     // unit axes of the picture plane: u horizontal, v upward
    TPoint3D AxisV;
    double WinX1 = 0.0; // picture window: u range mapped onto the width, v range onto the height
    double WinX2 = 0.0;
    double WinY1 = 0.0;
    double WinY2 = 0.0;
    double VarX = 0.0; // the formula variables X and Y: the grid position of the sweep
    double VarY = 0.0;
    double VarZ = 0.0;  // Z, K, T, R, S and N are never written and read as 0
    double StepX = 0.0; // grid steps
    double StepY = 0.0;
    double VarK = 0.0;
    double VarT = 0.0;
    double VarR = 0.0;
    double VarS = 0.0;
    double VarN = 0.0;

    TPicture Picture;

    // The formula's variables as the fields above hold them; the one place that names them all.
    TFormulaVariables FormulaVariables() const { return {VarK, VarN, VarR, VarS, VarT, VarX, VarY, VarZ}; }

    // Picture and pixel mapping (raster/picture.h, raster/viewport.h)
    void PrepareImage(int32_t W, int32_t H);
    void ClearImage(uint8_t Red, uint8_t Green, uint8_t Blue);
    void SetViewport(double X1, double X2, double Y1, double Y2);
    int32_t ToPixelX(double U) const;
    int32_t ToPixelY(double V) const;

    // View and light (geometry/view_setup.h)
    void SetView(double Alfa, double Beta, double Dist, TPoint3D& Center);
    TPoint3D SetLight(double AlfaLightDeg, double BetaLightDeg) const;

    // Facet projection (geometry/projection.h); the cell painter projects, maps and fills the triangles
    // (app/draw/corner_projection.h, raster/rasterizer.h).
    TPoint3D CentralProject(TPoint3D P) const;
    TPlanePoint PlaneCoords(TPoint3D Q) const;

    // The formula with the current variable values (formula/eval_postfix.h)
    double EvalPostfix(const TPostfixProgram& Program, std::string& ErrText) const;
};
