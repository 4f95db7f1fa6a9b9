// Setting up the "system" folder, and the notebook workspace that puts a
// fresh "system" in place of the user's for as long as it is open.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/mcs_status.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "base/os_version.h"
#include "base/setup_snapshot.h"
#include "base/setup_state.h"
#include "base/setup_system_data.h"
#include "base/system_backup.h"

namespace tl {

namespace {

constexpr const char* kInitSys = "InitSys";
constexpr const char* kSaveHist = "SaveHist";
constexpr const char* kScreen = "eScreen";

const char* Name(OsWellKnownName n) {
    return kOsWellKnownNames[n];
}

// The replacing moves and copies answer 1 when there is nothing to move: not
// a failure.
int Failure(int r) {
    return r == 1 ? 0 : r;
}

// The first failure wins; later steps still run.
void Keep(int& first, int r) {
    if (first == 0) first = r;
}

bool IsShortOfMemory(int r) {
    return r == kMcsErrNoMemoryCreate || r == kMcsErrNoMemory81 || r == kMcsErrNoMemoryMove;
}

// Empties a folder as OsEmptyFolder does, except for one variable.
int EmptyFolderKeeping(const char* folder, const char* keep) {
    McsAddr entryAddr = 0;
    if (int r = McsFindFolder(folder, &entryAddr, nullptr)) return r;
    const McsFolderEntry entry = McsReadFolderEntry(entryAddr);
    std::vector<std::string> names;
    for (std::uint32_t k = 0; k < entry.count; ++k) {
        const McsVarRecord rec = McsReadVarRecord(entry.region + kMcsRecordBytes * k);
        names.emplace_back(rec.name, strnlen(rec.name, kMcsNameBytes));
    }
    McsUnlockFolder(folder);
    OsClearFolderVarGuards(folder);
    int first = 0;
    for (const std::string& name : names) {
        if (name == keep) continue;
        McsUnlockVar(folder, name.c_str());
        Keep(first, McsDeleteVar(folder, name.c_str()));
    }
    return first;
}

// What the rebuild set aside, and putting it back when the rebuild cannot go on.
struct SetAside {
    bool screen = false;
    bool history = false;
    bool flags2 = false;

    void Undo() const {
        if (flags2) OsDropSetupBackup();
        if (history) OsRenameVarReplacing(Name(kOsNameAplWork), kSaveHist, Name(kOsNameHistory));
        if (screen) OsUnparkSystemVar(kScreen);
    }
};

}  // namespace

int OsInitSystemData() {
    std::uint8_t version[kOsRealBytes];
    OsCheckStoredVersion(version);
    if (OsRestoreSystemFolder(Name(kOsNameRev2), kInitSys) == 0) {
        std::uint8_t restored[kOsRealBytes];
        OsCheckStoredVersion(restored);
        if (std::memcmp(version, restored, kOsRealBytes) == 0) return 0;
    }
    McsDeleteVar(Name(kOsNameRev2), kInitSys);

    // Keep aside what emptying "system" and rebuilding its application data
    // would take away. A failure puts back what was set aside.
    SetAside aside;
    int r = OsParkSystemVar(kScreen);
    aside.screen = r == 0;
    if (Failure(r)) return r;
    r = OsRenameVarReplacing(Name(kOsNameAplWork), Name(kOsNameHistory), kSaveHist);
    aside.history = r == 0;
    if (Failure(r)) {
        aside.Undo();
        return r;
    }
    r = OsBackupSetupFlags(false);
    aside.flags2 = r == 0;
    if (Failure(r)) {
        aside.Undo();
        return r;
    }

    r = OsUnlockFolderOnly(Name(kOsNameSystem));
    if (r == 0) r = OsEmptyFolder(Name(kOsNameSystem));
    if (r) {
        aside.Undo();
        return r;
    }

    OsSetupState& state = OsSetupGlobals();
    int first = state.registerAppData();
    Keep(first, state.rebuildAppData());

    Keep(first,
         Failure(OsRenameVarReplacing(Name(kOsNameAplWork), kSaveHist, Name(kOsNameHistory))));
    Keep(first, Failure(OsRestoreAndDropSetupBackup(false)));

    // The initial image is taken without "eScreen", which belongs to the user.
    Keep(first, OsBackupSystemFolder(Name(kOsNameRev2), kInitSys));
    if (aside.screen) Keep(first, Failure(OsUnparkSystemVar(kScreen)));
    return first;
}

int OsResetSystemData() {
    if (int r = OsSaveSystemFolderImage(Name(kOsNameRev2), Name(kOsNamePackData))) return r;
    if (int r = OsSaveContext()) return r;
    if (int r = OsInitSystemData()) return r;
    if (int r = McsCreateFolder(Name(kOsNameNofo), nullptr)) return r;
    return McsSetCurrentFolder(Name(kOsNameNofo), nullptr, nullptr);
}

int OsPackSystemData() {
    const char* rev2 = Name(kOsNameRev2);
    const char* image = Name(kOsNamePackData);
    const char* nofo = Name(kOsNameNofo);

    const int parked = OsParkSystemVar(kScreen);
    int first = Failure(parked);
    const int restored = OsRestoreSystemFolderImage(rev2, image);
    Keep(first, restored);
    // An image that did not fit beside the workspace's data stays for the
    // next call, which comes after "Nofo" is gone.
    const bool keepImage = IsShortOfMemory(restored);
    if (!keepImage) Keep(first, McsDeleteVar(rev2, image));
    Keep(first, OsRestoreContext());
    Keep(first, keepImage ? EmptyFolderKeeping(rev2, image) : OsEmptyFolder(rev2));
    Keep(first, OsUnlockFolderOnly(nofo));
    Keep(first, OsDeleteFolderAll(nofo));
    if (parked == 0) Keep(first, Failure(OsUnparkSystemVar(kScreen)));
    return first;
}

int OsResetAnswer(bool showChange) {
    OsSetupState& state = OsSetupGlobals();
    if (showChange) return state.setAnswerText("0");
    const McsChangeGuard guard;
    const int r = state.setAnswerText("0");
    guard.Restore();
    return r;
}

}  // namespace tl
