// A whole animation drawn and written: the progress counts every frame in order, a cancelled run leaves no file
// whether it is cancelled before a frame or inside one, and what a thread's own check throws passes on with no file
// left.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <utility>
#include <vector>

#include "app/motion/animation_drawing.h"
#include "tests/file_probe.h"

namespace {

class AnimationDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        char name[] = "/tmp/velmora-drawing-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
        values.Texts[PanelField::SegmX] = "8";
        values.Texts[PanelField::SegmY] = "6";
        values.Drawing.Width = 40;
        values.Drawing.Height = 30;
        values.Motion.Frames = 4;
        values.Motion.Turn = 360.0;
    }
    void TearDown() override { std::system(("rm -rf '" + folder + "'").c_str()); }

    std::string folder;
    TOptionValues values;
};

TEST_F(AnimationDrawing, TheProgressCountsEveryFrameInOrder)
{
    for (const int32_t jobs : {1, 3}) {
        for (const char* name : {"/anim.webp", "/f%d.ppm"}) {
            SCOPED_TRACE(name);
            std::system(("rm -rf '" + folder + "'/*").c_str());
            values.Motion.Jobs = jobs;
            std::vector<std::pair<int32_t, int32_t>> calls;
            TAnimationControl control;
            control.Progress = [&calls](int32_t done, int32_t total) { calls.emplace_back(done, total); };
            const TAnimationOutcome outcome = DrawAnimation(values, folder + name, control);
            EXPECT_EQ(outcome.End, TAnimationEnd::Written) << outcome.Message;
            EXPECT_EQ(calls, (std::vector<std::pair<int32_t, int32_t>>{{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}}));
            EXPECT_EQ(Names(folder).size(), name[2] == '%' ? 4u : 1u);
        }
    }
}

TEST_F(AnimationDrawing, ACancelledRunLeavesNoFile)
{
    // Cancelled once frame 1 is written: frame 2 ends the run when it is taken, or before (one job: it is never
    // started), however many frames the threads drew ahead.
    for (const int32_t jobs : {1, 3}) {
        for (const char* name : {"/anim.webp", "/f%d.png"}) {
            SCOPED_TRACE(name);
            values.Motion.Jobs = jobs;
            std::atomic<bool> cancel = false;
            TAnimationControl control;
            control.Cancel = &cancel;
            control.Progress = [&cancel](int32_t done, int32_t) {
                if (done == 2) cancel = true;
            };
            const TAnimationOutcome outcome = DrawAnimation(values, folder + name, control);
            EXPECT_EQ(outcome.End, TAnimationEnd::Cancelled);
            EXPECT_TRUE(Names(folder).empty());
        }
    }
}

struct TCallersEnd {};

void CallersCheck() { throw TCallersEnd{}; }

TEST_F(AnimationDrawing, WhatTheThreadsOwnCheckThrowsPassesOnWithNoFileLeft)
{
    values.Motion.Jobs = 2;
    TAnimationControl control;
    control.FrameThreadCheck = CallersCheck;
    EXPECT_THROW(DrawAnimation(values, folder + "/anim.webp", control), TCallersEnd);
    EXPECT_TRUE(Names(folder).empty());
}

TEST_F(AnimationDrawing, AFrameThatCannotBeDrawnIsNamedWithTheStillsMessage)
{
    values.Texts[PanelField::Rov] = "LN(T)";
    values.Motion.Turn.reset();
    values.Motion.Varies = {{TVariedValue::T, 3.0, -3.0}};
    values.Motion.Jobs = 1;
    const TAnimationOutcome outcome = DrawAnimation(values, folder + "/anim.webp", {});
    EXPECT_EQ(outcome.End, TAnimationEnd::Message);
    EXPECT_EQ(outcome.Frame, 2);
    EXPECT_EQ(outcome.Message.find("velmora: "), std::string::npos) << outcome.Message;
    EXPECT_TRUE(Names(folder).empty());
}

} // namespace
