#include "base/mcs_store.h"

#include <cstring>

#include "base/mcs_internal.h"
#include "base/mcs_state.h"

namespace tl {

McsStore::McsStore(McsAddr base) : bytes_(new std::uint8_t[kMcsBlockSize]()), base_(0) {
    SetBase(base);
}

void McsStore::SetBase(McsAddr base) {
    // Stored addresses must stay word-aligned and the whole block addressable.
    base &= ~McsAddr{3};
    if (base > 0xFFFFFFFFu - kMcsBlockSize) base = kMcsDefaultBase;
    base_ = base;
}

bool McsStore::Contains(McsAddr addr, std::uint32_t n) const {
    if (addr < base_) return false;
    std::uint64_t off = addr - base_;
    return off + n <= kMcsBlockSize;
}

// ---- Process-wide state ----

namespace {
McsState g_state;  // used only from the user-interface thread, after start-up
}  // namespace

McsState& McsGlobalState() {
    return g_state;
}

void McsResetState() {
    McsState& s = McsGlobalState();
    s.current = nullptr;
    s.owned.reset();
    s.hooks = OsDefaultVarHooks();
}

McsStore* McsGetStoreBlock() {
    return McsGlobalState().current;
}
void McsSetStoreBlock(McsStore* block) {
    McsGlobalState().current = block;
}

std::uint8_t* McsPtr(McsAddr addr, std::uint32_t n) {
    McsStore* s = McsGetStoreBlock();
    if (!s || !s->Contains(addr, n)) return nullptr;
    return s->Bytes() + (addr - s->Base());
}

// ---- Entries and records as values ----

McsFolderEntry McsReadFolderEntry(McsAddr entry) {
    McsStore& s = mcs::Cur();
    std::uint32_t o = mcs::ToOff(entry);
    McsFolderEntry e{};
    for (std::uint32_t i = 0; i < kMcsNameBytes; ++i) e.name[i] = static_cast<char>(s.Get8(o + i));
    e.region = s.Get32(o + kMcsEntRegion);
    e.count = s.Get16(o + kMcsEntCount);
    e.flags = s.Get8(o + kMcsEntFlags);
    e.spare = s.Get8(o + kMcsEntSpare);
    return e;
}

void McsWriteFolderEntry(McsAddr entry, const McsFolderEntry& e) {
    McsStore& s = mcs::Cur();
    std::uint32_t o = mcs::ToOff(entry);
    for (std::uint32_t i = 0; i < kMcsNameBytes; ++i)
        s.Put8(o + i, static_cast<std::uint8_t>(e.name[i]));
    s.Put32(o + kMcsEntRegion, e.region);
    s.Put16(o + kMcsEntCount, e.count);
    s.Put8(o + kMcsEntFlags, e.flags);
    s.Put8(o + kMcsEntSpare, e.spare);
}

McsVarRecord McsReadVarRecord(McsAddr record) {
    McsStore& s = mcs::Cur();
    std::uint32_t o = mcs::ToOff(record);
    McsVarRecord r{};
    for (std::uint32_t i = 0; i < kMcsNameBytes; ++i) r.name[i] = static_cast<char>(s.Get8(o + i));
    r.dataOffset = s.Get32(o + kMcsRecOffset);
    r.size = s.Get32(o + kMcsRecSize);
    r.type = s.Get8(o + kMcsRecType);
    r.flags = s.Get8(o + kMcsRecFlags);
    r.zero = s.Get8(o + kMcsRecZero);
    r.folderIndex = s.Get8(o + kMcsRecFolder);
    return r;
}

// ---- Formatting ----

namespace {
void PutName(McsStore& s, std::uint32_t off, const char* name) {
    for (std::uint32_t i = 0; i < kMcsNameBytes; ++i) s.Put8(off + i, 0);
    for (std::uint32_t i = 0; i < kMcsNameBytes && name[i]; ++i)
        s.Put8(off + i, static_cast<std::uint8_t>(name[i]));
}
}  // namespace

void McsFormatStore(McsStore& s) {
    std::memset(s.Bytes(), 0, kMcsBlockSize);
    static const char* const kFixed[] = {"system", "library", "@REV3", "@REV2", "@REV1"};
    for (int i = 0; i < 5; ++i) PutName(s, mcs::EntryOff(kMcsFolderSystem - i), kFixed[i]);
    for (int level = 40; level >= 1; --level) {
        char name[9] = "@LOCAL";
        if (level >= 10) {
            name[6] = static_cast<char>('0' + level / 10);
            name[7] = static_cast<char>('0' + level % 10);
        } else {
            name[6] = static_cast<char>('0' + level);
        }
        PutName(s, mcs::EntryOff(kMcsFolderLocalBase + level), name);
    }
    PutName(s, mcs::EntryOff(kMcsFolderMain), "main");
    PutName(s, mcs::EntryOff(kMcsFolderAplWork), "@APLWORK");
    const McsAddr regions = s.Base() + kMcsRegionsOffset;
    for (int i = 1; i <= kMcsFolderCount; ++i) s.Put32(mcs::EntryOff(i) + kMcsEntRegion, regions);
    s.Put32(kMcsHdrUsedEnd, regions);
    s.Put32(kMcsHdrCurrentFolder, s.Base() + mcs::EntryOff(kMcsFolderMain));
    s.Put32(kMcsHdrFreeLimit, s.Base() + kMcsBlockSize);
    s.Put32(kMcsHdrTopStart, s.Base() + kMcsBlockSize);
    s.Put32(kMcsHdrTracked, 0);
    s.Put8(kMcsHdrLocalDepth, 0);
    for (std::uint32_t i = 0; i < 16; ++i) s.Put8(kMcsHdrChangeBits + i, 0);
}

int McsInit() {
    McsState& st = McsGlobalState();
    auto block = std::make_unique<McsStore>();
    McsFormatStore(*block);
    st.current = block.get();
    st.owned = std::move(block);
    return kMcsOk;
}

// ---- Change bitmap ----

void McsMarkAllChanged() {
    McsStore& s = mcs::Cur();
    for (std::uint32_t i = 0; i < 16; ++i) s.Put8(kMcsHdrChangeBits + i, 0xFF);
}

void McsClearChanged() {
    McsStore& s = mcs::Cur();
    for (std::uint32_t i = 0; i < 16; ++i) s.Put8(kMcsHdrChangeBits + i, 0);
}

int McsTestAndClearChanged(int bit) {
    if (bit < 0 || bit >= kMcsChangeBits) return -1;
    McsStore& s = mcs::Cur();
    const std::uint32_t off = kMcsHdrChangeBits + 4 * static_cast<std::uint32_t>(bit / 32);
    std::uint32_t word = s.Get32(off);
    const std::uint32_t mask = 1u << (bit % 32);
    int was = (word & mask) ? 1 : 0;
    s.Put32(off, word & ~mask);
    return was;
}

int McsMarkChanged(int bit) {
    if (bit < 0 || bit >= kMcsChangeBits) return -1;
    McsStore& s = mcs::Cur();
    const std::uint32_t off = kMcsHdrChangeBits + 4 * static_cast<std::uint32_t>(bit / 32);
    s.Put32(off, s.Get32(off) | (1u << (bit % 32)));
    return 0;
}

void McsGetChangeBits(std::uint8_t out[16]) {
    McsStore& s = mcs::Cur();
    for (std::uint32_t i = 0; i < 16; ++i) out[i] = s.Get8(kMcsHdrChangeBits + i);
}

void McsSetChangeBits(const std::uint8_t in[16]) {
    McsStore& s = mcs::Cur();
    for (std::uint32_t i = 0; i < 16; ++i) s.Put8(kMcsHdrChangeBits + i, in[i]);
}

// ---- Memory status, top area, tracked address ----

int McsGetMemoryStatus(std::uint32_t* total, std::uint32_t* used, std::uint32_t* free) {
    McsStore& s = mcs::Cur();
    const std::uint32_t usedEnd = s.Get32(kMcsHdrUsedEnd);
    const std::uint32_t freeLimit = s.Get32(kMcsHdrFreeLimit);
    if (total) *total = kMcsBlockSize;
    if (free) *free = freeLimit - usedEnd;
    if (used) *used = usedEnd - freeLimit + kMcsBlockSize;
    return kMcsOk;
}

void McsResetTopArea() {
    McsStore& s = mcs::Cur();
    s.Put32(kMcsHdrFreeLimit, s.Base() + kMcsBlockSize);
    s.Put32(kMcsHdrTopStart, s.Base() + kMcsBlockSize);
}

McsAddr McsGetTrackedAddress() {
    return mcs::Cur().Get32(kMcsHdrTracked);
}
void McsSetTrackedAddress(McsAddr address) {
    mcs::Cur().Put32(kMcsHdrTracked, address);
}

}  // namespace tl
