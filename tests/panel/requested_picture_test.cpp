// The picture a set of option values draws, for the command line's render and the windows' save at a size: how
// each kind of ending comes out, the rows it plans and reports, the generator it goes on from and the size it
// leaves the picture at.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/panel/requested_picture.h"

namespace {

struct TEndCase {
    const char* what;
    std::vector<std::pair<PanelField, const char*>> texts;
    TPictureEnd end;
    std::string ended; // the start of the recipe's ending
};

TEST(RequestedPicture, EachEndingComesOutWithItsMessageAndTheRecipesWords)
{
    const TEndCase cases[] = {
        {"the initial texts", {}, TPictureEnd::Finished, "finished"},
        {"a message of the formula",
         {{PanelField::Rov, "LN(X)"}},
         TPictureEnd::Message,
         "message: Nepřípustný argument logaritmu"},
        {"an edit that is not a number", {{PanelField::Alfa, "2x5"}}, TPictureEnd::Message, "message: Chybne cislo"},
        {"a fault", {{PanelField::X1, "1e400"}}, TPictureEnd::Fault, "fault: Floating point overflow."},
        {"rows that never end", {{PanelField::BoundY1, "2"}}, TPictureEnd::RowsNeverEnd, "the rows never end"},
    };
    for (const TEndCase& c : cases) {
        SCOPED_TRACE(c.what);
        TOptionValues values;
        values.Drawing.Width = 60;
        values.Drawing.Height = 40;
        for (const auto& [field, text] : c.texts) values.Texts[field] = text;
        TDraw3D draw;
        uint32_t generator = 0;
        const TRequestedPicture picture = DrawRequestedPicture(values, draw, generator, {});
        EXPECT_EQ(picture.End, c.end);
        EXPECT_EQ(picture.Recipe.Ended.rfind(c.ended, 0), 0u) << picture.Recipe.Ended;
        EXPECT_EQ(picture.Recipe.Ended, EndedText(picture.End, picture.Message));
        EXPECT_EQ(picture.End == TPictureEnd::Finished, picture.Message.empty()) << picture.Message;
        EXPECT_EQ(picture.Recipe.Texts[PanelField::Rov], values.Texts[PanelField::Rov]);
        EXPECT_EQ(draw.Picture.Width, 60);
        EXPECT_EQ(draw.Picture.Height, 40);
    }
}

TEST(RequestedPicture, RowsArePlannedOnceForEveryStartAndReportedAsTheyAreDrawn)
{
    TOptionValues values;
    values.Starts = 3;
    values.Drawing.Width = 50;
    values.Drawing.Height = 50;
    std::vector<int64_t> plans;
    int64_t rows = 0;
    TDraw3D draw;
    uint32_t generator = 0;
    const TPictureProgress progress{[&](int64_t planned) { plans.push_back(planned); }, [&] { ++rows; }};
    ASSERT_EQ(DrawRequestedPicture(values, draw, generator, progress).End, TPictureEnd::Finished);
    ASSERT_EQ(plans.size(), 1u);
    EXPECT_EQ(plans[0], 3 * PlannedRows(-2.0, 2.0, 30));
    EXPECT_GE(rows, plans[0] - 3); // the doubles may add up to one row less a drawing
    EXPECT_LE(rows, plans[0]);
}

TEST(RequestedPicture, TheGeneratorStartsWhereTheValuesSayAndGoesOnFromDrawingToDrawing)
{
    TOptionValues values;
    values.Drawing.Width = 50;
    values.Drawing.Height = 50;
    values.GeneratorStart = 12345;
    values.Starts = 2;
    TDraw3D draw;
    uint32_t generator = 7;
    const TRequestedPicture twice = DrawRequestedPicture(values, draw, generator, {});
    const uint32_t afterTwo = generator;

    values.Starts = 1;
    TDraw3D once;
    generator = 0;
    const TRequestedPicture first = DrawRequestedPicture(values, once, generator, {});
    EXPECT_EQ(first.Recipe.GeneratorStart, 12345u);
    // The second drawing of two starts where the first left the generator, and the recipe says so.
    EXPECT_EQ(twice.Recipe.GeneratorStart, generator);
    values.GeneratorStart = generator;
    ASSERT_EQ(DrawRequestedPicture(values, once, generator, {}).End, TPictureEnd::Finished);
    EXPECT_EQ(generator, afterTwo);
    EXPECT_EQ(once.Picture.Bytes, draw.Picture.Bytes);
}

TEST(RequestedPicture, AntiAliasingDrawsLargerAndLeavesThePictureOfTheSizeAskedFor)
{
    TOptionValues values;
    values.Drawing.Width = 30;
    values.Drawing.Height = 20;
    values.Drawing.AntiAliasing = 3;
    TDraw3D draw;
    uint32_t generator = 0;
    ASSERT_EQ(DrawRequestedPicture(values, draw, generator, {}).End, TPictureEnd::Finished);
    EXPECT_EQ(draw.Picture.Width, 30);
    EXPECT_EQ(draw.Picture.Height, 20);
}

} // namespace
