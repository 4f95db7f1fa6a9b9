// The nested "@LOCAL" levels of programs and user functions. The open depth
// lives in the block's header, so it is saved with the document.
#include <cstring>

#include "base/mcs_internal.h"
#include "base/mcs_vars.h"
#include "base/os_var_internal.h"
#include "base/os_var_services.h"

namespace tl {

namespace {
// A declared but unassigned local reads as the number engine's error value
// with code 31: kind 0xF in byte 0, the code in the low byte of the exponent
// word at offset 10 (this system's byte order).
constexpr std::uint8_t kUnassignedLocal[kOsRealBytes] = {0xF0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 31, 0};
}  // namespace

void OsMakeLocalFolderName(char out[9], int level) {
    std::memset(out, 0, 9);
    if (level < 0 || level > kOsMaxLocalLevels) return;
    std::memcpy(out, "@LOCAL", 6);
    if (level >= 10) {
        out[6] = static_cast<char>('0' + level / 10);
        out[7] = static_cast<char>('0' + level % 10);
    } else {
        out[6] = static_cast<char>('0' + level);
    }
}

int OsGetLocalDepth() {
    return mcs::LocalDepth();
}

int OsGetLocalFolderName(char out[9], int* level) {
    int lv = level ? *level : 0;
    if (lv > kOsMaxLocalLevels) return kMcsErrBadFolderIndex;
    if (lv <= 0) {
        lv = mcs::LocalDepth();
        if (lv == 0) return kOsErrNoLevelOpen;
        if (lv > kOsMaxLocalLevels) return kMcsErrBadFolderIndex;
    }
    OsMakeLocalFolderName(out, lv);
    if (level) *level = lv;
    return kMcsOk;
}

int OsPushLocalFolder(char folder[9], int* previousDepth, int* folderIndex) {
    const int depth = mcs::LocalDepth();
    if (depth >= kOsMaxLocalLevels) return kOsErrNoMoreLevels;
    mcs::SetLocalDepth(static_cast<std::uint8_t>(depth + 1));
    if (folder) OsMakeLocalFolderName(folder, depth + 1);
    if (previousDepth) *previousDepth = depth;
    if (folderIndex) *folderIndex = kMcsFolderLocalBase + depth + 1;
    return kMcsOk;
}

int OsPopLocalFolder(int level) {
    char name[9];
    int lv = level;
    if (int r = OsGetLocalFolderName(name, &lv)) return r;
    const int r = OsEmptyFolder(name);
    if (level == 0) mcs::SetLocalDepth(static_cast<std::uint8_t>(lv - 1));
    return r;
}

int OsDeclareLocalVar(const char* name, int* level, int* folderIndex) {
    char folder[9];
    int lv = 0;
    if (int r = OsGetLocalFolderName(folder, &lv)) return r;
    if (level) *level = lv;
    if (folderIndex) *folderIndex = kMcsFolderLocalBase + lv;
    if (os::Exists(folder, name)) return kMcsOk;
    return McsStoreVar(folder, name, kOsTypeReal, kOsRealBytes, kUnassignedLocal);
}

int OsEmptyAllLocalFolders() {
    int r = 0;
    char name[9];
    for (int level = kOsMaxLocalLevels; level >= 1; --level) {
        OsMakeLocalFolderName(name, level);
        r |= OsEmptyFolder(name);
    }
    mcs::SetLocalDepth(0);
    return r;
}

}  // namespace tl
