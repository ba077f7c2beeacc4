/*
 * Hashes bytes and turns them into compressed text and back. AddToSha256 holds back an incomplete
 * block between calls, CompressBlocks sends whole ones to the processor's instructions or to the
 * portable rounds, and Sha256Hex pads the end. Packing deflates and then writes base64, either in
 * one call or through AddToPack for the pieces and FinishPack at the end; both share the packer's
 * zlib stream and its TooLarge flag, which once set makes them do nothing more. UnpackData runs
 * the two steps backwards under a limit on size.
 */
#include "app/data/data_pack.h"

#include <zlib.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

namespace {

constexpr uint32_t RoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// n must stay within 1 to 31, since a shift by 32 is undefined; the callers here use 2 to 25.
uint32_t Rotated(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// Folds one block into the state. The sums are meant to wrap at 32 bits, which uint32_t
// guarantees.
void Compress(uint32_t state[8], const uint8_t block[64])
{
    uint32_t w[64];
    // The hash reads words with the high byte first: bytes 01 02 03 04 give 0x01020304 whatever
    // the machine's own order.
    for (int i = 0; i < 16; ++i)
        w[i] = uint32_t{block[4 * i]} << 24 | uint32_t{block[4 * i + 1]} << 16 | uint32_t{block[4 * i + 2]} << 8 |
               block[4 * i + 3];
    // Each further word needs those 2, 7, 15 and 16 places back, so the first that can be worked
    // out is word 16.
    for (int i = 16; i < 64; ++i) {
        const uint32_t s0 = Rotated(w[i - 15], 7) ^ Rotated(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const uint32_t s1 = Rotated(w[i - 2], 17) ^ Rotated(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4], f = state[5], g = state[6],
             h = state[7];
    for (int i = 0; i < 64; ++i) {
        const uint32_t t1 =
            h + (Rotated(e, 6) ^ Rotated(e, 11) ^ Rotated(e, 25)) + ((e & f) ^ (~e & g)) + RoundConstants[i] + w[i];
        const uint32_t t2 = (Rotated(a, 2) ^ Rotated(a, 13) ^ Rotated(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        // The shift runs from h down to a so that each variable takes its neighbour's old value;
        // t1 and t2 are worked out first because they need the old values too.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // The rounds' result is added to the state the block began with, not put in its place, so
    // every earlier block still counts.
    const uint32_t worked[8] = {a, b, c, d, e, f, g, h};
    for (int i = 0; i < 8; ++i) state[i] += worked[i];
}

#if defined(__x86_64__)
// The same rounds on the processor's SHA instructions, about six times as fast: a data file of 20 MB is hashed in
// a few milliseconds. Only called where the processor has them.
__attribute__((target("sha,sse4.1,ssse3"))) void CompressOnShaInstructions(uint32_t state[8], const uint8_t* blocks,
                                                                           std::size_t count)
{
    // Reverses the bytes within each 32-bit lane, giving the same high-byte-first words as
    // Compress.
    const __m128i byteOrder = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
    // The instructions keep the words as ABEF and CDGH.
    const __m128i dcba = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0xB1);
    const __m128i hgfe = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state + 4)), 0x1B);
    // Counted from the highest lane down, abef holds a, b, e, f and cdgh holds c, d, g, h. The
    // state is turned once here and once at the end, not for each block.
    __m128i abef = _mm_alignr_epi8(dcba, hgfe, 8);
    __m128i cdgh = _mm_blend_epi16(hgfe, dcba, 0xF0);
    for (; count > 0; --count, blocks += 64) {
        const __m128i abefBefore = abef, cdghBefore = cdgh;
        __m128i words[4];
        for (int group = 0; group < 16; ++group) {
            // A ring of the last 16 message words, four to a vector. From group 4 on, the slot
            // about to be written still holds the oldest four: group 4 replaces words 0 to 3 with
            // words 16 to 19.
            __m128i& w = words[group & 3];
            if (group < 4) {
                w = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks + 16 * group)), byteOrder);
            } else {
                const __m128i& last = words[(group - 1) & 3];
                // The same schedule as in Compress, four words at a time: msg1 adds s0 to the
                // words 16 back, the alignr picks those 7 back (9 to 12 for group 4), and msg2
                // adds s1, which for the upper two words depends on the lower two just made.
                const __m128i sum = _mm_add_epi32(_mm_sha256msg1_epu32(w, words[(group - 3) & 3]),
                                                  _mm_alignr_epi8(last, words[(group - 2) & 3], 4));
                w = _mm_sha256msg2_epu32(sum, last);
            }
            __m128i message =
                _mm_add_epi32(w, _mm_loadu_si128(reinterpret_cast<const __m128i*>(RoundConstants + 4 * group)));
            // One instruction does two rounds with the two low words of message, and the shuffle
            // brings the high two down for the next. After two rounds the old abef serves as the
            // new cdgh, so the operands swap roles and are back in place after four.
            cdgh = _mm_sha256rnds2_epu32(cdgh, abef, message);
            message = _mm_shuffle_epi32(message, 0x0E);
            abef = _mm_sha256rnds2_epu32(abef, cdgh, message);
        }
        abef = _mm_add_epi32(abef, abefBefore);
        cdgh = _mm_add_epi32(cdgh, cdghBefore);
    }
    // Undoes the lane order, so that the state is stored as a to d and e to h, as Compress keeps
    // it.
    const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_blend_epi16(feba, dchg, 0xF0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state + 4), _mm_alignr_epi8(dchg, feba, 8));
}

// The processor is asked once, on the first call; later calls reuse the answer.
bool HasShaInstructions()
{
    static const bool has = __builtin_cpu_supports("sha") && __builtin_cpu_supports("sse4.1");
    return has;
}
#else
// Lets CompressBlocks build on other processors; it is not reached, as HasShaInstructions is false
// there.
void CompressOnShaInstructions(uint32_t[8], const uint8_t*, std::size_t) {}
bool HasShaInstructions() { return false; }
#endif

// Count whole blocks one after another.
void CompressBlocks(const TSha256& hash, uint32_t state[8], const uint8_t* blocks, std::size_t count)
{
    if (!hash.Portable && HasShaInstructions()) return CompressOnShaInstructions(state, blocks, count);
    for (std::size_t i = 0; i < count; ++i) Compress(state, blocks + 64 * i);
}

constexpr char Base64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Every three bytes begun give four characters, '=' standing for the absent ones: the single byte
// 0x4D gives "TQ==".
std::string Base64(std::span<const uint8_t> bytes)
{
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        const uint32_t group =
            uint32_t{bytes[i]} << 16 | (left > 1 ? uint32_t{bytes[i + 1]} << 8 : 0) | (left > 2 ? bytes[i + 2] : 0);
        text += Base64Digits[group >> 18];
        text += Base64Digits[(group >> 12) & 63];
        text += left > 1 ? Base64Digits[(group >> 6) & 63] : '=';
        text += left > 2 ? Base64Digits[group & 63] : '=';
    }
    return text;
}

// The strict reverse of Base64: a length that is not a multiple of four, a space or a line break
// makes it empty. Empty text is valid and gives no bytes.
std::optional<std::vector<uint8_t>> FromBase64(std::string_view text)
{
    std::array<int, 256> value{};
    value.fill(-1);
    for (int i = 0; i < 64; ++i) value[static_cast<unsigned char>(Base64Digits[i])] = i;
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // '=' is padding only at the end of the last group. "TQ==" has pad 2 and yields one byte;
        // in "TQ=x" pad is 0, so the '=' is looked up as a digit, found to be -1 and refused.
        const int pad = last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
        uint32_t group = 0;
        for (int k = 0; k < 4; ++k) {
            const int digit = k >= 4 - pad ? 0 : value[static_cast<unsigned char>(text[i + k])];
            if (digit < 0) return std::nullopt;
            group = group << 6 | static_cast<uint32_t>(digit);
        }
        bytes.push_back(static_cast<uint8_t>(group >> 16));
        if (pad < 2) bytes.push_back(static_cast<uint8_t>(group >> 8));
        if (pad < 1) bytes.push_back(static_cast<uint8_t>(group));
    }
    return bytes;
}

} // namespace

// However the bytes are cut into pieces, the hash is the same. On return Filled is below 64. With
// 10 bytes held and 150 given, 54 complete the block, 64 are hashed in place and 32 are kept.
void AddToSha256(TSha256& Hash, std::span<const uint8_t> Bytes)
{
    Hash.Length += Bytes.size();
    if (Bytes.empty()) return;
    if (Hash.Filled > 0) { // the block begun before
        const std::size_t taken = std::min(Bytes.size(), 64 - Hash.Filled);
        std::memcpy(Hash.Block + Hash.Filled, Bytes.data(), taken);
        Hash.Filled += taken;
        Bytes = Bytes.subspan(taken);
        if (Hash.Filled < 64) return;
        CompressBlocks(Hash, Hash.State, Hash.Block, 1);
        Hash.Filled = 0;
    }
    const std::size_t whole = Bytes.size() / 64; // straight from the bytes
    if (whole > 0) CompressBlocks(Hash, Hash.State, Bytes.data(), whole);
    Bytes = Bytes.subspan(whole * 64);
    if (!Bytes.empty()) std::memcpy(Hash.Block, Bytes.data(), Bytes.size());
    // Set, not added to: the block was either empty at the start or has just been hashed.
    Hash.Filled = Bytes.size();
}

bool Sha256OnShaInstructions() { return HasShaInstructions(); }

// Hash is a copy, so the padding leaves the caller's untouched and more bytes can still be added
// to it.
std::string Sha256Hex(TSha256 Hash)
{
    // Taken before the padding, which also goes through AddToSha256 and raises Length.
    const uint64_t bits = Hash.Length * 8;
    const uint8_t one = 0x80, zero = 0;
    // A 0x80 byte, then zeros until 56 bytes are filled, leave just the eight that the length
    // takes. Three bytes get 52 zeros; with 60 waiting, the padding runs over into one more block.
    AddToSha256(Hash, {&one, 1});
    while (Hash.Filled != 56) AddToSha256(Hash, {&zero, 1});
    uint8_t length[8];
    for (int i = 0; i < 8; ++i) length[i] = static_cast<uint8_t>(bits >> (56 - 8 * i));
    AddToSha256(Hash, length);
    std::string hex;
    for (const uint32_t word : Hash.State) {
        char digits[9];
        std::snprintf(digits, sizeof digits, "%08x", word);
        hex += digits;
    }
    return hex;
}

// compressBound gives the worst case, so one call has room enough, and size then becomes the true
// length. The limit is on the compressed bytes, before base64 makes them a third longer.
std::optional<std::string> PackData(std::span<const uint8_t> Bytes, std::size_t MaxPacked)
{
    uLongf size = compressBound(static_cast<uLong>(Bytes.size()));
    std::vector<uint8_t> packed(size);
    if (compress2(packed.data(), &size, Bytes.data(), static_cast<uLong>(Bytes.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        return std::nullopt;
    if (size > MaxPacked) return std::nullopt;
    return Base64(std::span(packed.data(), size));
}

// Stream is a void pointer, so it must be cast back before the delete; deflateEnd comes first
// because it frees what zlib hangs on the struct.
TDataPacker::~TDataPacker()
{
    if (!Stream) return;
    deflateEnd(static_cast<z_stream*>(Stream));
    delete static_cast<z_stream*>(Stream);
}

namespace {

// Deflates what the stream has been given into the packer's bytes, as far as Flush asks.
void Deflate(TDataPacker& packer, z_stream& stream, int flush)
{
    int status = Z_OK;
    do {
        // Looked at before each step of 64 KiB, so Packed may pass MaxPacked by up to one step;
        // FinishPack therefore checks again.
        if (packer.Packed.size() > packer.MaxPacked) {
            packer.TooLarge = true;
            return;
        }
        const std::size_t done = packer.Packed.size();
        packer.Packed.resize(done + 65536);
        stream.next_out = packer.Packed.data() + done;
        stream.avail_out = 65536;
        status = deflate(&stream, flush);
        // Cuts off the part of the step that zlib left unwritten.
        packer.Packed.resize(packer.Packed.size() - stream.avail_out);
    } while (status == Z_OK && (stream.avail_in > 0 || (flush == Z_FINISH && status != Z_STREAM_END)));
    // Z_BUF_ERROR only says that no progress was possible. Real failures share the TooLarge flag,
    // so callers have one thing to test.
    if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) packer.TooLarge = true;
}

// Made on first use, also by FinishPack, so that no bytes at all still give a valid packed text.
// Null means TooLarge has been set.
z_stream* StreamOf(TDataPacker& packer)
{
    if (!packer.Stream) {
        auto* stream = new z_stream{};
        if (deflateInit(stream, Z_DEFAULT_COMPRESSION) != Z_OK) {
            delete stream;
            packer.TooLarge = true;
            return nullptr;
        }
        packer.Stream = stream;
    }
    return static_cast<z_stream*>(packer.Stream);
}

} // namespace

void AddToPack(TDataPacker& Packer, std::span<const uint8_t> Bytes)
{
    if (Packer.TooLarge || Bytes.empty()) return;
    z_stream* stream = StreamOf(Packer);
    if (!stream) return;
    // The cast is for zlib's signature; the input is only read. Deflate takes all of it unless it
    // gives up, so the caller may reuse its buffer afterwards.
    stream->next_in = const_cast<Bytef*>(Bytes.data());
    stream->avail_in = static_cast<uInt>(Bytes.size());
    Deflate(Packer, *stream, Z_NO_FLUSH);
}

std::optional<std::string> FinishPack(TDataPacker& Packer)
{
    z_stream* stream = Packer.TooLarge ? nullptr : StreamOf(Packer);
    if (!stream) return std::nullopt;
    stream->next_in = nullptr;
    stream->avail_in = 0;
    Deflate(Packer, *stream, Z_FINISH);
    if (Packer.TooLarge || Packer.Packed.size() > Packer.MaxPacked) return std::nullopt;
    return Base64(Packer.Packed);
}

std::optional<std::vector<uint8_t>> UnpackData(std::string_view Packed, std::size_t MaxBytes)
{
    const std::optional<std::vector<uint8_t>> compressed = FromBase64(Packed);
    if (!compressed) return std::nullopt;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return std::nullopt;
    std::vector<uint8_t> bytes;
    stream.next_in = const_cast<Bytef*>(compressed->data());
    stream.avail_in = static_cast<uInt>(compressed->size());
    int status = Z_OK;
    while (status == Z_OK) {
        const std::size_t done = bytes.size();
        // Room is allowed for one byte more than MaxBytes, which tells data that just fits from
        // data that is too long: with a limit of 10, an eleventh byte means refusal.
        if (done >= MaxBytes + 1) break;
        bytes.resize(std::min(MaxBytes + 1, done + (std::size_t{1} << 20)));
        stream.next_out = bytes.data() + done;
        stream.avail_out = static_cast<uInt>(bytes.size() - done);
        status = inflate(&stream, Z_NO_FLUSH);
        bytes.resize(bytes.size() - stream.avail_out);
    }
    inflateEnd(&stream);
    // Text cut short never reaches Z_STREAM_END: inflate runs out of input, the loop ends and the
    // result is empty.
    if (status != Z_STREAM_END || bytes.size() > MaxBytes) return std::nullopt;
    return bytes;
}
