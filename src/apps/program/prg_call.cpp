#include "apps/program/prg_call.h"

#include <cstring>
#include <string>
#include <vector>

#include "algebra/text/cas_stored_services.h"
#include "algebra/text/txt_stored_expr.h"
#include "apps/program/prg_codes.h"
#include "apps/program/prg_control.h"
#include "apps/program/prg_program.h"
#include "apps/program/prg_var_ref.h"
#include "base/host_bridge.h"
#include "base/mcs_list.h"
#include "base/mcs_status.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "base/setup_snapshot.h"
#include "os/os_unavailable_box.h"
#include "os/prg_status_error.h"

namespace tl {

namespace {

constexpr std::uint32_t kMaxCallName = 16;

// Callers' programs kept while their callees run, so that a return does not
// copy the caller again; checked by name against the level's record.
std::vector<PrgProgram>& CallStack() {
    return PrgGlobals().callers;
}

void PutWord(std::uint8_t* out, std::uint32_t w) {
    out[0] = static_cast<std::uint8_t>(w);
    out[1] = static_cast<std::uint8_t>(w >> 8);
    out[2] = static_cast<std::uint8_t>(w >> 16);
    out[3] = static_cast<std::uint8_t>(w >> 24);
}

std::uint32_t GetWord(const std::uint8_t* in) {
    return static_cast<std::uint32_t>(in[0]) | static_cast<std::uint32_t>(in[1]) << 8 |
           static_cast<std::uint32_t>(in[2]) << 16 | static_cast<std::uint32_t>(in[3]) << 24;
}

int Status(int status) {
    return PrgStatusToError(status);
}

// The interpreter's own records do not count as changes of main memory.
int StoreQuietly(const char* folder, const char* name, std::uint32_t size, const std::uint8_t* data) {
    const McsChangeGuard guard;
    const int status = McsStoreVar(folder, name, kOsTypeAppData, size, data);
    guard.Restore();
    return status;
}

// The name before "(" at the statement's start: at most 16 bytes.
bool CallName(const PrgCursor& c, std::uint32_t* length) {
    std::uint32_t at = c.pos;
    while (at - c.pos <= kMaxCallName) {
        const std::uint8_t b = c.At(at);
        if (b == '(') {
            *length = at - c.pos;
            return *length > 0;
        }
        if (PrgIsTerminator(c, at, 2) || b == ' ' || b == '"') return false;
        at += PrgIsLead(b) ? 2 : 1;
    }
    return false;
}

// From the "(" at the cursor to its ")": the inside's length; 8 when a
// terminator comes first.
int ArgumentText(const PrgCursor& c, std::uint32_t* length) {
    int depth = 0;
    bool string = false;
    for (std::uint32_t at = c.pos;; at += PrgIsLead(c.At(at)) ? 2 : 1) {
        const std::uint8_t b = c.At(at);
        if (b == kPrgLineEnd || b == kPrgSeparator || b == kPrgProgramEnd) return kPrgErrArgument;
        if (b == '"') string = !string;
        if (string) continue;
        if (b == '(' || b == '[' || b == '{') ++depth;
        if ((b == ')' || b == ']' || b == '}') && --depth == 0) {
            *length = at - c.pos - 1;
            return 0;
        }
    }
}


// The parameter names at offset 12 of the callee (the source's parameter
// text, or the compiled list when no source is kept).
std::vector<std::string> ParameterNames(const PrgProgram& callee) {
    std::vector<std::string> names;
    const std::vector<std::uint8_t>& data = *callee.data;
    const std::uint32_t from = kPrgHeaderBytes;
    std::uint32_t to = from;
    while (to < data.size() && data[to] != 0) ++to;
    if (to == from) return names;
    std::string current;
    for (std::uint32_t i = from; i < to;) {
        const bool lead = PrgIsLead(data[i]) && i + 1 < to;
        if (!lead && data[i] == ',') {
            names.push_back(current);
            current.clear();
            ++i;
            continue;
        }
        current.append(reinterpret_cast<const char*>(&data[i]), lead ? 2 : 1);
        i += lead ? 2 : 1;
    }
    names.push_back(current);
    return names;
}

int BindOne(const std::string& text, int index, const char* level) {
    PrgVarRef ref;
    if (int rc = PrgParseVarRef(text.data(), static_cast<std::uint32_t>(text.size()), ref,
                                kPrgRefPlainName, false))
        return rc;
    if (int status = OsDeclareLocalVar(ref.name, nullptr, nullptr)) return Status(status);
    std::uint32_t size = 0;
    McsAddr address = 0;
    int kind = 0;
    if (int status = OsGetListElement(kPrgWorkFolder, kPrgArgListName, index, &size, &address, &kind))
        return Status(status);
    const std::uint8_t* bytes = McsPtr(address, size);
    if (!bytes) return kPrgErrMemory;
    std::vector<std::uint8_t> element(bytes, bytes + size);
    if (kind != kMcsKindStoredExpr)
        return Status(McsStoreVar(level, ref.name, static_cast<std::uint8_t>(kind),
                                  static_cast<std::uint32_t>(element.size()), element.data()));
    PrgValue v;
    if (element.size() < 4) return kPrgErrDataType;
    const std::uint16_t length = CasStoredLength(element.data());
    if (length < 4 || length > element.size()) return kPrgErrDataType;
    element.resize(length);
    v.stored = std::move(element);
    v.kind = PrgStoredKind(v.stored);
    std::memset(ref.folder, 0, sizeof ref.folder);
    std::strncpy(ref.folder, level, 8);
    return PrgStoreToVarRef(v, ref);
}

}  // namespace

void PrgWritePosition(const char* folder, const char* name, std::uint32_t offset,
                      std::uint8_t out[kPrgCallerPositionBytes]) {
    std::memset(out, 0, kPrgCallerPositionBytes);
    std::strncpy(reinterpret_cast<char*>(out), folder ? folder : "", 8);
    std::strncpy(reinterpret_cast<char*>(out + 10), name ? name : "", 8);
    PutWord(out + 20, offset);
}

void PrgReadPosition(const std::uint8_t in[kPrgCallerPositionBytes], char folder[9], char name[9],
                     std::uint32_t* offset) {
    std::memset(folder, 0, 9);
    std::memset(name, 0, 9);
    std::memcpy(folder, in, strnlen(reinterpret_cast<const char*>(in), 8));
    std::memcpy(name, in + 10, strnlen(reinterpret_cast<const char*>(in + 10), 8));
    *offset = GetWord(in + 20);
}

void PrgWriteRunState(const PrgRunState& run, std::uint8_t out[16]) {
    PrgRealToBytes(run.switchValue, out);
    out[12] = run.forPass;
    out[13] = run.condition;
    out[14] = run.callMode;
    out[15] = 0;
}

PrgRunState PrgReadRunState(const std::uint8_t in[16]) {
    PrgRunState run;
    run.switchValue = PrgRealFromBytes(in);
    run.forPass = in[12];
    run.condition = in[13];
    run.callMode = in[14] <= kPrgCallFunctionInRun ? in[14] : std::uint8_t{kPrgCallNone};
    return run;
}

void PrgCurrentNames(char folder[9], char name[9]) {
    char f[kHostSharedNameSize] = {}, n[kHostSharedNameSize] = {};
    HostGetSharedStrings(f, n);
    std::memset(folder, 0, 9);
    std::memset(name, 0, 9);
    std::strncpy(folder, f, 8);
    std::strncpy(name, n, 8);
}

void PrgOpenTextVariable(const char* folder, const char* name) {
    if (const auto open = PrgGlobals().hooks.openTextEditor)
        open(folder, name);
    else
        OsShowUnavailableBox();
}

void PrgClearCallStack() {
    CallStack().clear();
}

int PrgEvalArgList(const char* text, std::uint32_t length, PrgValue& out) {
    std::string list("{");
    list.append(text, length).append("}");
    const int rc = PrgEvalExpression(list.data(), static_cast<std::uint32_t>(list.size()), out,
                                     kPrgEvalStored, PrgGlobals().bufferBytes);
    if (rc) return rc == kPrgDone ? kPrgErrSyntax : rc;
    return out.kind == kPrgKindList ? 0 : kPrgErrDataType;
}

int PrgCallIfProgram(PrgCursor& c, PrgValue& result, char folder[9], char name[9], int mode,
                     bool* entryPending) {
    *entryPending = false;
    PrgCursor t = c;
    PrgSkipSpaces(t);
    std::uint32_t nameLength = 0;
    if (!CallName(t, &nameLength)) return 0;
    PrgVarRef ref;
    if (PrgParseVarRef(t.Text(t.pos), nameLength, ref, kPrgRefProgram, false) != 0 ||
        ref.kind != kPrgRefPlain)
        return 0;
    char f[9], n[9];
    std::memcpy(f, ref.folder, 9);
    std::memcpy(n, ref.name, 9);
    std::uint8_t type = 0;
    if ((f[0] ? 0 : OsResolveVar(f, n)) != 0 ||
        McsFindVar(f, n, &type, nullptr, nullptr, nullptr) != 0 || type != kPrgProgramType)
        return 0;
    if (mode != kPrgModeProgram) return kPrgErrProgramCall;
    t.pos += nameLength;
    std::uint32_t argLength = 0;
    if (int rc = ArgumentText(t, &argLength)) return rc;
    const std::uint32_t argStart = t.pos + 1;
    t.pos = argStart + argLength + 1;
    PrgSkipSpaces(t);
    const int end = PrgIsTerminator(t, t.pos, 0);
    if (end != kPrgEndsLine && end != kPrgEndsStatement && end != kPrgEndsProgram)
        return kPrgErrSyntax;
    std::uint8_t header[12] = {};
    if (McsReadBytes(f, n, 0, sizeof header, header) == 0 && GetWord(header + 8) == kPrgKindText) {
        PrgOpenTextVariable(f, n);
        c.pos = t.pos;
        if (end != kPrgEndsProgram) c.pos += static_cast<std::uint32_t>(PrgTerminatorLength(c.Peek()));
        return 0;
    }
    if (int rc = PrgEvalArgList(t.Text(argStart), argLength, result)) return rc;
    std::memcpy(folder, f, 9);
    std::memcpy(name, n, 9);
    *entryPending = true;
    return 0;
}

int PrgEnterProgram(const char* folder, const char* name, const PrgValue& args, int callMode) {
    PrgState& g = PrgGlobals();
    char f[9] = {}, n[9] = {};
    std::strncpy(f, folder ? folder : "", 8);
    std::strncpy(n, name ? name : "", 8);
    if (!f[0])
        if (int status = OsResolveVar(f, n)) return Status(status);
    std::uint8_t type = 0;
    if (int status = McsFindVar(f, n, &type, nullptr, nullptr, nullptr)) return Status(status);
    const bool fromExpression = callMode == kPrgCallFunction || callMode == kPrgCallFunctionInRun;
    if (fromExpression ? type != kPrgFunctionType
                       : (type != kPrgProgramType && type != kPrgFunctionType))
        return kPrgErrDataType;
    PrgProgram callee;
    if (int rc = PrgLoadProgram(f, n, callee)) return rc;

    // The caller's position and run state go into the new level.
    char callerFolder[9], callerName[9];
    PrgCurrentNames(callerFolder, callerName);
    const bool keepsCursor =
        g.run.callMode == kPrgCallProgram || g.run.callMode == kPrgCallFunctionInRun;
    std::uint8_t position[kPrgCallerPositionBytes];
    PrgWritePosition(callerFolder, callerName, keepsCursor ? g.cursor : 0, position);
    std::uint8_t state[kPrgRunStateBytes];
    PrgWriteRunState(g.run, state);
    char level[9] = {};
    if (OsPushLocalFolder(level, nullptr, nullptr) != 0) return kPrgErrNesting;
    int rc = Status(StoreQuietly(level, kPrgPositionName, sizeof position, position));
    if (rc == 0) rc = Status(StoreQuietly(level, kPrgRunStateName, sizeof state, state));
    if (rc == 0 && args.kind != kPrgKindNone) rc = PrgBindArguments(callee, args);
    else if (rc == 0 && !ParameterNames(callee).empty()) rc = kPrgErrArgCount;
    if (rc) {
        OsPopLocalFolder(0);
        return rc;
    }
    CallStack().push_back(g.program);
    g.program = std::move(callee);
    HostSetSharedStrings(f, n);
    g.cursor = g.program.bodyStart;
    g.run = PrgRunState{};
    g.run.callMode = static_cast<std::uint8_t>(callMode);
    return 0;
}

int PrgBindArguments(const PrgProgram& callee, const PrgValue& args) {
    if (args.kind != kPrgKindList) return kPrgErrDataType;
    char level[9];
    int depth = 0;
    if (int status = OsGetLocalFolderName(level, &depth)) return Status(status);
    int rc = CasStoredToListVarSafe(kPrgWorkFolder, kPrgArgListName, args.stored.data(), 0);
    int count = 0;
    if (rc == 0)
        rc = Status(OsGetListCount(kPrgWorkFolder, kPrgArgListName, nullptr, nullptr, nullptr, &count));
    const std::vector<std::string> names = ParameterNames(callee);
    if (rc == 0 && static_cast<int>(names.size()) != count) rc = kPrgErrArgCount;
    for (int i = 0; rc == 0 && i < count; ++i) rc = BindOne(names[static_cast<std::size_t>(i)], i, level);
    McsDeleteVar(kPrgWorkFolder, kPrgArgListName);
    return rc;
}

int PrgReturnToCaller() {
    PrgState& g = PrgGlobals();
    char level[9];
    int depth = 0;
    if (int status = OsGetLocalFolderName(level, &depth)) return Status(status);
    std::uint8_t position[kPrgCallerPositionBytes] = {};
    std::uint8_t state[kPrgRunStateBytes] = {};
    int status = McsReadBytes(level, kPrgPositionName, 0, sizeof position, position);
    if (status == 0) status = McsReadBytes(level, kPrgRunStateName, 0, sizeof state, state);
    PrgDropLoops(depth);
    {
        const McsChangeGuard guard;
        OsPopLocalFolder(0);
        guard.Restore();
    }
    PrgProgram kept;
    auto& stack = CallStack();
    if (!stack.empty()) {
        kept = std::move(stack.back());
        stack.pop_back();
    }
    if (status) {
        g.program = PrgProgram{};
        HostSetSharedStrings("", "");
        g.run = PrgRunState{};
        return Status(status);
    }
    char folder[9], name[9];
    std::uint32_t offset = 0;
    PrgReadPosition(position, folder, name, &offset);
    g.run = PrgReadRunState(state);
    HostSetSharedStrings(folder, name);
    g.cursor = 0;
    if (g.run.callMode != kPrgCallProgram && g.run.callMode != kPrgCallFunctionInRun) {
        g.program = kept.IsSet() && std::strcmp(kept.name, name) == 0 ? std::move(kept) : PrgProgram{};
        return 0;
    }
    if (kept.IsSet() && std::strcmp(kept.folder, folder) == 0 && std::strcmp(kept.name, name) == 0) {
        g.program = std::move(kept);
    } else if (int rc = PrgLoadProgram(folder, name, g.program)) {
        g.program = PrgProgram{};
        return rc;
    }
    if (offset < g.program.bodyStart || offset >= g.program.end) return kPrgErrException;
    g.cursor = offset;
    return 0;
}

}  // namespace tl
