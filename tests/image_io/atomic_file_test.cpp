#include "app/image_io/atomic_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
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
    using Kind = TAtomicFile::TTemporary;
    for (const Kind kind : {Kind::UnnamedWhereItCan, Kind::Named}) {
        const bool named = kind == Kind::Named;
        std::string error;
        {
            TAtomicFile file(kind);
            ASSERT_TRUE(file.Open(good, error)) << error;
            if (named || !file.Unnamed()) {
                EXPECT_EQ(Names(folder).size(), 2u); // the temporary beside the target
                EXPECT_EQ(file.TemporaryPath().substr(0, folder.size() + 11), folder + "/.good.png.");
            } else {
                EXPECT_EQ(Names(folder), std::set<std::string>{"good.png"}); // the new file has no name yet
                EXPECT_EQ(file.TemporaryPath(), "");
            }
            file.Abandon();
            EXPECT_EQ(Names(folder), std::set<std::string>{"good.png"});
            ASSERT_TRUE(file.Open(good, error)) << error;
        } // destroyed without a commit
        EXPECT_EQ(Names(folder), std::set<std::string>{"good.png"});
        EXPECT_EQ(ReadFile(good), "the good picture");

        // Both kinds put the whole file in place, over an old file and where there was none.
        for (const std::string& target : {good, folder + "/new.png"}) {
            TAtomicFile file(kind);
            ASSERT_TRUE(file.Open(target, error)) << error;
            ASSERT_TRUE(file.Commit(TBytes{'o', 'k'}, error)) << error;
            EXPECT_EQ(ReadFile(target), "ok");
        }
        EXPECT_EQ(Names(folder), (std::set<std::string>{"good.png", "new.png"}));
        std::remove((folder + "/new.png").c_str());
        MakeFile(good, "the good picture");
    }
}

// Where the test's temporary folder is on a file system with unnamed files (ext4, tmpfs, xfs, btrfs...).
TEST_F(AtomicFile, TheNewFileHasNoNameUntilItIsComplete)
{
    TAtomicFile file;
    std::string error;
    ASSERT_TRUE(file.Open(good, error)) << error;
    if (!file.Unnamed()) GTEST_SKIP() << "the temporary folder's file system has no unnamed files";
    EXPECT_EQ(Names(folder), std::set<std::string>{"good.png"});
    ASSERT_TRUE(file.Commit(TBytes{'n', 'e', 'w'}, error)) << error;
    EXPECT_EQ(ReadFile(good), "new");
    EXPECT_EQ(Names(folder), std::set<std::string>{"good.png"});
}

TEST_F(AtomicFile, TheReplacementKeepsTheOldFilesModeAndHardLinksKeepTheOldBytes)
{
    for (const mode_t mode : {0600, 0640, 0604, 0664, 0400}) {
        if (mode == 0400 && geteuid() != 0) continue; // only root may write a read-only file
        ASSERT_EQ(chmod(good.c_str(), mode), 0);
        std::string error;
        ASSERT_TRUE(WriteFileAtomically(good, TBytes{'x'}, error)) << error;
        struct stat status {};
        ASSERT_EQ(stat(good.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, mode) << std::oct << mode;
    }
    // The replacement is a new file: another name of the old one still shows the old bytes.
    MakeFile(good, "the good picture");
    ASSERT_EQ(link(good.c_str(), (folder + "/other-name.png").c_str()), 0);
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(good, TBytes{'n', 'e', 'w'}, error)) << error;
    EXPECT_EQ(ReadFile(good), "new");
    EXPECT_EQ(ReadFile(folder + "/other-name.png"), "the good picture");
}

TEST_F(AtomicFile, RootReplacingAnotherUsersFileKeepsItsOwnerAndGroup)
{
    if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
    ASSERT_EQ(chown(good.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod(good.c_str(), 0600), 0);
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(good, TBytes{'x'}, error)) << error;
    struct stat status {};
    ASSERT_EQ(stat(good.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(status.st_gid, 65534u);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
}

// A path as long as the system allows, in folders whose names are as long as a name may be: the new file lives
// beside it, and is named relative to its folder.
TEST_F(AtomicFile, APathAsLongAsTheSystemAllowsIsReplaced)
{
    std::string path = folder;
    std::size_t nameLength = 0; // what is left of the path's 4095 bytes after the folders and a slash
    // Folders as long as a name may be, then a short name, so that a temporary's longer name would not fit.
    while ((nameLength = PATH_MAX - 2 - path.size()) > 30) {
        path += "/" + std::string(std::min<std::size_t>(255, nameLength - 21), 'd');
        ASSERT_EQ(mkdir(path.c_str(), 0700), 0) << path.size();
    }
    const std::string target = path + "/" + std::string(nameLength - 4, 'n') + ".png";
    ASSERT_EQ(target.size(), static_cast<std::size_t>(PATH_MAX - 1));
    MakeFile(target, "old");
    ASSERT_EQ(ReadFile(target), "old");
    for (const TAtomicFile::TTemporary kind :
         {TAtomicFile::TTemporary::UnnamedWhereItCan, TAtomicFile::TTemporary::Named}) {
        TAtomicFile file(kind);
        std::string error;
        ASSERT_TRUE(file.Open(target, error)) << error;
        ASSERT_TRUE(file.Commit(TBytes{'n', 'e', 'w'}, error)) << error;
        EXPECT_EQ(ReadFile(target), "new");
        EXPECT_EQ(Names(path).size(), 1u);
        MakeFile(target, "old");
    }
}

// The program starts others (the windows' program from velmora): they must not inherit a file being written.
TEST_F(AtomicFile, EveryDescriptorItHoldsIsClosedOnExec)
{
    const auto descriptors = [] {
        std::set<int> numbers;
        for (const std::string& name : Names("/proc/self/fd"))
            if (fcntl(std::stoi(name), F_GETFD) != -1) numbers.insert(std::stoi(name)); // not the listing's own
        return numbers;
    };
    const std::set<int> before = descriptors();
    for (const TAtomicFile::TTemporary kind :
         {TAtomicFile::TTemporary::UnnamedWhereItCan, TAtomicFile::TTemporary::Named}) {
        TAtomicFile file(kind);
        std::string error;
        ASSERT_TRUE(file.Open(good, error)) << error;
        int held = 0;
        for (const int descriptor : descriptors()) {
            if (before.count(descriptor)) continue;
            ++held;
            EXPECT_TRUE(fcntl(descriptor, F_GETFD) & FD_CLOEXEC) << descriptor;
        }
        EXPECT_EQ(held, 2); // the folder and the new file
    }
    EXPECT_EQ(descriptors(), before);
}

// A staged file has no name until it is placed, follows its folder when that is moved, and, given a hidden name
// and without its folder open, still takes its name or goes.
TEST_F(AtomicFile, AStagedFileWaitsUnnamedAndTakesItsNameWhereverItsFolderWent)
{
    const std::string inner = folder + "/inner", moved = folder + "/moved";
    ASSERT_EQ(mkdir(inner.c_str(), 0700), 0);
    MakeFile(inner + "/old.png", "old");
    const TBytes bytes{'n', 'e', 'w'};
    const std::vector<std::string> names = {"new.png", "old.png", "gone.png"};
    std::vector<TStagedFile> staged(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        TAtomicFile file;
        std::string error;
        ASSERT_TRUE(file.Open(inner + "/" + names[i], error)) << error;
        ASSERT_TRUE(file.Stage(bytes, staged[i], error)) << error;
        EXPECT_TRUE(staged[i].Unnamed());
        EXPECT_EQ(staged[i].Descriptors(), 2);
    }
    EXPECT_EQ(Names(inner), std::set<std::string>{"old.png"}) << "nothing named before it is placed";
    ASSERT_EQ(std::rename(inner.c_str(), moved.c_str()), 0);
    std::string error;
    ASSERT_TRUE(staged[0].PutInPlace(error)) << error;
    // Hidden, then without its folder: it replaces the old file by the folder's path.
    ASSERT_TRUE(staged[1].Hide(error)) << error;
    EXPECT_EQ(staged[1].Descriptors(), 1);
    EXPECT_EQ(Names(moved).size(), 3u) << "new.png, old.png and the hidden one";
    ASSERT_EQ(std::rename(moved.c_str(), inner.c_str()), 0);
    staged[1].LetGoOfFolder();
    EXPECT_EQ(staged[1].Descriptors(), 0);
    ASSERT_TRUE(staged[1].PutInPlace(error)) << error;
    staged[2] = TStagedFile{}; // destroyed unplaced: it goes
    EXPECT_EQ(Names(inner), (std::set<std::string>{"new.png", "old.png"}));
    EXPECT_EQ(ReadFile(inner + "/old.png"), "new");
    EXPECT_EQ(ReadFile(inner + "/new.png"), "new");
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
