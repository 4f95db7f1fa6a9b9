#include "base/system_backup.h"

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "base/data_out_stream.h"
#include "base/mcs_store.h"
#include "base/mcs_swap.h"
#include "base/mcs_swap_internal.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "base/stream_byte_order.h"
#include "base/stream_packer.h"
#include "base/stream_storage_state.h"
#include "base/var_stream.h"

namespace tl {

namespace {

constexpr int kBadTrim = 16;

const char* SystemName() {
    return kOsWellKnownNames[kOsNameSystem];
}
const char* LibraryName() {
    return kOsWellKnownNames[kOsNameLibrary];
}
const char* ScreenVarName() {
    return "eScreen";
}

std::uint32_t Be32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 |
           std::uint32_t{p[3]};
}
void PutBe32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}
std::uint16_t Swap16(std::uint16_t v) {
    return static_cast<std::uint16_t>(v << 8 | v >> 8);
}

std::string RecordName(const std::uint8_t* record) {
    const char* name = reinterpret_cast<const char*>(record + kMcsRecName);
    return std::string(name, strnlen(name, kMcsNameBytes));
}

// Data of a record, when the record's offset and size (in this system's
// order) lie inside the region after the record array.
std::uint8_t* RecordData(std::vector<std::uint8_t>& region, std::uint32_t count, std::uint32_t k) {
    const std::uint8_t* rec = region.data() + kMcsRecordBytes * k;
    const std::uint64_t offset = StreamLe32(rec + kMcsRecOffset);
    const std::uint64_t size = StreamLe32(rec + kMcsRecSize);
    if (offset < std::uint64_t{kMcsRecordBytes} * count || offset + size > region.size())
        return nullptr;
    return region.data() + offset;
}

// Converts a folder region held in host memory between the orders: each
// record's data offset and size and its data. Offsets are taken in this
// system's order (before swapping them to the handheld's, after swapping them
// back). Coming back, a record whose data lies outside the region or does not
// convert makes the region unusable (false); going out, the live data is
// trusted and a variable that does not convert stays as it is.
bool SwapRegion(std::vector<std::uint8_t>& region, std::uint32_t count, int direction) {
    if (std::uint64_t{kMcsRecordBytes} * count > region.size()) return false;
    for (std::uint32_t k = 0; k < count; ++k) {
        std::uint8_t* rec = region.data() + kMcsRecordBytes * k;
        if (direction == kMcsSwapToHandheld) {
            if (std::uint8_t* data = RecordData(region, count, k))
                McsSwapVarData(SystemName(), RecordName(rec).c_str(), data,
                               StreamLe32(rec + kMcsRecSize), rec[kMcsRecType], direction);
            PutBe32(rec + kMcsRecOffset, StreamLe32(rec + kMcsRecOffset));
            PutBe32(rec + kMcsRecSize, StreamLe32(rec + kMcsRecSize));
        } else {
            StreamPutLe32(rec + kMcsRecOffset, Be32(rec + kMcsRecOffset));
            StreamPutLe32(rec + kMcsRecSize, Be32(rec + kMcsRecSize));
            std::uint8_t* data = RecordData(region, count, k);
            if (!data || McsSwapVarData(SystemName(), RecordName(rec).c_str(), data,
                                        StreamLe32(rec + kMcsRecSize), rec[kMcsRecType], direction))
                return false;
        }
    }
    return true;
}

// Variables' data alone, by type: false when a record's data lies outside the
// region or does not convert.
bool SwapRegionVarsByType(std::uint8_t* region, std::uint64_t length, std::uint32_t count,
                          int direction) {
    if (std::uint64_t{kMcsRecordBytes} * count > length) return false;
    for (std::uint32_t k = 0; k < count; ++k) {
        const std::uint8_t* rec = region + kMcsRecordBytes * k;
        if (rec[kMcsRecName] == 0) continue;
        const std::uint64_t offset = StreamLe32(rec + kMcsRecOffset);
        const std::uint64_t size = StreamLe32(rec + kMcsRecSize);
        if (offset < std::uint64_t{kMcsRecordBytes} * count || offset + size > length) return false;
        if (McsSwapByType(region + offset, static_cast<std::uint32_t>(size), rec[kMcsRecType],
                          direction))
            return false;
    }
    return true;
}

struct FolderRegion {
    McsAddr address = 0;
    std::uint32_t length = 0;
    std::uint16_t count = 0;
};

// The "system" region: from its record array up to "library"'s.
int FindSystemRegion(FolderRegion& out) {
    McsAddr sysEntry = 0, libEntry = 0;
    if (int r = McsFindFolder(SystemName(), &sysEntry, nullptr)) return r;
    if (int r = McsFindFolder(LibraryName(), &libEntry, nullptr)) return r;
    const McsFolderEntry sys = McsReadFolderEntry(sysEntry);
    const McsFolderEntry lib = McsReadFolderEntry(libEntry);
    if (lib.region < sys.region || !McsPtr(sys.region, lib.region - sys.region))
        return kOsSystemImageBad;
    out = {sys.region, lib.region - sys.region, sys.count};
    return 0;
}

// Writes the image through both passes; the stream's code.
int WriteImage(VarOutStream& out, int writingMode, const std::vector<std::uint8_t>& region,
               std::uint32_t count) {
    const auto length = static_cast<std::uint32_t>(region.size());
    OsWriteSystemImage(out, StreamPacker::kModePlain, region.data(), length, count);
    out.Finish();
    OsWriteSystemImage(out, writingMode, region.data(), length, count);
    return out.GetError();
}

}  // namespace

void OsWriteSystemImage(DataOutStream& out, int mode, const std::uint8_t* region,
                        std::uint32_t size, std::uint32_t count) {
    out.SetPackedMode(mode);
    out.WriteU32(size);
    out.Write(region, static_cast<int>(size));
    out.SetPacking(StreamPacker::kModePlain);
    out.WriteU32(count);
    out.WriteU32(0);
}

int OsBackupSystemFolder(const char* folder, const char* name) {
    FolderRegion sys;
    if (int r = FindSystemRegion(sys)) return r;
    // The handheld-order image is made in a copy, so "system" itself never
    // changes (also when the backup variable lives in it).
    std::vector<std::uint8_t> region;
    try {
        const std::uint8_t* p = McsPtr(sys.address, sys.length);
        region.assign(p, p + sys.length);
    } catch (const std::bad_alloc&) {
        return kOsSystemImageNoMemory;
    }
    if (!SwapRegion(region, sys.count, kMcsSwapToHandheld)) return kOsSystemImageBad;
    const std::uint32_t count = Swap16(sys.count);  // the entry's count as the handheld holds it

    VarOutStream packed(name, folder, kOsTypeAppData);
    int code = WriteImage(packed, StreamPacker::kModePacked, region, count);
    if (code == 0) {
        VarStreamDevice* device = packed.Device();
        if (device->Remaining() != 0) {
            const std::uint32_t size = device->Size();
            const std::uint32_t used = (device->Position() + 3) & ~std::uint32_t{3};
            const std::string target = device->NameText();
            const std::string where = device->FolderText();
            code = used < size ? McsDeleteBytes(where.c_str(), target.c_str(), used, size - used)
                               : kBadTrim;
            packed.SetError(code);
        }
    }
    packed.Close();
    if (code == 0) return 0;
    // Packing did not work out: the plain image, whose outcome is the result.
    VarOutStream plain(name, folder, kOsTypeAppData);
    return WriteImage(plain, StreamPacker::kModePlain, region, count);
}

namespace {

// Reads a backup whole and turns its region into this system's order; nothing
// in main memory changes.
int ReadBackup(const char* folder, const char* name, std::vector<std::uint8_t>& region,
               std::uint32_t& count) {
    if (int r = McsFindVar(folder, name, nullptr, nullptr, nullptr, nullptr)) return r;
    VarInStream in(name, folder, kOsTypeAppData);
    // Opened first, so that a variable of another type reports 51.
    in.OpenDevice(0, 0);
    if (in.HasError()) return in.GetError();
    in.ReadPackingMode();
    const std::uint32_t length = in.ReadU32();
    if (in.HasError()) return in.GetError();
    if (length == 0) return kOsSystemImageBad;

    std::uint32_t free = 0;
    FolderRegion sys;
    if (McsGetMemoryStatus(nullptr, nullptr, &free) || FindSystemRegion(sys))
        return kOsSystemImageBad;
    if (std::uint64_t{free} + sys.length < length) return kOsSystemImageNoMemory;

    try {
        region.resize(length);
    } catch (const std::bad_alloc&) {
        return kOsSystemImageNoMemory;
    }
    in.Read(region.data(), static_cast<int>(length));
    in.SetPacking(StreamPacker::kModePlain);
    count = in.ReadU32();
    in.ReadU32();  // reserved
    if (in.HasError()) return in.GetError();

    if (OsSystemImagePcOrder()) {
        if (count > kMcsMaxRecords) return kOsSystemImageBad;
        if (!SwapRegionVarsByType(region.data(), region.size(), count, kMcsSwapToSystem))
            return kOsSystemImageBad;
    } else {
        count = Swap16(static_cast<std::uint16_t>(count));
        if (!SwapRegion(region, count, kMcsSwapToSystem)) return kOsSystemImageBad;
    }
    return 0;
}

}  // namespace

int OsRestoreSystemFolder(const char* folder, const char* name) {
    // The backup is read and checked whole before anything changes: a failure
    // leaves every variable as it was, flags included ("eScreen" is parked by
    // a move, which does not keep them).
    std::vector<std::uint8_t> region;
    std::uint32_t count = 0;
    if (int r = ReadBackup(folder, name, region, count)) return r;
    // Once parked, "eScreen" no longer counts as part of "system".
    std::uint32_t screenBytes = 0;
    if (McsFindVar(SystemName(), ScreenVarName(), nullptr, nullptr, nullptr, &screenBytes) == 0)
        screenBytes += kMcsRecordBytes;
    if (int r = OsCheckSystemFolderRegion(region.data(), static_cast<std::uint32_t>(region.size()),
                                          count, screenBytes))
        return r;
    const bool parked = OsParkSystemVar(ScreenVarName()) == 0;
    const int code = OsRestoreSystemFolderRegion(
        region.data(), static_cast<std::uint32_t>(region.size()), count, name);
    if (parked) OsUnparkSystemVar(ScreenVarName());
    return code;
}

int OsSwapFolderVars(const char* folder, int direction) {
    McsAddr entryAddr = 0;
    if (int r = McsFindFolder(folder, &entryAddr, nullptr)) return r;
    const McsFolderEntry entry = McsReadFolderEntry(entryAddr);
    // The region's length: up to the used end at most.
    McsAddr usedEnd = 0;
    McsGetDataArea(&usedEnd);
    if (usedEnd < entry.region) return kOsSystemImageBad;
    const std::uint32_t length = usedEnd - entry.region;
    std::uint8_t* region = McsPtr(entry.region, length);
    if (!region) return kOsSystemImageBad;
    // All or nothing: a variable that does not convert puts back the ones
    // converted before it.
    return mcs_swap::Undoable(region, length, [&] {
        return SwapRegionVarsByType(region, length, entry.count, direction) ? 0 : kOsSystemImageBad;
    });
}

}  // namespace tl
