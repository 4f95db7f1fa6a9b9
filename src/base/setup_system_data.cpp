#include "base/setup_system_data.h"

#include <cstdint>
#include <cstring>

#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "base/setup_flags.h"

namespace tl {

namespace {

constexpr const char* kSaveCtxt = "SaveCtxt";
constexpr const char* kCopy1 = "StupCPY1";
constexpr const char* kCopy2 = "StupCPY2";

const char* Name(OsWellKnownName n) {
    return kOsWellKnownNames[n];
}

// The first failure wins; later steps still run.
void Keep(int& first, int r) {
    if (first == 0) first = r;
}

}  // namespace

int OsSaveContext() {
    char name[9] = {};
    McsGetCurrentFolder(name, nullptr, nullptr);
    std::uint8_t bytes[8] = {};
    std::memcpy(bytes, name, 8);
    return McsStoreVar(Name(kOsNameRev3), kSaveCtxt, kOsTypeSetupFlags, 8, bytes);
}

int OsRestoreContext() {
    char folder[9] = {};
    if (McsReadBytes(Name(kOsNameRev3), kSaveCtxt, 0, 8, reinterpret_cast<std::uint8_t*>(folder)) !=
        0)
        return 0;
    int r = 0;
    if (folder[0] != 0) {
        r = McsSetCurrentFolder(folder, nullptr, nullptr);
        if (r != 0) r = McsSetCurrentFolder(Name(kOsNameMain), nullptr, nullptr);
    }
    McsDeleteVar(Name(kOsNameRev3), kSaveCtxt);
    return r;
}

int OsBackupSetupFlags(bool withFirst) {
    int r = OsCopyVarReplacing(Name(kOsNameRev3), Name(kOsNameStupFlg2), Name(kOsNameRev2), kCopy2);
    if (withFirst)
        Keep(r, OsCopyVarReplacing(Name(kOsNameSystem), Name(kOsNameStupFlg1), Name(kOsNameRev2),
                                   kCopy1));
    return r;
}

int OsRestoreSetupBackup(bool withFirst) {
    int r = OsCopyVarReplacing(Name(kOsNameRev2), kCopy2, Name(kOsNameRev3), Name(kOsNameStupFlg2));
    if (withFirst)
        Keep(r, OsCopyVarReplacing(Name(kOsNameRev2), kCopy1, Name(kOsNameSystem),
                                   Name(kOsNameStupFlg1)));
    OsLoadSetupFlags();
    return r;
}

int OsDropSetupBackup() {
    McsDeleteVar(Name(kOsNameRev2), kCopy2);
    McsDeleteVar(Name(kOsNameRev2), kCopy1);
    return 0;
}

int OsRestoreAndDropSetupBackup(bool withFirst) {
    const int r = OsRestoreSetupBackup(withFirst);
    OsDropSetupBackup();
    return r;
}

}  // namespace tl
