#include "app/image_io/animated_webp.h"

#include <webp/decode.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <memory>

namespace {

// WebP holds each side in 14 bits.
constexpr int32_t MaxWebPSide = 16383;

struct TEncoderDeleter {
    void operator()(WebPAnimEncoder* encoder) const { WebPAnimEncoderDelete(encoder); }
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
using TEncoder = std::unique_ptr<WebPAnimEncoder, TEncoderDeleter>;
using TMux = std::unique_ptr<WebPMux, TMuxDeleter>;

std::optional<std::string> EncoderError(const TEncoder& encoder)
{
    const char* text = WebPAnimEncoderGetError(encoder.get());
    return std::string("WebP encoder: ") + (text && *text ? text : "failed");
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

// The encoder's settings for one frame: the defaults of the library but for the quality and losslessness, and
// one thread, since the frames themselves are spread over the threads.
bool FrameConfig(const TWebPEncoding& encoding, WebPConfig& config)
{
    if (!WebPConfigInit(&config)) return false;
    config.lossless = encoding.Lossless ? 1 : 0;
    if (!encoding.Lossless) config.quality = encoding.Quality;
    return WebPValidateConfig(&config) != 0;
}

} // namespace

std::optional<std::string> EncodeWebPFrame(const TPicture& Picture, const TWebPEncoding& Encoding,
                                           std::vector<uint8_t>& Frame)
{
    if (Picture.Width < 1 || Picture.Height < 1 || Picture.Width > MaxWebPSide || Picture.Height > MaxWebPSide)
        return "WebP holds pictures from 1 x 1 to 16383 x 16383, not " + std::to_string(Picture.Width) + " x " +
               std::to_string(Picture.Height);
    WebPConfig config;
    if (!FrameConfig(Encoding, config)) return std::string("WebP encoder: invalid settings");

    WebPPicture picture;
    if (!WebPPictureInit(&picture)) return std::string("WebP encoder: wrong library version");
    const std::unique_ptr<WebPPicture, TPictureDeleter> pictureOwner(&picture);
    picture.use_argb = 1;
    picture.width = Picture.Width;
    picture.height = Picture.Height;
    if (!WebPPictureImportBGR(&picture, Picture.Bytes.data(), static_cast<int>(Picture.Stride)))
        return std::string("WebP encoder: out of memory");

    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options)) return std::string("WebP encoder: wrong library version");
    const TEncoder encoder(WebPAnimEncoderNew(Picture.Width, Picture.Height, &options));
    if (!encoder) return std::string("WebP encoder: out of memory");
    // The frame's own duration is set when the frames are joined.
    if (!WebPAnimEncoderAdd(encoder.get(), &picture, 0, &config)) return EncoderError(encoder);
    if (!WebPAnimEncoderAdd(encoder.get(), nullptr, 1, nullptr)) return EncoderError(encoder);
    WebPData data;
    WebPDataInit(&data);
    const std::unique_ptr<WebPData, TDataDeleter> dataOwner(&data);
    if (!WebPAnimEncoderAssemble(encoder.get(), &data)) return EncoderError(encoder);
    Frame.assign(data.bytes, data.bytes + data.size);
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
    if (!mux) return std::string("not a WebP file");
    WebPData chunk;
    if (WebPMuxGetChunk(mux.get(), WebPRecipeFourcc, &chunk) != WEBP_MUX_OK) return std::string("carries no recipe");
    Recipe.assign(reinterpret_cast<const char*>(chunk.bytes), chunk.size);
    return std::nullopt;
}
