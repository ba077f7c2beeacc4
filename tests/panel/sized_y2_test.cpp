// The upper edge of the picture window for a picture of a chosen size.

#include <gtest/gtest.h>

#include "app/panel/sized_y2.h"
#include "base/float_faults.h"
#include "tests/fault_probe.h"

namespace {

TEST(Y2TextForSize, ThePanelsWindowTakesThePicturesShape)
{
    const TPanelTexts initial; // x1 -3.5, x2 3, y1 -4: the window is 6.5 wide
    struct TCase {
        int32_t W, H;
        const char* Y2;
    };
    const TCase cases[] = {
        {500, 500, "2.50"},                            // square: -4 + 6.5, not the initial 2.25
        {1, 1, "2.50"},          {1000, 500, "-0.75"}, // -4 + 3.25
        {500, 1000, "9.00"},                           // -4 + 13
        {37, 23, "0.04"},                              // -4 + 6.5 x 23 / 37 = 0.0405
        {1, 16384, "106492.00"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Y2TextForSize(initial, c.W, c.H).value_or("none"), c.Y2) << c.W << "x" << c.H;

    TPanelTexts texts;
    texts[PanelField::X1] = " -1,5 ";
    texts[PanelField::X2] = "1.5";
    texts[PanelField::Y1] = "0";
    EXPECT_EQ(Y2TextForSize(texts, 300, 200).value_or("none"), "2.00");
}

// Two decimals would put y2 on y1 and leave the drawing a window without height: the text keeps them apart.
TEST(Y2TextForSize, APictureFarWiderThanHighKeepsItsWindowsHeight)
{
    const TPanelTexts initial;
    struct TCase {
        int32_t W, H;
        const char* Y2;
    };
    const TCase cases[] = {
        {16384, 1, "-3.999603271484375"}, // -4 + 6.5 / 16384, exact
        {16384, 8, "-3.996826171875"},
        {1500, 1, "-3.9956666666666667"},
        {2000, 1, "-3.99675"},
        {500, 1, "-3.99"}, // two decimals keep it apart already
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Y2TextForSize(initial, c.W, c.H).value_or("none"), c.Y2) << c.W << "x" << c.H;

    // Where even a double's digits fall on y1 as the drawing reads them, the drawing's next edge above it.
    TPanelTexts far;
    far[PanelField::X1] = "0";
    far[PanelField::X2] = "1";
    far[PanelField::Y1] = "1e12";
    EXPECT_EQ(Y2TextForSize(far, 16384, 1).value_or("none"), "1000000000001");
    far[PanelField::X2] = "-1";
    EXPECT_EQ(Y2TextForSize(far, 16384, 1).value_or("none"), "999999999999");
    // No width, no height to keep: the window is what it is.
    far[PanelField::X2] = "0";
    EXPECT_EQ(Y2TextForSize(far, 16384, 1).value_or("none"), "1000000000000.00");
}

TEST(Y2TextForSize, NoneWhenAnEdgeIsNotANumber)
{
    // One bad edge at a time, so each of the three is shown to be enough.
    for (PanelField field : {PanelField::X1, PanelField::X2, PanelField::Y1}) {
        TPanelTexts texts;
        texts[field] = "2x5";
        EXPECT_FALSE(Y2TextForSize(texts, 500, 500));
    }
    TPanelTexts texts;
    // The upper edge is the result, so its old text does not matter.
    texts[PanelField::Y2] = "not read";
    EXPECT_EQ(Y2TextForSize(texts, 500, 500).value_or("none"), "2.50");
}

TEST(Y2TextForSize, AnEdgeBeyondTheDoublesIsAFault)
{
    TPanelTexts texts;
    texts[PanelField::X1] = "-1e308";
    // Each edge fits a double, but their distance, 2e308, does not.
    texts[PanelField::X2] = "1e308";
    texts[PanelField::Y1] = "0";
    EXPECT_EQ(FaultTextOf([&] { Y2TextForSize(texts, 1, 2); }), "Floating point overflow");
}

} // namespace
