// Field access by offset, name keys and the lookups of folders and variables.
#include <cassert>
#include <cstring>

#include "base/mb_text.h"
#include "base/mcs_internal.h"
#include "base/mcs_state.h"
#include "base/mcs_store.h"

namespace tl::mcs {

McsStore& Cur() {
    McsStore* s = McsGlobalState().current;
    assert(s && "no main-memory block is current");
    return *s;
}

std::uint32_t ToOff(McsAddr addr) {
    McsStore& s = Cur();
    // Addresses below the base wrap to huge offsets, which accessors ignore.
    return addr - s.Base();
}

McsAddr ToAddr(std::uint32_t off) {
    return Cur().Base() + off;
}

std::uint32_t RegionOff(int index) {
    return ToOff(Cur().Get32(EntryOff(index) + kMcsEntRegion));
}
void SetRegionOff(int index, std::uint32_t off) {
    Cur().Put32(EntryOff(index) + kMcsEntRegion, ToAddr(off));
}
std::uint32_t Count(int index) {
    return Cur().Get16(EntryOff(index) + kMcsEntCount);
}
void SetCount(int index, std::uint32_t count) {
    Cur().Put16(EntryOff(index) + kMcsEntCount, static_cast<std::uint16_t>(count));
}
std::uint8_t FolderFlags(int index) {
    return Cur().Get8(EntryOff(index) + kMcsEntFlags);
}
void SetFolderFlags(int index, std::uint8_t flags) {
    Cur().Put8(EntryOff(index) + kMcsEntFlags, flags);
}
bool FolderNamed(int index) {
    return Cur().Get8(EntryOff(index) + kMcsEntName) != 0;
}
std::uint32_t UsedEndOff() {
    return ToOff(Cur().Get32(kMcsHdrUsedEnd));
}
void SetUsedEndOff(std::uint32_t off) {
    Cur().Put32(kMcsHdrUsedEnd, ToAddr(off));
}

std::uint32_t FreeBytes() {
    McsStore& s = Cur();
    return s.Get32(kMcsHdrFreeLimit) - s.Get32(kMcsHdrUsedEnd);
}

int CurrentIndex() {
    const std::uint32_t off = ToOff(Cur().Get32(kMcsHdrCurrentFolder));
    if (off < kMcsFolderTableOffset || off >= kMcsRegionsOffset ||
        (kMcsRegionsOffset - off) % kMcsEntryBytes != 0)
        return kMcsFolderMain;
    return static_cast<int>((kMcsRegionsOffset - off) / kMcsEntryBytes);
}

std::uint8_t LocalDepth() {
    return Cur().Get8(kMcsHdrLocalDepth);
}
void SetLocalDepth(std::uint8_t depth) {
    Cur().Put8(kMcsHdrLocalDepth, depth);
}

std::uint32_t RecDataOffset(std::uint32_t region, std::uint32_t pos) {
    return Cur().Get32(RecOff(region, pos) + kMcsRecOffset);
}
std::uint32_t RecSize(std::uint32_t region, std::uint32_t pos) {
    return Cur().Get32(RecOff(region, pos) + kMcsRecSize);
}
std::uint8_t RecFlags(std::uint32_t region, std::uint32_t pos) {
    return Cur().Get8(RecOff(region, pos) + kMcsRecFlags);
}
void SetRecFlags(std::uint32_t region, std::uint32_t pos, std::uint8_t flags) {
    Cur().Put8(RecOff(region, pos) + kMcsRecFlags, flags);
}
std::uint8_t RecType(std::uint32_t region, std::uint32_t pos) {
    return Cur().Get8(RecOff(region, pos) + kMcsRecType);
}

int MakeKey(const char* name, Key& key) {
    std::memset(key.b, 0, sizeof key.b);
    if (MbStrCharCount(name) <= 0) return kMcsErrEmptyName;
    MbStrCopyBytes(key.b, name, kMcsNameBytes);
    return kMcsOk;
}

void NameToBuffer(std::uint32_t off, char out[9]) {
    char stored[kMcsNameBytes];
    for (std::uint32_t i = 0; i < kMcsNameBytes; ++i)
        stored[i] = static_cast<char>(Cur().Get8(off + i));
    std::memset(out, 0, 9);
    MbStrCopyBytes(out, stored, kMcsNameBytes);
}

namespace {
// Host view of the 8 name bytes at an offset, or null when outside the block.
const char* NameAt(std::uint32_t off) {
    if (off > kMcsBlockSize - kMcsNameBytes) return nullptr;
    return reinterpret_cast<const char*>(Cur().Bytes() + off);
}
}  // namespace

int FindFolderIndex(const Key& key) {
    // Every variable look-up walks this table: the block is fetched once.
    const char* bytes = reinterpret_cast<const char*>(Cur().Bytes());
    for (int i = 1; i <= kMcsFolderCount; ++i) {
        const std::uint32_t off = EntryOff(i);
        if (off > kMcsBlockSize - kMcsNameBytes) return 0;
        const char* name = bytes + off;
        if (name[0] != key.b[0]) continue;  // most entries differ in the first byte
        if (MbStrCompareBytes(key.b, name, kMcsNameBytes) == 0) return i;
    }
    return 0;
}

int FindFolderIndex(const char* name, int& index) {
    index = kMcsFolderCount + 1;
    Key key;
    if (int r = MakeKey(name, key)) return r;
    int i = FindFolderIndex(key);
    if (!i) return kMcsErrNoFolder;
    index = i;
    return kMcsOk;
}

bool Search(int folder, const Key& key, std::uint32_t& pos) {
    const std::uint32_t region = RegionOff(folder);
    const std::uint32_t count = Count(folder);
    pos = 0;
    // A record array that does not fit in the block holds nothing we can read.
    if (count == 0 ||
        std::uint64_t{region} + std::uint64_t{kMcsRecordBytes} * count > kMcsBlockSize)
        return false;
    std::int64_t low = 0, high = static_cast<std::int64_t>(count) - 1;
    while (low <= high) {
        const std::int64_t mid = (low + high) / 2;
        const int c = MbStrCompareBytes(
            key.b, NameAt(RecOff(region, static_cast<std::uint32_t>(mid))), kMcsNameBytes);
        if (c < 0) {
            high = mid - 1;
        } else {
            low = mid + 1;
            if (c == 0) {
                pos = static_cast<std::uint32_t>(mid);
                return true;
            }
        }
    }
    pos = static_cast<std::uint32_t>(low);
    return false;
}

int LocateIn(int folder, const Key& key, VarLoc& loc) {
    std::uint32_t pos;
    if (!Search(folder, key, pos)) return kMcsErrNoVar;
    loc.folder = folder;
    loc.region = RegionOff(folder);
    loc.count = Count(folder);
    loc.pos = pos;
    loc.data = loc.region + RecDataOffset(loc.region, pos);
    loc.size = RecSize(loc.region, pos);
    loc.type = RecType(loc.region, pos);
    loc.flags = RecFlags(loc.region, pos);
    return kMcsOk;
}

int Locate(const char* folder, const char* name, VarLoc& loc) {
    Key nameKey, folderKey;
    if (int r = MakeKey(name, nameKey)) return r;
    if (int r = MakeKey(folder, folderKey)) return r;
    const int index = FindFolderIndex(folderKey);
    if (!index) return kMcsErrNoFolder;
    return LocateIn(index, nameKey, loc);
}

bool Guarded(std::uint8_t flags) {
    return (flags & (kMcsFlagProtected | kMcsFlagInUse)) != 0;
}

}  // namespace tl::mcs

namespace tl {

int McsGetFolderTable(McsAddr* address) {
    if (address) *address = mcs::ToAddr(mcs::EntryOff(1));
    return kMcsOk;
}

std::uint32_t McsGetDataArea(McsAddr* usedEnd) {
    if (usedEnd) *usedEnd = mcs::Cur().Get32(kMcsHdrUsedEnd);
    return mcs::FreeBytes();
}

int McsFolderByIndex(int index, McsAddr* entry) {
    if (!mcs::ValidIndex(index)) return kMcsErrBadFolderIndex;
    if (entry) *entry = mcs::ToAddr(mcs::EntryOff(index));
    return kMcsOk;
}

int McsFolderDataEnd(int index, McsAddr* address) {
    if (!mcs::ValidIndex(index)) return kMcsErrBadFolderIndex;
    const std::uint32_t region = mcs::RegionOff(index);
    if (address) *address = mcs::ToAddr(region + mcs::RecDataOffset(region, 0));
    return kMcsOk;
}

int McsFindFolder(const char* name, McsAddr* entry, int* index) {
    int i;
    const int r = mcs::FindFolderIndex(name, i);
    if (index) *index = i;
    if (r == kMcsOk && entry) *entry = mcs::ToAddr(mcs::EntryOff(i));
    return r;
}

int McsBinarySearch(const char key[kMcsNameBytes], McsAddr entry, std::uint16_t* position) {
    const std::uint32_t off = mcs::ToOff(entry);
    std::uint16_t pos16 = 0;
    int result = 1;
    if (off >= kMcsFolderTableOffset && off < kMcsRegionsOffset &&
        (kMcsRegionsOffset - off) % kMcsEntryBytes == 0) {
        mcs::Key k;
        std::memcpy(k.b, key, sizeof k.b);
        std::uint32_t pos;
        result = mcs::Search(static_cast<int>((kMcsRegionsOffset - off) / kMcsEntryBytes), k, pos)
                     ? 0
                     : 1;
        pos16 = static_cast<std::uint16_t>(pos);
    }
    if (position) *position = pos16;
    return result;
}

int McsFindVar(const char* folder, const char* name, std::uint8_t* type, McsAddr* record,
               McsAddr* data, std::uint32_t* size) {
    if (type) *type = 0;
    if (record) *record = 0;
    if (data) *data = 0;
    if (size) *size = 0;
    mcs::VarLoc loc;
    if (int r = mcs::Locate(folder, name, loc)) return r;
    if (type) *type = loc.type;
    if (record) *record = mcs::ToAddr(mcs::RecOff(loc.region, loc.pos));
    if (data) *data = mcs::ToAddr(loc.data);
    if (size) *size = loc.size;
    return kMcsOk;
}

}  // namespace tl
