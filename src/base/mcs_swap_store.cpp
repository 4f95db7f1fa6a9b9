// Byte-order conversion of application data by name, of single variables, of
// the "system" folder image, of folders and of the whole block.
#include <cstring>
#include <vector>

#include "base/mcs_swap.h"
#include "base/mcs_swap_internal.h"
#include "base/os_busy_guard.h"
#include "base/os_var_services.h"

namespace tl {

namespace {

constexpr int kCorrupt = kMcsErrSwapCorrupt;
constexpr std::uint8_t kTypeContainer = 83;
constexpr std::uint32_t kStatSysRecordBytes = 60;

using mcs_swap::NameIs;

int ListSys(std::uint8_t* data, std::uint32_t size, int direction) {
    if (size < 4) return kCorrupt;
    McsSwap32(data, nullptr, direction);
    return 0;
}

int StatCalc(std::uint8_t* data, std::uint32_t size, int direction) {
    if (size < 8) return kCorrupt;
    McsSwap32(data, nullptr, direction);
    McsSwap32(data + 4, nullptr, direction);
    return 0;
}

int StatSys(std::uint8_t* data, std::uint32_t size, int direction) {
    if (size < 4) return kCorrupt;
    std::uint16_t count = 0;
    McsSwap16(data, &count, direction);
    McsSwap16(data + 2, nullptr, direction);
    if (4 + std::uint64_t{count} * kStatSysRecordBytes > size) return kCorrupt;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint8_t* rec = data + 4 + kStatSysRecordBytes * i;
        McsSwap32(rec, nullptr, direction);
        McsSwap32(rec + 4, nullptr, direction);
        McsSwap32(rec + 56, nullptr, direction);
    }
    return 0;
}

int SystemData(const char* name, std::uint8_t* data, std::uint32_t size, int direction) {
    if (NameIs(name, "LISTSYS")) return ListSys(data, size, direction);
    if (NameIs(name, "STATCALC")) return StatCalc(data, size, direction);
    if (NameIs(name, "STATSYS")) return StatSys(data, size, direction);
    return 0;  // written big-endian by the data streams already
}

int ByType(std::uint8_t* data, std::uint32_t size, int type, int direction) {
    int status = 0;
    McsSwapLookup(McsSwapTable, data, size, type, direction, &status);
    return status;
}

// Offset and size of record i of an array of count records that lies at the
// start of length bytes, its data following the array; false when they leave
// that room.
bool RecordData(std::uint8_t* records, std::uint32_t i, std::uint32_t count, std::uint32_t length,
                int direction, std::uint32_t& off, std::uint32_t& size) {
    std::uint8_t* rec = records + kMcsRecordBytes * i;
    McsSwap32(rec + kMcsRecOffset, &off, direction);
    McsSwap32(rec + kMcsRecSize, &size, direction);
    return off >= std::uint64_t{kMcsRecordBytes} * count && std::uint64_t{off} + size <= length;
}

// The "system" folder image: its records and their data, then the record
// count and a word that is left alone.
int ContainerVar(std::uint8_t* data, std::uint32_t size, int direction) {
    if (size < 8) return kCorrupt;
    const std::uint32_t region = size - 8;
    std::uint32_t count = 0;
    McsSwap32(data + region, &count, direction);
    if (std::uint64_t{count} * kMcsRecordBytes > region) return kCorrupt;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t off = 0, len = 0;
        if (!RecordData(data, i, count, region, direction, off, len)) return kCorrupt;
        const std::uint8_t* rec = data + kMcsRecordBytes * i;
        const char* name = reinterpret_cast<const char*>(rec + kMcsRecName);
        const std::uint8_t type = rec[kMcsRecType];
        if (NameIs(name, "summary")) continue;
        const int r = type == kOsTypeAppData ? SystemData(name, data + off, len, direction)
                                             : ByType(data + off, len, type, direction);
        if (r) return r;
    }
    return 0;
}

int VarData(const char* folder, const char* name, std::uint8_t* data, std::uint32_t size, int type,
            int direction) {
    if (NameIs(folder, "system") && NameIs(name, "summary")) return 0;
    if (type == kOsTypeAppData) return SystemData(name, data, size, direction);
    if (type == kTypeContainer) return ContainerVar(data, size, direction);
    return ByType(data, size, type, direction);
}

// Where a folder of a block lives, checked against the block.
struct FolderSpan {
    std::uint32_t entry = 0;   // offset of the entry
    std::uint32_t region = 0;  // offsets of the region and its end
    std::uint32_t end = 0;
};

bool LocateFolder(McsStore& block, McsAddr entryAddr, FolderSpan& f) {
    if (entryAddr < block.Base()) return false;
    const std::uint64_t off = std::uint64_t{entryAddr} - block.Base();
    if (off < kMcsFolderTableOffset || off >= kMcsRegionsOffset ||
        (kMcsRegionsOffset - off) % kMcsEntryBytes)
        return false;
    const auto index = static_cast<int>((kMcsRegionsOffset - off) / kMcsEntryBytes);
    const auto toOff = [&block](McsAddr a) -> std::uint64_t {
        return a < block.Base() ? std::uint64_t{kMcsBlockSize} + 1
                                : std::uint64_t{a} - block.Base();
    };
    const std::uint64_t region =
        toOff(block.Get32(static_cast<std::uint32_t>(off) + kMcsEntRegion));
    const std::uint64_t end =
        index == 1
            ? toOff(block.Get32(kMcsHdrUsedEnd))
            : toOff(block.Get32(kMcsRegionsOffset - kMcsEntryBytes * (index - 1) + kMcsEntRegion));
    if (region < kMcsRegionsOffset || region > end || end > kMcsBlockSize) return false;
    f.entry = static_cast<std::uint32_t>(off);
    f.region = static_cast<std::uint32_t>(region);
    f.end = static_cast<std::uint32_t>(end);
    return true;
}

int Folder(McsStore& block, const FolderSpan& f, int direction) {
    std::uint8_t* bytes = block.Bytes();
    std::uint16_t count = 0;
    McsSwap16(bytes + f.entry + kMcsEntCount, &count, direction);
    const std::uint32_t length = f.end - f.region;
    if (std::uint64_t{count} * kMcsRecordBytes > length) return kCorrupt;
    char folder[9] = {};
    std::memcpy(folder, bytes + f.entry + kMcsEntName, kMcsNameBytes);
    std::uint8_t* records = bytes + f.region;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t off = 0, size = 0;
        if (!RecordData(records, i, count, length, direction, off, size)) return kCorrupt;
        const std::uint8_t* rec = records + kMcsRecordBytes * i;
        char name[9] = {};
        std::memcpy(name, rec + kMcsRecName, kMcsNameBytes);
        if (int r = VarData(folder, name, records + off, size, rec[kMcsRecType], direction))
            return r;
    }
    return 0;
}

}  // namespace

int McsSwapStatCalc(std::uint8_t* data, std::uint32_t size, int direction) {
    return mcs_swap::Undoable(data, size, [&] { return StatCalc(data, size, direction); });
}

int McsSwapStatSys(std::uint8_t* data, std::uint32_t size, int direction) {
    return mcs_swap::Undoable(data, size, [&] { return StatSys(data, size, direction); });
}

int McsSwapSystemData(const char* name, std::uint8_t* data, std::uint32_t size, int direction) {
    return mcs_swap::Undoable(data, size, [&] { return SystemData(name, data, size, direction); });
}

int McsSwapVarData(const char* folder, const char* name, std::uint8_t* data, std::uint32_t size,
                   int type, int direction) {
    OsBusyGuard busy;
    return mcs_swap::Undoable(data, size,
                              [&] { return VarData(folder, name, data, size, type, direction); });
}

int McsSwapFolder(McsStore& block, McsAddr entry, int direction) {
    FolderSpan f;
    if (!LocateFolder(block, entry, f)) return kCorrupt;
    std::uint8_t* count = block.Bytes() + f.entry + kMcsEntCount;
    const std::uint8_t savedCount[2] = {count[0], count[1]};
    const int r = mcs_swap::Undoable(block.Bytes() + f.region, f.end - f.region,
                                     [&] { return Folder(block, f, direction); });
    if (r) std::memcpy(count, savedCount, 2);
    return r;
}

int McsSwapStore(McsStore& block, int direction) {
    OsBusyGuard busy;
    return mcs_swap::Undoable(block.Bytes(), kMcsBlockSize, [&] {
        for (int index = kMcsFolderCount; index >= 1; --index) {
            FolderSpan f;
            const McsAddr entry = block.Base() + kMcsRegionsOffset -
                                  kMcsEntryBytes * static_cast<std::uint32_t>(index);
            if (!LocateFolder(block, entry, f)) return kCorrupt;
            if (int r = Folder(block, f, direction)) return r;
        }
        return 0;
    });
}

}  // namespace tl
