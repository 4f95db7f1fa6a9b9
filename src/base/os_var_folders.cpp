// Whole-folder operations and the image of the "system" folder.
#include <cstring>
#include <vector>

#include "base/mcs_internal.h"
#include "base/mcs_state.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"

namespace tl {

namespace {

const char* WellKnown(OsWellKnownName n) {
    return kOsWellKnownNames[n];
}

// A folder's 8-byte name as a terminated text.
void FolderName(int index, char out[9]) {
    mcs::NameToBuffer(mcs::EntryOff(index), out);
}

std::uint32_t RegionAddrOf(const char* folder, bool& found) {
    int index;
    found = mcs::FindFolderIndex(folder, index) == kMcsOk;
    return found ? mcs::Cur().Get32(mcs::EntryOff(index) + kMcsEntRegion) : 0;
}

}  // namespace

int OsClearFolderVarGuards(const char* folder) {
    int index;
    if (int r = mcs::FindFolderIndex(folder, index)) return r;
    const std::uint32_t region = mcs::RegionOff(index);
    const std::uint32_t count = mcs::Count(index);
    for (std::uint32_t k = 0; k < count; ++k)
        mcs::SetRecFlags(region, k,
                         mcs::RecFlags(region, k) &
                             static_cast<std::uint8_t>(~(kMcsFlagProtected | kMcsFlagInUse)));
    return kMcsOk;
}

int OsEmptyFolder(const char* folder) {
    int index;
    if (int r = mcs::FindFolderIndex(folder, index)) return r;
    McsUnlockFolder(folder);
    OsClearFolderVarGuards(folder);
    const std::uint32_t count = mcs::Count(index);
    if (count == 0) return kMcsOk;
    const std::uint32_t region = mcs::RegionOff(index);
    mcs::Key first{};
    for (std::uint32_t i = 0; i < kMcsNameBytes; ++i)
        first.b[i] = static_cast<char>(mcs::Cur().Get8(region + i));
    mcs::VarLoc loc;
    if (int r = mcs::LocateIn(index, first, loc)) return r;
    std::uint64_t total = 0;
    for (std::uint32_t k = 0; k < count; ++k)
        total += kMcsRecordBytes + std::uint64_t{mcs::RecSize(region, k)};
    McsMarkAllChanged();
    const std::uint32_t end = region + static_cast<std::uint32_t>(total);
    mcs::Move(end, region, mcs::BytesAbove(end));
    mcs::SetCount(index, 0);
    mcs::ShiftBelow(index, -static_cast<std::int64_t>(total));
    return kMcsOk;
}

int OsDeleteFolderAll(const char* folder) {
    if (int r = OsEmptyFolder(folder)) return r;
    return McsDeleteFolder(folder);
}

int OsDeleteFolderVars(const char* folder, bool unlockFirst) {
    int index;
    if (mcs::FindFolderIndex(folder, index)) return kMcsErrNoFolder;
    int result = kMcsOk;
    std::uint32_t k = 0;
    while (k < mcs::Count(index)) {
        char name[9];
        mcs::NameToBuffer(mcs::RecOff(mcs::RegionOff(index), k), name);
        if (unlockFirst) McsUnlockVar(folder, name);
        if (int r = McsDeleteVar(folder, name)) {
            result = r;  // it stays; go on with the next one
            ++k;
        }
    }
    return result;
}

int OsResetUserFolders() {
    int result = 0;
    for (int i = kMcsLastUserFolder; i >= kMcsFirstUserFolder; --i) {
        if (!mcs::FolderNamed(i)) continue;
        char name[9];
        FolderName(i, name);
        result |= OsEmptyFolder(name);
        result |= McsDeleteFolder(name);
    }
    result |= OsEmptyFolder(WellKnown(kOsNameMain));
    return result;
}

namespace {
int LockFolderOnly(const char* folder, bool lock) {
    int index;
    if (int r = mcs::FindFolderIndex(folder, index)) return r;
    const std::uint8_t ff = mcs::FolderFlags(index);
    mcs::SetFolderFlags(
        index, lock ? ff | kMcsFlagLocked : ff & static_cast<std::uint8_t>(~kMcsFlagLocked));
    const std::uint32_t count = mcs::Count(index);
    for (std::uint32_t k = 0; k < count; ++k) {
        char name[9];
        mcs::NameToBuffer(mcs::RecOff(mcs::RegionOff(index), k), name);
        if (int r = lock ? McsLockVar(folder, name) : McsUnlockVar(folder, name)) return r;
    }
    return kMcsOk;
}
}  // namespace

int OsLockFolderOnly(const char* folder) {
    return LockFolderOnly(folder, true);
}
int OsUnlockFolderOnly(const char* folder) {
    return LockFolderOnly(folder, false);
}

std::uint32_t OsLibraryBytes() {
    bool a, b;
    const std::uint32_t rev3 = RegionAddrOf(WellKnown(kOsNameRev3), a);
    const std::uint32_t library = RegionAddrOf(WellKnown(kOsNameLibrary), b);
    return a && b ? rev3 - library : 0;
}

std::uint32_t OsUserDataBytes() {
    bool a, b;
    RegionAddrOf("@LOCAL1", a);
    const std::uint32_t aplwork = RegionAddrOf(WellKnown(kOsNameAplWork), b);
    if (!a || !b) return 0;
    return aplwork - mcs::Cur().Get32(mcs::EntryOff(kMcsLastUserFolder) + kMcsEntRegion);
}

// The image: the "system" region's bytes (records then data), its record count
// as a 32-bit word and a zero word.
int OsSaveSystemFolderImage(const char* folder, const char* name) {
    int sys, lib;
    if (int r = mcs::FindFolderIndex(WellKnown(kOsNameSystem), sys)) return r;
    if (int r = mcs::FindFolderIndex(WellKnown(kOsNameLibrary), lib)) return r;
    const std::uint32_t start = mcs::RegionOff(sys);
    const std::uint32_t end = mcs::RegionOff(lib);
    if (end < start || !mcs::Span(start, end - start)) return kMcsErrBookkeeping;
    const std::uint32_t length = end - start;
    // Copied aside first: storing the image may move the region it copies.
    std::vector<std::uint8_t> image(std::size_t{length} + 8, 0);
    std::memcpy(image.data(), mcs::Span(start, length), length);
    const std::uint32_t count = mcs::Count(sys);
    for (int i = 0; i < 4; ++i) image[length + i] = static_cast<std::uint8_t>(count >> (8 * i));
    return McsStoreVar(folder, name, kOsTypeContainer, length + 8, image.data());
}

int OsRestoreSystemFolderImage(const char* folder, const char* name) {
    mcs::VarLoc img;
    if (int r = mcs::Locate(folder, name, img)) return r;
    const std::uint8_t* data = mcs::Span(img.data, img.size);
    if (!data || img.size < 8) return kMcsChkRegionBytes;
    const std::uint32_t length = img.size - 8;
    const std::uint32_t count = static_cast<std::uint32_t>(data[length]) | (data[length + 1] << 8) |
                                (data[length + 2] << 16) |
                                (static_cast<std::uint32_t>(data[length + 3]) << 24);
    // Copied aside: the image may lie in "system" itself or move below.
    const std::vector<std::uint8_t> copy(data, data + length);
    return OsRestoreSystemFolderRegion(copy.data(), length, count, name);
}

int OsCheckSystemFolderRegion(const std::uint8_t* region, std::uint32_t length, std::uint32_t count,
                              std::uint32_t leaving) {
    // The region comes from outside: it must be sound before the current
    // "system" folder is given up for it.
    if (count > kMcsMaxRecords) return kMcsChkRecordArray;
    std::uint64_t bytes;
    if (int r = mcs::CheckRegionRecords(region, length, length, count, bytes)) return r;
    int sys, lib;
    if (int r = mcs::FindFolderIndex(WellKnown(kOsNameSystem), sys)) return r;
    if (int r = mcs::FindFolderIndex(WellKnown(kOsNameLibrary), lib)) return r;
    const std::uint64_t current = mcs::RegionOff(lib) - mcs::RegionOff(sys);
    if (mcs::FreeBytes() + current < std::uint64_t{length} + leaving) return kMcsErrNoMemoryMove;
    return kMcsOk;
}

int OsRestoreSystemFolderRegion(const std::uint8_t* region, std::uint32_t length,
                                std::uint32_t count, const char* placeholder) {
    if (int r = OsCheckSystemFolderRegion(region, length, count, 0)) return r;
    int sys;
    if (int r = mcs::FindFolderIndex(WellKnown(kOsNameSystem), sys)) return r;
    if (int r = OsEmptyFolder(WellKnown(kOsNameSystem))) return r;
    if (length > 0) {
        // A placeholder that makes the region exactly as long as the image.
        if (int r = McsStoreVar(WellKnown(kOsNameSystem), placeholder, kOsTypeContainer,
                                length - kMcsRecordBytes, nullptr))
            return r;
        if (std::uint8_t* out = mcs::Span(mcs::RegionOff(sys), length))
            std::memcpy(out, region, length);
        mcs::SetCount(sys, count);
    }
    McsGlobalState().hooks.reloadSetupFlags();
    return kMcsOk;
}

}  // namespace tl
