// Variable operations: store, delete, copy, move, rename and the flag bits.
#include "base/mcs_vars.h"

#include <cstring>

#include "base/mcs_internal.h"

namespace tl {

namespace {
constexpr const char* kWorkFolder = "@APLWORK";
constexpr const char* kRenameWorkName = "val_ren";
}  // namespace

int McsStoreVar(const char* folder, const char* name, std::uint8_t type, std::uint32_t size,
                const std::uint8_t* source) {
    if (size == 0 || size % 4) return kMcsErrGrowCount;
    mcs::VarLoc loc;
    if (mcs::Locate(folder, name, loc) == kMcsOk) {
        if (loc.flags & kMcsFlagLocked) return kMcsErrLocked;
        if (mcs::Guarded(loc.flags)) return kMcsErrProtected;
        if (loc.type & kMcsTypeNotReplaceable) return kMcsErrNotReplaceable;
        McsMarkAllChanged();
        int r = kMcsOk;
        if (size > loc.size)
            r = McsInsertFill(folder, name, 0, size - loc.size, 0);
        else if (size < loc.size)
            r = McsDeleteBytes(folder, name, 0, loc.size - size);
        if (r) return r;
        if (mcs::Locate(folder, name, loc)) return kMcsErrBookkeeping;
        if (std::uint8_t* out = mcs::Span(loc.data, size)) {
            if (source)
                std::memmove(out, source, size);
            else
                std::memset(out, 0, size);
        }
        mcs::Cur().Put8(mcs::RecOff(loc.region, loc.pos) + kMcsRecType, type);
        return kMcsOk;
    }
    // Not there (or not reachable): create it. Memory is checked before the names.
    if (mcs::FreeBytes() < std::uint64_t{size} + kMcsRecordBytes) return kMcsErrNoMemoryCreate;
    McsMarkAllChanged();
    mcs::Key folderKey, nameKey;
    if (int r = mcs::MakeKey(folder, folderKey)) return r;
    if (int r = mcs::MakeKey(name, nameKey)) return r;
    const int index = mcs::FindFolderIndex(folderKey);
    if (!index) return kMcsErrNoFolder;
    if (mcs::Count(index) >= kMcsMaxRecords) return kMcsErrFolderFull;
    std::uint32_t pos;
    mcs::Search(index, nameKey, pos);
    mcs::InsertVar(index, pos, nameKey, type, size, source);
    return kMcsOk;
}

int McsDeleteVar(const char* folder, const char* name) {
    int index;
    if (int r = mcs::FindFolderIndex(folder, index)) return r;
    mcs::Key key;
    if (int r = mcs::MakeKey(name, key)) return r;
    mcs::VarLoc loc;
    if (int r = mcs::LocateIn(index, key, loc)) return r;
    if (loc.flags & kMcsFlagLocked) return kMcsErrLocked;
    if (mcs::Guarded(loc.flags)) return kMcsErrProtected;
    McsMarkAllChanged();
    return mcs::RemoveVar(loc);
}

int McsCopyVar(const char* srcFolder, const char* srcName, const char* dstFolder,
               const char* dstName) {
    mcs::Key k;
    for (const char* n : {srcName, srcFolder, dstName, dstFolder}) {
        if (int r = mcs::MakeKey(n, k)) return r;
    }
    mcs::VarLoc src;
    if (int r = mcs::Locate(srcFolder, srcName, src)) return r;
    if (mcs::Guarded(src.flags)) return kMcsErrProtected;
    if (int r = McsStoreVar(dstFolder, dstName, src.type, src.size, mcs::Span(src.data, src.size)))
        return r;
    // Storing may have moved the source; copy again from where it is now.
    if (mcs::Locate(srcFolder, srcName, src)) return kMcsErrBookkeeping;
    mcs::VarLoc dst;
    if (mcs::Locate(dstFolder, dstName, dst)) return kMcsErrBookkeeping;
    const std::uint8_t* in = mcs::Span(src.data, src.size);
    std::uint8_t* out = mcs::Span(dst.data, src.size);
    if (in && out && dst.size == src.size) std::memmove(out, in, src.size);
    return kMcsOk;
}

int McsMoveVar(const char* srcFolder, const char* srcName, const char* dstFolder,
               const char* dstName) {
    mcs::VarLoc src;
    if (int r = mcs::Locate(srcFolder, srcName, src)) return r;
    if (src.flags & kMcsFlagLocked) return kMcsErrLocked;
    if (mcs::Guarded(src.flags)) return kMcsErrProtected;
    int dstIndex;
    if (int r = mcs::FindFolderIndex(dstFolder, dstIndex)) return r;
    // A variable moved onto itself stays where it is (copying then deleting
    // would lose it).
    mcs::Key srcKey, dstKey;
    if (mcs::MakeKey(srcName, srcKey) == kMcsOk && mcs::MakeKey(dstName, dstKey) == kMcsOk &&
        dstIndex == src.folder && std::memcmp(srcKey.b, dstKey.b, sizeof srcKey.b) == 0)
        return kMcsOk;
    if (mcs::FreeBytes() < std::uint64_t{src.size} + kMcsRecordBytes) return kMcsErrNoMemoryMove;
    if (int r = McsCopyVar(srcFolder, srcName, dstFolder, dstName)) return r;
    return McsDeleteVar(srcFolder, srcName);
}

int McsRenameVar(const char* folder, const char* oldName, const char* newName) {
    mcs::Key oldKey, newKey, folderKey;
    if (int r = mcs::MakeKey(oldName, oldKey)) return r;
    if (int r = mcs::MakeKey(newName, newKey)) return r;
    if (int r = mcs::MakeKey(folder, folderKey)) return r;
    const int index = mcs::FindFolderIndex(folderKey);
    if (!index) return kMcsErrNoFolder;
    mcs::VarLoc loc;
    if (mcs::LocateIn(index, oldKey, loc)) return kMcsErrNoVar;
    if (loc.flags & kMcsFlagLocked) return kMcsErrLocked;
    if (mcs::Guarded(loc.flags)) return kMcsErrProtected;
    mcs::VarLoc other;
    if (mcs::LocateIn(index, newKey, other) == kMcsOk) return kMcsErrNameExists;
    if (int r = McsMoveVar(folder, oldName, kWorkFolder, kRenameWorkName)) return r;
    return McsMoveVar(kWorkFolder, kRenameWorkName, folder, newName);
}

// ---- Flags ----

namespace {
// Applies f to the flag byte of a variable; f may refuse with a status.
template <typename F>
int EditVarFlags(const char* folder, const char* name, F f) {
    mcs::VarLoc loc;
    if (int r = mcs::Locate(folder, name, loc)) return r;
    std::uint8_t flags = loc.flags;
    if (int r = f(flags)) return r;
    mcs::SetRecFlags(loc.region, loc.pos, flags);
    return kMcsOk;
}

// Sets or clears bit 0 of the folder and of each of its unguarded variables.
int LockFolder(const char* folder, bool lock) {
    int index;
    if (int r = mcs::FindFolderIndex(folder, index)) return r;
    const std::uint8_t ff = mcs::FolderFlags(index);
    mcs::SetFolderFlags(index, lock ? ff | kMcsFlagLocked : ff & ~kMcsFlagLocked);
    const std::uint32_t region = mcs::RegionOff(index);
    const std::uint32_t count = mcs::Count(index);
    for (std::uint32_t k = 0; k < count; ++k) {
        mcs::Key key{};
        for (std::uint32_t i = 0; i < kMcsNameBytes; ++i)
            key.b[i] = static_cast<char>(mcs::Cur().Get8(mcs::RecOff(region, k) + i));
        mcs::VarLoc loc;
        if (mcs::LocateIn(index, key, loc)) continue;
        if (mcs::Guarded(loc.flags)) continue;
        mcs::SetRecFlags(loc.region, loc.pos,
                         lock ? loc.flags | kMcsFlagLocked : loc.flags & ~kMcsFlagLocked);
    }
    return kMcsOk;
}
}  // namespace

int McsSetVarFlags(const char* folder, const char* name, std::uint8_t flags) {
    return EditVarFlags(folder, name, [flags](std::uint8_t& f) {
        f = flags;
        return 0;
    });
}

int McsGetVarFlags(const char* folder, const char* name, std::uint8_t* flags) {
    mcs::VarLoc loc;
    if (int r = mcs::Locate(folder, name, loc)) return r;
    if (flags) *flags = loc.flags;
    return kMcsOk;
}

int McsSetFolderFlags(const char* folder, std::uint8_t flags) {
    int index;
    if (int r = mcs::FindFolderIndex(folder, index)) return r;
    mcs::SetFolderFlags(index, flags);
    return kMcsOk;
}

int McsGetFolderFlags(const char* folder, std::uint8_t* flags) {
    int index;
    if (int r = mcs::FindFolderIndex(folder, index)) return r;
    if (flags) *flags = mcs::FolderFlags(index);
    return kMcsOk;
}

int McsLockVar(const char* folder, const char* name) {
    return EditVarFlags(folder, name, [](std::uint8_t& f) {
        if (mcs::Guarded(f)) return static_cast<int>(kMcsErrProtected);
        f |= kMcsFlagLocked;
        return 0;
    });
}

int McsUnlockVar(const char* folder, const char* name) {
    return EditVarFlags(folder, name, [](std::uint8_t& f) {
        if (mcs::Guarded(f)) return static_cast<int>(kMcsErrProtected);
        f &= static_cast<std::uint8_t>(~kMcsFlagLocked);
        return 0;
    });
}

int McsLockFolder(const char* folder) {
    return LockFolder(folder, true);
}
int McsUnlockFolder(const char* folder) {
    return LockFolder(folder, false);
}

namespace {
int SetBit(const char* folder, const char* name, std::uint8_t bit, bool on) {
    return EditVarFlags(folder, name, [bit, on](std::uint8_t& f) {
        f = on ? f | bit : f & static_cast<std::uint8_t>(~bit);
        return 0;
    });
}
}  // namespace

int McsSetProtect(const char* folder, const char* name) {
    return SetBit(folder, name, kMcsFlagProtected, true);
}
int McsClearProtect(const char* folder, const char* name) {
    return SetBit(folder, name, kMcsFlagProtected, false);
}
int McsSetInUse(const char* folder, const char* name) {
    return SetBit(folder, name, kMcsFlagInUse, true);
}
int McsClearInUse(const char* folder, const char* name) {
    return SetBit(folder, name, kMcsFlagInUse, false);
}

void McsClearInUseFlags() {
    for (int i = 1; i <= kMcsFolderCount; ++i) {
        const std::uint32_t region = mcs::RegionOff(i);
        const std::uint32_t count = mcs::Count(i);
        for (std::uint32_t k = 0; k < count; ++k)
            mcs::SetRecFlags(region, k,
                             mcs::RecFlags(region, k) & static_cast<std::uint8_t>(~kMcsFlagInUse));
    }
}

}  // namespace tl
