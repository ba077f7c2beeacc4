// The cells painted in bands of rows on several threads: whatever the number of threads, and whether or not the
// drawing reports its rows, the picture, the generator, the face colour, the result and the fault are those of
// the one painter in order; on drawings that end every way, on pictures whose noise paints the fill's marker
// colour, on pictures that hold it before the first cell, on triangles taller than any kept outline, and on
// random panels.

#include <gtest/gtest.h>

#include <cctype>
#include <deque>
#include <functional>
#include <ostream>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/draw/two_thread_drawing.h"
#include "tests/panel_probe.h"

namespace {

using F = PanelField;

constexpr uint32_t GeneratorStart = 4242;
constexpr int BandCounts[] = {1, 2, 4, 8, 15};

struct TBandedCase {
    std::string Name;
    TPanel Panel;
    TDrawingOptions Drawing;
    bool PaintingFaults = false;
};

// How the drawing reports its rows: not at all, to a window that looks at the picture after every row, to a count,
// or to a window that looks at the picture after every third row only.
enum class TRows { Unseen, SeenWithThePicture, Counted, EveryThirdSeen };

// What a window saw of the picture and the generator at the rows it looked at.
struct TSeenRow {
    int32_t Row;
    std::size_t PictureHash;
    uint32_t Generator;
    bool operator==(const TSeenRow&) const = default;
};

struct TBandedDrawing {
    TPanelDrawing Drawing;
    std::vector<TSeenRow> Seen;
};

TBandedDrawing DrawCase(const TBandedCase& c, int bands, TRows rows)
{
    TBandedDrawing banded;
    TPanelDrawing& d = banded.Drawing;
    d.Draw.PrepareImage(c.Drawing.Width, c.Drawing.Height);
    TFunctionLimits limits;
    TSweepParams params;
    EXPECT_FALSE(ReadParameters(TextsOf(c.Panel), d.Draw, limits, params));
    TSweepOptions options;
    options.StopWhenRowsStall = true;
    options.Drawing = c.Drawing;
    uint32_t generator = GeneratorStart;
    int32_t rowsEnded = 0;
    std::deque<int32_t> due;
    if (rows != TRows::Unseen)
        options.AfterRow = [&] {
            ++d.RowsSeen;
            if (due.empty() || due.front() != d.RowsSeen) return;
            due.pop_front();
            const std::string_view bytes(reinterpret_cast<const char*>(d.Draw.Picture.Bytes.data()),
                                         d.Draw.Picture.Bytes.size());
            banded.Seen.push_back({d.RowsSeen, std::hash<std::string_view>{}(bytes), generator});
        };
    if (rows == TRows::Counted) options.PictureDue = [] { return false; };
    if (rows == TRows::EveryThirdSeen)
        options.PictureDue = [&] {
            if (++rowsEnded % 3 != 0) return false;
            due.push_back(rowsEnded);
            return true;
        };
    options.Generator = &generator;
    options.SecondThread = TSweepOptions::TSecondThread::Always;
    options.PaintingBands = bands;
    try {
        d.Result = bands < 0 ? DrawSurface(d.Draw, limits, params, options)
                             : DrawSurfaceInTwoThreads(d.Draw, limits, params, options);
    } catch (const FloatFault& fault) {
        d.Fault = fault.what();
    }
    d.GeneratorAfter = generator;
    return banded;
}

constexpr TRows EveryWayOfSeeingRows[] = {TRows::Unseen, TRows::SeenWithThePicture, TRows::Counted,
                                          TRows::EveryThirdSeen};

// Shown by its name where a case fails.
void PrintTo(const TBandedCase& c, std::ostream* out) { *out << c.Name; }

void ExpectThePaintingInOrder(const TBandedCase& c, std::span<const TRows> ways = EveryWayOfSeeingRows)
{
    for (const TRows rows : ways) {
        SCOPED_TRACE(static_cast<int>(rows));
        const TBandedDrawing inOrderDrawn = DrawCase(c, -1, rows);
        const TPanelDrawing& inOrder = inOrderDrawn.Drawing;
        for (const int bands : BandCounts) {
            SCOPED_TRACE(bands);
            const TBandedDrawing bandedDrawn = DrawCase(c, bands, rows);
            const TPanelDrawing& banded = bandedDrawn.Drawing;
            ExpectSameEnding(banded, inOrder);
            EXPECT_TRUE(bandedDrawn.Seen == inOrderDrawn.Seen);
            if (c.PaintingFaults) continue; // the working thread may have gone on, and the colour with it
            ExpectSameGridPosition(banded, inOrder);
            EXPECT_EQ(banded.Draw.FaceColor.Red, inOrder.Draw.FaceColor.Red);
            EXPECT_EQ(banded.Draw.FaceColor.Green, inOrder.Draw.FaceColor.Green);
            EXPECT_EQ(banded.Draw.FaceColor.Blue, inOrder.Draw.FaceColor.Blue);
        }
    }
}

TDrawingOptions Sized(int32_t width, int32_t height, TDrawingOptions drawing = {})
{
    drawing.Width = width;
    drawing.Height = height;
    return drawing;
}

std::vector<TBandedCase> BandedCases()
{
    const TPanel narrowWindow{
        {{F::Rov, "0"}, {F::BoundX1, "0"}, {F::BoundY1, "0"}, {F::Alfa, "30"}, {F::Y1, "-1E-7"}, {F::Y2, "1E-7"}}};
    const TPanel greyAndRough{{{F::SegmX, "60"}, {F::SegmY, "60"}, {F::Rough, "100"}}};
    return {
        {"default", {}, Sized(300, 300)},
        {"drifting steps", DriftingStepsPanel, Sized(320, 240)},
        {"dispersed noise", DispersedNoisePanel, Sized(300, 300)},
        {"200 x 200 on a wide picture", {{{F::SegmX, "200"}, {F::SegmY, "200"}, {F::Rough, "30"}}}, Sized(700, 300)},
        {"free view, far cells first",
         {{{F::Alfa, "200"}, {F::SegmX, "90"}}},
         Sized(300, 300, {.FreeView = true, .FarFirst = true})},
        {"holes",
         {{{F::Rov, "SQRT(1-X^2-Y^2)"}, {F::BoundX1, "-1.5"}, {F::BoundX2, "1.5"}, {F::SegmX, "80"}}},
         Sized(300, 300, {.SkipUndefined = true})},
        {"rows that never end", {{{F::BoundY1, "2"}, {F::BoundY2, "2"}}}, Sized(200, 200)},
        {"a message many rows up", {{{F::Rov, "SQRT(1.5-Y)"}, {F::SegmX, "90"}, {F::SegmY, "90"}}}, Sized(300, 300)},
        {"a fault of the formula many rows up", {{{F::Rov, "EXP(700*Y*Y)"}, {F::SegmY, "120"}}}, Sized(300, 300)},
        {"a fault of the colour", {{{F::Rov, "17*10^307*SIN(9*Y)"}}}, Sized(300, 300), true},
        {"a fault of a triangle's pixels", narrowWindow, Sized(300, 300), true},
        // White cells whose noise paints the marker colour the fill stops at: every thread meets after each.
        {"grey and rough", greyAndRough, Sized(300, 300, {.Palette = "gray", .AmbientPercent = 100})},
        {"grey and rough, dispersed",
         {greyAndRough.Texts, true},
         Sized(300, 300, {.Palette = "gray", .AmbientPercent = 100})},
        {"grey and smooth",
         {{{F::SegmX, "60"}, {F::SegmY, "60"}, {F::Rough, "1"}}},
         Sized(300, 300, {.Palette = "gray", .AmbientPercent = 100})},
        // A picture that holds the marker colour before the first cell.
        {"a background of the marker colour", {}, Sized(300, 300, {.Background = TColorRGB{254, 254, 254}})},
        {"the axes", {{{F::SegmX, "50"}, {F::SegmY, "50"}}}, Sized(400, 300, {.Axes = true})},
        // Cells more than 1024 rows tall, whose outline the fill in order draws instead of keeping.
        {"tall cells", {{{F::SegmX, "3"}, {F::SegmY, "3"}, {F::Rough, "40"}}}, Sized(1400, 1400)},
    };
}

class BandedPainting : public ::testing::TestWithParam<TBandedCase> {};

TEST_P(BandedPainting, EveryNumberOfThreadsPaintsWhatThePainterInOrderPaints) { ExpectThePaintingInOrder(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Drawings, BandedPainting, ::testing::ValuesIn(BandedCases()),
                         [](const ::testing::TestParamInfo<TBandedCase>& info) {
                             std::string name;
                             for (const char letter : info.param.Name)
                                 if (std::isalnum(static_cast<unsigned char>(letter))) name += letter;
                             return name;
                         });

TEST(BandedPaintingOfRandomPanels, PaintWhatThePainterInOrderPaints)
{
    const char* palettes[] = {"", "", "gray", "magma", "viridis"};
    std::mt19937 random(20270103);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int round = 0; round < 16; ++round) {
        std::array<std::string, 9> texts;
        TBandedCase c{"random", RandomPanel(random, texts, 120, 100), {}};
        c.Drawing = Sized(pick(50, 400), pick(50, 400));
        c.Drawing.SkipUndefined = pick(0, 1) == 1;
        c.Drawing.FarFirst = pick(0, 1) == 1;
        c.Drawing.Palette = palettes[pick(0, 4)];
        c.Drawing.AmbientPercent = pick(0, 1) * 100;
        SCOPED_TRACE(round);
        // The ways of seeing rows take their turns: the random panels vary the painting.
        ExpectThePaintingInOrder(c, std::span(EveryWayOfSeeingRows).subspan(static_cast<std::size_t>(round % 4), 1));
    }
}

struct TCancelled {};

// A window's Cancel, thrown from AfterRow after the fifth row: the threads stop and the drawing ends with it. Where
// the window looks at the picture, it holds exactly the first five rows, as the painter in order leaves it.
TEST(BandedPaintingCancelled, AfterRowEndsTheDrawingWithThePictureOfTheRowsBefore)
{
    const TBandedCase c{"cancelled", {{{F::SegmX, "200"}, {F::SegmY, "200"}, {F::Rough, "30"}}}, Sized(400, 300)};
    const auto draw = [&](int bands, bool seesPicture) {
        TPanelDrawing d;
        d.Draw.PrepareImage(c.Drawing.Width, c.Drawing.Height);
        TFunctionLimits limits;
        TSweepParams params;
        EXPECT_FALSE(ReadParameters(TextsOf(c.Panel), d.Draw, limits, params));
        TSweepOptions options;
        options.Drawing = c.Drawing;
        options.AfterRow = [&d] {
            if (++d.RowsSeen == 5) throw TCancelled{};
        };
        if (!seesPicture) options.PictureDue = [] { return false; };
        uint32_t generator = GeneratorStart;
        options.Generator = &generator;
        options.SecondThread = TSweepOptions::TSecondThread::Always;
        options.PaintingBands = bands;
        EXPECT_THROW(bands < 0 ? DrawSurface(d.Draw, limits, params, options)
                               : DrawSurfaceInTwoThreads(d.Draw, limits, params, options),
                     TCancelled);
        d.GeneratorAfter = generator;
        return d;
    };
    const TPanelDrawing inOrder = draw(-1, true);
    for (const int bands : BandCounts) {
        SCOPED_TRACE(bands);
        const TPanelDrawing seen = draw(bands, true);
        EXPECT_EQ(seen.RowsSeen, 5);
        EXPECT_EQ(seen.GeneratorAfter, inOrder.GeneratorAfter);
        EXPECT_TRUE(seen.Draw.Picture.Bytes == inOrder.Draw.Picture.Bytes);
        EXPECT_EQ(draw(bands, false).RowsSeen, 5); // later rows may be painted: only the ending is the same
    }
}

} // namespace
