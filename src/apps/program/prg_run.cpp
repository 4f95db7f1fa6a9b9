#include "apps/program/prg_run.h"

#include <cstring>

#include "algebra/kernel/cas_modes.h"
#include "algebra/text/txt_stored_expr.h"
#include "apps/program/commands/prg_graph_refresh.h"
#include "apps/program/prg_call.h"
#include "apps/program/prg_codes.h"
#include "apps/program/prg_control.h"
#include "apps/program/prg_exec.h"
#include "apps/program/prg_program.h"
#include "base/host_bridge.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "os/prg_status_error.h"

namespace tl {

namespace {

// Counts the runs in progress for their lifetime and sets the buffer switch.
class RunScope {
public:
    RunScope() : saved_(PrgGlobals().bufferBytes) {
        ++PrgGlobals().activeRuns;
        PrgGlobals().bufferBytes = kPrgRunBytes;
    }
    ~RunScope() {
        --PrgGlobals().activeRuns;
        PrgGlobals().bufferBytes = saved_;
    }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    int saved_;
};

// The statement cursor over the current program.
PrgCursor CurrentCursor() {
    const PrgState& g = PrgGlobals();
    PrgCursor c;
    if (g.program.IsSet()) {
        c.keep = g.program.data;
        c.base = g.program.data->data();
        c.size = g.program.end;
        c.jumpBase = g.program.sourceLength;
    }
    c.pos = g.cursor;
    return c;
}

// Over the rest of the statement at the cursor and its terminator.
void StepOverStatement() {
    PrgCursor c = CurrentCursor();
    PrgSkipToStatementEnd(c, true);
    PrgGlobals().cursor = c.pos;
}

void ForgetPausedRun() {
    McsDeleteVar(kPrgWorkFolder, kPrgPositionName);
    McsDeleteVar(kPrgWorkFolder, kPrgRunStateName);
}

void StartFresh() {
    PrgState& g = PrgGlobals();
    OsEmptyAllLocalFolders();
    McsClearInUseFlags();
    ForgetPausedRun();
    g.run = PrgRunState{};
    g.program = PrgProgram{};
    g.cursor = 0;
    g.loops.clear();
    PrgClearCallStack();
    HostSetSharedStrings("", "");
}

int Resume() {
    PrgState& g = PrgGlobals();
    std::uint8_t position[kPrgCallerPositionBytes] = {};
    std::uint8_t state[kPrgRunStateBytes] = {};
    if (int status = McsReadBytes(kPrgWorkFolder, kPrgPositionName, 0, sizeof position, position))
        return PrgStatusToError(status);
    if (int status = McsReadBytes(kPrgWorkFolder, kPrgRunStateName, 0, sizeof state, state))
        return PrgStatusToError(status);
    char folder[9], name[9];
    std::uint32_t offset = 0;
    PrgReadPosition(position, folder, name, &offset);
    PrgProgram program;
    if (int rc = PrgLoadProgram(folder, name, program)) return rc;
    if (offset < program.bodyStart || offset >= program.end) return kPrgErrException;
    g.program = std::move(program);
    g.cursor = offset;
    g.run = PrgReadRunState(state);
    g.loops.clear();
    PrgClearCallStack();
    HostSetSharedStrings(folder, name);
    ForgetPausedRun();
    StepOverStatement();
    return 0;
}

bool IsFailure(int status) {
    return status != kPrgContinue && status != kPrgReturnedValue && status != kPrgStopped &&
           status != kPrgPaused;
}

void RecordPlace(PrgErrorPlace* place, bool* recorded) {
    if (*recorded) return;
    *recorded = true;
    if (place) PrgErrorPosition(place);
}

}  // namespace

int PrgRun(const char* folder, const char* name, PrgValue& result, PrgErrorPlace* place,
           bool resume) {
    PrgState& g = PrgGlobals();
    const RunScope scope;
    if (place) *place = PrgErrorPlace{};
    bool entryPending = false;
    char target[9] = {}, targetFolder[9] = {};
    int entries = 0;
    int status = kPrgContinue;
    bool recorded = false;
    if (!resume) {
        StartFresh();
        std::strncpy(targetFolder, folder ? folder : "", 8);
        std::strncpy(target, name ? name : "", 8);
        entryPending = true;
    } else {
        status = Resume();
        if (status) {
            RecordPlace(place, &recorded);
            return status;
        }
        entries = OsGetLocalDepth();
    }
    for (;;) {
        bool ended = false;
        while (status == kPrgContinue || status == kPrgReturnedValue) {
            PrgCursor c = CurrentCursor();
            if (g.run.callMode == kPrgCallProgram && !entryPending) {
                status = PrgCallIfProgram(c, result, targetFolder, target, kPrgModeProgram,
                                          &entryPending);
                g.cursor = c.pos;
                if (status) break;
            }
            if (entryPending) {
                entryPending = false;
                status = PrgEnterProgram(targetFolder, target, result, kPrgCallProgram);
                if (status) break;
                ++entries;
                McsSetInUse(g.program.folder, g.program.name);
                continue;
            }
            status = PrgExecStatement(c, result, g.run, kPrgModeProgram, &ended);
            if (status == kPrgPaused || !IsFailure(status) || status == kPrgDone) g.cursor = c.pos;
            PrgPumpGuiOnce();
            if (status == kPrgReturnedValue) --entries;
            if (status == kPrgPaused) break;
            if (status == kPrgDone) status = kPrgContinue;
            if (ended) break;
        }
        if (status == kPrgPaused) break;
        if (IsFailure(status)) RecordPlace(place, &recorded);
        if (!g.program.IsSet() && g.run.callMode == kPrgCallNone && OsGetLocalDepth() == 0) break;
        const int left = PrgReturnToCaller();
        if (left) {
            if (!IsFailure(status)) {
                status = left;
                RecordPlace(place, &recorded);
            }
            break;
        }
        if (g.run.callMode == kPrgCallNone) break;
        // Back in the calling program: over the rest of its calling statement,
        // then on with the same status (an error or Stop leaves this level too).
        StepOverStatement();
    }
    if (status != kPrgPaused) {
        McsClearInUseFlags();
        CasSetDecimalResult(0);
    }
    if (status == kPrgPaused || IsFailure(status)) return status;
    if (entries <= 0 && status != kPrgStopped) return kPrgContinue;
    return kPrgDone;
}

int PrgRunFromExpression(const char* folder, const char* name, std::uint8_t* buffer) {
    PrgState& g = PrgGlobals();
    if (CasGetAssistantMode()) return kPrgErrInFunction;
    PrgValue args;
    const std::uint16_t length = CasStoredLength(buffer);
    if (length >= 4 && length <= kPrgLineBytes) {
        args.stored.assign(buffer, buffer + length);
        args.kind = PrgStoredKind(args.stored);
    }
    char current[9], currentName[9];
    PrgCurrentNames(current, currentName);
    const int callMode = currentName[0] ? kPrgCallFunctionInRun : kPrgCallFunction;
    int status = PrgEnterProgram(folder, name, args, callMode);
    if (status == kPrgErrDataType) {
        char f[9] = {}, n[9] = {};
        std::strncpy(f, folder ? folder : "", 8);
        std::strncpy(n, name ? name : "", 8);
        std::uint8_t type = 0;
        if ((f[0] || OsResolveVar(f, n) == 0) &&
            McsFindVar(f, n, &type, nullptr, nullptr, nullptr) == 0 && type == kPrgProgramType) {
            // A program from an expression runs as a run of its own, which a
            // run in progress cannot make room for.
            if (g.activeRuns > 0) return kPrgErrProgramCall;
            PrgValue result = args;
            status = PrgRun(f, n, result, nullptr, false);
            if (status != kPrgContinue && status != kPrgDone) return status;
            if (PrgResultToStored(result) != 0 || result.stored.size() < 4 ||
                result.stored.size() > static_cast<std::size_t>(kPrgLineBytes))
                return kPrgErrMemory;
            std::memcpy(buffer, result.stored.data(), result.stored.size());
            return 0;
        }
    }
    if (status) return status;

    PrgValue result;
    const char undefined[] = "\xE4\x08";
    if (int rc = PrgEvalText(undefined, 2, result, kPrgEvalStored)) status = rc;
    while (status == kPrgContinue) {
        PrgCursor c = CurrentCursor();
        char f[9], n[9];
        bool pending = false;
        status = PrgCallIfProgram(c, result, f, n, kPrgModeFunction, &pending);
        if (status) break;
        bool ended = false;
        status = PrgExecStatement(c, result, g.run, kPrgModeFunction, &ended);
        g.cursor = c.pos;
        if (status == kPrgDone) status = kPrgContinue;
        if (status || ended) break;
    }
    const int left = PrgReturnToCaller();
    if (status == kPrgContinue) status = left;
    if (status && g.activeRuns == 0) {
        OsEmptyAllLocalFolders();
        McsClearInUseFlags();
    }
    if (status) return status;
    if (int rc = PrgResultToStored(result)) return rc;
    if (result.stored.size() < 4 || result.stored.size() > static_cast<std::size_t>(kPrgLineBytes))
        return kPrgErrMemory;
    std::memcpy(buffer, result.stored.data(), result.stored.size());
    return 0;
}

int PrgErrorPosition(PrgErrorPlace* place) {
    const PrgState& g = PrgGlobals();
    *place = PrgErrorPlace{};
    PrgCurrentNames(place->folder, place->name);
    place->offset = g.cursor;
    if (!g.program.IsSet() || g.cursor < g.program.bodyStart || g.cursor >= g.program.end)
        return kPrgErrException;
    const std::vector<std::uint8_t>& d = *g.program.data;
    int line = 1;
    bool forTest = false;
    for (std::uint32_t at = g.program.bodyStart; at < g.cursor;) {
        const std::uint8_t b = d[at];
        if (b == 0xE8 && at + 1 < d.size()) {
            const std::uint8_t second = d[at + 1];
            if (second == (kPrgCodeJump & 0xFF) || second == (kPrgCodeJumpIfTrue & 0xFF) ||
                second == (kPrgCodeJumpIfFalse & 0xFF)) {
                at += 6;
                continue;
            }
            if (second == (kPrgCodeForInit & 0xFF)) forTest = true;
        }
        if (b == kPrgLineEnd) {
            if (forTest)
                forTest = false;
            else
                ++line;
        }
        at += PrgIsLead(b) ? 2 : 1;
    }
    place->line = line;
    return 0;
}

void PrgAbandonPause() {
    PrgState& g = PrgGlobals();
    OsEmptyAllLocalFolders();
    McsClearInUseFlags();
    ForgetPausedRun();
    g.loops.clear();
    PrgClearCallStack();
}

}  // namespace tl
