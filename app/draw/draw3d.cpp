/*
 * Binds the fields of the drawing state to the free functions below it. The calls depend on one
 * another through those fields: SetViewport needs the picture's size, the pixel mapping needs the
 * scales and shifts, and the projection needs the eye point, normal and axes.
 */
#include "app/draw/draw3d.h"

#include "formula/eval_postfix.h"
#include "geometry/projection.h"
#include "geometry/view_setup.h"
#include "raster/viewport.h"

void TDraw3D::PrepareImage(int32_t W, int32_t H) { PreparePicture(Picture, W, H); }

void TDraw3D::ClearImage(uint8_t Red, uint8_t Green, uint8_t Blue) { ClearPicture(Picture, Red, Green, Blue); }

void TDraw3D::SetViewport(double X1, double X2, double Y1, double Y2)
{
    ::SetViewport(Picture.Width, Picture.Height, X1, X2, Y1, Y2, ScaleX, ScaleY, ShiftX, ShiftY);
}

// Without the leading :: the name would find this method itself and not compile.
int32_t TDraw3D::ToPixelX(double U) const { return ::ToPixelX(ScaleX, ShiftX, U); }

int32_t TDraw3D::ToPixelY(double V) const { return ::ToPixelY(ScaleY, ShiftY, V); }

// Center is the caller's variable; CentralProject reads ProjCenter, so the eye point must end up
// there.
void TDraw3D::SetView(double Alfa, double Beta, double Dist, TPoint3D& Center)
{
    ::SetView(Alfa, Beta, Dist, Center, PlaneNormal, AxisU, AxisV);
}

// Leaves LightDir and the stored angles untouched; the caller keeps the result.
TPoint3D TDraw3D::SetLight(double AlfaLightDeg, double BetaLightDeg) const
{
    return LightDirection(AlfaLightDeg, BetaLightDeg);
}

TPoint3D TDraw3D::CentralProject(TPoint3D P) const { return ::CentralProject(ProjCenter, PlaneNormal, P); }

TPlanePoint TDraw3D::PlaneCoords(TPoint3D Q) const { return ::PlaneCoords(AxisU, AxisV, Q); }

double TDraw3D::EvalPostfix(const TPostfixProgram& Program, std::string& ErrText) const
{
    return ::EvalPostfix(Program, FormulaVariables(), ErrText);
}
