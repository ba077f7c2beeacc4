// Start's reading of the panel and the automatic upper edge of the picture window.

#include <gtest/gtest.h>

#include <string>

#include "app/panel/read_parameters.h"
#include "base/float_faults.h"
#include "tests/fault_probe.h"

namespace {

// Drives the conversion of the panel's edit texts into drawing values, and the two helpers that
// work out and print the upper edge of the window. A Reading holds the texts next to the three
// structures they are read into, so a test changes some texts, calls Read and looks at what was
// stored. Fault runs the same reading when it is expected to end in a floating point fault; the
// structures outlive the fault, which shows how far the reading came.
struct Reading {
    TPanelTexts texts;
    TDraw3D draw;
    TFunctionLimits limits;
    TSweepParams params;

    std::optional<TPanelReadError> Read() { return ReadParameters(texts, draw, limits, params); }
    std::string Fault()
    {
        return FaultTextOf([this] { Read(); });
    }
};

TEST(ReadParameters, InitialTexts)
{
    Reading r;
    ASSERT_FALSE(r.Read());
    EXPECT_EQ(r.draw.WinX1, -3.5);
    EXPECT_EQ(r.draw.WinX2, 3.0);
    EXPECT_EQ(r.draw.WinY1, -4.0);
    EXPECT_EQ(r.draw.WinY2, 2.25);
    EXPECT_EQ(r.params.SegmX, 30);
    EXPECT_EQ(r.params.SegmY, 30);
    EXPECT_EQ(r.limits.BoundX1, -2.0);
    EXPECT_EQ(r.limits.BoundX2, 2.0);
    EXPECT_EQ(r.limits.BoundY1, -2.0);
    EXPECT_EQ(r.limits.BoundY2, 2.0);
    EXPECT_EQ(r.params.Rough, 20);
    EXPECT_EQ(r.params.Alfa, 20.0);
    EXPECT_EQ(r.params.Beta, 30.0);
    EXPECT_EQ(r.draw.AlfaLight, 60.0);
    EXPECT_EQ(r.draw.BetaLight, 30.0);
    EXPECT_EQ(r.draw.CenterDist, 7.0);
    EXPECT_EQ(r.params.Formula, "-4*exp(-x^2-y^2)");
    EXPECT_FALSE(r.params.Disp);
}

TEST(ReadParameters, ConvertsEachKindOfEdit)
{
    Reading r;
    // Blanks around a number and a decimal comma are accepted, so this reads as -3.5.
    r.texts[PanelField::X1] = " -3,5 ";
    // This puts the upper bound below the lower one, -2, and the reading still reports no error.
    r.texts[PanelField::BoundX2] = "-2.1";
    r.texts[PanelField::Alfa] = "0.1";
    r.texts.Disp = true;
    ASSERT_FALSE(r.Read());
    EXPECT_EQ(r.draw.WinX1, -3.5);
    EXPECT_EQ(r.limits.BoundX2, -2.099999999998545); // narrowed through the six-byte real
    EXPECT_EQ(r.params.Alfa, 0.1);                   // angles are plain doubles
    EXPECT_TRUE(r.params.Disp);
}

TEST(ReadParameters, SegmentsTruncateAndRoughnessIsAPercentage)
{
    // The fraction is cut towards zero, so -5.9 gives -5 and not -6; zero and negative counts are
    // stored as they are.
    const std::pair<const char*, int> segments[] = {{"30.9", 30}, {"-5", -5}, {"-5.9", -5}, {"0", 0}};
    for (const auto& [text, expected] : segments) {
        Reading r;
        r.texts[PanelField::SegmX] = text;
        ASSERT_FALSE(r.Read());
        EXPECT_EQ(r.params.SegmX, expected) << text;
    }
    // The fraction is dropped here too, and the result is held within 0 to 100: 20.9 gives 20, 300
    // gives 100 and -1 gives 0.
    const std::pair<const char*, int> roughness[] = {{"20.9", 20}, {"100", 100}, {"101", 100},
                                                     {"300", 100}, {"-1", 0},    {"0", 0}};
    for (const auto& [text, expected] : roughness) {
        Reading r;
        r.texts[PanelField::Rough] = text;
        ASSERT_FALSE(r.Read());
        EXPECT_EQ(r.params.Rough, expected) << text;
    }
}

TEST(ReadParameters, ATextThatIsNotANumberStopsTheReadingThere)
{
    Reading r;
    r.texts[PanelField::X1] = "1";
    // Alfa is read before the center distance and the formula after it, whatever the order in
    // which the texts are set.
    r.texts[PanelField::D] = "2x5";
    r.texts[PanelField::Alfa] = "45";
    const std::optional<TPanelReadError> error = r.Read();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Field, PanelField::D);
    EXPECT_EQ(error->Message, "Chybne cislo: Center Dist. \"2x5\"");
    EXPECT_EQ(r.draw.WinX1, 1.0); // read before the bad edit
    EXPECT_EQ(r.params.Alfa, 45.0);
    EXPECT_EQ(r.draw.CenterDist, 0.0); // the bad edit itself stays unread
    EXPECT_EQ(r.params.Formula, "");   // and so does everything after it

    // An empty text, trailing letters, a lone sign and a blank between digits are all refused,
    // unlike blanks around a number.
    for (const char* text : {"", "1.5x", "-", "3 4"}) {
        Reading empty;
        empty.texts[PanelField::SegmY] = text;
        const std::optional<TPanelReadError> e = empty.Read();
        ASSERT_TRUE(e) << '"' << text << '"';
        EXPECT_EQ(e->Message, std::string("Chybne cislo: No. of Segments y \"") + text + "\"");
    }
}

TEST(ReadParameters, FaultsLeaveEarlierValuesStored)
{
    Reading overflow;
    // Set beforehand to show that an edit that faults keeps its old value and is not zeroed.
    overflow.draw.WinX1 = 99;
    // A double holds 2e38, but the six-byte real ends near 1.7e38, so the narrowing overflows.
    overflow.texts[PanelField::X1] = "2e38";
    EXPECT_EQ(overflow.Fault(), "Floating point overflow");
    EXPECT_EQ(overflow.draw.WinX1, 99.0);

    Reading tooMany;
    // 3e9 is above 2147483647, the largest 32-bit integer, so the conversion to a whole number
    // faults. The window's edges are stored by then, the bounds are not.
    tooMany.texts[PanelField::SegmX] = "3e9";
    EXPECT_EQ(tooMany.Fault(), "Invalid floating point operation");
    EXPECT_EQ(tooMany.draw.WinY2, 2.25);
    EXPECT_EQ(tooMany.params.SegmX, 0);
    EXPECT_EQ(tooMany.limits.BoundX1, 0.0);

    Reading angle;
    // This is beyond the largest double, about 1.8e308.
    angle.texts[PanelField::BetaLight] = "1e309";
    EXPECT_EQ(angle.Fault(), "Floating point overflow");
    EXPECT_EQ(angle.draw.AlfaLight, 60.0);
    EXPECT_EQ(angle.draw.CenterDist, 0.0);
}

TEST(SetY2, FollowsTheClientAreaAspect)
{
    struct Case {
        const char *x1, *x2, *y1;
        int width, height;
        const char* text;
        double winY2;
    };
    // The edge is y1 + (x2 - x1) * height / width: the third case gives -2 + 6 * 500 / 600 = 3.
    // The last one is written as a sum because its double is not exactly -0.001.
    const Case cases[] = {
        {"-3.5", "3", "-4", 500, 500, "2.50", 2.5},
        {"0", "6.125", "-4", 500, 500, "2.13", 2.125},
        {"-3", "3", "-2", 600, 500, "3.00", 3.0},
        {"-3,5", " 3 ", "-4", 500, 500, "2.50", 2.5},
        {"0", "1", "-1.001", 500, 500, "-0.00", -1.001 + 1.0},
    };
    for (const Case& c : cases) {
        TPanelTexts texts;
        texts[PanelField::X1] = c.x1;
        texts[PanelField::X2] = c.x2;
        texts[PanelField::Y1] = c.y1;
        TDraw3D draw;
        EXPECT_EQ(SetY2(texts, c.width, c.height, draw), std::optional<std::string>(c.text)) << c.x1 << ' ' << c.x2;
        // The stored edge keeps its full precision; only the returned text is rounded, as with
        // 2.125 and "2.13".
        EXPECT_EQ(draw.WinY2, c.winY2);
    }
}

TEST(SetY2, LeavesEditY2WhenATextIsNotANumber)
{
    TPanelTexts texts;
    texts[PanelField::X2] = "3x";
    TDraw3D draw;
    draw.WinY2 = 7;
    EXPECT_FALSE(SetY2(texts, 500, 500, draw));
    EXPECT_EQ(draw.WinY2, 7.0);
}

TEST(FormatFixed2, RoundsTheEighteenDigitsAtTheSecondDecimal)
{
    // Exact halves go away from zero, so 2.125 gives 2.13. The double nearest to 9.995 is
    // 9.99499999999999922 in eighteen digits and goes down, while the one for 0.005 lies just
    // above it and goes up. A negative value that rounds to zero keeps its sign.
    const std::pair<double, const char*> cases[] = {
        {0.0, "0.00"},
        {2.25, "2.25"},
        {2.125, "2.13"},
        {-2.125, "-2.13"},
        {0.005, "0.01"},
        {0.0049, "0.00"},
        {-0.004, "-0.00"},
        {9.995, "9.99"},
        {99.999, "100.00"},
        {1e20, "100000000000000000000.00"},
        {123456.7891, "123456.79"},
        {0.1, "0.10"},
        {1e-300, "0.00"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(FormatFixed2(value), text) << value;
}

} // namespace
