#pragma once
// Replacing a file so that it is always either the old file, whole, or the new one, whole: the bytes go to a
// file of their own in the target's folder, which gets the target's name only once everything is written and on
// the disk. Any failure removes it and leaves the old file as it was. Names are bytes, used as given.
//
// Where the file system allows it the new file has no name at all until it is complete, so a process killed
// while drawing leaves nothing behind; elsewhere it is a hidden ".NAME.PID-N.tmp" beside the target. Everything
// is done relative to the folder, so a target whose path is as long as the system allows can be replaced.
// The replacement is a new file with the old one's mode (and its owner and group where the user may set them):
// hard links to the old file keep the old bytes.

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

class TAtomicFile {
public:
    // Unnamed where the file system has unnamed files; Named always makes the named temporary (for its tests).
    enum class TTemporary { UnnamedWhereItCan, Named };

    explicit TAtomicFile(TTemporary Kind = TTemporary::UnnamedWhereItCan) : kind(Kind) {}
    TAtomicFile(const TAtomicFile&) = delete;
    TAtomicFile& operator=(const TAtomicFile&) = delete;
    ~TAtomicFile() { Abandon(); }

    // Creates the new file in Target's folder (mode 0666 less the umask for a new target), which shows at once
    // whether Target can be written: false, with the reason in Error, for a missing folder, a folder or another
    // file that is not a regular one, a place or a file the user may not write, and a file of someone else's in
    // a folder with the sticky bit that is not the user's either. A symbolic link is followed: the file it points
    // to is the one replaced.
    bool Open(const std::string& Target, std::string& Error);

    // Writes Bytes into the new file, syncs it and puts it in the target's place. False, with the reason in
    // Error, when any step fails (a full disk, say); the new file is then gone and the target untouched.
    bool Commit(std::span<const uint8_t> Bytes, std::string& Error);

    // Like Commit, but the complete file waits in Staged for its name, to take it later together with others
    // (the frames of an animation, all or none); this object lets go of the file. Look, when given, is called
    // between parts of the writing and may end it by throwing (the new file is then gone).
    bool Stage(std::span<const uint8_t> Bytes, class TStagedFile& Staged, std::string& Error,
               const std::function<void()>& Look = {});

    // Commit with Look called between parts of the writing and last just before the file takes its name: what it
    // throws ends the writing with the target untouched.
    bool Commit(std::span<const uint8_t> Bytes, std::string& Error, const std::function<void()>& Look);

    // Removes the new file, if there is one; the target stays as it was.
    void Abandon();

    // The path of the named temporary while it exists, else empty (an unnamed file has no path).
    const std::string& TemporaryPath() const { return temporaryPath; }

    // The new file, open for reading and writing, for a writer that streams into it (and may read back what it
    // wrote) before a Commit of nothing; -1 before Open. It stays the file's: never close it.
    int Descriptor() const { return descriptor; }

    // The target's folder while the new file is open (-1 before Open), for other files that belong beside it.
    int Folder() const { return folder; }

    // Whether the new file, once opened, is an unnamed one.
    bool Unnamed() const { return descriptor >= 0 && temporaryName.empty(); }

private:
    TTemporary kind;
    int folder = -1;           // the target's folder, which every name below is relative to
    std::string folderPath;    // as given, for TemporaryPath
    std::string name;          // the target's name in it
    std::string temporaryName; // the named temporary's, while it exists
    std::string temporaryPath;
    int descriptor = -1;

    bool CreateTemporary(const struct stat* old, std::string& Error);
    bool LinkUnderTemporaryName(int& error);
    bool PutInPlace(int& error);
    bool WriteAndSync(std::span<const uint8_t> Bytes, const std::function<void()>& Look, int& error);
    // Bytes written and synced into the temporary, a named one closed: 0, or the error number. Throws what Look
    // throws, the temporary abandoned.
    int WriteTemporary(std::span<const uint8_t> Bytes, const std::function<void()>& Look);
};

// A complete file waiting for its target's name. Where the file system allows it, it has no name at all while it
// keeps its descriptor, so a process killed before it is placed leaves nothing; everything is done relative to
// the target's folder, which it keeps open, so that a moved folder or a path as long as the system allows makes no
// difference. Destroyed unplaced, it is removed.
class TStagedFile {
public:
    TStagedFile() = default;
    TStagedFile(TStagedFile&& Other) noexcept { *this = std::move(Other); }
    TStagedFile& operator=(TStagedFile&& Other) noexcept;
    ~TStagedFile() { Remove(); }

    // Gives the file the target's name, replacing what had it. False, with the reason in Error, when that fails;
    // the staged file is then still there.
    bool PutInPlace(std::string& Error);
    // Removes the file; its target stays as it was.
    void Remove();

    // For a writer short of descriptors: gives an unnamed file its hidden name beside the target and closes it.
    bool Hide(std::string& Error);
    // Then closes the folder too; it is opened again by its path to place or remove the file.
    void LetGoOfFolder();
    // The descriptors it holds open.
    int Descriptors() const { return (descriptor >= 0) + (folder >= 0); }

    const std::string& Target() const { return target; }
    // Whether it is still without a name.
    bool Unnamed() const { return descriptor >= 0; }

private:
    friend class TAtomicFile;
    int folder = -1;
    int descriptor = -1;       // the unnamed file's, until it has a name
    std::string folderPath;    // as given, to open the folder again
    std::string name;          // the target's in the folder
    std::string temporaryName; // the hidden one's, once it has it
    std::string target;        // the whole path, for messages

    bool OpenFolder(int& error);
    void Close();
};

// Removes what runs that died before placing their files left beside targets in Folder: the hidden temporaries
// whose run's process is gone and whose target's name IsOurs accepts (a name of this run's files). Only regular
// files of this user, never a live process's.
void RemoveLeftoversOfDeadRuns(const std::string& Folder, const std::function<bool(std::string_view Name)>& IsOurs);

// Whether Target could be replaced now, as Open would find, without creating anything: false with the reason.
bool MayWriteFile(const std::string& Target, std::string& Error);

// Open and Commit in one step.
bool WriteFileAtomically(const std::string& Target, std::span<const uint8_t> Bytes, std::string& Error);
