#include "documents/mcs_image.h"

#include <cstring>
#include <memory>

#include "base/mcs_swap.h"
#include "base/setup_state.h"
#include "documents/hex_record_file.h"
#include "documents/mcs_block_scope.h"

namespace tl {

namespace {

constexpr std::uint32_t kTrackedWord = kMcsHdrTracked / 4;

std::uint32_t Swap32(std::uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0xFF00) | ((v << 8) & 0xFF0000) | (v << 24);
}

std::uint32_t Le32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}

std::uint32_t PointerOffset(int index) {
    return kMcsRegionsOffset - kMcsEntryBytes * static_cast<std::uint32_t>(index) + kMcsEntRegion;
}

void SwapWordAt(McsStore& s, std::uint32_t off) {
    s.Put32(off, Swap32(s.Get32(off)));
}

// Adds d to the header words and, after swapping each when asked, to the
// folder pointers; then the top area is reset.
void Relocate(McsAddr old, bool swapPointers) {
    McsStore* s = McsGetStoreBlock();
    if (!s) return;
    const std::uint32_t d = s->Base() - old;  // wraps in 32 bits either way
    for (std::uint32_t w = 0; w < kMcsHeaderWords; ++w) {
        const std::uint32_t v = s->Get32(4 * w);
        // Zero is the tracked address's "none", not an address.
        if (w == kTrackedWord && v == 0) continue;
        s->Put32(4 * w, v + d);
    }
    for (int i = 1; i <= kMcsFolderCount; ++i) {
        if (swapPointers) SwapWordAt(*s, PointerOffset(i));
        s->Put32(PointerOffset(i), s->Get32(PointerOffset(i)) + d);
    }
    McsResetTopArea();
}

}  // namespace

void HostSwapMcsHeader() {
    if (McsStore* s = McsGetStoreBlock())
        for (std::uint32_t w = 0; w < kMcsHeaderWords; ++w) SwapWordAt(*s, 4 * w);
}

void HostSwapMcsFolderTable() {
    if (McsStore* s = McsGetStoreBlock())
        for (int i = 1; i <= kMcsFolderCount; ++i) SwapWordAt(*s, PointerOffset(i));
}

void HostRelocateMcsImage(McsAddr old) {
    Relocate(old, false);
}

void HostRelocateSwapMcsImage(McsAddr old) {
    McsStore* s = McsGetStoreBlock();
    if (!s) return;
    const bool bigEndian = old != s->Get32(kMcsHdrTopStart) - kMcsBlockSize;
    if (bigEndian) HostSwapMcsHeader();
    Relocate(old, bigEndian);
}

int HostImportMcsImage(const char* path) {
    McsStore* target = McsGetStoreBlock();
    if (!target) return 0;
    CHexRecordFile file;
    std::uint8_t header[kMcsImageHeaderBytes];
    if (!file.Open(path, false) || !file.ReadRaw(header, sizeof header) ||
        std::memcmp(header, kMcsImageMagic, sizeof kMcsImageMagic) != 0)
        return 0;
    std::uint32_t version = Le32(header + 16);
    if (version > 1) version = Swap32(version);
    if (version > 2) return 0;
    const std::uint32_t stored = Le32(header + 20);
    const McsAddr old = version < 2 ? stored : Swap32(stored);

    auto image = std::make_unique<McsStore>(target->Base());
    if (!file.ReadRaw(image->Bytes(), kMcsBlockSize)) return 0;
    file.Close();
    {
        McsBlockScope scope(image.get());
        HostRelocateMcsImage(old);
        if (version >= 2 && McsSwapStore(*image, kMcsSwapToSystem) != 0) return 0;
        if (McsCheckStore(nullptr) != 0) return 0;
    }
    std::memcpy(target->Bytes(), image->Bytes(), kMcsBlockSize);
    OsSetupGlobals().checkOsVersion();
    return 1;
}

}  // namespace tl
