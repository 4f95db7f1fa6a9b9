// Every folder and variable operation of the main memory, run once over the
// current block on the folders and variables that the block itself names (and
// on a few names it may not hold). The block may be damaged or hostile: the
// tests of garbage blocks and the main-memory fuzz target run this over their
// noise, where nothing may be read or written outside the block.
//
// Header only, so that the fuzz build can take it without the test libraries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/mcs_list.h"
#include "base/mcs_store.h"
#include "base/mcs_swap.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "base/setup_flags.h"
#include "base/setup_system_data.h"
#include "base/system_backup.h"

namespace tl::test {

// The folders and variables to work on: the well-known folders, the first
// user folder that has a name, and the first two records of each of them.
struct McsTargets {
    std::vector<std::string> folders;
    std::vector<std::pair<std::string, std::string>> vars;
};

inline std::string McsNameOf(const char (&stored)[kMcsNameBytes]) {
    std::string name;
    for (char c : stored) {
        if (c == 0) break;
        name += c;
    }
    return name;
}

inline McsTargets McsTargetsOf() {
    McsTargets t;
    std::vector<int> indexes = {kMcsFolderMain, kMcsFolderSystem, kMcsFolderAplWork, kMcsFolderRev2,
                                kMcsFolderLocalBase + 1};
    for (int i = kMcsFirstUserFolder; i <= kMcsLastUserFolder; ++i) {
        McsAddr entry = 0;
        McsFolderByIndex(i, &entry);
        if (McsReadFolderEntry(entry).name[0] != 0) {
            indexes.push_back(i);
            break;
        }
    }
    for (int i : indexes) {
        McsAddr entry = 0;
        McsFolderByIndex(i, &entry);
        const McsFolderEntry e = McsReadFolderEntry(entry);
        const std::string folder = McsNameOf(e.name);
        t.folders.push_back(folder);
        for (std::uint32_t k = 0; k < 2 && k < e.count; ++k)
            t.vars.emplace_back(folder,
                                McsNameOf(McsReadVarRecord(e.region + kMcsRecordBytes * k).name));
    }
    t.vars.emplace_back("main", "x");
    return t;
}

// Calls after(name of the operation) after each one.
template <class After>
void ForEveryMcsOperation(After after) {
    McsTargets t = McsTargetsOf();
    const std::uint8_t bytes[24] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0x10};
    std::uint8_t out[64] = {};
    char fb[9] = {}, nb[9] = {};
    auto buffers = [&](const std::string& f, const std::string& n) {
        fb[f.copy(fb, 8)] = 0;
        nb[n.copy(nb, 8)] = 0;
    };
    std::uint32_t pos = 0;
    McsCheckStore(&pos);
    after("McsCheckStore");
    for (int i = 1; i <= kMcsFolderCount; ++i) McsCheckFolder(i, nullptr, nullptr);
    after("McsCheckFolder");

    // Reading and looking up.
    for (const auto& [f, n] : t.vars) {
        const char* fc = f.c_str();
        const char* nc = n.c_str();
        McsAddr a = 0, entry = 0;
        std::uint32_t size = 0;
        std::uint8_t type = 0, flags = 0;
        int count = 0, rows = 0, cols = 0, kind = 0;
        McsFindVar(fc, nc, &type, &a, &a, &size);
        McsFindFolder(fc, &entry, nullptr);
        std::uint16_t position = 0;
        char key[kMcsNameBytes] = {};
        n.copy(key, kMcsNameBytes);
        McsBinarySearch(key, entry, &position);
        McsReadBytes(fc, nc, 0, 4, out);
        McsGetVarFlags(fc, nc, &flags);
        OsVarExists(fc, nc);
        OsIsVarLocked(fc, nc);
        OsReadAppDataHeader(fc, nc, reinterpret_cast<char*>(out),
                            reinterpret_cast<char*>(out + 20));
        OsGetListCount(fc, nc, &size, &a, &a, &count);
        OsGetMatrixSize(fc, nc, &size, &a, &a, &rows, &cols);
        OsGetListElement(fc, nc, 0, &size, &a, &kind);
        OsGetMatrixElement(fc, nc, 0, 0, &size, &a, &kind);
        OsReadListElement(fc, nc, 12, 0, &kind, out);
        OsGetListKinds(fc, nc, &flags);
        OsGetMatrixKinds(fc, nc, &flags);
        buffers(f, n);
        OsResolveVar(fb, nb);
        buffers(f, n);
        OsFindVarResolved(fb, nb, &type, &a, &size);
        buffers(f, n);
        OsReadRealVar(fb, nb, out);
    }
    after("lookups");
    for (const std::string& f : t.folders) {
        const char* fc = f.c_str();
        std::uint8_t flags = 0;
        char name[9] = {};
        McsGetFolderFlags(fc, &flags);
        OsFindPickedVar(fc, name);
        OsCountVarsOfType(fc, 4);
        static char slots[kOsMaxListedVars][9];
        OsListVarsOfType(fc, 4, slots);
    }
    for (int i = 1; i <= kMcsFolderCount; ++i) {
        McsAddr a = 0;
        McsFolderDataEnd(i, &a);
    }
    char current[9] = {};
    McsGetCurrentFolder(current, nullptr, nullptr);
    OsLibraryBytes();
    OsUserDataBytes();
    OsLoadSetupFlags();
    OsGetSetupFlag(45);
    after("folder lookups");

    // Changing variables: lists and matrices, bytes, flags, copies, moves.
    for (const auto& [f, n] : t.vars) {
        const char* fc = f.c_str();
        const char* nc = n.c_str();
        OsSetListElement(fc, nc, 12, 0, kMcsKindReal, bytes);
        OsSetMatrixElement(fc, nc, 24, 0, 0, kMcsKindComplex, bytes);
        OsResizeListElement(fc, nc, 8, 0, kMcsKindString);
        OsResizeMatrixElement(fc, nc, 4, 0, 0, kMcsKindBytes);
        OsInsertListElement(fc, nc, 12, 1, kMcsKindReal);
        OsDeleteListElement(fc, nc, 0);
        OsInsertMatrixRow(fc, nc, 4, 0, kMcsKindBytes);
        OsDeleteMatrixRow(fc, nc, 0);
        after("lists");
        McsInsertFill(fc, nc, 0, 8, 0x5A);
        McsInsertBytes(fc, nc, 4, 4, bytes);
        McsWriteBytes(fc, nc, 0, 4, bytes);
        McsDeleteBytes(fc, nc, 0, 4);
        after("bytes");
        McsLockVar(fc, nc);
        McsUnlockVar(fc, nc);
        McsSetProtect(fc, nc);
        McsClearProtect(fc, nc);
        McsSetInUse(fc, nc);
        McsClearInUse(fc, nc);
        OsMarkVar(fc, nc);
        OsUnmarkVar(fc, nc);
        OsSetVarBit6(fc, nc);
        McsSetVarFlags(fc, nc, 0);
        after("flags");
        McsCopyVar(fc, nc, "main", "copy");
        McsMoveVar("main", "copy", "system", "moved");
        McsRenameVar(fc, nc, "renamed");
        McsRenameVar(fc, "renamed", nc);
        OsRenameVarReplacing(fc, nc, "other");
        OsCopyVarReplacing(fc, "other", fc, nc);
        after("copies");
        buffers(f, n);
        OsStoreNumberVar(fb, nb, bytes);
        buffers(f, n);
        OsStoreComplexVar(fb, nb, bytes);
        OsWriteRecordIfChanged(fc, nc, 5, 8, bytes);
        OsCreateZeroedVar(fc, "zeroed", 4, 8, nullptr);
        McsStoreVar(fc, nc, 4, 12, bytes);
        McsDeleteVar(fc, nc);
        after("stores");
    }
    char fl[9] = "main", nl[9] = "lst";
    OsCreateList(fl, nl, 12, 3, kMcsKindReal);
    char fm[9] = "main", nm[9] = "mat";
    OsCreateMatrix(fm, nm, 24, 2, 2, kMcsKindComplex);
    OsStoreSystemNumber("num", bytes);
    OsWriteSystemNumber("num", bytes);
    OsReadSystemNumber("num", out);
    after("creates");

    // Folders.
    for (const std::string& f : t.folders) {
        const char* fc = f.c_str();
        McsLockFolder(fc);
        McsUnlockFolder(fc);
        OsLockFolderOnly(fc);
        OsUnlockFolderOnly(fc);
        McsSetFolderFlags(fc, 0);
        OsMarkFolder(fc);
        OsUnmarkFolder(fc);
        OsMarkFolderVars(fc);
        OsUnmarkFolderVars(fc);
        OsSetFolderBit6(fc);
        OsClearFolderVarsBit6(fc);
        OsClearFolderVarGuards(fc);
        McsSetCurrentFolder(fc, nullptr, nullptr);
        after("folder flags");
        OsSwapFolderVars(fc, kMcsSwapToHandheld);
        OsSwapFolderVars(fc, kMcsSwapToSystem);
        after("folder swaps");
    }
    OsMarkAllFolders();
    OsUnmarkAllFolders();
    OsClearFoldersBit6();
    McsClearInUseFlags();
    after("all folders");
    int index = 0;
    McsCreateFolder("newf", &index);
    McsRenameFolder("newf", "newg");
    McsDeleteFolder("newg");
    after("new folder");

    // Local levels, context, setup flags and the "system" folder.
    char local[9] = {};
    int depth = 0, level = 0;
    OsPushLocalFolder(local, &depth, &index);
    OsDeclareLocalVar("loc", &level, &index);
    OsGetLocalFolderName(local, &level);
    OsPopLocalFolder(0);
    OsEmptyAllLocalFolders();
    OsSaveContext();
    OsRestoreContext();
    OsBackupSetupFlags(true);
    OsRestoreAndDropSetupBackup(true);
    OsSetSetupFlag(2, 0);
    after("levels");
    OsSaveSystemFolderImage("@REV2", "image");
    OsRestoreSystemFolderImage("@REV2", "image");
    after("system image");
    OsBackupSystemFolder("@REV2", "backup");
    OsRestoreSystemFolder("@REV2", "backup");
    after("system backup");
    OsParkSystemVar("eScreen");
    OsUnparkSystemVar("eScreen");
    after("park");

    // Emptying and deleting.
    for (const std::string& f : t.folders) {
        const char* fc = f.c_str();
        OsDeleteFolderVars(fc, true);
        OsEmptyFolder(fc);
        OsDeleteFolderAll(fc);
        after("empty folders");
    }
    OsResetUserFolders();
    after("reset user folders");
}

}  // namespace tl::test
