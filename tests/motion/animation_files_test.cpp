// Writing animations: the WebP is the same bytes whatever the number of threads, holds each frame drawn (exactly
// when lossless) and its recipe; a failing frame leaves the file as it was; frame files get their names, are
// never drawn when they cannot be written, and leave no temporary behind.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <webp/demux.h>

#include <atomic>
#include <cstdlib>

#include "app/image_io/picture_png.h"
#include "app/image_io/read_picture_png.h"
#include "app/motion/animation_files.h"
#include "base/float_faults.h"
#include "tests/file_probe.h"

namespace {

// Runs the writers of WebP animations and of frame files into a temporary folder and looks at what
// lies there afterwards. Frames come from callbacks, many of them through NoisyFrame, whose pixels
// depend on nothing but the frame's number and size, so threads may draw them in any order and a
// check may draw them again. The writers return an empty optional when all went well, hence the
// many ASSERT_FALSE, and otherwise the failing frame with its message. Tests run with one thread
// and with several expect the same files, messages and order of finished frames.
TPicture NoisyFrame(int32_t frame, int32_t width = 45, int32_t height = 30)
{
    TPicture picture;
    PreparePicture(picture, width, height);
    // The frame number sets the seed, and unsigned arithmetic wraps, so the frames differ in noise
    // yet come out the same on every run.
    uint32_t state = static_cast<uint32_t>(frame) * 2654435761u + 7u;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < 3 * width; ++x) {
            // The top three bits add 0 to 7 to the gradient: byte 10 of a row in frame 2 lands
            // between 18 and 25. The cast to a byte wraps past 255.
            state = state * 134775813u + 1u;
            // Noise over a gradient that moves with the frame, as a turning surface would.
            picture.Row(y)[x] = static_cast<uint8_t>((x + 4 * frame) + (state >> 29));
        }
    return picture;
}

class AnimationFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the folder's name over the six X in place, so this must be an array and
        // not a pointer to a literal.
        char name[] = "/tmp/velmora-motion-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
    }
    // Runs after a failed ASSERT too, so a failing test leaves no folder in /tmp.
    void TearDown() override { std::system(("rm -rf '" + folder + "'").c_str()); }

    std::string folder;
};

std::vector<uint8_t> Bytes(const std::string& path)
{
    const std::string text = ReadFile(path);
    return {text.begin(), text.end()};
}

std::optional<TFrameFailure> WriteWebP(const std::string& target, const TWebPAnimationJob& job,
                                       const TDrawFrame& draw, std::vector<int32_t>* done = nullptr)
{
    TAtomicFile file;
    std::string reason;
    EXPECT_TRUE(file.Open(target, reason)) << reason;
    // The vector is filled without a lock: the tests count on the writer reporting finished frames
    // one at a time, whatever the number of threads.
    return WriteWebPAnimation(file, job, draw, [&](int32_t frame) {
        if (done) done->push_back(frame);
    });
}

TEST_F(AnimationFiles, TheWebPIsTheSameBytesOnOneThreadAndOnFour)
{
    const TDrawFrame draw = [](int32_t frame) -> TMadeFrame<TPicture> { return NoisyFrame(frame); };
    for (const bool lossless : {false, true}) {
        // The first and last frame are both included, so 0 and 11 make twelve frames; the thread
        // count follows, and 40 is the time of a frame in milliseconds.
        TWebPAnimationJob job{0, 11, 1, {lossless, 75.0f}, 40, "recipe of the turntable"};
        std::vector<int32_t> done;
        ASSERT_FALSE(WriteWebP(folder + "/one.webp", job, draw, &done));
        job.Jobs = 4;
        ASSERT_FALSE(WriteWebP(folder + "/four.webp", job, draw));
        const std::vector<uint8_t> one = Bytes(folder + "/one.webp");
        EXPECT_FALSE(one.empty());
        EXPECT_EQ(one, Bytes(folder + "/four.webp")) << (lossless ? "lossless" : "lossy");
        EXPECT_EQ(done, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
        std::string recipe;
        EXPECT_FALSE(ReadWebPRecipe(one, recipe));
        EXPECT_EQ(recipe, "recipe of the turntable");
    }
}

TEST_F(AnimationFiles, FramesJoinedFromTheirPngFilesMakeTheSameWebP)
{
    // Frames drawn apart, in two ranges, and written as PNG files, then read back and joined, as on several
    // machines.
    TFrameNamePattern pattern;
    ASSERT_FALSE(ReadFrameNamePattern(folder + "/f%02d.png", pattern));
    const TMakeFrameBytes png = [](int32_t frame) -> TMadeFrame<std::vector<uint8_t>> {
        return EncodePicturePng(NoisyFrame(frame));
    };
    // Ranges include both ends: 0 to 4 and 5 to 9 give ten frames with no gap. The ranges differ
    // in thread count and in keeping a part, and neither may show in the result.
    ASSERT_FALSE(WriteFrameFiles(pattern, 0, 4, 2, false, png));
    ASSERT_FALSE(WriteFrameFiles(pattern, 5, 9, 1, true, png));
    const TDrawFrame read = [&](int32_t frame) -> TMadeFrame<TPicture> {
        TPicture picture;
        if (auto error = ReadPicturePng(Bytes(FrameFileName(pattern, frame)), picture)) return *error;
        return picture;
    };
    const TDrawFrame draw = [](int32_t frame) -> TMadeFrame<TPicture> { return NoisyFrame(frame); };
    for (const bool lossless : {false, true}) {
        const TWebPAnimationJob job{0, 9, 2, {lossless, 60.0f}, 42, "recipe"};
        ASSERT_FALSE(WriteWebP(folder + "/drawn.webp", job, draw));
        // PNG keeps pixels exactly, so even the lossy encoder gets the same input and must give
        // the same bytes.
        ASSERT_FALSE(WriteWebP(folder + "/joined.webp", job, read));
        EXPECT_EQ(Bytes(folder + "/joined.webp"), Bytes(folder + "/drawn.webp"));
    }
}

TEST_F(AnimationFiles, ALosslessWebPHoldsEveryFrameAsDrawn)
{
    const TDrawFrame draw = [](int32_t frame) -> TMadeFrame<TPicture> { return NoisyFrame(frame); };
    const TWebPAnimationJob job{3, 8, 3, {true, 75.0f}, 33, ""};
    ASSERT_FALSE(WriteWebP(folder + "/anim.webp", job, draw));
    const std::vector<uint8_t> file = Bytes(folder + "/anim.webp");
    const WebPData data{file.data(), file.size()};
    WebPAnimDecoderOptions options;
    WebPAnimDecoderOptionsInit(&options);
    options.color_mode = MODE_RGBA;
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    ASSERT_NE(decoder, nullptr);
    int32_t frame = 3;
    while (WebPAnimDecoderHasMoreFrames(decoder)) {
        uint8_t* rgba = nullptr;
        int timestamp = 0;
        ASSERT_TRUE(WebPAnimDecoderGetNext(decoder, &rgba, &timestamp));
        // The decoder gives the time at which a frame ends: frame 3, the first of the job, ends at
        // 33 ms and frame 8 at 198.
        EXPECT_EQ(timestamp, 33 * (frame - 2));
        const TPicture drawn = NoisyFrame(frame);
        int differing = 0;
        for (int32_t y = 0; y < drawn.Height; ++y)
            for (int32_t x = 0; x < drawn.Width; ++x) {
                // Pictures hold blue, green, red while the decoder was asked for red, green, blue,
                // alpha, hence the crossed indices below.
                const uint8_t* bgr = drawn.Row(y) + 3 * x;
                const uint8_t* decoded = rgba + 4 * (y * drawn.Width + x);
                differing += decoded[0] != bgr[2] || decoded[1] != bgr[1] || decoded[2] != bgr[0] || decoded[3] != 255;
            }
        EXPECT_EQ(differing, 0) << "frame " << frame;
        ++frame;
    }
    // The loop ends as soon as the decoder has no more, so only this shows that no frame is
    // missing: after frame 8 the counter stands at 9.
    EXPECT_EQ(frame, 9);
    WebPAnimDecoderDelete(decoder);
}

TEST_F(AnimationFiles, AFailingFrameLeavesTheWebPAsItWas)
{
    const std::string target = folder + "/anim.webp";
    MakeFile(target, "the old animation");
    // The three ways to fail: a message returned, a fault thrown while drawing, and a frame of
    // another size.
    for (const char kind : {'m', 'f', 's'}) {
        const TDrawFrame draw = [&](int32_t frame) -> TMadeFrame<TPicture> {
            if (frame == 5 && kind == 'm') return std::string("Chybne cislo: Beta \"x\"");
            if (frame == 5 && kind == 'f') RaiseFloatFault(FloatFaultKind::Overflow);
            // 30 x 45 has as many pixels as 45 x 30, so a check of the byte count alone would not
            // notice it.
            if (frame == 5 && kind == 's') return NoisyFrame(frame, 30, 45);
            return NoisyFrame(frame);
        };
        for (const int32_t jobs : {1, 4}) {
            std::vector<int32_t> done;
            const std::optional<TFrameFailure> failure = WriteWebP(target, {0, 9, jobs, {}, 40, ""}, draw, &done);
            ASSERT_TRUE(failure);
            EXPECT_EQ(failure->Frame, 5);
            EXPECT_EQ(failure->Message, kind == 'm'   ? "frame 5: Chybne cislo: Beta \"x\""
                                        : kind == 'f' ? "frame 5: Floating point overflow"
                                                      : "frame 5: WebP mux: a frame of 30 x 45 in an animation of 45 x 30");
            EXPECT_EQ(bool(failure->Thrown), kind == 'f');
            // Four threads may have drawn frames beyond 5 by then; still only 0 to 4 count as
            // done.
            EXPECT_EQ(done, (std::vector<int32_t>{0, 1, 2, 3, 4}));
            EXPECT_EQ(ReadFile(target), "the old animation");
            EXPECT_EQ(Names(folder), std::set<std::string>{"anim.webp"});
        }
    }
}

TEST_F(AnimationFiles, AKeptPartHoldsTheFramesBeforeTheFailingOne)
{
    const std::string target = folder + "/anim.webp";
    const TDrawFrame draw = [&](int32_t frame) -> TMadeFrame<TPicture> {
        if (frame == 4) return std::string("Chybne cislo: Beta \"x\"");
        return NoisyFrame(frame);
    };
    TWebPAnimationJob job{0, 9, 2, {true, 75.0f}, 40, "partial"};
    job.KeepPartial = true;
    const std::optional<TFrameFailure> failure = WriteWebP(target, job, draw);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Frame, 4);
    // Asked for frames 0 to 3, the same callback never reaches the failing one; equal bytes show
    // that the kept part is a complete animation and not a cut-off file.
    ASSERT_FALSE(WriteWebP(folder + "/four.webp", {0, 3, 1, {true, 75.0f}, 40, "partial"}, draw));
    EXPECT_EQ(Bytes(target), Bytes(folder + "/four.webp"));
    // No frame before the failing one: nothing to write.
    MakeFile(target, "the old animation");
    job.First = 4;
    ASSERT_TRUE(WriteWebP(target, job, draw));
    EXPECT_EQ(ReadFile(target), "the old animation");
}

TEST_F(AnimationFiles, FrameFilesGetTheirNames)
{
    TFrameNamePattern pattern;
    ASSERT_FALSE(ReadFrameNamePattern(folder + "/f%03d.ppm", pattern));
    for (const int32_t jobs : {1, 4}) {
        std::vector<int32_t> done;
        const TMakeFrameBytes make = [](int32_t frame) -> TMadeFrame<std::vector<uint8_t>> {
            const std::string text = "frame " + std::to_string(frame);
            return std::vector<uint8_t>(text.begin(), text.end());
        };
        ASSERT_FALSE(
            WriteFrameFiles(pattern, 8, 11, jobs, false, make, [&](int32_t frame) { done.push_back(frame); }));
        EXPECT_EQ(done, (std::vector<int32_t>{8, 9, 10, 11}));
        EXPECT_EQ(Names(folder), (std::set<std::string>{"f008.ppm", "f009.ppm", "f010.ppm", "f011.ppm"}));
        EXPECT_EQ(ReadFile(folder + "/f010.ppm"), "frame 10");
    }
}

TEST_F(AnimationFiles, AFailingFrameWritesNoFileUnlessThePartIsKept)
{
    TFrameNamePattern pattern;
    ASSERT_FALSE(ReadFrameNamePattern(folder + "/f%d.png", pattern));
    const TMakeFrameBytes make = [](int32_t frame) -> TMadeFrame<std::vector<uint8_t>> {
        if (frame == 3) return std::string("rows that never end");
        return std::vector<uint8_t>{static_cast<uint8_t>('0' + frame)};
    };
    for (const bool keepPartial : {false, true})
        for (const int32_t jobs : {1, 4}) {
            SCOPED_TRACE(testing::Message() << "kept " << keepPartial << ", jobs " << jobs);
            // Each round starts from the same two old files: f1 comes before the failing frame and
            // is replaced when the part is kept, f3 is the failing frame's own and stays in both
            // cases.
            std::system(("rm -f '" + folder + "'/*").c_str());
            MakeFile(folder + "/f1.png", "old frame 1");
            MakeFile(folder + "/f3.png", "old frame 3");
            const std::optional<TFrameFailure> failure = WriteFrameFiles(pattern, 0, 9, jobs, keepPartial, make);
            ASSERT_TRUE(failure);
            EXPECT_EQ(failure->Message, "frame 3: rows that never end");
            if (keepPartial) {
                EXPECT_EQ(Names(folder), (std::set<std::string>{"f0.png", "f1.png", "f2.png", "f3.png"}));
                EXPECT_EQ(ReadFile(folder + "/f1.png"), "1");
            } else {
                EXPECT_EQ(Names(folder), (std::set<std::string>{"f1.png", "f3.png"})) << "no hidden file either";
                EXPECT_EQ(ReadFile(folder + "/f1.png"), "old frame 1");
            }
            EXPECT_EQ(ReadFile(folder + "/f3.png"), "old frame 3");
        }
}

TEST_F(AnimationFiles, AFrameWhoseFileCannotBeWrittenIsNeverDrawn)
{
    // A folder of that name stops root as well, which permission bits would not.
    ASSERT_EQ(mkdir((folder + "/f2.png").c_str(), 0777), 0); // a folder where frame 2 would go
    TFrameNamePattern pattern;
    ASSERT_FALSE(ReadFrameNamePattern(folder + "/f%d.png", pattern));
    std::atomic<bool> drewTwo = false;
    const TMakeFrameBytes make = [&](int32_t frame) -> TMadeFrame<std::vector<uint8_t>> {
        if (frame == 2) drewTwo = true;
        return std::vector<uint8_t>{1};
    };
    for (const int32_t jobs : {1, 2}) {
        const std::optional<TFrameFailure> failure = WriteFrameFiles(pattern, 0, 5, jobs, false, make);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->Frame, 2);
        EXPECT_EQ(failure->Message, "frame 2: cannot write '" + folder + "/f2.png': Is a directory");
        EXPECT_FALSE(drewTwo);
        // Frames 0 and 1 could be written, but as no part is kept they must not appear.
        EXPECT_EQ(Names(folder), (std::set<std::string>{"f2.png"}));
    }
    // Built by hand, without ReadFrameNamePattern: width 0 means no padding, so frame 0 is f0.png.
    const std::optional<TFrameFailure> missing =
        WriteFrameFiles(TFrameNamePattern{folder + "/none/f", ".png", 0}, 0, 1, 1, false, make);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->Message, "frame 0: cannot write '" + folder + "/none/f0.png': No such file or directory");
}

} // namespace
