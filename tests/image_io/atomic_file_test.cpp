#include "app/image_io/atomic_file.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <set>
#include <string>
#include <vector>
#include "tests/file_probe.h"
#include "tests/temp_folder.h"

namespace {

using TBytes = std::vector<uint8_t>;

class AtomicFile : public ::testing::Test {
protected:
    void SetUp() override { MakeFile(good, "the good picture"); }

    TTempFolder temp{"atomic_file"};
    const std::string folder = temp.Path();
    const std::string good = folder + "/good.png";
};

TEST_F(AtomicFile, ReplacesTheWholeFileAndLeavesNoTemporary)
{
    const mode_t umaskNow = umask(022);
    umask(umaskNow);
    const TBytes bytes{'n', 'e', 'w', 0, 255};
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(good, bytes, error)) << error;
    EXPECT_EQ(ReadFile(good), std::string("new\0\xff", 5));
    EXPECT_EQ(Names(folder), std::set<std::string>{"good.png"});
    struct stat status {};
    ASSERT_EQ(stat(good.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~umaskNow); // like any new file

    // A link is followed: the file it names is replaced and the link stays.
    ASSERT_EQ(symlink("good.png", (folder + "/link.png").c_str()), 0);
    ASSERT_TRUE(WriteFileAtomically(folder + "/link.png", TBytes{'v', '2'}, error)) << error;
    EXPECT_EQ(ReadFile(good), "v2");
    struct stat link {};
    ASSERT_EQ(lstat((folder + "/link.png").c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
    EXPECT_EQ(Names(folder), (std::set<std::string>{"good.png", "link.png"}));
}

TEST_F(AtomicFile, RefusesWhatItCannotWriteBeforeWritingAnything)
{
    ASSERT_EQ(mkdir((folder + "/folder.png").c_str(), 0777), 0);
    ASSERT_EQ(mkfifo((folder + "/pipe.png").c_str(), 0666), 0);
    struct Case {
        std::string target;
        std::string error; // empty: any reason
    };
    std::vector<Case> cases = {
        {folder + "/missing/out.png", "No such file or directory"},
        {folder + "/folder.png", "Is a directory"},
        {folder + "/pipe.png", "Not a regular file"},
        {folder + "/good.png/out.png", "Not a directory"},
        {"/sys/velmora-out.png", ""}, // a place that even root may not write
    };
    if (geteuid() != 0) { // permissions do not hold root back
        ASSERT_EQ(mkdir((folder + "/locked").c_str(), 0555), 0);
        cases.push_back({folder + "/locked/out.png", "Permission denied"});
        ASSERT_EQ(chmod(good.c_str(), 0444), 0);
        cases.push_back({good, "Permission denied"});
    }
    const std::set<std::string> before = Names(folder);
    for (const Case& c : cases) {
        TAtomicFile file;
        std::string error;
        EXPECT_FALSE(file.Open(c.target, error)) << c.target;
        if (!c.error.empty()) {
            EXPECT_EQ(error, c.error) << c.target;
        } else {
            EXPECT_NE(error, "") << c.target;
        }
        EXPECT_EQ(file.TemporaryPath(), "") << c.target;
    }
    EXPECT_EQ(Names(folder), before);
    EXPECT_EQ(ReadFile(good), "the good picture");
}

TEST_F(AtomicFile, AFailedWriteLeavesTheOldFileAndNoTemporary)
{
    // A full disk, as a limit on the size of the files this process writes.
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit small{4096, limit.rlim_max};
    const auto earlier = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    const bool written = WriteFileAtomically(good, TBytes(100000, 7), error);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, earlier);

    EXPECT_FALSE(written);
    EXPECT_EQ(error, "File too large");
    EXPECT_EQ(ReadFile(good), "the good picture");
    EXPECT_EQ(Names(folder), std::set<std::string>{"good.png"});
}

TEST_F(AtomicFile, NothingChangesUntilCommitted)
{
    std::string error;
    {
        TAtomicFile file;
        ASSERT_TRUE(file.Open(good, error)) << error;
        EXPECT_EQ(Names(folder).size(), 2u); // the temporary beside the target
        EXPECT_EQ(file.TemporaryPath().substr(0, folder.size() + 11), folder + "/.good.png.");
        file.Abandon();
        EXPECT_EQ(Names(folder), std::set<std::string>{"good.png"});
        ASSERT_TRUE(file.Open(good, error)) << error;
    } // destroyed without a commit
    EXPECT_EQ(Names(folder), std::set<std::string>{"good.png"});
    EXPECT_EQ(ReadFile(good), "the good picture");
}

TEST_F(AtomicFile, NamesAreBytes)
{
    const std::string name = folder + "/\xff\xfe.png"; // not UTF-8
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(name, TBytes{'x'}, error)) << error;
    EXPECT_EQ(Names(folder), (std::set<std::string>{"good.png", "\xff\xfe.png"}));
    EXPECT_EQ(ReadFile(name), "x");
}

} // namespace
