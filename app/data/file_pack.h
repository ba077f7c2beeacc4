#pragma once
// A data file's bytes packed for a recipe (data_pack.h) on a thread of their own, read from the file a second time,
// so that reading its numbers never waits for the packing, which is far slower, and the drawing can begin while
// it goes on. The packing is the one PackData gives the same bytes; where the file changed between the two
// readings (its hash is not the hash of the bytes read for the grid), nothing is packed, so a recipe never carries
// bytes other than those it names.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/data/data_pack.h"

class THelperThread;

struct TFilePack {
    // Written by the packing thread; read once it has been joined.
    std::optional<std::string> Packed; // empty: too large, or unreadable
    std::string Sha256;                // of all the bytes packed, when they all were
    std::atomic<bool> Stop{false};
    std::unique_ptr<THelperThread> Thread;
    TFilePack();
    TFilePack(const TFilePack&) = delete;
    TFilePack& operator=(const TFilePack&) = delete;
    ~TFilePack(); // stops the packing and waits for it
};

// Starts packing the regular file at Path, as far as MaxPacked allows; null when the file cannot be opened, is not
// a regular file, or no second thread may run beside this one (the caller then packs the bytes as it reads them).
std::unique_ptr<TFilePack> StartFilePack(const std::string& Path, std::size_t MaxPacked = MaxPackedDataBytes);

// Waits for the packing: PackData's text of the file's bytes, or empty when they pack too large, could not be
// read again, or are not the bytes whose hash is Sha256.
std::optional<std::string> FinishFilePack(TFilePack& Pack, const std::string& Sha256);
