// Marks (bit 7) and picked bits (bit 6) of folders and variables, set by the
// windows that show multiple and single selections, and listings by type.
#include <cstring>

#include "base/mb_text.h"
#include "base/mcs_internal.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"

namespace tl {

namespace {

std::uint8_t Apply(std::uint8_t flags, std::uint8_t bit, bool on) {
    return on ? flags | bit : flags & static_cast<std::uint8_t>(~bit);
}

int SetVarBit(const char* folder, const char* name, std::uint8_t bit, bool on) {
    std::uint8_t flags;
    if (int r = McsGetVarFlags(folder, name, &flags)) return r;
    return McsSetVarFlags(folder, name, Apply(flags, bit, on));
}

void SetFolderVarsBit(int index, std::uint8_t bit, bool on) {
    const std::uint32_t region = mcs::RegionOff(index);
    const std::uint32_t count = mcs::Count(index);
    for (std::uint32_t k = 0; k < count; ++k)
        mcs::SetRecFlags(region, k, Apply(mcs::RecFlags(region, k), bit, on));
}

int FolderVarsBit(const char* folder, std::uint8_t bit, bool on) {
    int index;
    if (int r = mcs::FindFolderIndex(folder, index)) return r;
    SetFolderVarsBit(index, bit, on);
    return kMcsOk;
}

void MarkFolderAt(int index, bool on) {
    mcs::SetFolderFlags(index, Apply(mcs::FolderFlags(index), kMcsFlagMarked, on));
    SetFolderVarsBit(index, kMcsFlagMarked, on);
}

int MarkFolder(const char* folder, bool on) {
    int index;
    if (int r = mcs::FindFolderIndex(folder, index)) return r;
    MarkFolderAt(index, on);
    return kMcsOk;
}

// "main" and the user folders.
template <typename F>
void ForNamedUserFolders(F f) {
    for (int i = kMcsFolderMain; i <= kMcsLastUserFolder; ++i)
        if (mcs::FolderNamed(i)) f(i);
}

}  // namespace

int OsMarkVar(const char* folder, const char* name) {
    return SetVarBit(folder, name, kMcsFlagMarked, true);
}
int OsUnmarkVar(const char* folder, const char* name) {
    return SetVarBit(folder, name, kMcsFlagMarked, false);
}
int OsMarkFolderVars(const char* folder) {
    return FolderVarsBit(folder, kMcsFlagMarked, true);
}
int OsUnmarkFolderVars(const char* folder) {
    return FolderVarsBit(folder, kMcsFlagMarked, false);
}
int OsMarkFolder(const char* folder) {
    return MarkFolder(folder, true);
}
int OsUnmarkFolder(const char* folder) {
    return MarkFolder(folder, false);
}
void OsMarkAllFolders() {
    ForNamedUserFolders([](int i) { MarkFolderAt(i, true); });
}
void OsUnmarkAllFolders() {
    ForNamedUserFolders([](int i) { MarkFolderAt(i, false); });
}

int OsSetFolderBit6(const char* folder) {
    int index;
    if (int r = mcs::FindFolderIndex(folder, index)) return r;
    mcs::SetFolderFlags(index, mcs::FolderFlags(index) | kMcsFlagPicked);
    return kMcsOk;
}

void OsClearFoldersBit6() {
    ForNamedUserFolders(
        [](int i) { mcs::SetFolderFlags(i, Apply(mcs::FolderFlags(i), kMcsFlagPicked, false)); });
}

int OsSetVarBit6(const char* folder, const char* name) {
    return SetVarBit(folder, name, kMcsFlagPicked, true);
}
int OsClearFolderVarsBit6(const char* folder) {
    return FolderVarsBit(folder, kMcsFlagPicked, false);
}

int OsFindPickedVar(const char* folder, char name[9]) {
    std::memset(name, 0, 9);
    int index;
    if (int r = mcs::FindFolderIndex(folder, index)) return r;
    const std::uint32_t region = mcs::RegionOff(index);
    const std::uint32_t count = mcs::Count(index);
    for (std::uint32_t k = 0; k < count; ++k) {
        if (!(mcs::RecFlags(region, k) & kMcsFlagPicked)) continue;
        if (const std::uint8_t* rec = mcs::Span(mcs::RecOff(region, k), kMcsRecordBytes))
            MbStrCopyBytes(name, reinterpret_cast<const char*>(rec), kMcsNameBytes);
        return kMcsOk;
    }
    return kMcsErrNoVar;
}

int OsCountVarsOfType(const char* folder, std::uint8_t type) {
    int index;
    if (mcs::FindFolderIndex(folder, index)) return 0;
    const std::uint32_t region = mcs::RegionOff(index);
    const std::uint32_t count = mcs::Count(index);
    int n = 0;
    for (std::uint32_t k = 0; k < count; ++k)
        if (mcs::RecType(region, k) == type) ++n;
    return n;
}

int OsListVarsOfType(const char* folder, std::uint8_t type, char (*slots)[9]) {
    int index;
    if (mcs::FindFolderIndex(folder, index)) return 0;
    const std::uint32_t region = mcs::RegionOff(index);
    const std::uint32_t count = mcs::Count(index);
    int n = 0;
    for (std::uint32_t k = 0; k < count && n < kOsMaxListedVars; ++k) {
        if (mcs::RecType(region, k) != type) continue;
        if (const std::uint8_t* rec = mcs::Span(mcs::RecOff(region, k), kMcsRecordBytes))
            MbStrCopyBytes(slots[n], reinterpret_cast<const char*>(rec), kMcsNameBytes);
        ++n;
    }
    return n;
}

}  // namespace tl
