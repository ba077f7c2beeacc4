#pragma once
// An animation as one WebP file. Each frame is encoded alone by libwebp as a still, which is a key frame that
// covers the whole picture, so that several frames can be encoded at once on as many threads and the file does not
// depend on how many did. The frames are then joined in order by the library's mux into a file that loops forever,
// every frame shown for the same time, with the animation's recipe in a chunk of its own.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "raster/picture.h"

struct WebPMux;

struct TWebPEncoding {
    bool Lossless = false; // then every frame decodes to its exact pixels
    float Quality = 75.0f; // 0 ... 100, of lossy frames; lossless frames take the library's default effort
};

// The longest time a frame may be shown: the file holds it in 24 bits.
inline constexpr int32_t MaxWebPFrameMilliseconds = 16777215;

// The chunk that carries the recipe's text, as it stands.
inline constexpr char WebPRecipeFourcc[5] = "VRCP";

// Why a picture of Width x Height cannot be a WebP frame (empty or beyond 16383 x 16383), or empty when it can.
std::optional<std::string> WebPSizeProblem(int32_t Width, int32_t Height);

// Picture as a one-frame WebP file, into Frame. Safe to call on several threads at once. An error text when the
// picture is empty or beyond the format's 16383 x 16383, or when the encoder fails. Look, when given, is called now
// and then while the encoder works (a large lossless frame takes seconds): what it throws stops the encoder and
// passes on.
std::optional<std::string> EncodeWebPFrame(const TPicture& Picture, const TWebPEncoding& Encoding,
                                           std::vector<uint8_t>& Frame, const std::function<void()>& Look = {});

// Joins frames encoded by EncodeWebPFrame, one after another, into one animation. Holds the encoded frames, never a
// picture.
class TAnimatedWebPJoiner {
public:
    // Frames of Width x Height, each shown for Milliseconds (1 ... MaxWebPFrameMilliseconds).
    TAnimatedWebPJoiner(int32_t Width, int32_t Height, int32_t Milliseconds);
    TAnimatedWebPJoiner(const TAnimatedWebPJoiner&) = delete;
    TAnimatedWebPJoiner& operator=(const TAnimatedWebPJoiner&) = delete;
    ~TAnimatedWebPJoiner();

    // Appends the frame. An error text for a frame that is not a WebP of the animation's size.
    std::optional<std::string> Add(std::span<const uint8_t> Frame);
    int32_t FrameCount() const { return frames_; }

    // The file's bytes, with Recipe in its recipe chunk (none when empty), into File. An error text when no frame
    // was added or the mux fails.
    std::optional<std::string> Finish(const std::string& Recipe, std::vector<uint8_t>& File);

private:
    WebPMux* mux_;
    int32_t width_, height_, milliseconds_;
    int32_t frames_ = 0;
};

// The recipe a WebP file carries, into Recipe. An error text, to follow the file's name, for bytes that are not a WebP
// file or carry no recipe ("is not a WebP file", "carries no recipe").
std::optional<std::string> ReadWebPRecipe(std::span<const uint8_t> File, std::string& Recipe);
