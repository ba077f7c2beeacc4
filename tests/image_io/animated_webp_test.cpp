// Animated WebP: decoded again by libwebp's own decoder, a lossless file holds every frame's exact pixels, a lossy
// one frames close to them; every frame lasts its time, the file loops forever, carries its recipe, and the bytes
// of a frame do not depend on the thread that encoded it.

#include <gtest/gtest.h>

#include <webp/demux.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "app/image_io/animated_webp.h"

namespace {

// A picture of noise, different for each Seed, with rows padded (the width is odd).
TPicture NoisyPicture(int32_t width, int32_t height, uint32_t seed)
{
    TPicture picture;
    PreparePicture(picture, width, height);
    // The added 1 keeps seed 0 from starting at state 0. Unsigned arithmetic wraps, so the same
    // seed gives the same noise on each platform.
    uint32_t state = seed * 2654435761u + 1u;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < 3 * width; ++x) {
            state = state * 134775813u + 1u;
            // Takes the top byte, because the low bits of such a generator repeat after few steps:
            // its lowest byte comes round every 256. For seed 0 the state goes from 1 to
            // 134775814, whose top byte is 8.
            picture.Row(y)[x] = static_cast<uint8_t>(state >> 24);
        }
    return picture;
}

// The encoder returns an error text or nothing, so an empty optional is success. A failure is
// recorded without ending the test, and *error is read only when there is one.
std::vector<uint8_t> Encoded(const TPicture& picture, const TWebPEncoding& encoding)
{
    std::vector<uint8_t> frame;
    const std::optional<std::string> error = EncodeWebPFrame(picture, encoding, frame);
    EXPECT_FALSE(error) << *error;
    return frame;
}

// Encodes and joins the pictures in their order, each lasting the same time. The canvas takes the
// first picture's size, so the list must not be empty. An empty recipe makes a file that carries
// none.
std::vector<uint8_t> Animation(const std::vector<TPicture>& pictures, const TWebPEncoding& encoding,
                               int32_t milliseconds, const std::string& recipe)
{
    TAnimatedWebPJoiner joiner(pictures[0].Width, pictures[0].Height, milliseconds);
    for (const TPicture& picture : pictures) {
        const std::optional<std::string> error = joiner.Add(Encoded(picture, encoding));
        EXPECT_FALSE(error) << *error;
    }
    std::vector<uint8_t> file;
    const std::optional<std::string> error = joiner.Finish(recipe, file);
    EXPECT_FALSE(error) << *error;
    return file;
}

struct TDecodedFrame {
    std::vector<uint8_t> Rgba;
    // In milliseconds from the start of the animation to the end of this frame, as libwebp's
    // decoder counts, so the first frame's is its duration and not 0.
    int Timestamp = 0;
};

struct TDecoded {
    // Zeroed, so that a file the decoder refuses comes back with an empty canvas and no frames.
    WebPAnimInfo Info{};
    std::vector<TDecodedFrame> Frames;
};

TDecoded Decode(const std::vector<uint8_t>& file)
{
    TDecoded decoded;
    // Only points at the caller's bytes; the file has to stay alive and unchanged until the
    // decoder is deleted.
    const WebPData data{file.data(), file.size()};
    WebPAnimDecoderOptions options;
    // Fills in the defaults and checks the library's version, so it has to come before any option
    // is set.
    WebPAnimDecoderOptionsInit(&options);
    options.color_mode = MODE_RGBA;
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    if (!decoder) {
        ADD_FAILURE() << "the decoder refuses the file";
        return decoded;
    }
    WebPAnimDecoderGetInfo(decoder, &decoded.Info);
    while (WebPAnimDecoderHasMoreFrames(decoder)) {
        uint8_t* rgba = nullptr;
        int timestamp = 0;
        // A frame that fails to decode ends the loop, and the missing frames show up in the
        // callers' checks of the count.
        if (!WebPAnimDecoderGetNext(decoder, &rgba, &timestamp)) break;
        // Starting from a size_t makes the whole product one: 4 x 37 x 23 = 3404 bytes for the
        // lossless test.
        const std::size_t size = std::size_t{4} * decoded.Info.canvas_width * decoded.Info.canvas_height;
        // Copied, since the pixels belong to the decoder and the next call for a frame may
        // overwrite them.
        decoded.Frames.push_back({std::vector<uint8_t>(rgba, rgba + size), timestamp});
    }
    WebPAnimDecoderDelete(decoder);
    return decoded;
}

// The largest difference of a channel between the picture and the decoded frame; 256 when a pixel is not opaque.
int LargestDifference(const TPicture& picture, const std::vector<uint8_t>& rgba)
{
    int largest = 0;
    for (int32_t y = 0; y < picture.Height; ++y)
        for (int32_t x = 0; x < picture.Width; ++x) {
            const uint8_t* bgr = picture.Row(y) + 3 * x;
            // Decoded rows follow each other without padding, unlike the picture's, which are
            // reached through Row. In a picture 37 wide, pixel (1, 1) begins at 4 x (37 + 1) =
            // 152.
            const uint8_t* decoded = rgba.data() + 4 * (std::size_t(y) * picture.Width + x);
            // 256 is more than two bytes can differ by, so it fails any limit a caller sets.
            if (decoded[3] != 255) return 256;
            // The picture holds blue, green, red and the decoder gives red, green, blue, hence 2 -
            // c. The bytes are widened to int before the subtraction, so a negative difference
            // doesn't wrap.
            for (int c = 0; c < 3; ++c) largest = std::max(largest, std::abs(decoded[c] - bgr[2 - c]));
        }
    return largest;
}

// The index is the seed, so the frames differ from one another and a swapped or repeated one is
// noticed.
std::vector<TPicture> NoisyPictures(int32_t count, int32_t width, int32_t height)
{
    std::vector<TPicture> pictures;
    for (int32_t i = 0; i < count; ++i) pictures.push_back(NoisyPicture(width, height, static_cast<uint32_t>(i)));
    return pictures;
}

TEST(AnimatedWebP, LosslessFramesDecodeToTheirExactPixels)
{
    const std::vector<TPicture> pictures = NoisyPictures(4, 37, 23);
    const std::vector<uint8_t> file = Animation(pictures, {true, 75.0f}, 40, "recipe");
    const TDecoded decoded = Decode(file);
    EXPECT_EQ(decoded.Info.canvas_width, 37u);
    EXPECT_EQ(decoded.Info.canvas_height, 23u);
    EXPECT_EQ(decoded.Info.loop_count, 0u); // forever
    EXPECT_EQ(decoded.Info.frame_count, 4u);
    ASSERT_EQ(decoded.Frames.size(), 4u);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_EQ(LargestDifference(pictures[i], decoded.Frames[i].Rgba), 0) << "frame " << i;
        // Ends of the frames: 40, 80, 120 and 160 ms.
        EXPECT_EQ(decoded.Frames[i].Timestamp, 40 * static_cast<int>(i + 1));
    }
}

TEST(AnimatedWebP, LossyFramesComeCloseAndShrinkWithTheQuality)
{
    // Smooth pictures, which a lossy encoder keeps well; noise it would blur.
    std::vector<TPicture> pictures(3);
    for (int32_t i = 0; i < 3; ++i) {
        PreparePicture(pictures[i], 64, 48);
        for (int32_t y = 0; y < 48; ++y)
            for (int32_t x = 0; x < 64; ++x) {
                uint8_t* p = pictures[i].Row(y) + 3 * x;
                // The largest values are 2 x 63 + 20 x 2 = 166 here, 3 x 47 = 141 and 63 + 47 =
                // 110 below. None passes 255, so no wrap puts a sharp edge into the smooth
                // picture.
                p[0] = static_cast<uint8_t>(2 * x + 20 * i);
                p[1] = static_cast<uint8_t>(3 * y);
                p[2] = static_cast<uint8_t>(x + y);
            }
    }
    const std::vector<uint8_t> fine = Animation(pictures, {false, 95.0f}, 100, "");
    const std::vector<uint8_t> coarse = Animation(pictures, {false, 5.0f}, 100, "");
    // The same pictures at quality 5 and 95: the size shows that the quality reaches the encoder.
    EXPECT_LT(coarse.size(), fine.size());
    const TDecoded decoded = Decode(fine);
    ASSERT_EQ(decoded.Frames.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_LE(LargestDifference(pictures[i], decoded.Frames[i].Rgba), 24) << "frame " << i;
        EXPECT_EQ(decoded.Frames[i].Timestamp, 100 * static_cast<int>(i + 1));
    }
}

TEST(AnimatedWebP, EveryFrameLastsItsTime)
{
    const std::vector<TPicture> pictures = NoisyPictures(2, 8, 8);
    // From the shortest time of one millisecond to the longest the joiner's header names. The
    // demuxer reads the duration stored with each frame, where the decoder would give only sums.
    for (int32_t milliseconds : {1, 33, 40, 1000, MaxWebPFrameMilliseconds}) {
        const std::vector<uint8_t> file = Animation(pictures, {false, 75.0f}, milliseconds, "");
        const WebPData data{file.data(), file.size()};
        WebPDemuxer* demuxer = WebPDemux(&data);
        ASSERT_NE(demuxer, nullptr);
        EXPECT_EQ(WebPDemuxGetI(demuxer, WEBP_FF_FRAME_COUNT), 2u);
        EXPECT_EQ(WebPDemuxGetI(demuxer, WEBP_FF_LOOP_COUNT), 0u);
        WebPIterator frame;
        // Frame numbers start at 1 here; 0 would ask for the last frame.
        ASSERT_TRUE(WebPDemuxGetFrame(demuxer, 1, &frame));
        // The iterator already holds the first frame, so the checks come before the step to the
        // next one.
        do {
            EXPECT_EQ(frame.duration, milliseconds);
            // Each frame covers the whole canvas and replaces what was there, so it doesn't depend
            // on the one before it.
            EXPECT_EQ(frame.x_offset, 0);
            EXPECT_EQ(frame.y_offset, 0);
            EXPECT_EQ(frame.width, 8);
            EXPECT_EQ(frame.height, 8);
            EXPECT_EQ(frame.has_alpha, 0);
            EXPECT_EQ(frame.blend_method, WEBP_MUX_NO_BLEND);
        } while (WebPDemuxNextFrame(&frame));
        // The iterator goes first, while the demuxer it belongs to still exists.
        WebPDemuxReleaseIterator(&frame);
        WebPDemuxDelete(demuxer);
    }
}

TEST(AnimatedWebP, CarriesItsRecipe)
{
    const std::vector<TPicture> pictures = NoisyPictures(1, 5, 3);
    // A chunk of odd length is padded to an even one in the file, so the single byte "x" has to
    // come back without the padding. The explicit length 10 keeps the zero byte and what follows
    // it, which a plain C string would lose.
    const std::string recipes[] = {"x", "velmora recipe 1\nrov=sin(x)*cos(y)\nalfa=30\n",
                                   "Chybne cislo: \xC3\xBA\xC4\x8D\xC5\x88\n", std::string("odd\0length", 10)};
    for (const std::string& recipe : recipes) {
        const std::vector<uint8_t> file = Animation(pictures, {false, 75.0f}, 40, recipe);
        // Not empty, so that the comparison below shows the old content to be replaced and not
        // added to.
        std::string read = "before";
        const std::optional<std::string> error = ReadWebPRecipe(file, read);
        ASSERT_FALSE(error) << *error;
        EXPECT_EQ(read, recipe);
        EXPECT_EQ(Decode(file).Frames.size(), 1u);
    }
}

TEST(AnimatedWebP, TellsWhatCarriesNoRecipe)
{
    // Goes through four failing reads in turn; the last check shows that none of them changed it.
    std::string read = "kept";
    const std::vector<uint8_t> without = Animation(NoisyPictures(1, 5, 3), {false, 75.0f}, 40, "");
    EXPECT_EQ(ReadWebPRecipe(without, read), std::optional<std::string>("carries no recipe"));
    const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_EQ(ReadWebPRecipe(png, read), std::optional<std::string>("is not a WebP file"));
    EXPECT_EQ(ReadWebPRecipe({}, read), std::optional<std::string>("is not a WebP file"));
    std::vector<uint8_t> cut = Animation(NoisyPictures(1, 5, 3), {false, 75.0f}, 40, "recipe");
    // Half a file still begins like a WebP, so any error will do here, whatever its text.
    cut.resize(cut.size() / 2);
    EXPECT_TRUE(ReadWebPRecipe(cut, read));
    EXPECT_EQ(read, "kept");
}

TEST(AnimatedWebP, AFrameIsTheSameBytesOnAnyThread)
{
    const std::vector<TPicture> pictures = NoisyPictures(4, 61, 40);
    for (const TWebPEncoding encoding : {TWebPEncoding{false, 75.0f}, TWebPEncoding{true, 75.0f}}) {
        std::vector<std::vector<uint8_t>> alone;
        for (const TPicture& picture : pictures) alone.push_back(Encoded(picture, encoding));
        // Sized before the threads start: each writes into its own element, and the vector itself
        // is not changed while they run.
        std::vector<std::vector<uint8_t>> together(pictures.size());
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < pictures.size(); ++i)
            threads.emplace_back([&, i] { EncodeWebPFrame(pictures[i], encoding, together[i]); });
        // The frames may be compared only once the threads have ended; a thread still joinable
        // when destroyed would end the program.
        for (std::thread& thread : threads) thread.join();
        EXPECT_EQ(together, alone);
    }
}

TEST(AnimatedWebP, RefusesPicturesBeyondTheFormat)
{
    // Known content, to show at the end that a refused picture leaves the caller's bytes alone.
    std::vector<uint8_t> frame = {1, 2, 3};
    TPicture empty;
    EXPECT_EQ(EncodeWebPFrame(empty, {}, frame),
              std::optional<std::string>("WebP holds pictures from 1 x 1 to 16383 x 16383, not 0 x 0"));
    TPicture wide;
    // One past the limit of 16383 in width; a single row keeps the picture small.
    PreparePicture(wide, 16384, 1);
    EXPECT_EQ(EncodeWebPFrame(wide, {}, frame),
              std::optional<std::string>("WebP holds pictures from 1 x 1 to 16383 x 16383, not 16384 x 1"));
    EXPECT_EQ(frame, (std::vector<uint8_t>{1, 2, 3}));
}

TEST(AnimatedWebP, JoinsOnlyFramesOfItsSize)
{
    TAnimatedWebPJoiner joiner(8, 6, 40);
    // A 6 x 8 frame has as many pixels as the 8 x 6 canvas, 48, so only a comparison of the sides
    // themselves can refuse it.
    EXPECT_EQ(joiner.Add(Encoded(NoisyPicture(6, 8, 1), {})),
              std::optional<std::string>("WebP mux: a frame of 6 x 8 in an animation of 8 x 6"));
    // Begins like a WebP but holds no picture, so the opening letters alone must not be enough.
    const std::vector<uint8_t> garbage = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P'};
    EXPECT_EQ(joiner.Add(garbage), std::optional<std::string>("WebP mux: a frame that is not a WebP file"));
    EXPECT_EQ(joiner.FrameCount(), 0);
    std::vector<uint8_t> file;
    // The refused frames count for nothing, so there is nothing to finish. The same joiner then
    // takes a good frame, which shows that the failures before it left it usable.
    EXPECT_EQ(joiner.Finish("", file), std::optional<std::string>("WebP mux: an animation without frames"));
    EXPECT_FALSE(joiner.Add(Encoded(NoisyPicture(8, 6, 1), {})));
    EXPECT_EQ(joiner.FrameCount(), 1);
    EXPECT_FALSE(joiner.Finish("", file));
    EXPECT_EQ(Decode(file).Frames.size(), 1u);
}

} // namespace
