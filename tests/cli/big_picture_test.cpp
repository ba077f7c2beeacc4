// A picture as long as the program writes them (16384 x 16384 pixels that do not compress take some 800 MB) is
// read back: its recipe by --recipe, for a picture and for a mesh, and its pixels by --assemble. The pictures here
// are long by a chunk of zeros in a hole of the file, which takes no disk.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/cli/in_process_run.h"
#include "tests/file_probe.h"
#include "tests/temp_folder.h"

namespace {

void PutBigEndian(std::string& bytes, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xFF);
}

// The PNG at Path, its pixels as they are, with a private chunk of Size zero bytes before its end.
void Lengthen(const std::string& path, uint32_t size)
{
    const std::string png = ReadFile(path);
    const std::string end = png.substr(png.size() - 12); // IEND
    ASSERT_EQ(end.substr(4, 4), "IEND");
    std::string head = png.substr(0, png.size() - 12);
    PutBigEndian(head, size);
    head += "vlPd";
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>("vlPd"), 4);
    const std::vector<Bytef> zeros(1 << 20, 0);
    for (uint32_t left = size; left > 0;) {
        const uint32_t part = std::min<uint32_t>(left, static_cast<uint32_t>(zeros.size()));
        crc = crc32(crc, zeros.data(), part);
        left -= part;
    }
    std::string tail;
    PutBigEndian(tail, static_cast<uint32_t>(crc));
    tail += end;
    const int file = open(path.c_str(), O_WRONLY | O_TRUNC);
    ASSERT_GE(file, 0);
    ASSERT_EQ(pwrite(file, head.data(), head.size(), 0), static_cast<ssize_t>(head.size()));
    const off_t after = static_cast<off_t>(head.size()) + size;
    ASSERT_EQ(pwrite(file, tail.data(), tail.size(), after), static_cast<ssize_t>(tail.size()));
    close(file);
}

TEST(BigPicture, APictureAsLongAsTheProgramWritesIsReadBack)
{
    TTempFolder temp("big_picture");
    const auto path = [&temp](const std::string& name) { return temp.Path() + "/" + name; };
    const TCommandRun frames =
        RunVelmora({"--render", path("f%d.png"), "--frames", "2", "--size", "24x16", "--segm-x", "6"});
    ASSERT_EQ(frames.Exit, 0) << frames.Err;
    const std::string small = ReadFile(path("f0.png"));
    for (const char* name : {"f0.png", "f1.png"}) Lengthen(path(name), 123u << 20);

    const TCommandRun drawn = RunVelmora({"--render", path("again.png"), "--recipe", path("f0.png")});
    EXPECT_EQ(drawn.Exit, 0) << drawn.Err;
    EXPECT_EQ(ReadFile(path("again.png")), small) << "the same frame, drawn again from its recipe";
    const TCommandRun meshed = RunVelmora({"--mesh", path("again.obj"), "--recipe", path("f0.png")});
    EXPECT_EQ(meshed.Exit, 0) << meshed.Err;
    const TCommandRun joined = RunVelmora({"--assemble", path("joined.webp"), path("f0.png"), path("f1.png")});
    EXPECT_EQ(joined.Exit, 0) << joined.Err;
    EXPECT_FALSE(ReadFile(path("joined.webp")).empty());
}

} // namespace
