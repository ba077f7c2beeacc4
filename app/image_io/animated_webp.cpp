#include "app/image_io/animated_webp.h"

#include <webp/decode.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <exception>
#include <memory>

namespace {

// WebP holds each side in 14 bits.
constexpr int32_t MaxWebPSide = 16383;

struct TWriterDeleter {
    void operator()(WebPMemoryWriter* writer) const { WebPMemoryWriterClear(writer); }
};
struct TMuxDeleter {
    void operator()(WebPMux* mux) const { WebPMuxDelete(mux); }
};
struct TPictureDeleter {
    void operator()(WebPPicture* picture) const { WebPPictureFree(picture); }
};
struct TDataDeleter {
    void operator()(WebPData* data) const { WebPDataClear(data); }
};
using TMux = std::unique_ptr<WebPMux, TMuxDeleter>;

std::optional<std::string> EncodingError(const WebPPicture& picture)
{
    switch (picture.error_code) {
    case VP8_ENC_ERROR_OUT_OF_MEMORY:
    case VP8_ENC_ERROR_BITSTREAM_OUT_OF_MEMORY: return std::string("WebP encoder: out of memory");
    case VP8_ENC_ERROR_PARTITION0_OVERFLOW:
    case VP8_ENC_ERROR_PARTITION_OVERFLOW: return std::string("WebP encoder: the picture does not fit a frame");
    default: return std::string("WebP encoder: failed");
    }
}

std::string MuxError(WebPMuxError error)
{
    switch (error) {
    case WEBP_MUX_MEMORY_ERROR: return "WebP mux: out of memory";
    case WEBP_MUX_BAD_DATA: return "WebP mux: damaged data";
    case WEBP_MUX_NOT_ENOUGH_DATA: return "WebP mux: data cut short";
    default: return "WebP mux: invalid frame";
    }
}

// Lossy frames at this effort take less than half the time of the library's default (4) for about 3 % more bytes
// on a noisy 500 x 500 frame: the search that effort 3 and above adds pays little on the roughened surface.
constexpr int LossyMethod = 2;

// The encoder's settings for one frame: the defaults of the library but for the quality, the lossy effort and
// losslessness, and one thread, since the frames themselves are spread over the threads.
bool FrameConfig(const TWebPEncoding& encoding, WebPConfig& config)
{
    if (!WebPConfigInit(&config)) return false;
    config.lossless = encoding.Lossless ? 1 : 0;
    if (!encoding.Lossless) {
        config.quality = encoding.Quality;
        config.method = LossyMethod;
    }
    return WebPValidateConfig(&config) != 0;
}

// The encoder's progress reports, where the caller's look may end the encoding.
struct TEncoderLook {
    const std::function<void()>* Look = nullptr;
    std::exception_ptr Thrown;
};

int LookWhileEncoding(int, const WebPPicture* picture)
{
    auto* look = static_cast<TEncoderLook*>(picture->user_data);
    try {
        (*look->Look)();
        return 1;
    } catch (...) {
        look->Thrown = std::current_exception();
        return 0; // the encoder stops with VP8_ENC_ERROR_USER_ABORT
    }
}

} // namespace

std::optional<std::string> WebPSizeProblem(int32_t Width, int32_t Height)
{
    if (Width >= 1 && Height >= 1 && Width <= MaxWebPSide && Height <= MaxWebPSide) return std::nullopt;
    return "WebP holds pictures from 1 x 1 to 16383 x 16383, not " + std::to_string(Width) + " x " +
           std::to_string(Height);
}

std::optional<std::string> EncodeWebPFrame(const TPicture& Picture, const TWebPEncoding& Encoding,
                                           std::vector<uint8_t>& Frame, const std::function<void()>& Look)
{
    if (auto problem = WebPSizeProblem(Picture.Width, Picture.Height)) return problem;
    WebPConfig config;
    if (!FrameConfig(Encoding, config)) return std::string("WebP encoder: invalid settings");

    WebPPicture picture;
    if (!WebPPictureInit(&picture)) return std::string("WebP encoder: wrong library version");
    const std::unique_ptr<WebPPicture, TPictureDeleter> pictureOwner(&picture);
    // A lossy frame is coded in YUV: taking the pixels straight into it spares an ARGB copy (same bytes).
    picture.use_argb = Encoding.Lossless ? 1 : 0;
    picture.width = Picture.Width;
    picture.height = Picture.Height;
    if (!WebPPictureImportBGR(&picture, Picture.Bytes.data(), static_cast<int>(Picture.Stride)))
        return std::string("WebP encoder: out of memory");

    // A still's encoding is the frame's key frame: the mux takes its bitstream as it stands.
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    const std::unique_ptr<WebPMemoryWriter, TWriterDeleter> writerOwner(&writer);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    TEncoderLook look{&Look, nullptr};
    if (Look) {
        picture.progress_hook = LookWhileEncoding;
        picture.user_data = &look;
    }
    const bool encoded = WebPEncode(&config, &picture) != 0;
    if (look.Thrown) std::rethrow_exception(look.Thrown);
    if (!encoded) return EncodingError(picture);
    Frame.assign(writer.mem, writer.mem + writer.size);
    return std::nullopt;
}

TAnimatedWebPJoiner::TAnimatedWebPJoiner(int32_t Width, int32_t Height, int32_t Milliseconds)
    : mux_(WebPMuxNew()), width_(Width), height_(Height), milliseconds_(Milliseconds)
{
}

TAnimatedWebPJoiner::~TAnimatedWebPJoiner() { WebPMuxDelete(mux_); }

std::optional<std::string> TAnimatedWebPJoiner::Add(std::span<const uint8_t> Frame)
{
    if (!mux_) return std::string("WebP mux: out of memory");
    const WebPData data{Frame.data(), Frame.size()};
    const TMux single(WebPMuxCreate(&data, 0));
    if (!single) return std::string("WebP mux: a frame that is not a WebP file");
    WebPMuxFrameInfo frame;
    const WebPMuxError got = WebPMuxGetFrame(single.get(), 1, &frame);
    if (got != WEBP_MUX_OK) return MuxError(got);
    const std::unique_ptr<WebPData, TDataDeleter> bitstreamOwner(&frame.bitstream);

    // A frame is drawn over the one before, so it must cover the whole picture.
    int width = 0, height = 0;
    if (!WebPGetInfo(frame.bitstream.bytes, frame.bitstream.size, &width, &height))
        return std::string("WebP mux: damaged frame");
    if (width != width_ || height != height_ || frame.x_offset != 0 || frame.y_offset != 0)
        return "WebP mux: a frame of " + std::to_string(width) + " x " + std::to_string(height) +
               " in an animation of " + std::to_string(width_) + " x " + std::to_string(height_);

    frame.id = WEBP_CHUNK_ANMF;
    frame.duration = milliseconds_;
    frame.dispose_method = WEBP_MUX_DISPOSE_NONE;
    frame.blend_method = WEBP_MUX_NO_BLEND;
    const WebPMuxError pushed = WebPMuxPushFrame(mux_, &frame, 1);
    if (pushed != WEBP_MUX_OK) return MuxError(pushed);
    ++frames_;
    return std::nullopt;
}

std::optional<std::string> TAnimatedWebPJoiner::Finish(const std::string& Recipe, std::vector<uint8_t>& File)
{
    if (!mux_) return std::string("WebP mux: out of memory");
    if (frames_ == 0) return std::string("WebP mux: an animation without frames");
    // Loops forever over a white background, which no frame shows: every frame covers the picture.
    const WebPMuxAnimParams animation{0xFFFFFFFFu, 0};
    WebPMuxError error = WebPMuxSetAnimationParams(mux_, &animation);
    if (error == WEBP_MUX_OK) error = WebPMuxSetCanvasSize(mux_, width_, height_);
    if (error == WEBP_MUX_OK && !Recipe.empty()) {
        const WebPData recipe{reinterpret_cast<const uint8_t*>(Recipe.data()), Recipe.size()};
        error = WebPMuxSetChunk(mux_, WebPRecipeFourcc, &recipe, 1);
    }
    WebPData data;
    WebPDataInit(&data);
    const std::unique_ptr<WebPData, TDataDeleter> dataOwner(&data);
    if (error == WEBP_MUX_OK) error = WebPMuxAssemble(mux_, &data);
    if (error != WEBP_MUX_OK) return MuxError(error);
    File.assign(data.bytes, data.bytes + data.size);
    return std::nullopt;
}

std::optional<std::string> ReadWebPRecipe(std::span<const uint8_t> File, std::string& Recipe)
{
    const WebPData data{File.data(), File.size()};
    const TMux mux(WebPMuxCreate(&data, 0));
    if (!mux) return std::string("is not a WebP file");
    WebPData chunk;
    if (WebPMuxGetChunk(mux.get(), WebPRecipeFourcc, &chunk) != WEBP_MUX_OK) return std::string("carries no recipe");
    Recipe.assign(reinterpret_cast<const char*>(chunk.bytes), chunk.size);
    return std::nullopt;
}
