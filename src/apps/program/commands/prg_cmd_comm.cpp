#include "apps/program/commands/prg_cmd_comm.h"

#include <cstring>
#include <string>

#include "apps/program/prg_args.h"
#include "apps/program/prg_codes.h"
#include "apps/program/prg_value.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

constexpr int kErrCommunication = 10;
constexpr std::uint16_t kList1 = 0xE45D;
constexpr std::uint16_t kList6 = 0xE462;

enum class Transfer { kSend, kReceive, kSendVar };

// What each kind of reference gives before any transfer: 0 to go on.
int CheckKind(PrgVarRef& ref, Transfer t) {
    switch (ref.kind) {
        case kPrgRefPlain:
            return 0;
        case kPrgRefSystem: {
            const std::uint16_t token = PrgRefToken(ref);
            if (token < kList1 || token > kList6) return kPrgErrArgType;
            std::strcpy(ref.folder, "system");
            return 0;
        }
        case kPrgRefShortName:
            return t == Transfer::kSend      ? kPrgErrArgType
                   : t == Transfer::kReceive ? kPrgErrLocked
                                             : 0;
        case kPrgRefListElement:
        case kPrgRefMatrixElement:
            return kPrgErrDataType;
        default:
            return t == Transfer::kSend ? kPrgErrArgType : kPrgErrArgument;
    }
}

// The folder of a name without one: where it exists for the sending
// commands, where it would be stored for the receiving ones, else the
// current folder.
int ResolveFolder(PrgVarRef& ref, Transfer t) {
    if (ref.folder[0]) return 0;
    const int status = t == Transfer::kReceive ? OsResolveStoreFolder(ref.folder, ref.name)
                                               : OsResolveVar(ref.folder, ref.name);
    if (status == 0) return 0;
    return McsGetCurrentFolder(ref.folder, nullptr, nullptr) == 0 ? 0 : kPrgErrMemory;
}

// An unassigned local real is sent as 0, so it is 0 afterwards.
void ZeroUndefinedLocal(const PrgVarRef& ref) {
    if (std::strncmp(ref.folder, "@LOCAL", 6) != 0) return;
    if (!PrgIsUndefinedReal(ref.folder, ref.name)) return;
    BcdReal value{};
    BcdFromInt(0, value);
    std::uint8_t zero[kOsRealBytes] = {};
    PrgRealToBytes(value, zero);
    McsWriteBytes(ref.folder, ref.name, 0, kOsRealBytes, zero);
}

int TransferCommand(PrgCursor& c, Transfer t) {
    PrgVarRef ref;
    std::uint8_t flags = 0;
    // A missing name is an incorrect argument here, not a syntax error.
    PrgCursor peek = c;
    std::string text;
    PrgParseRawArg(peek, &text, &flags);
    if (!(flags & kPrgArgPresent)) return kPrgErrArgument;
    if (int rc = PrgParseNameArg(c, ref, &flags, kPrgRefAny)) return rc;
    if (!PrgIsLastArg(flags)) return kPrgErrArgument;
    if (int rc = CheckKind(ref, t)) return rc;
    if (int rc = ResolveFolder(ref, t)) return rc;
    if (t == Transfer::kSendVar) ZeroUndefinedLocal(ref);
    if (t == Transfer::kSend) McsDeleteVar("@APLWORK", "com_temp");
    return kErrCommunication;
}

}  // namespace

int PrgCmdSend(PrgCursor& c) {
    return TransferCommand(c, Transfer::kSend);
}

int PrgCmdReceive(PrgCursor& c) {
    return TransferCommand(c, Transfer::kReceive);
}

int PrgCmdSendVar38k(PrgCursor& c) {
    return TransferCommand(c, Transfer::kSendVar);
}

int PrgCmdComPort38k(PrgCursor& c) {
    PrgSkipToStatementEnd(c, false);
    return 0;
}

std::span<const PrgCommandEntry> PrgCommCommands() {
    static constexpr PrgCommandEntry kEntries[] = {
        {0xE916, PrgCmdSend},       {0xE919, PrgCmdSend},       {0xE915, PrgCmdReceive},
        {0xE91A, PrgCmdReceive},    {0xE920, PrgCmdReceive},    {0xE91F, PrgCmdSendVar38k},
        {0xE8D9, PrgCmdComPort38k}, {0xE8DA, PrgCmdComPort38k},
    };
    return kEntries;
}

}  // namespace tl
