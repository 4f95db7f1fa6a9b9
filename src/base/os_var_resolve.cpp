// Finding and storing variables named without a folder, and typed access.
#include <cstring>

#include "base/mb_text.h"
#include "base/mcs_internal.h"
#include "base/mcs_state.h"
#include "base/mcs_vars.h"
#include "base/os_var_internal.h"
#include "base/os_var_services.h"

namespace tl {

const char* const kOsWellKnownNames[kOsWellKnownNameCount] = {
    "system",   "library", "@APLWORK", "Answer", "History",  "ClipData", "@REV2",  "@REV3",
    "PackData", "Deliver", "main",     "Nofo",   "StupFLG1", "StupFLG2", "SysFLG",
};

namespace os {

void SetFolderBuffer(char folder[9], const char* name) {
    std::memset(folder, 0, 9);
    MbStrCopyBytes(folder, name, kMcsNameBytes);
}

void CurrentFolderName(char out[9]) {
    std::memset(out, 0, 9);
    McsGetCurrentFolder(out, nullptr, nullptr);
}

bool Exists(const char* folder, const char* name) {
    return McsFindVar(folder, name, nullptr, nullptr, nullptr, nullptr) == kMcsOk;
}

bool SameVar(const char* folderA, const char* nameA, const char* folderB, const char* nameB) {
    mcs::Key a, b;
    int ia, ib;
    if (mcs::FindFolderIndex(folderA, ia) || mcs::FindFolderIndex(folderB, ib) || ia != ib)
        return false;
    if (mcs::MakeKey(nameA, a) || mcs::MakeKey(nameB, b)) return false;
    return std::memcmp(a.b, b.b, sizeof a.b) == 0;
}

// Replaces a system variable's name by its stored form; true when it is one.
static bool ToSystemName(char folder[9], char name[9]) {
    char stored[9] = {};
    if (!OsGetVarHooks().isSystemVarName(name, stored)) return false;
    SetFolderBuffer(folder, kOsWellKnownNames[kOsNameSystem]);
    std::memcpy(name, stored, 9);
    return true;
}

static int OpenLocalLevel(char out[9]) {
    const int depth = mcs::LocalDepth();
    if (depth < 1 || depth > kOsMaxLocalLevels) return 0;
    OsMakeLocalFolderName(out, depth);
    return depth;
}

}  // namespace os

int OsResolveVar(char folder[9], char name[9]) {
    if (folder[0]) return os::Exists(folder, name) ? kMcsOk : kMcsErrNoVar;
    if (os::ToSystemName(folder, name))
        return McsFindVar(folder, name, nullptr, nullptr, nullptr, nullptr);
    char local[9];
    if (os::OpenLocalLevel(local)) {
        os::SetFolderBuffer(folder, local);
        if (os::Exists(folder, name)) return kMcsOk;
    }
    os::CurrentFolderName(folder);
    if (os::Exists(folder, name)) return kMcsOk;
    os::SetFolderBuffer(folder, kOsWellKnownNames[kOsNameLibrary]);
    return McsFindVar(folder, name, nullptr, nullptr, nullptr, nullptr);
}

int OsResolveStoreFolder(char folder[9], char name[9]) {
    if (folder[0]) return kMcsOk;
    if (os::ToSystemName(folder, name)) return kMcsOk;
    char local[9];
    if (os::OpenLocalLevel(local)) {
        if (os::Exists(local, name)) {
            os::SetFolderBuffer(folder, local);
            return kMcsOk;
        }
        if (mcs::Cur().Get8(kMcsHdrLocalOnly)) return kOsErrLocalOnly;
    }
    os::CurrentFolderName(folder);
    return kMcsOk;
}

int OsFindVarResolved(char folder[9], char name[9], std::uint8_t* type, McsAddr* data,
                      std::uint32_t* size) {
    if (int r = OsResolveVar(folder, name)) return r;
    if (int r = McsFindVar(folder, name, type, nullptr, data, size)) return r;
    return MbStrCompareBytes(folder, "@LOCAL", 6) == 0 ? -1 : kMcsOk;
}

int OsStoreNumberVar(char folder[9], char name[9], const std::uint8_t real[kOsRealBytes]) {
    if (int r = OsResolveStoreFolder(folder, name)) return r;
    return McsStoreVar(folder, name, kOsTypeReal, kOsRealBytes, real);
}

int OsStoreComplexVar(char folder[9], char name[9], const std::uint8_t complex[kOsComplexBytes]) {
    if (int r = OsResolveStoreFolder(folder, name)) return r;
    return McsStoreVar(folder, name, kOsTypeComplex, kOsComplexBytes, complex);
}

int OsReadRealVar(char folder[9], char name[9], std::uint8_t out[kOsRealBytes]) {
    if (int r = OsResolveVar(folder, name)) return r;
    std::uint8_t type;
    McsAddr data;
    std::uint32_t size;
    if (int r = McsFindVar(folder, name, &type, nullptr, &data, &size)) return r;
    if (type != kOsTypeReal) return kOsErrNotReal;
    if (size != kOsRealBytes) return kOsErrRealSize;
    if (const std::uint8_t* in = McsPtr(data, kOsRealBytes)) std::memcpy(out, in, kOsRealBytes);
    return kMcsOk;
}

int OsReadSystemNumber(const char* name, std::uint8_t out[kOsRealBytes]) {
    return McsReadBytes(kOsWellKnownNames[kOsNameSystem], name, 0, kOsRealBytes, out);
}

int OsWriteSystemNumber(const char* name, const std::uint8_t value[kOsRealBytes]) {
    return McsWriteBytes(kOsWellKnownNames[kOsNameSystem], name, 0, kOsRealBytes, value);
}

int OsStoreSystemNumber(const char* name, const std::uint8_t real[kOsRealBytes]) {
    return McsStoreVar(kOsWellKnownNames[kOsNameSystem], name, kOsTypeReal, kOsRealBytes, real);
}

int OsVarExists(const char* folder, const char* name) {
    return os::Exists(folder, name) ? 1 : 0;
}

int OsIsVarLocked(const char* folder, const char* name) {
    std::uint8_t flags = 0;
    if (McsGetVarFlags(folder, name, &flags)) return 0;
    return (flags & kMcsFlagLocked) ? 1 : 0;
}

int OsCreateZeroedVar(const char* folder, const char* name, std::uint8_t type, std::uint32_t size,
                      McsAddr* data) {
    if (int r = McsStoreVar(folder, name, type, size, nullptr)) return r;
    return McsFindVar(folder, name, nullptr, nullptr, data, nullptr);
}

int OsTestChanged(int windowType) {
    return McsTestAndClearChanged((windowType + 55) % 256);
}

int OsMarkChanged(int windowType) {
    return McsMarkChanged((windowType + 55) % 256);
}

}  // namespace tl
