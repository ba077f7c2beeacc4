// A data file's hash and its bytes packed for a recipe: SHA-256 as the standard's examples give it, whatever the
// pieces the bytes come in; packed bytes come back whole, a packing too large or a damaged text gives nothing.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "app/data/data_pack.h"

namespace {

// Checks the hash and the packing by handing the same bytes over in different ways and asking for
// the same outcome. HashInPieces cuts a text into AddToSha256 calls and closes with Sha256Hex. The
// packing tests go through PackData in one call, or through a TDataPacker fed by AddToPack and
// closed by FinishPack, and UnpackData undoes either. BytesOf only views the string it is given,
// so that string must outlive the call.
std::span<const uint8_t> BytesOf(const std::string& text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// A piece of 0 would keep the loop from advancing. An empty text makes no AddToSha256 call at all,
// so its hash is that of an untouched TSha256.
std::string HashInPieces(const std::string& text, std::size_t piece, bool portable = false)
{
    TSha256 hash;
    // Set before the first bytes go in, so that the whole text is hashed in one way.
    hash.Portable = portable;
    // The last piece may be short: a million bytes in pieces of 63 end with a single byte.
    for (std::size_t at = 0; at < text.size(); at += piece)
        AddToSha256(hash, BytesOf(text.substr(at, std::min(piece, text.size() - at))));
    return Sha256Hex(hash);
}

TEST(DataPack, Sha256IsTheStandardsWhateverThePieces)
{
    const struct {
        std::string text;
        const char* hex;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    // Pieces of 64 match SHA-256's block, and 63 makes the pieces straddle it. The size plus one
    // gives the text in one call and stays above zero for the empty text.
    for (const auto& c : cases)
        for (const std::size_t piece :
             {std::size_t{1}, std::size_t{63}, std::size_t{64}, std::size_t{1000}, c.text.size() + 1})
            EXPECT_EQ(HashInPieces(c.text, piece), c.hex) << c.text.size() << " bytes in pieces of " << piece;
}

// Where the processor has SHA instructions they work the hash out: the portable rounds must agree on every length
// about the block's and the padding's edges, whatever the pieces.
TEST(DataPack, Sha256OnTheProcessorsInstructionsIsThePortableOne)
{
    if (!Sha256OnShaInstructions()) GTEST_SKIP() << "this processor has no SHA instructions";
    std::mt19937 random(11);
    // Padding adds at least nine bytes: 55 + 9 fills one block of 64, 56 spills into a second, and
    // 119 + 9 fills two.
    for (const std::size_t size : {std::size_t{55}, std::size_t{56}, std::size_t{64}, std::size_t{119},
                                   std::size_t{128}, std::size_t{4097}, std::size_t{1} << 20}) {
        std::string text(size, '\0');
        for (char& c : text) c = static_cast<char>(random());
        const std::string portable = HashInPieces(text, size, true);
        for (const std::size_t piece : {std::size_t{1}, std::size_t{63}, std::size_t{65}, std::size_t{4096}, size})
            EXPECT_EQ(HashInPieces(text, piece), portable) << size << " bytes in pieces of " << piece;
    }
}

TEST(DataPack, PackedBytesComeBackWhole)
{
    std::string text;
    for (int i = 0; i < 20000; ++i) text += std::to_string(i * 0.37) + (i % 50 == 49 ? "\n" : ",");
    const auto packed = PackData(BytesOf(text));
    ASSERT_TRUE(packed);
    EXPECT_LT(packed->size(), text.size());
    EXPECT_EQ(packed->find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    const auto back = UnpackData(*packed, text.size());
    ASSERT_TRUE(back);
    EXPECT_EQ(std::string(back->begin(), back->end()), text);
    EXPECT_FALSE(UnpackData(*packed, text.size() - 1)); // more than the caller takes

    TDataPacker packer;
    for (std::size_t at = 0; at < text.size(); at += 777)
        AddToPack(packer, BytesOf(text.substr(at, std::min<std::size_t>(777, text.size() - at))));
    // Judged by what it unpacks to, not by equality with the text PackData gave.
    const auto streamed = FinishPack(packer);
    ASSERT_TRUE(streamed);
    const auto again = UnpackData(*streamed, text.size());
    ASSERT_TRUE(again);
    EXPECT_EQ(std::string(again->begin(), again->end()), text);
}

TEST(DataPack, TooLargeOrDamagedGivesNothing)
{
    std::mt19937 random(5);
    std::string noise(200000, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    // Random bytes hardly compress, so 200000 of them cannot pack into 100000.
    EXPECT_FALSE(PackData(BytesOf(noise), 100000));
    TDataPacker packer;
    packer.MaxPacked = 100000;
    AddToPack(packer, BytesOf(noise));
    EXPECT_FALSE(FinishPack(packer));
    const std::string packed = *PackData(BytesOf("1 2\n3 4\n"));
    for (const std::string& damaged : {packed.substr(1), "!" + packed.substr(1), std::string("AAAA")})
        EXPECT_FALSE(UnpackData(damaged, 1000)) << damaged;
    // The same limit lets the undamaged text through, so the refusals above are due to the damage.
    EXPECT_TRUE(UnpackData(packed, 1000));
}

} // namespace
