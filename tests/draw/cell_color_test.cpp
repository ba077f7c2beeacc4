// The cell's colour against its rule written out with two full cosines, for ordinary cells and for those whose
// vectors are null, tiny or huge enough to fault.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "app/draw/cell_color.h"
#include "geometry/vector_ops.h"
#include "tests/draw/cell_cases.h"
#include "tests/fault_probe.h"

namespace {

// Compares CellColor with a slow, plain statement of the same rule, first on the edge cells and
// then on 20000 random ones. Both sides take the same corners, eye and light and are turned into
// text, a colour or a fault, before they are compared.
std::string Shown(TColorRGB c)
{
    return std::to_string(c.Red) + "," + std::to_string(c.Green) + "," + std::to_string(c.Blue);
}

// The colour, or the text of the fault it raises.
template <typename Colour>
std::string Outcome(Colour colour)
{
    std::string shown;
    const std::string fault = FaultTextOf([&] { shown = Shown(colour()); });
    return fault.empty() ? shown : fault;
}

std::string ReferenceColor(TPoint3D c0, TPoint3D c1, TPoint3D c2, TPoint3D eye, TPoint3D light)
{
    return Outcome([&] {
        const TPoint3D normal = Cross(VecSub(c1, c2), VecSub(c1, c0));
        const bool front = CosAngle(VecSub(c1, eye), normal) > 0;
        // Computed before the shadow test, so a fault raised here is the outcome even for a cell
        // that would be black.
        const double cosLight = CosAngle(normal, light);
        // The side facing the eye must also face the light: a front needs a positive cosine, a
        // rear a negative one. Exactly 0 is black on both.
        if (!(front ? cosLight > 0 : cosLight < 0)) return TColorRGB{0, 0, 0};
        const TColorRGB base = front ? FrontColor : RearColor;
        const auto shade = [cosLight](uint8_t channel) {
            // The product is formed in long double and truncated, not rounded: 0.5 x 235 = 117.5
            // gives 117.
            return static_cast<uint8_t>(TruncToInt32(std::fabs(static_cast<long double>(cosLight)) * channel));
        };
        return TColorRGB{shade(base.Red), shade(base.Green), shade(base.Blue)};
    });
}

std::string Color(TPoint3D c0, TPoint3D c1, TPoint3D c2, TPoint3D eye, TPoint3D light)
{
    return Outcome([&] { return CellColor(c0, c1, c2, eye, light, Norm(light)); });
}

TEST(CellColor, IsTheRuleWithTwoFullCosines)
{
    const TPoint3D light = CaseLight;
    const TPoint3D eye = CaseEye;
    for (const TCellCase& c : EdgeCells)
        EXPECT_EQ(Color(c.C0, c.C1, c.C2, c.Eye, light), ReferenceColor(c.C0, c.C1, c.C2, c.Eye, light)) << c.Name;

    // The seed is fixed, so the index printed on a failure leads back to the same cell on the next
    // run.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-3, 3), exponent(-40, 40);
    for (int i = 0; i < 20000; ++i) {
        const double scale = std::pow(10.0, exponent(random));
        const auto point = [&] { return TPoint3D{coordinate(random), coordinate(random), coordinate(random) * scale}; };
        const TPoint3D c0 = point(), c1 = point(), c2 = point();
        ASSERT_EQ(Color(c0, c1, c2, eye, light), ReferenceColor(c0, c1, c2, eye, light)) << i;
    }
}

} // namespace
