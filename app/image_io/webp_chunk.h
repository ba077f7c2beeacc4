#pragma once
// A chunk of a WebP file found by its four characters, walking the file's chunks without reading the frames:
// what the recipe of an animation is read from.

#include <optional>
#include <string>

#include "app/image_io/chunk_reader.h"

// Why a chunk was not found.
enum class TWebPChunkProblem {
    None,
    NotWebP,  // no RIFF WebP header, no chunk after it, or a chunk that runs past the file's end
    NotThere, // no such chunk
    TooLong,  // the chunk is longer than MaxBytes; it was not read
};

// The data of the first chunk called Fourcc at the top of the WebP file Reader reads from its start. A chunk
// that claims more than the file holds is found out before it is read. A failed read or a stream beyond its
// limit shows in the reader.
std::optional<std::string> FindWebPChunk(TChunkReader& Reader, const char (&Fourcc)[5], std::size_t MaxBytes,
                                         TWebPChunkProblem& Problem);
