// A picture whose recipe chunk claims a gigabyte, in a file with a hole that takes no disk: the recipe is refused
// without the chunk being read, in a process whose memory could not hold it.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "tests/build_paths.h"
#include "tests/file_probe.h"

namespace {

constexpr uint64_t Gigabyte = uint64_t{1} << 30;

// Draws with the program as it is, without a limit.
TChildRun Made(std::vector<std::string> arguments)
{
    TChildOptions options;
    options.Arguments = std::move(arguments);
    return RunChild(VelmoraExecutable, options);
}

TChildRun Velmora(std::vector<std::string> arguments)
{
    TChildOptions options;
    options.Arguments = std::move(arguments);
    if (!Sanitized) options.AddressSpaceLimit = rlim_t{300} << 20; // far less than the chunk claims
    return RunChild(VelmoraExecutable, options);
}

void PutLittleEndian(std::string& bytes, std::size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutBigEndian(std::string& bytes, std::size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
}

// The bytes written at Path, and the file made Size long with a hole.
void WriteLong(const std::string& path, const std::string& bytes, uint64_t size)
{
    MakeFile(path, bytes);
    ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(size)), 0);
}

class LongChunk : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = ::testing::TempDir() + "velmora_behindchunk_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void ExpectRefused(const std::string& recipe, const std::string& err)
    {
        const TChildRun run = Velmora({"--render", folder + "/out.png", "--recipe", recipe});
        EXPECT_EQ(run.Exit, 1) << err;
        EXPECT_EQ(run.Err, err);
        EXPECT_FALSE(std::filesystem::exists(folder + "/out.png"));
    }

    std::string folder;
};

TEST_F(LongChunk, AWebPRecipeThatClaimsAGigabyteIsNotRead)
{
    const std::string made = folder + "/made.webp";
    ASSERT_EQ(Made({"--render", made, "--frames", "1", "--size", "8x8"}).Exit, 0);
    std::string bytes = ReadFile(made);
    std::size_t at = 12;
    while (at + 8 <= bytes.size() && bytes.substr(at, 4) != "VRCP") {
        const uint32_t size = static_cast<uint8_t>(bytes[at + 4]) | static_cast<uint8_t>(bytes[at + 5]) << 8 |
                              static_cast<uint8_t>(bytes[at + 6]) << 16 | static_cast<uint32_t>(bytes[at + 7]) << 24;
        at += 8 + size + (size & 1);
    }
    ASSERT_LT(at + 8, bytes.size()) << "the recipe chunk";
    bytes.resize(at + 8); // the recipe chunk is the last
    const uint64_t size = Gigabyte;
    PutLittleEndian(bytes, at + 4, static_cast<uint32_t>(size - at - 8));
    PutLittleEndian(bytes, 4, static_cast<uint32_t>(size - 8));
    const std::string huge = folder + "/huge.webp";
    WriteLong(huge, bytes, size);
    ExpectRefused(huge, "velmora: the recipe in " + huge + " is damaged: a recipe longer than any recipe\n");

    // A chunk that claims more than the file holds is found out by the sizes alone.
    const std::string cut = folder + "/cut.webp";
    WriteLong(cut, bytes, size / 2);
    ExpectRefused(cut, "velmora: " + cut + " is not a WebP file\n");
}

TEST_F(LongChunk, APngRecipeThatClaimsAGigabyteIsPassedOver)
{
    const std::string made = folder + "/made.png";
    ASSERT_EQ(Made({"--render", made, "--size", "8x8"}).Exit, 0);
    std::string bytes = ReadFile(made);
    const std::size_t keyword = bytes.find("Velmora recipe");
    ASSERT_NE(keyword, std::string::npos);
    const std::size_t chunk = keyword - 8;
    const std::string type = bytes.substr(chunk + 4, 4);
    ASSERT_TRUE(type == "tEXt" || type == "zTXt" || type == "iTXt") << type;
    bytes.resize(keyword);
    PutBigEndian(bytes, chunk, static_cast<uint32_t>(Gigabyte - keyword - 4));
    const std::string huge = folder + "/huge.png";
    WriteLong(huge, bytes, Gigabyte);
    ExpectRefused(huge, "velmora: " + huge + " carries no \"Velmora recipe\"\n");
}

// The recipe behind a chunk of nearly a gigabyte (zeros in a hole) is found by passing over that chunk unread.
TEST_F(LongChunk, ARecipeBehindAGigabyteIsFoundAtOnce)
{
    const std::string made = folder + "/made.png";
    ASSERT_EQ(Made({"--render", made, "--size", "8x8"}).Exit, 0);
    const std::string bytes = ReadFile(made);
    const std::size_t afterHeader = 8 + 25;
    const uint32_t size = static_cast<uint32_t>(Gigabyte - 4096);
    std::string head = bytes.substr(0, afterHeader) + std::string(8, '\0');
    PutBigEndian(head, afterHeader, size);
    head.replace(afterHeader + 4, 4, "vlPd");
    const std::string behind = folder + "/long.png";
    MakeFile(behind, head);
    // The chunk's data is the hole; its check is not looked at by a reader of texts.
    const std::string rest = std::string(4, '\0') + bytes.substr(afterHeader);
    const int file = open(behind.c_str(), O_WRONLY);
    ASSERT_GE(file, 0);
    const off_t at = static_cast<off_t>(head.size()) + size;
    ASSERT_EQ(pwrite(file, rest.data(), rest.size(), at), static_cast<ssize_t>(rest.size()));
    close(file);
    const TChildRun run = Velmora({"--render", folder + "/out.png", "--recipe", behind});
    EXPECT_EQ(run.Exit, 0) << run.Err;
    EXPECT_EQ(ReadFile(folder + "/out.png"), bytes);
}

} // namespace
