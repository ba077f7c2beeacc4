#pragma once
// Where --render puts its picture: a .png or .ppm file, replaced atomically, or a PNG on standard output.

#include <cstdio>
#include <string>
#include <vector>

#include "app/image_io/atomic_file.h"
#include "app/image_io/picture_file.h"
#include "raster/picture.h"

class TRenderOutput {
public:
    // Before the drawing: checks that OutPath (a name with a known suffix, or "-") can be written, by creating
    // the temporary file beside it. False, with a message for after "velmora: ", when it cannot; "-" may not
    // be a terminal.
    bool Open(const std::string& OutPath, std::FILE* Out, std::string& Error);

    // After the drawing: encodes the picture and puts it in place. False, with a message, when that fails; the
    // file named OUT is then as it was before.
    // A PNG carries Texts in its text chunks and, Dpi above 0, the pixels' density.
    // Alpha, when given, is the PNG's opacity, a byte a pixel row by row.
    bool Write(const TPicture& Picture, const std::vector<TPngText>& Texts, int32_t Dpi, std::string& Error,
               const uint8_t* Alpha = nullptr);

    // The same for a file encoded by the caller (a vector figure, never on standard output); empty bytes are a
    // failure to encode.
    bool WriteBytes(const std::vector<uint8_t>& Bytes, std::string& Error);

    // Nothing is written; a file named OUT stays as it was. The destructor does this unless Write succeeded.
    void Abandon() { file.Abandon(); }

private:
    std::string path;
    TPictureFormat format = TPictureFormat::Png;
    std::FILE* out = nullptr; // standard output, for "-"
    TAtomicFile file;
};
