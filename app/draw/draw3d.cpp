#include "app/draw/draw3d.h"

#include "formula/eval_postfix.h"
#include "geometry/projection.h"
#include "geometry/view_setup.h"
#include "raster/random.h"
#include "raster/rasterizer.h"
#include "raster/viewport.h"

void TDraw3D::PrepareImage(int32_t W, int32_t H) { PreparePicture(Picture, W, H); }

void TDraw3D::ClearImage(uint8_t Red, uint8_t Green, uint8_t Blue) { ClearPicture(Picture, Red, Green, Blue); }

void TDraw3D::SetViewport(double X1, double X2, double Y1, double Y2)
{
    ::SetViewport(Picture.Width, Picture.Height, X1, X2, Y1, Y2, ScaleX, ScaleY, ShiftX, ShiftY);
}

int32_t TDraw3D::ToPixelX(double U) const { return ::ToPixelX(ScaleX, ShiftX, U); }

int32_t TDraw3D::ToPixelY(double V) const { return ::ToPixelY(ScaleY, ShiftY, V); }

void TDraw3D::DrawLine(TPixelPoint A, TPixelPoint B, uint8_t Red, uint8_t Green, uint8_t Blue)
{
    ::DrawLine(Picture, A, B, Red, Green, Blue);
}

void TDraw3D::FillTriangle(TPixelPoint A, TPixelPoint B, TPixelPoint C, uint8_t Red, uint8_t Green, uint8_t Blue,
                           uint8_t Rough, bool Disp)
{
    ::FillTriangle(Picture, RandomSeed, A, B, C, Red, Green, Blue, Rough, Disp);
}

void TDraw3D::SetView(double Alfa, double Beta, double Dist, TPoint3D& Center)
{
    ::SetView(Alfa, Beta, Dist, ProjKind, Center, PlaneNormal, AxisU, AxisV);
}

TPoint3D TDraw3D::SetLight(double AlfaLightDeg, double BetaLightDeg) const
{
    return LightDirection(AlfaLightDeg, BetaLightDeg);
}

TPoint3D TDraw3D::CentralProject(TPoint3D P) const { return ::CentralProject(ProjCenter, PlaneNormal, P); }

TPlanePoint TDraw3D::PlaneCoords(TPoint3D Q) const { return ::PlaneCoords(AxisU, AxisV, Q); }

// Every corner is projected before any is mapped to pixels, so a fault in the projection of a later corner comes
// before a fault in the pixel mapping of an earlier one. There is no visibility test, clipping or depth order: a
// later facet paints over an earlier one.
void TDraw3D::DrawFacet(TPoint3D A, TPoint3D B, TPoint3D C, uint8_t Red, uint8_t Green, uint8_t Blue, uint8_t Rough,
                        bool Disp)
{
    const TPoint3D imageA = CentralProject(A);
    const TPoint3D imageB = CentralProject(B);
    const TPoint3D imageC = CentralProject(C);
    const TPlanePoint planeA = PlaneCoords(imageA);
    const TPlanePoint planeB = PlaneCoords(imageB);
    const TPlanePoint planeC = PlaneCoords(imageC);
    const TPixelPoint pixelA{ToPixelX(planeA.u), ToPixelY(planeA.v)};
    const TPixelPoint pixelB{ToPixelX(planeB.u), ToPixelY(planeB.v)};
    const TPixelPoint pixelC{ToPixelX(planeC.u), ToPixelY(planeC.v)};
    FillTriangle(pixelA, pixelB, pixelC, Red, Green, Blue, Rough, Disp);
}

double TDraw3D::EvalPostfix(const TPostfixProgram& Program, std::string& ErrText) const
{
    return ::EvalPostfix(Program, FormulaVariables(), ErrText);
}
