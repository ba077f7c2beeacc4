// Animations on the command line, in-process: frame k is the still with frame k's values, frame files and WebPs
// carry recipes that draw them again, a failing frame is named and writes nothing unless kept, the bytes do not
// depend on the number of threads, and a lossless WebP holds every frame's exact pixels.

#include <gtest/gtest.h>

#include <webp/demux.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/cli/headless_commands.h"
#include "app/image_io/read_picture_png.h"
#include "app/motion/frame_values.h"
#include "tests/cli/in_process_run.h"
#include "tests/file_probe.h"
#include "tests/temp_folder.h"

namespace {

using CommandRun = TCommandRun;

// Runs the command-line program in-process, with OUT in a temporary folder, and judges it by exit
// code, error text and the files left behind. Most tests put an argument list together with
// Joined, run it through Render or RunVelmora, and compare the result with a second route to the
// same picture: a still, a recipe, another number of threads, or frames drawn apart and assembled.
// Failures are checked the same way, from wrong usage with exit code 64 to frames that cannot be
// drawn and a signal in mid-run.
std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A small grid in a small picture, so that a frame takes a millisecond to draw and to encode. A case that gives
// --size has its own: the last one given counts.
const std::vector<std::string> SmallDrawing = {"--segm-x", "12", "--segm-y", "10", "--size", "100x75"};

// Decodes a PNG to its bare pixels, so that two files with different recipes can still be compared
// as pictures. The reader returns something true on failure, hence EXPECT_FALSE; the caller then
// goes on with whatever the picture holds.
std::vector<uint8_t> Pixels(const std::string& path)
{
    const std::string bytes = ReadFile(path);
    TPicture picture;
    EXPECT_FALSE(ReadPicturePng(std::vector<uint8_t>(bytes.begin(), bytes.end()), picture)) << path;
    return {picture.Bytes.begin(), picture.Bytes.end()};
}

// Seventeen significant digits bring a double back exactly when it is read again, so a still gets
// the very value its frame had; 0.1 is written as 0.10000000000000001.
std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// googletest makes a new fixture object for each test, so every test starts with a folder of its
// own.
class Animation : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return folder + "/" + name; }
    // OUT is a name relative to the test's folder. The options come after SmallDrawing, which is
    // what lets a case override the size given there.
    CommandRun Render(const std::string& out, const std::vector<std::string>& options)
    {
        return RunVelmora(Joined(Joined({"--render", Path(out)}, SmallDrawing), options));
    }

    // Must stay declared before folder, whose initializer calls temp.Path(): members are
    // initialized in the order of declaration.
    TTempFolder temp{"animation"};
    const std::string folder = temp.Path();
};

TEST_F(Animation, FrameKIsTheStillWithFrameKsValues)
{
    struct TCase {
        std::vector<std::string> Options;
        int Frames, Frame;
        std::vector<std::string> Still; // the same picture as a still
    };
    // A varied value runs evenly from A at frame 0 to B at the last frame: beta=10:50 over 5
    // frames gives frame 2 the value 10 + 40 * 2 / 4 = 30. With a single frame the value is A. A
    // varied t replaces the one given by --t, so the 9 has no effect. The stills of the turned
    // cases need --free-view and --far-first, because --turn draws that way by itself. The comma
    // in 0,1 is read as a decimal point.
    const TCase cases[] = {
        {{"--turn", "360"}, 8, 3, {"--alfa", Number(TurnedAlfa(20, 360, 3, 8)), "--free-view", "--far-first"}},
        {{"--turn", "-100", "--alfa", "7"},
         7,
         6,
         {"--alfa", Number(TurnedAlfa(7, -100, 6, 7)), "--free-view", "--far-first"}},
        {{"--vary", "beta=10:50"}, 5, 2, {"--beta", "30"}},
        {{"--vary", "beta=10:50"}, 1, 0, {"--beta", "10"}},
        {{"--formula", "SIN(X+T)", "--t", "9", "--vary", "t=0:2"}, 3, 1, {"--formula", "SIN(X+T)", "--t", "1"}},
        {{"--vary", "dist=5:9", "--vary", "alfa-light=0:90", "--vary", "beta-light=1:3"},
         3,
         2,
         {"--dist", "9", "--alfa-light", "90", "--beta-light", "3"}},
        {{"--vary", "alfa=0,1:0.7", "--generator", "77"},
         4,
         3,
         {"--alfa", Number(VariedValue(0.1, 0.7, 3, 4)), "--generator", "77"}},
        // The picture's options draw every frame as they draw the still.
        {{"--vary", "beta=10:50", "--size", "64x48", "--aa", "2", "--palette", "viridis", "--z-range", "-1:1",
          "--ambient", "20"},
         5,
         2,
         {"--beta", "30", "--size", "64x48", "--aa", "2", "--palette", "viridis", "--z-range", "-1:1", "--ambient",
          "20"}},
        // The axes keep the box and ticks of the panel's values, which frame 0 has here.
        {{"--beta", "30", "--vary", "beta=30:50", "--axes", "--size", "160x120"},
         3,
         0,
         {"--beta", "30", "--axes", "--size", "160x120"}},
    };
    for (const TCase& c : cases) {
        // The value of the first option names the case in a failure message.
        SCOPED_TRACE(c.Options[1]);
        const CommandRun run = Render("f%02d.png", Joined(c.Options, {"--frames", std::to_string(c.Frames)}));
        ASSERT_EQ(run.Exit, 0) << run.Err;
        // A still in a fresh program starts the generator at 0.
        ASSERT_EQ(Render("still.png", Joined({"--generator", "0"}, c.Still)).Exit, 0);
        char name[16];
        std::snprintf(name, sizeof name, "f%02d.png", c.Frame);
        // Pixels are compared instead of files, since the frame's recipe describes an animation
        // and the still's does not.
        EXPECT_TRUE(Pixels(Path(name)) == Pixels(Path("still.png")));
        // --frame K draws the frame alone, the same file to the byte.
        ASSERT_EQ(Render("alone.png",
                         Joined(c.Options, {"--frames", std::to_string(c.Frames), "--frame", std::to_string(c.Frame)}))
                      .Exit,
                  0);
        // Here the recipes must agree as well, so the file drawn alone can stand in for the one
        // from the full run.
        EXPECT_TRUE(ReadFile(Path("alone.png")) == ReadFile(Path(name)));
    }
}

TEST_F(Animation, RecipesDrawAFrameAndTheAnimationAgain)
{
    ASSERT_EQ(Render("f%d.png", {"--frames", "5", "--turn", "90", "--vary", "t=1:2", "--formula", "X*Y*T"}).Exit, 0);
    // OUT has no %d here, so the recipe of a frame file draws that one frame and not the animation
    // it belongs to.
    for (const char* frame : {"f0.png", "f3.png"}) {
        ASSERT_EQ(RunVelmora({"--render", Path("again.png"), "--recipe", Path(frame)}).Exit, 0);
        EXPECT_TRUE(ReadFile(Path("again.png")) == ReadFile(Path(frame))) << frame;
    }
    // A frame's recipe into an animation's OUT draws every frame.
    ASSERT_EQ(RunVelmora({"--render", Path("g%d.png"), "--recipe", Path("f3.png")}).Exit, 0);
    for (const char* frame : {"0", "1", "2", "3", "4"})
        EXPECT_TRUE(ReadFile(Path(std::string("g") + frame + ".png")) ==
                    ReadFile(Path(std::string("f") + frame + ".png")))
            << frame;

    // The second run gets no encoding options, so the files can be equal only if the recipe in the
    // WebP also carries --lossless, --fps and --quality.
    for (const std::vector<std::string>& encoding :
         {std::vector<std::string>{}, {"--lossless", "--fps", "12"}, {"--quality", "30"}}) {
        ASSERT_EQ(Render("anim.webp", Joined({"--frames", "4", "--vary", "beta=20:60"}, encoding)).Exit, 0);
        ASSERT_EQ(RunVelmora({"--render", Path("again.webp"), "--recipe", Path("anim.webp")}).Exit, 0);
        EXPECT_TRUE(ReadFile(Path("again.webp")) == ReadFile(Path("anim.webp")));
        // Guards the comparison above, which two empty strings would pass too.
        EXPECT_GT(ReadFile(Path("anim.webp")).size(), 100u);
    }
}

TEST_F(Animation, AFailingFrameIsNamedAndNothingIsWrittenUnlessKept)
{
    struct TCase {
        std::vector<std::string> Options;
        int Exit;
        std::string Err;
        // Counts the frames before the failing one, so it is also the number of the failing frame.
        int Kept; // frames written with --keep-partial
    };
    // In the first case t takes the values 4, 2, 0, -2, -4: frame 2 asks for the root of -1.
    // Frames 3 and 4 would fail too, but the lowest number must be reported. In the second t is 0,
    // 0.5, 1: exp(500) still fits a double and exp(1000) does not. The third fails at frame 0, so
    // nothing can be kept. The three exit codes differ by the kind of failure.
    const TCase cases[] = {
        {{"--formula", "SQRT(T-1)", "--vary", "t=4:-4", "--frames", "5"},
         1,
         "velmora: frame 2: Záporný argument odmocniny — the square root of a negative number (column 1)\n",
         2},
        {{"--formula", "EXP(T*1000)", "--vary", "t=0:1", "--frames", "3"},
         2,
         "velmora: frame 2: Floating point overflow.\n",
         2},
        {{"--vary", "beta=30:30", "--bound-y1", "2", "--frames", "2"}, 3, "", 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Err);
        for (const std::string out : {"f%d.png", "anim.webp"}) {
            // With three threads a later frame may be finished or fail before the one to be
            // reported; message and files must still match the run with one thread.
            for (const std::string jobs : {"1", "3"}) {
                // The previous round's --keep-partial run may have left files, which would spoil
                // the check of names below.
                std::filesystem::remove_all(folder);
                std::filesystem::create_directory(folder);
                // An earlier file under the name of frame 0 shows whether a failed run replaces
                // what was there.
                MakeFile(Path("f0.png"), "old");
                const CommandRun run = Render(out, Joined(c.Options, {"--jobs", jobs}));
                EXPECT_EQ(run.Exit, c.Exit);
                if (!c.Err.empty()) {
                    EXPECT_EQ(run.Err, c.Err);
                } else {
                    // The last case leaves Err empty because the text goes on with details in
                    // parentheses; only its beginning is compared.
                    EXPECT_EQ(run.Err.rfind("velmora: frame 0: the rows never end (", 0), 0u) << run.Err;
                }
                EXPECT_EQ(Names(folder), std::set<std::string>{"f0.png"});
                EXPECT_EQ(ReadFile(Path("f0.png")), "old");

                const CommandRun kept = Render(out, Joined(c.Options, {"--jobs", jobs, "--keep-partial"}));
                EXPECT_EQ(kept.Exit, c.Exit);
                if (out == "f%d.png") {
                    // f0.png is in the set whatever Kept is, since the old file lies there if
                    // frame 0 was not written. The loop therefore starts at 1, and the content
                    // check below tells the old file from a new one: with Kept 2 the folder holds
                    // f0.png and f1.png, and f0.png is no longer "old".
                    std::set<std::string> names = {"f0.png"};
                    for (int k = 1; k < c.Kept; ++k) names.insert("f" + std::to_string(k) + ".png");
                    EXPECT_EQ(Names(folder), names);
                    EXPECT_EQ(ReadFile(Path("f0.png")) == "old", c.Kept == 0);
                } else {
                    // A WebP holds its frames in one file, so it exists as soon as one frame could
                    // be kept.
                    EXPECT_EQ(Names(folder).count("anim.webp"), c.Kept > 0 ? 1u : 0u);
                }
            }
        }
    }
}

TEST_F(Animation, TheBytesDoNotDependOnTheThreads)
{
    // The first element is OUT and the rest are encoding options; they are split again below
    // because OUT gets a prefix.
    for (const std::vector<std::string>& output : {std::vector<std::string>{"f%d.png"},
                                                   {"anim.webp"},
                                                   {"anim.webp", "--lossless"},
                                                   {"anim.webp", "--quality", "20"}}) {
        SCOPED_TRACE(output.size() > 1 ? output[1] : output[0]);
        const std::vector<std::string> options = {"--frames", "6", "--turn", "360", "--vary", "dist=6:9"};
        std::vector<std::string> files;
        for (const std::string jobs : {"1", "4"}) {
            // The number of jobs goes in front of the name, as in 1f%d.png and 4anim.webp, so the
            // two runs do not overwrite each other. Equal bytes then also mean that neither OUT
            // nor --jobs leaves a trace in the files.
            const std::string out = jobs + output[0];
            ASSERT_EQ(Render(out, Joined(Joined(options, {output.begin() + 1, output.end()}), {"--jobs", jobs})).Exit,
                      0);
            std::string bytes;
            // Six frame files are strung together in order, or the one WebP is read.
            for (int frame = 0; frame < (output[0] == "f%d.png" ? 6 : 1); ++frame)
                bytes += ReadFile(Path(output[0] == "f%d.png" ? jobs + "f" + std::to_string(frame) + ".png" : out));
            files.push_back(bytes);
        }
        EXPECT_FALSE(files[0].empty());
        EXPECT_TRUE(files[0] == files[1]);
    }
}

TEST_F(Animation, ALosslessWebPHoldsEveryFramesPixels)
{
    const std::vector<std::string> options = {"--frames", "5", "--turn", "72", "--rough", "60", "--jobs", "3"};
    ASSERT_EQ(Render("f%d.png", options).Exit, 0);
    ASSERT_EQ(Render("anim.webp", Joined(options, {"--lossless", "--fps", "8"})).Exit, 0);
    const std::string file = ReadFile(Path("anim.webp"));
    // WebPData only points at the bytes, so file must stay alive and unchanged until the decoder
    // is deleted.
    const WebPData data{reinterpret_cast<const uint8_t*>(file.data()), file.size()};
    WebPAnimDecoderOptions decoding;
    WebPAnimDecoderOptionsInit(&decoding);
    // Fixes the byte order that the comparison below relies on: red, green, blue, alpha.
    decoding.color_mode = MODE_RGBA;
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &decoding);
    ASSERT_NE(decoder, nullptr);
    WebPAnimInfo info;
    ASSERT_TRUE(WebPAnimDecoderGetInfo(decoder, &info));
    EXPECT_EQ(info.loop_count, 0u); // for ever
    EXPECT_EQ(info.frame_count, 5u);
    int frame = 0;
    while (WebPAnimDecoderHasMoreFrames(decoder)) {
        // The decoder owns this buffer and reuses it for the next frame, so it is neither freed
        // here nor kept beyond this pass.
        uint8_t* rgba = nullptr;
        int timestamp = 0;
        ASSERT_TRUE(WebPAnimDecoderGetNext(decoder, &rgba, &timestamp));
        // The decoder gives the time at which a frame ends, in milliseconds: at 8 frames a second
        // each lasts 125, so frame 0 ends at 125 and frame 4 at 625.
        EXPECT_EQ(timestamp, 125 * (frame + 1));
        const std::string png = ReadFile(Path("f" + std::to_string(frame) + ".png"));
        TPicture drawn;
        ASSERT_FALSE(ReadPicturePng(std::vector<uint8_t>(png.begin(), png.end()), drawn));
        // Differences are counted, so a wrong frame gives one failure and not one for each pixel.
        int differing = 0;
        for (int32_t y = 0; y < drawn.Height; ++y)
            for (int32_t x = 0; x < drawn.Width; ++x) {
                // A picture's row has three bytes a pixel with blue first, the decoded frame four
                // with red first; hence index 0 is compared with 2. Alpha is left out, as the PNG
                // picture has none.
                const uint8_t* bgr = drawn.Row(y) + 3 * x;
                const uint8_t* decoded = rgba + 4 * (y * drawn.Width + x);
                differing += decoded[0] != bgr[2] || decoded[1] != bgr[1] || decoded[2] != bgr[0];
            }
        EXPECT_EQ(differing, 0) << "frame " << frame;
        ++frame;
    }
    // Without this, a decoder that stopped early would pass with the frames it did give.
    EXPECT_EQ(frame, 5);
    WebPAnimDecoderDelete(decoder);
}

TEST_F(Animation, FramesDrawnApartAreAssembledIntoTheSingleRunsWebP)
{
    const std::vector<std::string> options = {"--frames", "5",     "--vary",    "alfa-light=0:180",
                                              "--vary",   "t=0:1", "--formula", "SIN(X*T)"};
    for (const std::vector<std::string>& encoding :
         {std::vector<std::string>{}, {"--lossless", "--fps", "7"}, {"--quality", "12,5"}}) {
        SCOPED_TRACE(encoding.empty() ? "default" : encoding[0]);
        ASSERT_EQ(Render("single.webp", Joined(options, encoding)).Exit, 0);
        // Both ends of a range belong to it, so the three runs draw frames 0 to 4 once each. They
        // get no encoding options: those matter only when the frames are joined, and are given to
        // --assemble.
        for (const char* range : {"0:1", "2:2", "3:4"})
            ASSERT_EQ(Render("f%02d.png", Joined(options, {"--frame-range", range, "--jobs", "2"})).Exit, 0);
        std::vector<std::string> assemble = {"--assemble", Path("joined.webp")};
        for (const char* frame : {"f00.png", "f01.png", "f02.png", "f03.png", "f04.png"})
            assemble.push_back(Path(frame));
        const CommandRun run = RunVelmora(Joined(assemble, encoding));
        ASSERT_EQ(run.Exit, 0) << run.Err;
        EXPECT_TRUE(ReadFile(Path("joined.webp")) == ReadFile(Path("single.webp")));
    }
}

TEST_F(Animation, OnlyTheFramesOfOneAnimationInOrderAreAssembled)
{
    ASSERT_EQ(Render("f%d.png", {"--frames", "3", "--turn", "30"}).Exit, 0);
    // Differs from the first animation in the turn alone, 31 for 30, so g1.png has the right frame
    // number and count and must be refused for its other options.
    ASSERT_EQ(Render("g%d.png", {"--frames", "3", "--turn", "31"}).Exit, 0);
    ASSERT_EQ(Render("still.png", {}).Exit, 0);
    // A frame drawn alone may be kept though it failed; it is no frame to join.
    ASSERT_EQ(Render("partial.png",
                     {"--frames", "3", "--vary", "t=1:-1", "--formula", "LN(T)", "--frame", "1", "--keep-partial"})
                  .Exit,
              1);
    const std::string f0 = Path("f0.png"), f1 = Path("f1.png"), f2 = Path("f2.png"), g1 = Path("g1.png");
    struct TCase {
        std::vector<std::string> Frames;
        std::string Err;
    };
    // Wrong order, a missing frame, a foreign frame, a still, a file that does not exist and an
    // unfinished frame. For the last, t is 1, 0, -1 and frame 1 asks for the logarithm of 0.
    const TCase cases[] = {
        {{f0, f2, f1}, f2 + " is frame 2, given where frame 1 belongs"},
        {{f0, f1}, "the animation has 3 frames, and 2 are given"},
        {{f0, g1, f2}, g1 + " is a frame of another animation than " + f0},
        {{Path("still.png")}, Path("still.png") + " is not a frame of an animation"},
        {{Path("none.png")}, "cannot read " + Path("none.png") + ": No such file or directory"},
        {{Path("partial.png")},
         Path("partial.png") + " holds a frame that did not finish (message: "
                               "Nepřípustný argument logaritmu)"},
    };
    for (const TCase& c : cases) {
        const CommandRun run = RunVelmora(Joined({"--assemble", Path("out.webp")}, c.Frames));
        EXPECT_EQ(run.Exit, 1) << c.Err;
        EXPECT_EQ(run.Err, "velmora: " + c.Err + "\n");
        // A refused list must not leave even an empty WebP behind.
        EXPECT_FALSE(std::filesystem::exists(Path("out.webp")));
    }
    struct TUsage {
        std::vector<std::string> Arguments;
        std::string FirstLine;
    };
    const TUsage usages[] = {
        {{}, "velmora: --assemble needs OUT.webp"},
        {{Path("out.png"), f0}, "velmora: OUT '" + Path("out.png") + "' of --assemble must end in .webp"},
        {{Path("out.webp")}, "velmora: --assemble needs the frame files after OUT"},
        {{Path("out.webp"), f0, "--fsp", "3"}, "velmora: unknown option '--fsp' (did you mean '--fps'?)"},
        {{Path("out.webp"), f0, "--lossless", "--quality", "3"},
         "velmora: --quality sets lossy frames and cannot go with --lossless"},
        {{Path("out.webp"), f0, "--fps"}, "velmora: --fps needs a value"},
        {{Path("out.webp"), f0, "--jobs=0"}, "velmora: --jobs needs a whole number from 1 to 1024, not '0'"},
        {{Path("out.webp"), f0, "--lossless=yes"}, "velmora: --lossless takes no value, not 'yes'"},
        {{Path("out.webp"), f0, "--jobs", " +2"}, "velmora: --jobs needs a whole number from 1 to 1024, not ' +2'"},
        {{Path("out.webp"), f0, "--alfa", "3"},
         "velmora: --alfa is an option of --render and --mesh, not of --assemble"},
        {{Path("out.webp"), f0, "--frames=3"}, "velmora: --frames is an option of --render, not of --assemble"},
    };
    for (const TUsage& u : usages) {
        const CommandRun run = RunVelmora(Joined({"--assemble"}, u.Arguments));
        // 64 marks a command line that is wrong in itself, while the unsuitable frame files above
        // give 1.
        EXPECT_EQ(run.Exit, 64) << u.FirstLine;
        EXPECT_EQ(run.Err, u.FirstLine + "\nTry 'velmora --help'.\n");
    }
}

TEST_F(Animation, WrongUsageIsNamed)
{
    struct TCase {
        std::vector<std::string> Arguments;
        std::string FirstLine;
    };
    const std::string a = Path("a.png"), f = Path("f%d.png"), w = Path("a.webp");
    // Frames count from 0, so with --frames 3 the last is 2, and both --frame 3 and --frame-range
    // 1:3 go too far.
    const TCase cases[] = {
        {{a, "--frames", "3"},
         "velmora: --frames needs OUT with a %d or %0Nd for a file per frame "
         "(frames/f%04d.png), or ending in .webp; --frame K draws frame K alone"},
        {{w}, "velmora: OUT '" + w + "' names an animation, which needs --frames"},
        {{f, "--turn", "3"}, "velmora: --turn needs --frames"},
        {{a, "--fps", "3"}, "velmora: --fps needs --frames"},
        {{f, "--frames", "0"}, "velmora: --frames needs a whole number from 1 to 100000, not '0'"},
        {{f, "--frames", "100001"}, "velmora: --frames needs a whole number from 1 to 100000, not '100001'"},
        {{f, "--frames", "3", "--vary", "t=0:1", "--vary", "t=1:2"}, "velmora: --vary t is given twice"},
        {{f, "--frames", "3", "--vary", "gamma=0:1"},
         "velmora: --vary needs NAME=A:B, NAME one of t, beta, dist, alfa-light, beta-light, alfa and A and B "
         "numbers, not 'gamma=0:1'"},
        {{f, "--frames", "3", "--turn", "9", "--vary", "alfa=0:1"},
         "velmora: --vary alfa cannot go with --turn, which turns alfa itself"},
        {{w, "--frames", "3", "--quality", "9", "--lossless"},
         "velmora: --quality sets lossy frames and cannot go with --lossless"},
        {{w, "--frames", "3", "--quality", "101"}, "velmora: --quality needs a number from 0 to 100, not '101'"},
        {{f, "--frames", "3", "--frame-range", "1:3"}, "velmora: --frame-range 1:3 goes beyond the last frame, 2"},
        {{w, "--frames", "3", "--frame-range", "1:2"},
         "velmora: --frame-range draws frame files, and OUT '" + w + "' is one WebP"},
        {{w, "--frames", "3", "--frame", "1"},
         "velmora: --frame draws one frame into a still, and OUT '" + w + "' names an animation"},
        {{a, "--frames", "3", "--frame", "3"}, "velmora: --frame 3 goes beyond the last frame, 2"},
        {{f, "--frames", "3", "--starts", "2"},
         "velmora: --starts cannot go with --frames: every frame starts from the same generator value"},
        {{Path("f%d%d.png"), "--frames", "3"},
         "velmora: a name of frame files needs one %d or %0Nd (N from 1 to 16) and %% for a percent sign; '" +
             Path("f%d%d.png") + "' has two"},
        {{Path("f%d.gif"), "--frames", "3"},
         "velmora: OUT '" + Path("f%d.gif") + "' names frame files, which end in .png or .ppm"},
        {{f, "--frames", "3", "--jobs", "0"}, "velmora: --jobs needs a whole number from 1 to 1024, not '0'"},
        // Whole numbers are decimal digits alone, as --assemble and a recipe read them.
        {{f, "--frames", " +2"}, "velmora: --frames needs a whole number from 1 to 100000, not ' +2'"},
        {{f, "--frames", "3", "--jobs", "+2"}, "velmora: --jobs needs a whole number from 1 to 1024, not '+2'"},
        {{a, "--frames", "3", "--frame", "-0"}, "velmora: --frame needs a whole number from 0 to 99999, not '-0'"},
        {{a, "--jobs", "2"}, "velmora: --jobs needs --frames"},
        {{a, "--lossless"}, "velmora: --lossless needs --frames"},
    };
    for (const TCase& c : cases) {
        const CommandRun run = RunVelmora(Joined({"--render"}, c.Arguments));
        EXPECT_EQ(run.Exit, 64) << c.FirstLine;
        // The whole error text is compared, so a second complaint or a changed hint fails the case
        // as well.
        EXPECT_EQ(run.Err, c.FirstLine + "\nTry 'velmora --help'.\n");
    }
    // Checked once after the loop: not one of the wrong command lines may have written a file.
    EXPECT_TRUE(Names(folder).empty());
}

// A failing frame says what the still of its values says, after the frame's number: the meaning and the column of
// the formula engine's message, and what a view whose fault the free view would avoid needs.
TEST_F(Animation, AFailingFrameSaysWhatItsStillSays)
{
    struct TCase {
        std::vector<std::string> Frames;
        int Frame;
        std::vector<std::string> Still;
    };
    // Frame is the first that fails. For t=1:-1 over 10 frames, frame 4 has 1 - 8/9, still above
    // 0, and frame 5 has 1 - 10/9, below it. For beta=10:-10 over 3 frames, the middle one has
    // beta 0. The X+ in front of SQRT moves the column that the message must give.
    const TCase cases[] = {
        {{"--formula", "LN(T)+X", "--vary", "t=1:-1", "--frames", "10"},
         5,
         {"--formula", "LN(T)+X", "--t", Number(VariedValue(1, -1, 5, 10))}},
        {{"--formula", "X+SQRT(T-1)", "--vary", "t=4:-4", "--frames", "5"},
         2,
         {"--formula", "X+SQRT(T-1)", "--t", "0"}},
        {{"--vary", "beta=10:-10", "--frames", "3"}, 1, {"--beta", "0"}},
        {{"--vary", "alfa=0:90", "--frames", "3"}, 0, {"--alfa", "0"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Frames[1]);
        const CommandRun still = Render("still.png", c.Still);
        // A still that succeeded would leave no message to compare with.
        ASSERT_NE(still.Exit, 0);
        ASSERT_EQ(still.Err.rfind("velmora: ", 0), 0u);
        for (const std::string out : {"f%d.png", "anim.webp"}) {
            const CommandRun frame = Render(out, Joined(c.Frames, {"--jobs", "2"}));
            EXPECT_EQ(frame.Exit, still.Exit);
            // "velmora: " is nine characters long, as checked above; the frame's number goes in
            // after it and the rest must be the still's text unchanged.
            EXPECT_EQ(frame.Err, "velmora: frame " + std::to_string(c.Frame) + ": " + still.Err.substr(9));
        }
    }
}

// What would fail at the end fails before the first frame is drawn: an obstacle on the last frame's name, a WebP
// larger than the format holds. Frame 0 would fail if it were drawn.
TEST_F(Animation, ANameOrSizeThatCannotBeWrittenFailsBeforeTheFirstFrame)
{
    // A directory stands where the last of the 40 frames, number 39, is to be written.
    ASSERT_EQ(mkdir(Path("f0039.png").c_str(), 0700), 0);
    // t is -1 at frame 0, so a run that began drawing would report the logarithm there instead of
    // the expected message.
    const std::vector<std::string> failing = {"--formula", "LN(T)+X", "--vary", "t=-1:1", "--frames", "40"};
    const CommandRun late = Render("f%04d.png", failing);
    EXPECT_EQ(late.Exit, 1);
    EXPECT_EQ(late.Err, "velmora: frame 39: cannot write '" + Path("f0039.png") + "': Is a directory\n");
    // 16384 is one more than the width a WebP can have; this --size comes last and so replaces the
    // small one.
    const CommandRun large = Render("anim.webp", Joined(failing, {"--size", "16384x100"}));
    EXPECT_EQ(large.Exit, 1);
    EXPECT_EQ(large.Err, "velmora: cannot write '" + Path("anim.webp") +
                             "': WebP holds pictures from 1 x 1 to 16383 x 16383, not 16384 x 100\n");
    EXPECT_EQ(Names(folder), std::set<std::string>{"f0039.png"});
}

// Ctrl+C or SIGTERM while several threads draw frames: each notices it (through one atomic note, which the
// thread sanitizer checks) and nothing is written.
TEST_F(Animation, ASignalEndsEveryFrameThreadAndNothingIsWritten)
{
    // A signal that comes after the run has ended finds this handler instead of ending the tests.
    struct sigaction quiet {};
    quiet.sa_handler = [](int) {};
    sigemptyset(&quiet.sa_mask);
    struct sigaction earlier {};
    // The handler found here is kept in earlier and put back at the end, so that later tests meet
    // SIGTERM as before.
    ASSERT_EQ(sigaction(SIGTERM, &quiet, &earlier), 0);
    std::atomic<bool> sent = false;
    std::thread signaller([&sent, &quiet] {
        // Once the run's own handler is in place, however long a loaded machine takes to start the run (a signal
        // sent before would find the quiet handler, and the run would draw all its frames).
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(100);
        while (std::chrono::steady_clock::now() < giveUp) {
            struct sigaction now {};
            // With a null second argument sigaction changes nothing and only reports the handler
            // now in place.
            sigaction(SIGTERM, nullptr, &now);
            if (now.sa_handler != quiet.sa_handler) break;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        // Gives the threads time to be in the middle of their frames when the signal comes.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        kill(getpid(), SIGTERM);
        sent = true;
    });
    // 3000 frames, so that the run is still drawing when the signal arrives.
    const CommandRun run = Render("f%d.png", {"--frames", "3000", "--turn", "360", "--jobs", "4"});
    // The other thread reads quiet and sends the signal, so it must have ended before the earlier
    // handler returns; a SIGTERM after that could end the test program.
    signaller.join();
    sigaction(SIGTERM, &earlier, nullptr);
    ASSERT_TRUE(sent);
    // The shell's convention for a program ended by a signal, 128 + 15 = 143, given here as an
    // exit code by the run itself.
    EXPECT_EQ(run.Exit, 128 + SIGTERM);
    EXPECT_EQ(run.Err, "velmora: interrupted; nothing written\n");
    EXPECT_TRUE(Names(folder).empty());
}

} // namespace
