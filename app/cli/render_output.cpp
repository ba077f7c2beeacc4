/*
 * Encodes a finished picture and delivers it either to the caller's stream or to a file through
 * TAtomicFile. Open must come first, because it fixes the destination that the writing methods
 * rely on: a non-null out selects the stream in Write, and otherwise the bytes go to file.Commit.
 * Failures are returned as false with a message in Error, which names the path when a file is
 * concerned.
 */
#include "app/cli/render_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "app/image_io/picture_png.h"

namespace {

std::string CannotWrite(const std::string& path, const std::string& reason)
{
    return "cannot write '" + path + "': " + reason;
}

} // namespace

bool TRenderOutput::Open(const std::string& OutPath, std::FILE* Out, std::string& Error)
{
    path = OutPath;
    if (path == "-") {
        if (isatty(fileno(Out)) == 1) {
            Error =
                "standard output is a terminal: send the PNG to a file or a pipe (velmora --render - ... > out.png)";
            return false;
        }
        out = Out;
        return true;
    }
    // A name that PictureFormatFor does not know leaves the default, Png, in place; WriteBytes
    // does not consult format at all.
    if (const std::optional<TPictureFormat> picture = PictureFormatFor(path)) format = *picture;
    std::string reason;
    if (file.Open(path, reason)) return true;
    Error = CannotWrite(path, reason);
    return false;
}

bool TRenderOutput::WriteBytes(const std::vector<uint8_t>& Bytes, std::string& Error)
{
    if (Bytes.empty()) {
        Error = "cannot encode the picture";
        return false;
    }
    std::string reason;
    if (file.Commit(Bytes, reason)) return true;
    Error = CannotWrite(path, reason);
    return false;
}

bool TRenderOutput::Write(const TPicture& Picture, const std::vector<TPngText>& Texts, int32_t Dpi, std::string& Error,
                          const uint8_t* Alpha)
{
    const std::vector<uint8_t> bytes = Alpha ? EncodePicturePngWithAlpha(Picture, Alpha, Texts, Dpi)
                                             : EncodePicture(Picture, out ? TPictureFormat::Png : format, Texts, Dpi);
    if (bytes.empty()) {
        Error = "cannot encode the picture";
        return false;
    }
    if (out) {
        // fwrite may leave bytes in the stream's buffer, so success also needs the flush, which
        // runs even after a short write.
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
        if (std::fflush(out) == 0 && written) return true;
        Error = std::string("cannot write to standard output: ") + std::strerror(errno);
        return false;
    }
    std::string reason;
    if (file.Commit(bytes, reason)) return true;
    Error = CannotWrite(path, reason);
    return false;
}
