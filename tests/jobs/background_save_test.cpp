// The saves the windows run in the background, without the windows: each reports how far it is, writes its file
// only when whole, and a cancel ends it at its next check leaving no file.

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <string>

#include "app/jobs/animation_save.h"
#include "app/jobs/background_save.h"
#include "app/jobs/mesh_export_job.h"
#include "app/jobs/sized_save.h"
#include "app/panel/fit_panel.h"
#include "app/panel/graph_style.h"
#include "app/panel/picture_recipe.h"
#include "tests/temp_folder.h"

namespace {

// Runs Work in a background save and waits for its outcome, which arrives on the save's thread.
TSaveOutcome RunToTheEnd(TSaveWork work, TBackgroundSave& save, std::function<void()> whileRunning = {})
{
    // The callback holds a reference to this local promise and runs on the save's thread, so the
    // function must not return before the outcome is set; the get() on the last line waits for
    // that.
    std::promise<TSaveOutcome> ended;
    std::string error;
    EXPECT_TRUE(save.Begin(
        std::move(work), [&ended](const TSaveOutcome& outcome) { ended.set_value(outcome); }, error))
        << error;
    // Called on the test's own thread after Begin and before the wait, so what it does, such as a
    // cancel, reaches a save that has already been begun.
    if (whileRunning) whileRunning();
    return ended.get_future().get();
}

// Counts the entries directly in the folder, hidden ones and subfolders too, so a temporary left
// behind raises the number. The empty braces make the end iterator.
std::size_t FilesIn(const std::string& folder)
{
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// A surface with few segments and a 60 by 40 drawing keeps these tests quick; the segment counts
// are texts, as panel fields hold them.
TOptionValues QuickSurface()
{
    TOptionValues values;
    values.Texts[PanelField::SegmX] = "6";
    values.Texts[PanelField::SegmY] = "4";
    values.Drawing.Width = 60;
    values.Drawing.Height = 40;
    return values;
}

TEST(BackgroundSave, APictureAtSizeIsWrittenWithItsRowsCounted)
{
    TTempFolder folder("sized");
    const std::string path = folder.Path() + "/p.png";
    std::string error;
    TBackgroundSave save;
    TSaveWork work = SizedPictureWork(QuickSurface(), path, error);
    // A refusal comes back as empty work with the reason in error, so this check must come before
    // the work is moved into the save.
    ASSERT_TRUE(work) << error;
    const TSaveOutcome outcome = RunToTheEnd(std::move(work), save);
    EXPECT_TRUE(outcome.Written) << outcome.Problem;
    // Without this, a save that counted nothing would pass the next check as 0 == 0.
    EXPECT_GT(save.Planned(), 0);
    EXPECT_EQ(save.Done(), save.Planned());
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    EXPECT_EQ(FilesIn(folder.Path()), 1u);
}

// In the graph style a picture at another size is fitted for its size, as the command line fits it: the recipe
// keeps the window drawn.
TEST(BackgroundSave, AGraphAtAnotherSizeIsFittedForIt)
{
    TTempFolder folder("graph");
    TOptionValues graph = QuickSurface();
    ApplyGraphStyle(graph, {});
    graph.Drawing.Graph = true;
    graph.Drawing.Width = 300;
    graph.Drawing.Height = 200;
    const std::string path = folder.Path() + "/g.png";
    std::string error;
    TBackgroundSave save;
    TSaveWork work = SizedPictureWork(graph, path, error);
    ASSERT_TRUE(work) << error;
    EXPECT_TRUE(RunToTheEnd(std::move(work), save).Written);
    std::string problem;
    const std::optional<TRecipe> recipe = ReadPictureRecipe(path, problem);
    ASSERT_TRUE(recipe) << problem;
    // The expected window is fitted on a copy, so that graph.Texts still holds the unfitted values
    // to compare with.
    TPanelTexts fitted = graph.Texts;
    ASSERT_EQ(FitPanelWindow(fitted, graph.Drawing, 300, 200), std::nullopt);
    // Shows that the fitting changed X1 at all; otherwise the equality below would also hold for a
    // picture saved unfitted.
    EXPECT_NE(recipe->Texts[PanelField::X1], graph.Texts[PanelField::X1]);
    EXPECT_EQ(recipe->Texts[PanelField::X1], fitted[PanelField::X1]);
    EXPECT_EQ(recipe->Texts[PanelField::Y2], fitted[PanelField::Y2]);
}

// Cancelled during an evaluation that would take minutes: the save ends at its next check and leaves nothing.
TEST(BackgroundSave, ACancelledSaveEndsAtItsNextCheckAndLeavesNoFile)
{
    TTempFolder folder("cancelled");
    TOptionValues slow = QuickSurface();
    // The outcome must be Cancelled, so the formula has to be slow enough that neither save can
    // finish before the cancel arrives.
    slow.Texts[PanelField::Rov] = "0.9999999^2147483647+X";
    struct Case {
        const char* name;
        std::function<TSaveWork(const std::string&, std::string&)> work;
    };
    TRecipe recipe;
    recipe.Texts = slow.Texts;
    // The lambdas refer to slow and recipe, which must therefore outlive this array. The mesh work
    // reports no error when it is made, so its lambda ignores that argument.
    const Case cases[] = {
        {"p.png", [&](const std::string& path, std::string& error) { return SizedPictureWork(slow, path, error); }},
        {"m.stl", [&](const std::string& path, std::string&) { return MeshExportWork(recipe, path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        TBackgroundSave save;
        TSaveWork work = c.work(folder.Path() + "/" + c.name, error);
        ASSERT_TRUE(work) << error;
        const TSaveOutcome outcome = RunToTheEnd(std::move(work), save, [&save] { save.Cancel(); });
        EXPECT_TRUE(outcome.Cancelled);
        EXPECT_FALSE(outcome.Written);
        // Both cases share the folder, so the first must leave it empty for the second's count to
        // mean anything.
        EXPECT_EQ(FilesIn(folder.Path()), 0u);
    }
}

TEST(BackgroundSave, AMeshIsWrittenRowByRow)
{
    TTempFolder folder("mesh");
    TRecipe recipe;
    // Only the texts go into the recipe; the drawing's 60 by 40 size plays no part in the mesh.
    recipe.Texts = QuickSurface().Texts;
    TBackgroundSave save;
    const TSaveOutcome outcome = RunToTheEnd(MeshExportWork(recipe, folder.Path() + "/m.obj"), save);
    EXPECT_TRUE(outcome.Written) << outcome.Problem;
    EXPECT_GT(save.Planned(), 0);
    EXPECT_EQ(save.Done(), save.Planned());
}

// Each refusal comes from the function that makes the work, so no background save is ever begun
// here.
TEST(BackgroundSave, WhatCannotBeWrittenIsToldBeforeAnythingIsDrawn)
{
    std::string error;
    EXPECT_FALSE(SizedPictureWork(QuickSurface(), "/nonexistent-folder/p.png", error));
    EXPECT_NE(error, "");
    // Cleared before each further attempt, so that an earlier message cannot satisfy the next
    // check.
    error.clear();
    EXPECT_FALSE(SizedPictureWork(QuickSurface(), "p.gif", error));
    EXPECT_EQ(error, "Velmora writes .png and .ppm pictures and .pdf and .svg figures");
    // Two frames with a name that has no %d in it: the message must mention the pattern.
    TOptionValues animation = QuickSurface();
    animation.Motion.Frames = 2;
    error.clear();
    EXPECT_FALSE(AnimationWork(animation, "a.gif", error));
    EXPECT_NE(error.find("%d"), std::string::npos) << error;
    animation.Motion.Frames = 0;
    error.clear();
    EXPECT_FALSE(AnimationWork(animation, "a.webp", error));
    EXPECT_EQ(error, "an animation has at least one frame");
}

} // namespace
