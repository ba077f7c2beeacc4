// A data file's bytes packed on a thread of their own, from the file read again: the very text PackData gives its
// bytes, whatever the pieces; nothing where they pack too large or are not the bytes of the hash given; and a
// packing not waited for ends with its owner.

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>

#include "app/data/data_pack.h"
#include "app/data/file_pack.h"
#include "tests/temp_folder.h"

namespace {

std::span<const uint8_t> BytesOf(const std::string& text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string HashOf(const std::string& text)
{
    TSha256 hash;
    AddToSha256(hash, BytesOf(text));
    return Sha256Hex(hash);
}

// Numbers that pack to about a third: some 2.4 MB of them cross many of the packing's pieces.
std::string Numbers(int rows)
{
    std::mt19937 random(3);
    std::string text;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < 100; ++column)
            text += std::to_string(random() % 100000) + (column < 99 ? "," : "\n");
    return text;
}

std::string Written(const TTempFolder& folder, const std::string& name, const std::string& bytes)
{
    const std::string path = folder.Path() + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

TEST(FilePack, PacksTheFileAsPackDataPacksItsBytesWhateverThePieces)
{
    TTempFolder folder("file_pack");
    for (const int rows : {1, 300, 2000}) {
        const std::string text = Numbers(rows);
        const std::string path = Written(folder, "numbers.csv", text);
        const auto whole = PackData(BytesOf(text), std::size_t{4} << 20);
        ASSERT_TRUE(whole);
        TDataPacker pieces;
        pieces.MaxPacked = std::size_t{4} << 20;
        for (std::size_t at = 0; at < text.size(); at += 100003) AddToPack(pieces, BytesOf(text.substr(at, 100003)));
        EXPECT_EQ(FinishPack(pieces), whole) << rows;
        const std::unique_ptr<TFilePack> pack = StartFilePack(path, std::size_t{4} << 20);
        if (!pack) GTEST_SKIP() << "no second thread may run here";
        EXPECT_EQ(FinishFilePack(*pack, HashOf(text)), whole) << rows;
    }
}

TEST(FilePack, NothingWhenTooLargeOrNotTheBytesOfTheHash)
{
    TTempFolder folder("file_pack");
    const std::string text = Numbers(4000);
    const std::string path = Written(folder, "numbers.csv", text);
    const std::unique_ptr<TFilePack> small = StartFilePack(path, 100000);
    if (!small) GTEST_SKIP() << "no second thread may run here";
    EXPECT_FALSE(FinishFilePack(*small, HashOf(text)));
    // The file read for the grid was another than the one packed.
    const std::unique_ptr<TFilePack> changed = StartFilePack(path, std::size_t{4} << 20);
    EXPECT_FALSE(FinishFilePack(*changed, HashOf(text + " ")));
    EXPECT_FALSE(StartFilePack(folder.Path()));
    EXPECT_FALSE(StartFilePack(folder.Path() + "/none.csv"));
    EXPECT_FALSE(StartFilePack("-"));
}

TEST(FilePack, APackingNotWaitedForEndsWithItsOwner)
{
    TTempFolder folder("file_pack");
    const std::string path = Written(folder, "numbers.csv", Numbers(20000));
    for (int i = 0; i < 4; ++i) {
        std::unique_ptr<TFilePack> pack = StartFilePack(path, std::size_t{64} << 20);
        if (!pack) GTEST_SKIP() << "no second thread may run here";
        pack.reset(); // stops the packing and waits for it
    }
}

} // namespace
