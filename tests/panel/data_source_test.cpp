// A data file read for a drawing: its hash, and its bytes packed for the recipe the same whether the packing is
// waited for at once or left to go on while the picture is drawn.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/data/data_pack.h"
#include "app/panel/data_source.h"
#include "tests/temp_folder.h"

namespace {

std::span<const uint8_t> BytesOf(const std::string& text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

TEST(DataSource, TheBytesPackedAreTheSameWaitedForAtOnceOrLater)
{
    TTempFolder folder("data_source");
    std::string text = ",0,1,2\n";
    for (int row = 0; row < 3000; ++row) {
        text += std::to_string(row);
        for (int column = 0; column < 3; ++column) text += "," + std::to_string((row * 7919 + column * 104729) % 1000);
        text += "\n";
    }
    const std::string path = folder.Path() + "/grid.csv";
    std::ofstream(path, std::ios::binary) << text;
    TSha256 hash;
    AddToSha256(hash, BytesOf(text));
    const std::string sha = Sha256Hex(hash), packed = *PackData(BytesOf(text));

    TDataSource now{path, {}, {}};
    std::shared_ptr<TDataGrid> grid;
    ASSERT_FALSE(LoadDataSource(now, 1.0, grid));
    EXPECT_EQ(now.Sha256, sha);
    EXPECT_EQ(now.Packed, packed);
    ASSERT_EQ(grid->Rows(), 3000u);

    TDataSource later{path, {}, {}};
    std::unique_ptr<TFilePack> pack;
    ASSERT_FALSE(LoadDataSource(later, 1.0, grid, &pack));
    EXPECT_EQ(later.Sha256, sha);
    if (pack) {
        EXPECT_TRUE(later.Packed.empty());
        EXPECT_EQ(FinishFilePack(*pack, later.Sha256), packed);
    } else {
        EXPECT_EQ(later.Packed, packed); // packed as it was read, on one CPU
    }
}

} // namespace
