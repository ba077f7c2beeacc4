/*
 * Opens a file, then packs and hashes it on a helper thread in a single pass. An early return from
 * PackOpenFile leaves Packed empty, which FinishFilePack reports as nothing packed. The outcome is
 * plain data without a lock, so it may be read only after the join.
 */
#include "app/data/file_pack.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <span>
#include <vector>

#include "base/helper_thread.h"

namespace {

// Small pieces, so that a packing too large is given up soon after it is, and a stop is soon heeded.
constexpr std::size_t PieceBytes = std::size_t{256} << 10;

// Owns the open file. The starter and the thread's function share it, so it closes when the last
// of them lets go.
struct TDescriptor {
    int Value = -1;
    ~TDescriptor()
    {
        if (Value >= 0) ::close(Value);
    }
};

// The bytes of the open file packed and hashed, piece by piece; the outcome into Pack.
void PackOpenFile(TFilePack& pack, int descriptor, std::size_t maxPacked)
{
    TDataPacker packer;
    packer.MaxPacked = maxPacked;
    TSha256 hash;
    std::vector<uint8_t> piece(PieceBytes);
    for (;;) {
        if (pack.Stop.load(std::memory_order_relaxed)) return;
        const ssize_t got = ::read(descriptor, piece.data(), piece.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return;
        if (got == 0) break;
        const std::span<const uint8_t> bytes(piece.data(), static_cast<std::size_t>(got));
        AddToPack(packer, bytes);
        if (packer.TooLarge) return;
        AddToSha256(hash, bytes);
    }
    pack.Packed = FinishPack(packer);
    pack.Sha256 = Sha256Hex(hash);
}

} // namespace

TFilePack::TFilePack() = default;

TFilePack::~TFilePack()
{
    // Stop comes first, or the wait would last for the rest of the file.
    Stop.store(true, std::memory_order_relaxed);
    Thread.reset();
}

std::unique_ptr<TFilePack> StartFilePack(const std::string& Path, std::size_t MaxPacked)
{
    if (Path == "-" || !MayRunOnSeveralCpus()) return nullptr;
    auto descriptor = std::make_shared<TDescriptor>();
    // O_NONBLOCK keeps the opening of a pipe from waiting; fstat then judges the very file that
    // was opened, not whatever the name may mean later.
    descriptor->Value = ::open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat status {};
    if (descriptor->Value < 0 || ::fstat(descriptor->Value, &status) != 0 || !S_ISREG(status.st_mode)) return nullptr;
    auto pack = std::make_unique<TFilePack>();
    // The plain pointer stays good when the unique_ptr is handed on, as the object itself does not
    // move.
    TFilePack* packing = pack.get();
    pack->Thread = std::make_unique<THelperThread>(
        [packing, descriptor, MaxPacked] { PackOpenFile(*packing, descriptor->Value, MaxPacked); });
    if (!pack->Thread->Started()) return nullptr;
    return pack;
}

std::optional<std::string> FinishFilePack(TFilePack& Pack, const std::string& Sha256)
{
    if (Pack.Thread) Pack.Thread->Join();
    if (!Pack.Packed || Pack.Sha256 != Sha256) return std::nullopt;
    return Pack.Packed;
}
