// The mouse and the wheel as new texts of the panel, and the fitted picture window as texts.

#include <gtest/gtest.h>

#include "app/panel/fit_panel.h"
#include "app/draw/surface_sweep.h"
#include "app/panel/view_gestures.h"

namespace {

TEST(Drag, TurnsHalfADegreeAPixelWithinTheirRanges)
{
    // Each case is one whole drag, worked from the angle at the press and the total pixels since.
    // Across, pixels count against the angle: 20 with 60 pixels is 20 - 30 = -10, which wraps to
    // 350. Down, they add to it: 80 with 100 pixels is 130, held at 90.
    struct TCase {
        double AtPress;
        int Pixels;
        double Turned;
    };
    // Across: the surface turns with the mouse, the angle wraps by whole turns into 0 .. 360.
    for (const TCase& c : {TCase{20, 0, 20}, TCase{20, 10, 15}, TCase{20, -10, 25}, TCase{20, 60, 350},
                           TCase{350, -40, 10}, TCase{0, 720, 0}, TCase{-30, 0, 330}, TCase{400, 0, 40}})
        EXPECT_DOUBLE_EQ(TurnedAlfa(c.AtPress, c.Pixels), c.Turned) << c.AtPress << " " << c.Pixels;
    // Down and up: the vertical angle stops at -90 and 90.
    for (const TCase& c : {TCase{30, 0, 30}, TCase{30, 10, 35}, TCase{30, -10, 25}, TCase{80, 100, 90},
                           TCase{-80, -100, -90}, TCase{30, -300, -90}})
        EXPECT_DOUBLE_EQ(TiltedBeta(c.AtPress, c.Pixels), c.Turned) << c.AtPress << " " << c.Pixels;
}

TEST(Drag, AnglesShowAtMostOneDecimal)
{
    // Rounding comes before the text is chosen: 359.96 becomes 360 and is not wrapped back to 0,
    // -0.04 must lose its minus sign, and 1e-300 must not come out with an exponent.
    for (const auto& [degrees, text] : {std::pair{20.0, "20"},
                                        {12.5, "12.5"},
                                        {-12.5, "-12.5"},
                                        {0.04, "0"},
                                        {-0.04, "0"},
                                        {359.96, "360"},
                                        {1e-300, "0"}})
        EXPECT_EQ(AngleText(degrees), text) << degrees;
}

TEST(Wheel, TenPercentANotch)
{
    // A positive notch divides by 1.1 and a negative one multiplies, so three notches in and three
    // out return to 7.
    EXPECT_DOUBLE_EQ(WheeledDistance(7, 1), 7 / 1.1);
    EXPECT_DOUBLE_EQ(WheeledDistance(7, -2), 7 * 1.1 * 1.1);
    EXPECT_DOUBLE_EQ(WheeledDistance(WheeledDistance(7, 3), -3), 7);
    EXPECT_EQ(DistanceText(7 / 1.1), "6.36");
    EXPECT_EQ(DistanceText(7), "7.00");
    for (double huge : {1e60, 1e308}) {
        // 1e308 has 309 digits before the point; a text cut short would not read back as the same
        // double.
        const std::string text = DistanceText(huge); // whole, however many digits
        EXPECT_EQ(std::stod(text), huge);
        EXPECT_TRUE(text.ends_with(".00")) << text;
    }
}

TEST(FitPanel, SetsThePictureWindowsTexts)
{
    TPanelTexts texts;
    texts[PanelField::BoundX1] = "-6";
    texts[PanelField::BoundX2] = "6";
    // No value means the fit succeeded; the checks below read the texts it wrote, so a failure has
    // to end the test here.
    ASSERT_EQ(FitPanelWindow(texts, {}, 500, 500), std::nullopt);
    for (PanelField field : {PanelField::X1, PanelField::X2, PanelField::Y1}) {
        const std::string& text = texts[field];
        // Guards the index below, since size() - 4 is unsigned and would wrap for a shorter text.
        ASSERT_GT(text.size(), 4u);
        EXPECT_EQ(text[text.size() - 4], '.') << text; // three decimals
    }
    EXPECT_EQ(texts[PanelField::Y2][texts[PanelField::Y2].size() - 3], '.') << texts[PanelField::Y2];
    EXPECT_LT(std::stod(texts[PanelField::X1]), -3.5); // the wider surface needs a wider window
    EXPECT_GT(std::stod(texts[PanelField::X2]), 3);
    // The picture is square, so both spans must agree. Rounding can shift them by 0.005 for Y2 and
    // 0.0005 for each of the other three, 0.0065 in all, within the 0.01 allowed.
    EXPECT_NEAR(std::stod(texts[PanelField::Y2]) - std::stod(texts[PanelField::Y1]),
                std::stod(texts[PanelField::X2]) - std::stod(texts[PanelField::X1]), 0.01);
}

TEST(FitPanel, LeavesTheTextsWhenThereIsNothingToFit)
{
    const TPanelTexts initial;
    struct TCase {
        PanelField Field;
        const char* Text;
        const char* Message;
    };
    // The first formula parses but has no real value anywhere, as its root is taken of -1 or less;
    // the second does not parse; the third is a number field that cannot be read.
    for (const TCase& c :
         {TCase{PanelField::Rov, "SQRT(-1-X^2)", NothingToFitText}, TCase{PanelField::Rov, "X+*Y", "Chybny vyraz"},
          TCase{PanelField::D, "2x5", "Chybne cislo: Center Dist. \"2x5\""}}) {
        TPanelTexts texts;
        texts[c.Field] = c.Text;
        EXPECT_EQ(FitPanelWindow(texts, {}, 500, 500), c.Message);
        // Only the window's four fields are compared, because the edited field differs from the
        // initial texts on purpose.
        for (PanelField field : {PanelField::X1, PanelField::X2, PanelField::Y1, PanelField::Y2})
            EXPECT_EQ(texts[field], initial[field]);
    }
}

} // namespace
