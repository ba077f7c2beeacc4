// Ambient light: hand-worked shades, and without ambient light the colours cells have always had, to the byte.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "app/draw/ambient_light.h"
#include "app/draw/cell_color.h"
#include "geometry/vector_ops.h"
#include "tests/draw/cell_cases.h"
#include "tests/fault_probe.h"

namespace {

// Checks the shade of a cell from two sides. Fixed cases compare ShadeWithAmbient with shades
// worked out by hand, and a share of 0 must then give what CellColor gives, for the edge cells and
// for 50000 random ones. Both routes end in text, the three channels as decimal numbers, so that
// one string comparison covers them.
std::string Shown(TColorRGB c)
{
    return std::to_string(c.Red) + "," + std::to_string(c.Green) + "," + std::to_string(c.Blue);
}

// Gives the colour's text, or the fault's text when there is one, so two computations also have to
// agree on which fault they end in.
template <typename Colour>
std::string Outcome(Colour colour)
{
    std::string shown;
    const std::string fault = FaultTextOf([&] { shown = Shown(colour()); });
    return fault.empty() ? shown : fault;
}

TEST(AmbientShare, IsThePercentageOverAHundredInExtendedPrecision)
{
    EXPECT_EQ(AmbientShare(0), 0.0L);
    EXPECT_EQ(AmbientShare(100), 1.0L);
    EXPECT_EQ(AmbientShare(50), 0.5L);
    EXPECT_EQ(AmbientShare(15), 15.0L / 100.0L);
    // Holds only where long double is wider than double; with equal widths both sides would round
    // to the same value.
    EXPECT_NE(AmbientShare(15), static_cast<long double>(0.15)); // not the double nearest 0.15
}

TEST(ShadeWithAmbient, HandWorkedShades)
{
    // With share a, a lit cell keeps a + (1 - a) x |CosLight| of its base and a shadowed one keeps
    // a; each channel is then truncated. Lit is given apart from the cosine's sign, since a rear
    // side is lit at a negative one.
    struct TCase {
        const char* Name;
        TColorRGB Base;
        bool Lit;
        double CosLight;
        double Percent;
        const char* Shade;
    };
    const TColorRGB front = FrontColor, rear = RearColor;
    const TCase cases[] = {
        {"lit, no ambient light", front, true, 0.5, 0, "71,117,127"},
        {"in shadow, no ambient light", front, false, 0.5, 0, "0,0,0"},
        // 0.5 + 0.5 x 0.5 = 0.75: 107.25, 176.25, 191.25
        {"lit, half ambient", front, true, 0.5, 50, "107,176,191"},
        // 0.5 x c: 71.5, 117.5, 127.5, truncated
        {"in shadow, half ambient", front, false, 0.5, 50, "71,117,127"},
        // the rear side lit from behind: |CosLight|; 0.3 + 0.7 x 0.5 = 0.65: 165.75, 122.2, 72.8
        {"rear side, 30 %", rear, true, -0.5, 30, "165,122,72"},
        // 0.3 x c: 76.5, 56.4, 33.6
        {"rear side in shadow, 30 %", rear, false, -0.5, 30, "76,56,33"},
        {"full ambient light, lit", front, true, 0.25, 100, "143,235,255"},
        {"full ambient light, in shadow", rear, false, 0.9, 100, "255,188,112"},
        {"full light", TColorRGB{255, 255, 255}, true, 1.0, 50, "255,255,255"},
        {"grazing light, 15 %", TColorRGB{201, 101, 21}, true, 0.0, 15, "30,15,3"}, // 30.15, 15.15, 3.15
        {"a palette colour", TColorRGB{68, 1, 84}, true, 0.75, 20, "54,0,67"},      // 0.8: 54.4, 0.8, 67.2
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Shown(ShadeWithAmbient(c.Base, c.Lit, c.CosLight, AmbientShare(c.Percent))), c.Shade) << c.Name;
}

// Ambient light 0 through CellLight, against the cell's colour as it has always been computed.
std::string WithoutAmbient(TPoint3D c0, TPoint3D c1, TPoint3D c2, TPoint3D eye, TPoint3D light)
{
    return Outcome([&] {
        // CellLight supplies the side as well as the light, and the base colour has to follow that
        // side as it does in CellColor.
        const TCellLight cell = CellLight(c0, c1, c2, eye, light, Norm(light));
        return ShadeWithAmbient(cell.Front ? FrontColor : RearColor, cell, AmbientShare(0));
    });
}

std::string Today(TPoint3D c0, TPoint3D c1, TPoint3D c2, TPoint3D eye, TPoint3D light)
{
    return Outcome([&] { return CellColor(c0, c1, c2, eye, light, Norm(light)); });
}

TEST(ShadeWithAmbient, NoAmbientLightIsTheCellColourToTheByte)
{
    const TPoint3D light = CaseLight;
    const TPoint3D eye = CaseEye;
    for (const TCellCase& c : EdgeCells)
        EXPECT_EQ(WithoutAmbient(c.C0, c.C1, c.C2, c.Eye, light), Today(c.C0, c.C1, c.C2, c.Eye, light)) << c.Name;

    std::mt19937 random(11);
    // One power of ten scales the heights of all three corners while x and y stay within 3, so
    // cells run from almost flat to extremely steep.
    std::uniform_real_distribution<double> coordinate(-3, 3), exponent(-40, 40), angle(-180, 180);
    for (int i = 0; i < 50000; ++i) {
        const double scale = std::pow(10.0, exponent(random));
        const auto point = [&] { return TPoint3D{coordinate(random), coordinate(random), coordinate(random) * scale}; };
        const TPoint3D c0 = point(), c1 = point(), c2 = point();
        // a light from anywhere, as the panel's light angles give it
        const double alfa = angle(random) * 3.141592653589793 / 180, beta = angle(random) * 3.141592653589793 / 360;
        // A vector of length 1: beta is half the drawn angle, from -90 to 90 degrees, while alfa
        // goes all the way round.
        const TPoint3D from{std::cos(beta) * std::cos(alfa), std::cos(beta) * std::sin(alfa), std::sin(beta)};
        // Odd rounds use the fixed light, even rounds the random one.
        const TPoint3D at = i % 2 ? light : from;
        ASSERT_EQ(WithoutAmbient(c0, c1, c2, eye, at), Today(c0, c1, c2, eye, at)) << i;
    }
}

} // namespace
