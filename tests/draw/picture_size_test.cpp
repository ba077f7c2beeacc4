// Pictures of other sizes than 500 x 500: the mapping scales to the picture's width and height, triangles and lines
// are kept within them, and a whole drawing lands where its corners project, writing nothing beyond the picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "app/draw/surface_sweep.h"
#include "app/panel/read_parameters.h"
#include "raster/random.h"
#include "raster/rasterizer.h"
#include "tests/picture_probe.h"

namespace {

TEST(PictureSize, TheMappingSpansTheWidthAndTheHeight)
{
    TDraw3D draw;
    draw.PrepareImage(37, 23);
    draw.SetViewport(-3.5, 3, -4, 2.25);
    EXPECT_EQ(draw.ScaleX, static_cast<double>(37.0L / 6.5L));
    EXPECT_EQ(draw.ScaleY, static_cast<double>(23.0L / 6.25L));
    EXPECT_EQ(draw.ToPixelX(-3.5), 0);
    EXPECT_EQ(draw.ToPixelX(0), 20); // 3.5 x 37 / 6.5 = 19.92
    EXPECT_EQ(draw.ToPixelX(3), 37); // one past the last column
    EXPECT_EQ(draw.ToPixelY(2.25), 0);
    EXPECT_EQ(draw.ToPixelY(0), 8);   // 2.25 x 23 / 6.25 = 8.28
    EXPECT_EQ(draw.ToPixelY(-4), 23); // one past the last row

    draw.PrepareImage(1, 1);
    draw.SetViewport(0, 2, 0, 4);
    EXPECT_EQ(draw.ScaleX, 0.5);
    EXPECT_EQ(draw.ScaleY, 0.25);
    EXPECT_EQ(draw.ToPixelX(2), 1);
    EXPECT_EQ(draw.ToPixelY(0), 1);
}

TEST(PictureSize, TrianglesAndLinesStayWithinThePicture)
{
    TDraw3D draw;
    draw.PrepareImage(37, 23);
    draw.ClearImage(255, 255, 230);
    const TBgr clear{230, 255, 255};
    struct TCase {
        const char* Name;
        TPixelPoint A, B, C;
        bool Drawn;
    };
    const TCase cases[] = {
        {"the far corner", {36, 22}, {36, 22}, {36, 22}, true},
        {"the whole picture", {0, 0}, {36, 0}, {0, 22}, true},
        {"one column too far", {0, 0}, {37, 0}, {0, 22}, false},
        {"one row too far", {0, 0}, {36, 0}, {0, 23}, false},
        {"left of the picture", {-1, 0}, {36, 0}, {0, 22}, false},
    };
    for (const TCase& c : cases) {
        draw.ClearImage(255, 255, 230);
        RandomSeed = 5;
        FillTriangle(draw.Picture, RandomSeed, c.A, c.B, c.C, 10, 20, 30, 0, false);
        EXPECT_EQ(RandomSeed != 5, c.Drawn) << c.Name;
        EXPECT_EQ(PixelsNotOf(draw.Picture, clear).empty(), !c.Drawn) << c.Name;

        const auto inside = [](TPixelPoint p) { return p.X >= 0 && p.X < 37 && p.Y >= 0 && p.Y < 23; };
        for (const auto& [a, b] : {std::pair{c.A, c.B}, std::pair{c.B, c.C}, std::pair{c.C, c.A}}) {
            draw.ClearImage(255, 255, 230);
            DrawLine(draw.Picture, a, b, 10, 20, 30);
            EXPECT_EQ(PixelsNotOf(draw.Picture, clear).empty(), !(inside(a) && inside(b))) << c.Name;
        }
    }
    draw.ClearImage(255, 255, 230);
    FillTriangle(draw.Picture, RandomSeed, {36, 22}, {36, 22}, {36, 22}, 10, 20, 30, 0, false);
    EXPECT_EQ(PixelsNotOf(draw.Picture, clear), (TPixelList{{36, 22}}));

    draw.PrepareImage(1, 1);
    FillTriangle(draw.Picture, RandomSeed, {0, 0}, {0, 0}, {0, 0}, 10, 20, 30, 0, false);
    EXPECT_EQ(PixelAt(draw.Picture, 0, 0), (TBgr{30, 20, 10}));
    draw.PrepareImage(1, 1);
    FillTriangle(draw.Picture, RandomSeed, {0, 0}, {1, 0}, {0, 0}, 10, 20, 30, 0, false);
    EXPECT_EQ(PixelAt(draw.Picture, 0, 0), (TBgr{255, 255, 255}));
}

struct TBox {
    int32_t X1 = 1 << 30, Y1 = 1 << 30, X2 = -1, Y2 = -1;
    void Add(int32_t x, int32_t y)
    {
        X1 = std::min(X1, x), Y1 = std::min(Y1, y), X2 = std::max(X2, x), Y2 = std::max(Y2, y);
    }
    bool operator==(const TBox&) const = default;
};

std::string Shown(const TBox& box)
{
    return std::to_string(box.X1) + "," + std::to_string(box.Y1) + " .. " + std::to_string(box.X2) + "," +
           std::to_string(box.Y2);
}

// The bytes after the last pixel of every row, which no drawing may touch (a new picture's are 255).
bool RowEndsUntouched(const TPicture& picture)
{
    for (int32_t y = 0; y < picture.Height; ++y)
        for (std::ptrdiff_t b = 3 * picture.Width; b < picture.Stride; ++b)
            if (picture.Row(y)[b] != 255) return false;
    return true;
}

struct TSizedDrawing {
    int32_t W, H;
    const char* X1;
    const char* X2;
    const char* Y1;
};

// The surface z = x y / 8 over 3 x 3 cells (corners at -2, 0, 2, 4), small enough in its window that every
// triangle is drawn: the drawn pixels then reach exactly as far as the pixels of the projected corners.
TEST(PictureSize, ASurfaceLandsWhereItsCornersProject)
{
    const TSizedDrawing drawings[] = {
        {37, 23, "-10", "10", "-10"},
        {23, 37, "-10", "10", "-10"},
        {600, 400, "-10", "10", "-10"},
        // all of it in the one pixel: columns round(0.25 + u / 2000), rows round(0.25 - v / 2000)
        {1, 1, "-500", "1500", "-1500"},
    };
    for (const TSizedDrawing& d : drawings) {
        const std::string name = std::to_string(d.W) + "x" + std::to_string(d.H);
        TPanelTexts texts;
        texts[PanelField::Rov] = "x*y/8";
        texts[PanelField::SegmX] = texts[PanelField::SegmY] = "2";
        texts[PanelField::D] = "20";
        texts[PanelField::Rough] = "0";
        texts[PanelField::X1] = d.X1;
        texts[PanelField::X2] = d.X2;
        texts[PanelField::Y1] = d.Y1;
        TDraw3D draw;
        texts[PanelField::Y2] = SetY2(texts, d.W, d.H, draw).value();
        TFunctionLimits limits;
        TSweepParams params;
        ASSERT_FALSE(ReadParameters(texts, draw, limits, params)) << name;
        draw.PrepareImage(d.W, d.H);
        const TSweepResult result = DrawSurface(draw, limits, params, {});
        ASSERT_EQ(result.End, TSweepEnd::Finished) << name;
        EXPECT_EQ(result.Cells, 9) << name;

        TBox corners;
        for (double x : {-2.0, 0.0, 2.0, 4.0})
            for (double y : {-2.0, 0.0, 2.0, 4.0}) {
                const TPlanePoint p = draw.PlaneCoords(draw.CentralProject({x, y, x * y / 8}));
                const int32_t column = draw.ToPixelX(p.u), row = draw.ToPixelY(p.v);
                ASSERT_TRUE(column >= 0 && column < d.W && row >= 0 && row < d.H) << name << ": " << x << "," << y;
                corners.Add(column, row);
            }
        TBox drawn;
        for (const auto& [x, y] : PixelsNotOf(draw.Picture, TBgr{ClearColor.Blue, ClearColor.Green, ClearColor.Red}))
            drawn.Add(x, y);
        EXPECT_EQ(Shown(drawn), Shown(corners)) << name;
        EXPECT_TRUE(RowEndsUntouched(draw.Picture)) << name;
    }
}

// The initial surface in pictures of other shapes, partly beyond their edges: the triangles that reach beyond are
// left out and nothing is written outside the picture's pixels.
TEST(PictureSize, ASurfaceBeyondTheEdgesWritesOnlyThePicture)
{
    for (const auto& [w, h] : {std::pair{37, 23}, std::pair{23, 37}, std::pair{1, 1}, std::pair{501, 3}}) {
        TPanelTexts texts;
        texts[PanelField::X1] = "-1";
        texts[PanelField::X2] = "1";
        TDraw3D draw;
        TFunctionLimits limits;
        TSweepParams params;
        ASSERT_FALSE(ReadParameters(texts, draw, limits, params));
        draw.PrepareImage(w, h);
        const std::size_t bytes = draw.Picture.Bytes.size();
        EXPECT_EQ(DrawSurface(draw, limits, params, {}).End, TSweepEnd::Finished);
        EXPECT_EQ(draw.Picture.Bytes.size(), bytes);
        EXPECT_TRUE(RowEndsUntouched(draw.Picture)) << w << "x" << h;
    }
}

} // namespace
