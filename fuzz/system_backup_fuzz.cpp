// System backup and restore: the input is the data of a backup variable. A
// restore that fails leaves every variable as it was, flags included; one that
// succeeds leaves a sound block in which every record of "system" has a name
// and the names ascend, and backing the new "system" up and restoring it gives
// the same folder again.
//
// Input: a flag byte (bit 0: the backup is kept in the PC's order), then the
// backup's bytes.
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/stream_storage_state.h"
#include "base/system_backup.h"
#include "fuzz_support.h"

namespace {

using namespace tl;

// The whole used part of the block: every variable and every flag.
std::vector<std::uint8_t> UsedBlock() {
    McsAddr usedEnd = 0;
    McsGetDataArea(&usedEnd);
    const McsAddr base = McsGetStoreBlock()->Base();
    return std::vector<std::uint8_t>(McsPtr(base, 0), McsPtr(base, 0) + (usedEnd - base));
}

std::vector<std::uint8_t> SystemRegion() {
    McsAddr sys = 0, lib = 0;
    McsFindFolder("system", &sys, nullptr);
    McsFindFolder("library", &lib, nullptr);
    const McsAddr start = McsReadFolderEntry(sys).region;
    const McsAddr end = McsReadFolderEntry(lib).region;
    return std::vector<std::uint8_t>(McsPtr(start, 0), McsPtr(start, 0) + (end - start));
}

// Every record named, the names strictly ascending: what the lookups' binary
// search needs to reach each variable.
bool SystemRecordsReachable() {
    McsAddr sys = 0;
    McsFindFolder("system", &sys, nullptr);
    const McsFolderEntry entry = McsReadFolderEntry(sys);
    const char* previous = nullptr;
    for (std::uint32_t k = 0; k < entry.count; ++k) {
        const auto* name = reinterpret_cast<const char*>(McsPtr(entry.region + 20 * k, 20));
        if (!name || name[0] == 0) return false;
        if (previous && std::strncmp(previous, name, 8) >= 0) return false;
        previous = name;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FreshBase();
    fuzz::Input input(data, size);
    OsSystemImagePcOrder() = input.Byte() & 1;
    std::vector<std::uint8_t> backup = input.Rest();
    backup.resize((backup.size() + 3) / 4 * 4 + 4);
    const std::uint8_t flags[40] = {1, 2, 3};
    McsStoreVar("system", "StupFLG1", 5, 40, flags);
    McsStoreVar("system", "eScreen", 78, 16, nullptr);
    McsSetVarFlags("system", "eScreen", kMcsFlagMarked | kMcsFlagPicked);
    McsStoreVar("main", "x", 4, 8, nullptr);
    if (McsStoreVar("@REV2", "InitSys", 78, static_cast<std::uint32_t>(backup.size()),
                    backup.data()))
        return 0;
    const std::vector<std::uint8_t> before = UsedBlock();
    if (OsRestoreSystemFolder("@REV2", "InitSys") != 0) {
        fuzz::Expect(UsedBlock() == before, "a failed restore leaves every variable as it was");
        return 0;
    }
    fuzz::Expect(fuzz::StoreCheck() == 0, "a restore leaves a sound block");
    fuzz::Expect(SystemRecordsReachable(), "every restored record has a name, in ascending order");
    const std::vector<std::uint8_t> restored = SystemRegion();
    OsSystemImagePcOrder() = 0;
    if (OsBackupSystemFolder("@REV2", "again") != 0) return 0;  // no room for a second copy
    McsStoreVar("system", "extra", 4, 8, nullptr);
    fuzz::Expect(OsRestoreSystemFolder("@REV2", "again") == 0, "a backup just made restores");
    fuzz::Expect(SystemRegion() == restored, "backup and restore give the same folder");
    return 0;
}
