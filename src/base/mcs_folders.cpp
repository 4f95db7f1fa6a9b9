// Folder operations: create, delete, rename and select the current folder.
#include <cstring>

#include "base/mb_text.h"
#include "base/mcs_internal.h"
#include "base/mcs_vars.h"

namespace tl {

namespace {
bool IsUserFolder(int index) {
    return index >= kMcsFirstUserFolder && index <= kMcsLastUserFolder;
}

void WriteName(int index, const mcs::Key& key) {
    for (std::uint32_t i = 0; i < kMcsNameBytes; ++i)
        mcs::Cur().Put8(mcs::EntryOff(index) + kMcsEntName + i,
                        static_cast<std::uint8_t>(key.b[i]));
}

McsAddr RegionEnd(int index) {
    McsStore& s = mcs::Cur();
    return index == 1 ? s.Get32(kMcsHdrUsedEnd) : s.Get32(mcs::EntryOff(index - 1) + kMcsEntRegion);
}
}  // namespace

int McsCreateFolder(const char* name, int* index) {
    mcs::Key key;
    if (int r = mcs::MakeKey(name, key)) return r;
    if (mcs::FindFolderIndex(key)) return kMcsErrFolderExists;
    for (int i = 1; i < kMcsFolderCount; ++i) {
        if (mcs::FolderNamed(i)) continue;
        WriteName(i, key);
        if (index) *index = i;
        return kMcsOk;
    }
    return kMcsErrNoFolderSlot;
}

int McsDeleteFolder(const char* name) {
    int index;
    if (int r = mcs::FindFolderIndex(name, index)) return r;
    if (!IsUserFolder(index)) return kMcsErrNotUserFolder;
    if (mcs::FolderFlags(index) & kMcsFlagLocked) return kMcsErrFolderLocked;
    if (mcs::Count(index) > 0) return kMcsErrFolderNotEmpty;
    if (mcs::CurrentIndex() == index) return kMcsErrCurrentFolder;
    if (mcs::Cur().Get32(mcs::EntryOff(index) + kMcsEntRegion) != RegionEnd(index))
        return kMcsErrBookkeeping;
    WriteName(index, mcs::Key{});
    mcs::Cur().Put8(mcs::EntryOff(index) + kMcsEntFlags, 0);
    mcs::Cur().Put8(mcs::EntryOff(index) + kMcsEntSpare, 0);
    return kMcsOk;
}

int McsRenameFolder(const char* oldName, const char* newName) {
    mcs::Key newKey, oldKey;
    if (int r = mcs::MakeKey(newName, newKey)) return r;
    if (int r = mcs::MakeKey(oldName, oldKey)) return r;
    const int index = mcs::FindFolderIndex(oldKey);
    if (!index) return kMcsErrNoFolder;
    if (!IsUserFolder(index)) return kMcsErrNotUserFolder;
    if (mcs::FolderFlags(index) & kMcsFlagLocked) return kMcsErrFolderLocked;
    if (mcs::FindFolderIndex(newKey)) return kMcsErrFolderExists;
    const std::uint32_t region = mcs::RegionOff(index);
    const std::uint32_t count = mcs::Count(index);
    for (std::uint32_t k = 0; k < count; ++k)
        if (mcs::Guarded(mcs::RecFlags(region, k))) return kMcsErrFolderVarGuarded;
    McsMarkAllChanged();
    WriteName(index, newKey);
    return kMcsOk;
}

int McsSetCurrentFolder(const char* name, McsAddr* entry, int* index) {
    int i;
    if (int r = mcs::FindFolderIndex(name, i)) return r;
    if (i == kMcsFolderAplWork || i > kMcsLastUserFolder) return kMcsErrNotUserFolder;
    McsMarkAllChanged();
    const McsAddr e = mcs::ToAddr(mcs::EntryOff(i));
    mcs::Cur().Put32(kMcsHdrCurrentFolder, e);
    if (entry) *entry = e;
    if (index) *index = i;
    return kMcsOk;
}

int McsGetCurrentFolder(char name[9], McsAddr* entry, int* index) {
    const int i = mcs::CurrentIndex();
    if (name)
        MbStrCopyBytes(name, reinterpret_cast<const char*>(mcs::Cur().Bytes() + mcs::EntryOff(i)),
                       kMcsNameBytes);
    if (entry) *entry = mcs::ToAddr(mcs::EntryOff(i));
    if (index) *index = i;
    return kMcsOk;
}

}  // namespace tl
