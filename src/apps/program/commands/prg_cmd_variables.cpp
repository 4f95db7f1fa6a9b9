#include "apps/program/commands/prg_cmd_variables.h"

#include <cstring>
#include <vector>

#include "algebra/kernel/cas_modes.h"
#include "apps/program/prg_args.h"
#include "apps/program/prg_codes.h"
#include "apps/program/prg_value.h"
#include "base/mcs_list.h"
#include "base/mcs_status.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "numbers/bcd_real.h"
#include "os/prg_status_error.h"

namespace tl {

namespace {

constexpr char kSystem[] = "system";
constexpr char kMain[] = "main";
constexpr char kLibrary[] = "library";
constexpr int kErrFolder = 111;
constexpr int kMaxNames = 99;

int Mapped(int status) {
    return PrgVarStatusToError(status);
}

// A folder argument; naming "system" gives `systemError`.
int FolderArg(PrgCursor& c, PrgVarRef& ref, std::uint8_t* flags, int systemError) {
    if (int rc = PrgParseNameArg(c, ref, flags, kPrgRefFolder)) return rc;
    if (ref.kind == kPrgRefLiteral) return kPrgErrName;
    return PrgIsFolder(ref.folder, kSystem) ? systemError : 0;
}

// A single folder argument that ends the statement.
int OnlyFolderArg(PrgCursor& c, PrgVarRef& ref, int systemError) {
    std::uint8_t flags = 0;
    if (int rc = FolderArg(c, ref, &flags, systemError)) return rc;
    return PrgIsLastArg(flags) ? 0 : kPrgErrArgument;
}

// A variable argument; literals and elements name no variable.
int VarArg(PrgCursor& c, PrgVarRef& ref, std::uint8_t* flags, int mode) {
    if (int rc = PrgParseNameArg(c, ref, flags, mode)) return rc;
    const bool element = ref.kind == kPrgRefSystemList || ref.kind == kPrgRefSystemMatrix ||
                         ref.kind == kPrgRefListElement || ref.kind == kPrgRefMatrixElement;
    return element || ref.kind == kPrgRefLiteral ? kPrgErrName : 0;
}

bool IsSystemName(const PrgVarRef& ref) {
    return ref.kind == kPrgRefSystem || ref.kind == kPrgRefShortName;
}

// The folder a name without one is stored in; system names live in "system".
int StoreFolder(PrgVarRef& ref) {
    if (IsSystemName(ref)) {
        std::strcpy(ref.folder, kSystem);
        return 0;
    }
    if (ref.folder[0]) return 0;
    return Mapped(OsResolveStoreFolder(ref.folder, ref.name));
}

// Up to 99 names, all read before any is used; a hundredth gives 2.
int ReadNames(PrgCursor& c, std::vector<PrgVarRef>* refs, int mode) {
    for (;;) {
        if (static_cast<int>(refs->size()) == kMaxNames) return kPrgErrSyntax;
        PrgVarRef ref;
        std::uint8_t flags = 0;
        if (int rc = VarArg(c, ref, &flags, mode)) return rc;
        refs->push_back(ref);
        if (PrgIsLastArg(flags) || !PrgNextArg(c)) return 0;
    }
}

int LockNames(PrgCursor& c, int (*op)(const char*, const char*)) {
    std::vector<PrgVarRef> refs;
    if (int rc = ReadNames(c, &refs, kPrgRefProgram)) return rc;
    for (PrgVarRef& ref : refs) {
        if (int rc = StoreFolder(ref)) return rc;
        if (int status = op(ref.folder, ref.name)) return Mapped(status);
    }
    return 0;
}

// The system names DelVar may remove: graph names and single values go from
// "system" and mark the graph functions changed; list1-list6 become empty.
int DeleteSystemName(const PrgVarRef& ref) {
    switch (PrgClassifySystemName(ref.name)) {
        case 1: {
            const int status = McsDeleteVar(kSystem, ref.name);
            CasSetDefineFlag(1);
            return status == 0 || status == kMcsErrNoVar ? 0 : Mapped(status);
        }
        case 2: {
            char folder[9] = "system";
            char name[9] = {};
            std::memcpy(name, ref.name, 9);
            const int status = McsDeleteVar(kSystem, name);
            if (status != 0 && status != kMcsErrNoVar) return Mapped(status);
            return Mapped(OsCreateList(folder, name, kOsRealBytes, 0, kMcsKindReal));
        }
        default:
            return kPrgErrLocked;
    }
}

int StoreFolderName(const PrgVarRef& target, const char* folder) {
    char name[9] = {};
    std::memcpy(name, folder, 8);
    return PrgStoreTextTo(target, name);
}

}  // namespace

int PrgCmdDelFolder(PrgCursor& c) {
    PrgVarRef ref;
    if (int rc = OnlyFolderArg(c, ref, kPrgErrLocked)) return rc;
    const int status = McsDeleteFolder(ref.folder);
    return status == kMcsErrNoFolder ? 0 : Mapped(status);
}

int PrgCmdNewFolder(PrgCursor& c) {
    PrgVarRef ref;
    if (int rc = OnlyFolderArg(c, ref, kPrgErrReserved)) return rc;
    int index = 0;
    const int status = McsCreateFolder(ref.folder, &index);
    if (status == kMcsErrFolderExists)
        return PrgIsFolder(ref.folder, kMain) || PrgIsFolder(ref.folder, kLibrary) ? kPrgErrReserved
                                                                                   : 0;
    return Mapped(status);
}

int PrgCmdLockFolder(PrgCursor& c) {
    PrgVarRef ref;
    if (int rc = OnlyFolderArg(c, ref, kErrFolder)) return rc;
    return Mapped(OsLockFolderOnly(ref.folder));
}

int PrgCmdUnlockFolder(PrgCursor& c) {
    PrgVarRef ref;
    if (int rc = OnlyFolderArg(c, ref, kErrFolder)) return rc;
    return Mapped(OsUnlockFolderOnly(ref.folder));
}

int PrgCmdGetFolder(PrgCursor& c) {
    PrgVarRef target;
    std::uint8_t flags = 0;
    if (int rc = PrgCmdTargetArg(c, target, &flags)) return rc;
    if (!PrgIsLastArg(flags)) return kPrgErrArgument;
    char current[9] = {};
    if (int status = McsGetCurrentFolder(current, nullptr, nullptr)) return Mapped(status);
    return StoreFolderName(target, current);
}

int PrgCmdSetFolder(PrgCursor& c) {
    PrgVarRef ref, target;
    std::uint8_t flags = 0;
    if (int rc = FolderArg(c, ref, &flags, kErrFolder)) return rc;
    const bool stores = !PrgIsLastArg(flags);
    if (stores) {
        PrgNextArg(c);
        if (int rc = PrgCmdTargetArg(c, target, &flags)) return rc;
        if (!PrgIsLastArg(flags)) return kPrgErrArgument;
    }
    if (PrgIsFolder(ref.folder, kLibrary)) return kErrFolder;
    char previous[9] = {};
    if (int status = McsGetCurrentFolder(previous, nullptr, nullptr)) return Mapped(status);
    int status = McsSetCurrentFolder(ref.folder, nullptr, nullptr);
    if (status == kMcsErrNoFolder) {
        int index = 0;
        status = McsCreateFolder(ref.folder, &index);
        if (status == 0) status = McsSetCurrentFolder(ref.folder, nullptr, nullptr);
    }
    if (status) return Mapped(status);
    return stores ? StoreFolderName(target, previous) : 0;
}

int PrgCmdDelVar(PrgCursor& c) {
    std::vector<PrgVarRef> refs;
    if (int rc = ReadNames(c, &refs, kPrgRefAny)) return rc;
    for (PrgVarRef& ref : refs) {
        if (IsSystemName(ref)) {
            if (int rc = DeleteSystemName(ref)) return rc;
            continue;
        }
        if (int rc = StoreFolder(ref)) return rc;
        const int status = McsDeleteVar(ref.folder, ref.name);
        if (status != 0 && status != kMcsErrNoVar) return Mapped(status);
    }
    return 0;
}

int PrgCmdLock(PrgCursor& c) {
    return LockNames(c, McsLockVar);
}

int PrgCmdUnlock(PrgCursor& c) {
    return LockNames(c, McsUnlockVar);
}

int PrgCmdGetType(PrgCursor& c) {
    PrgVarRef ref, target;
    std::uint8_t flags = 0;
    if (int rc = VarArg(c, ref, &flags, kPrgRefProgram)) return rc;
    if (int rc = PrgCmdNextArg(c, flags)) return rc;
    if (int rc = PrgCmdTargetArg(c, target, &flags)) return rc;
    if (!PrgIsLastArg(flags)) return kPrgErrArgument;
    if (IsSystemName(ref)) std::strcpy(ref.folder, kSystem);
    if (!ref.folder[0]) {
        const int status = OsResolveVar(ref.folder, ref.name);
        if (status == kMcsErrNoVar || status == kMcsErrNoFolder) return 0;
        if (status) return Mapped(status);
    }
    if (!OsVarExists(ref.folder, ref.name)) return 0;
    char type[5] = {};
    if (int status = PrgVarTypeName(ref.folder, ref.name, type)) return Mapped(status);
    return PrgStoreTextTo(target, std::string(type, strnlen(type, sizeof type)));
}

int PrgCmdMoveVar(PrgCursor& c) {
    PrgVarRef ref, from, to;
    std::uint8_t flags = 0;
    if (int rc = VarArg(c, ref, &flags, kPrgRefPlainName)) return rc;
    if (int rc = PrgCmdNextArg(c, flags)) return rc;
    if (int rc = FolderArg(c, from, &flags, kPrgErrPath)) return rc;
    if (int rc = PrgCmdNextArg(c, flags)) return rc;
    if (int rc = FolderArg(c, to, &flags, kPrgErrPath)) return rc;
    if (!PrgIsLastArg(flags)) return kPrgErrArgument;
    if (PrgIsFolder(from.folder, to.folder)) return 0;
    return Mapped(McsMoveVar(from.folder, ref.name, to.folder, ref.name));
}

int PrgCmdRename(PrgCursor& c) {
    PrgVarRef ref, to;
    std::uint8_t flags = 0;
    if (int rc = VarArg(c, ref, &flags, kPrgRefProgram)) return rc;
    if (int rc = PrgCmdNextArg(c, flags)) return rc;
    if (int rc = VarArg(c, to, &flags, kPrgRefPlainName)) return rc;
    if (!PrgIsLastArg(flags)) return kPrgErrArgument;
    if (int rc = StoreFolder(ref)) return rc;
    return Mapped(McsRenameVar(ref.folder, ref.name, to.name));
}

int PrgCmdCopyVar(PrgCursor& c) {
    PrgVarRef from, to;
    std::uint8_t flags = 0;
    if (int rc = VarArg(c, from, &flags, kPrgRefProgram)) return rc;
    if (int rc = PrgCmdNextArg(c, flags)) return rc;
    if (int rc = VarArg(c, to, &flags, kPrgRefStore)) return rc;
    if (!PrgIsLastArg(flags)) return kPrgErrArgument;
    if (int rc = StoreFolder(from)) return rc;
    if (int rc = StoreFolder(to)) return rc;
    if (PrgIsFolder(from.folder, to.folder) && std::strncmp(from.name, to.name, 8) == 0) return 0;
    if (PrgIsUndefinedReal(from.folder, from.name)) return kPrgErrUndefinedVar;
    std::uint8_t fromType = 0, toType = 0;
    if (int status = McsFindVar(from.folder, from.name, &fromType, nullptr, nullptr, nullptr))
        return Mapped(status);
    // A destination of the source's type is replaced; one of another type
    // stays, and its name is taken.
    if (McsFindVar(to.folder, to.name, &toType, nullptr, nullptr, nullptr) == 0) {
        if (fromType != toType) return Mapped(kMcsErrNameExists);
        if (int status = McsDeleteVar(to.folder, to.name)) return Mapped(status);
    }
    return Mapped(McsCopyVar(from.folder, from.name, to.folder, to.name));
}

int PrgCmdClearAToZ(PrgCursor& c) {
    PrgVarRef ref;
    std::uint8_t flags = 0;
    if (int rc = FolderArg(c, ref, &flags, kPrgErrPath)) {
        if (rc != kPrgErrSyntax || (flags & kPrgArgPresent) || !PrgIsLastArg(flags)) return rc;
        if (int status = McsGetCurrentFolder(ref.folder, nullptr, nullptr)) return Mapped(status);
    } else if (!PrgIsLastArg(flags)) {
        return kPrgErrArgument;
    }
    if (McsFindFolder(ref.folder, nullptr, nullptr) != 0) return kErrFolder;
    for (const char first : {'a', 'A'}) {
        for (char letter = first; letter < first + 26; ++letter) {
            const char name[2] = {letter, '\0'};
            McsDeleteVar(ref.folder, name);
        }
    }
    return 0;
}

std::span<const PrgCommandEntry> PrgVariableCommands() {
    static constexpr PrgCommandEntry kEntries[] = {
        {0xE8E7, PrgCmdDelFolder},    {0xE8E8, PrgCmdDelVar},    {0xE8E9, PrgCmdGetFolder},
        {0xE8EA, PrgCmdGetType},      {0xE8EC, PrgCmdLock},      {0xE8ED, PrgCmdMoveVar},
        {0xE8EE, PrgCmdNewFolder},    {0xE8EF, PrgCmdRename},    {0xE8F0, PrgCmdSetFolder},
        {0xE8F1, PrgCmdUnlock},       {0xE8F2, PrgCmdCopyVar},   {0xE8F3, PrgCmdLockFolder},
        {0xE8F4, PrgCmdUnlockFolder}, {0xE91D, PrgCmdClearAToZ},
    };
    return kEntries;
}

}  // namespace tl
