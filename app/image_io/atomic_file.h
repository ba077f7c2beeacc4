#pragma once
// Replacing a file so that it is always either the old file, whole, or the new one, whole: the bytes go to a
// temporary file beside the target, which is renamed over the target only once everything is written and on
// the disk. Any failure removes the temporary and leaves the old file as it was. Names are bytes, used as given.

#include <cstdint>
#include <span>
#include <string>

class TAtomicFile {
public:
    TAtomicFile() = default;
    TAtomicFile(const TAtomicFile&) = delete;
    TAtomicFile& operator=(const TAtomicFile&) = delete;
    ~TAtomicFile() { Abandon(); }

    // Creates the temporary beside Target (mode 0666 less the umask, like any new file), which shows at once
    // whether Target can be written: false, with the reason in Error, for a missing folder, a folder or another
    // file that is not a regular one, and a place or a file the user may not write. A symbolic link is followed:
    // the file it points to is the one replaced.
    bool Open(const std::string& Target, std::string& Error);

    // Writes Bytes into the temporary, syncs it and renames it over the target. False, with the reason in Error,
    // when any step fails (a full disk, say); the temporary is then gone and the target untouched.
    bool Commit(std::span<const uint8_t> Bytes, std::string& Error);

    // Removes the temporary, if there is one; the target stays as it was.
    void Abandon();

    // The temporary's name while it exists, else empty.
    const std::string& TemporaryPath() const { return temporary; }

private:
    std::string target;
    std::string temporary;
    int descriptor = -1;
};

// Open and Commit in one step.
bool WriteFileAtomically(const std::string& Target, std::span<const uint8_t> Bytes, std::string& Error);
