#pragma once
// Text chunks of PNG files: the words a picture carries beside its pixels.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/image_io/chunk_reader.h"

struct TPngText {
    std::string Keyword; // 1 to 79 Latin-1 characters
    std::string Text;    // UTF-8
};

// Why a text was not found.
enum class TPngTextProblem {
    None,
    NotPng,          // no PNG signature
    EndsInsideChunk, // a chunk's length goes past the end of the bytes
    TextCutShort,    // the bytes end inside the text chunk with the keyword
    FailsItsCheck,   // a text chunk's CRC does not match
    Unreadable,      // the keyword's chunk is there but cannot be read (bad compression, too long inflated)
    NotThere,        // no text chunk with the keyword before the end
};

// The text of the first tEXt, zTXt or iTXt chunk with this keyword in the bytes of a PNG file. Empty, with
// Problem saying why, when the bytes are not a PNG, are damaged before the chunk, or have no such chunk. Looks
// at chunk headers only, passing over the pixels, and over a chunk, or a compressed text, longer than MaxBytes.
std::optional<std::string> FindPngText(std::span<const uint8_t> Bytes, std::string_view Keyword, std::size_t MaxBytes,
                                       TPngTextProblem& Problem);

// The same, read from Reader up to the chunk: the pixels and whatever else is passed over unread, and of a chunk
// no more is read than the file holds. A failed read or a stream beyond its limit shows in the reader
// (ReaderProblem), not in Problem.
std::optional<std::string> FindPngText(TChunkReader& Reader, std::string_view Keyword, std::size_t MaxBytes,
                                       TPngTextProblem& Problem);

// What went wrong with the reader itself, as a message about the file or stream called Name: a failed read, or
// a stream longer than its limit. Empty when nothing did.
std::optional<std::string> ReaderProblem(const TChunkReader& Reader, const std::string& Name);

// "NAME is longer than any picture (N MB)".
std::string LongerThanAnyPicture(const std::string& Name, uint64_t MaxBytes);

// The problem as a message about the file called Name: "NAME is not a PNG picture", ...
std::string PngTextProblemText(TPngTextProblem Problem, const std::string& Name, std::string_view Keyword);

// The most bytes of a PNG file or stream read: more than the largest picture the program writes (16384 x 16384
// pixels that do not compress, 805 MB, with their chunks and recipe). A reader that looks for a text passes over
// the pixels unread, so only a stream is ever read this far.
inline constexpr std::size_t MaxPngFileBytes = std::size_t{1} << 30;
static_assert(uint64_t{16384} * (16384 * 3 + 1) * 1001 / 1000 + (uint64_t{2} << 20) < MaxPngFileBytes);

// The regular file at Path opened for reading, or -1 with Reason the system's reason or NotARegularFile. It is
// opened without waiting (a named pipe would wait for a writer forever) and without becoming a controlling
// terminal; a link to a device, a pipe or a folder is refused before a byte is read. The caller closes it.
int OpenRegularFile(const std::string& Path, std::string& Reason);
inline constexpr const char* NotARegularFile = "not a regular file";

// The same, or -1 with Problem saying why in the words of the picture readers: "PATH is not a regular file" or
// "cannot read PATH: REASON".
int OpenRegularFileToRead(const std::string& Path, std::string& Problem);

// The bytes of the regular file at Path, at most MaxBytes. It is opened without waiting (a named pipe would
// wait for a writer forever) and only a regular file is read. Empty, with Problem naming the file and what is
// wrong, otherwise.
std::optional<std::vector<uint8_t>> ReadRegularFile(const std::string& Path, std::size_t MaxBytes,
                                                    std::string& Problem);

// The bytes of an open stream (standard input, say) up to its end, at most MaxBytes. Empty, with Problem naming
// it by Name, when reading fails or the stream is longer.
std::optional<std::vector<uint8_t>> ReadStream(int Descriptor, const std::string& Name, std::size_t MaxBytes,
                                               std::string& Problem);

// FindPngText on the file at Path, read by ReadRegularFile; Problem names the file.
std::optional<std::string> ReadPngText(const std::string& Path, std::string_view Keyword, std::size_t MaxBytes,
                                       std::string& Problem);
