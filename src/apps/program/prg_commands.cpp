#include "apps/program/prg_commands.h"

#include <cstring>
#include <string>
#include <vector>

#include "algebra/kernel/cas_modes.h"
#include "algebra/text/cas_program_eval.h"
#include "algebra/text/cas_service_frame.h"
#include "algebra/text/cas_stored_services.h"
#include "algebra/text/txt_codes.h"
#include "algebra/text/txt_short_name.h"
#include "apps/program/prg_args.h"
#include "apps/program/prg_call.h"
#include "apps/program/prg_codes.h"
#include "apps/program/prg_compile.h"
#include "apps/program/prg_program.h"
#include "apps/program/prg_var_ref.h"
#include "base/host_bridge.h"
#include "base/host_services.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "base/setup_snapshot.h"
#include "numbers/bcd_real.h"
#include "os/os_status.h"
#include "os/os_unavailable_box.h"
#include "os/prg_status_error.h"

namespace tl {

namespace {

constexpr std::uint32_t kDefaultWaitSeconds = 360;
constexpr std::uint32_t kKeyWaitMs = 500;
constexpr std::uint8_t kTypeAppData = 78;

// GetKey's code for each handheld key 8 to 41.
constexpr std::uint16_t kKeyCodes[34] = {
    144,   28,    145,   30,    31,    8,  29, 12, 61, 60856, 60857, 60858,
    94,    47,    40,    55,    56,    57, 60944, 41, 52, 53, 54, 45,
    44,    49,    50,    51,    43,    45, 48, 46, 147, 13};

int Status(int status) {
    return PrgStatusToError(status);
}

bool LastArg(std::uint8_t flags) {
    return (flags & kPrgArgLast) != 0;
}

int StoreNumber(const PrgVarRef& ref, int n) {
    PrgValue v;
    v.kind = kPrgKindReal;
    BcdFromInt(n, v.number.re);
    return PrgStoreToVarRef(v, ref);
}

std::uint32_t Elapsed(std::uint32_t start) {
    return HostTickCount() - start;
}

// The graph-function kind of a short name by its letters: x 0, y 1, r 2,
// xt 3, yt 4, z 5, X 6, Y 7, Z 8; -1 for another.
int GraphKind(const std::string& letters) {
    static const char* const kNames[] = {"x", "y", "r", "xt", "yt", "z"};
    for (int k = 0; k < 6; ++k)
        if (letters == kNames[k]) return k;
    if (!letters.empty() && letters[0] >= 'X' && letters[0] <= 'Z') return 6 + (letters[0] - 'X');
    return -1;
}

int DefineGraphFunction(const std::string& name, const char* params, std::uint32_t* word) {
    const char* vars = nullptr;
    if (!TxtMatchShortName(name.data(), static_cast<int>(name.size()), &vars) ||
        std::strcmp(vars, params) != 0)
        return kPrgErrArgument;
    std::size_t digits = name.size();
    while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
    const int kind = GraphKind(name.substr(0, digits));
    if (kind < 0) return kPrgErrArgument;
    const int number = std::atoi(name.c_str() + digits);
    if (const auto prepare = PrgGlobals().hooks.prepareGraphFunction) return prepare(kind, number, word);
    OsShowUnavailableBox();
    return kPrgErrShown;
}

// A variable of the name that is no function is kept aside while the
// definition is stored, and comes back only when it failed.
class AsideCopy {
public:
    AsideCopy(const char* folder, const char* name) : folder_(folder), name_(name) {}
    int Take() {
        std::uint8_t type = 0;
        if (McsFindVar(folder_, name_, &type, nullptr, nullptr, nullptr) != 0 ||
            type == kPrgFunctionType)
            return 0;
        McsDeleteVar(kPrgWorkFolder, kPrgArgListName);
        if (int status = McsCopyVar(folder_, name_, kPrgWorkFolder, kPrgArgListName))
            return Status(status);
        if (int status = McsDeleteVar(folder_, name_)) {
            McsDeleteVar(kPrgWorkFolder, kPrgArgListName);
            return Status(status);
        }
        taken_ = true;
        return 0;
    }
    void Finish(bool failed) {
        if (!taken_) return;
        if (failed) McsCopyVar(kPrgWorkFolder, kPrgArgListName, folder_, name_);
        McsDeleteVar(kPrgWorkFolder, kPrgArgListName);
    }

private:
    const char* folder_;
    const char* name_;
    bool taken_ = false;
};

}  // namespace

std::uint16_t PrgKeyCode(int keyIndex) {
    if (keyIndex < kHostFirstKeypadKey || keyIndex > kHostLastKeypadKey) return 0;
    return kKeyCodes[keyIndex - kHostFirstKeypadKey];
}

int PrgCmdReturn(PrgCursor& c, PrgValue& result, int mode) {
    PrgValue v;
    std::uint8_t flags = 0;
    if (int rc = PrgParseArg(c, v, &flags, kPrgEvalBySetup)) return rc;
    if (!(flags & kPrgArgPresent)) {
        if (!LastArg(flags)) return kPrgErrArgument;
        return 0;
    }
    if (!LastArg(flags)) return kPrgErrArgument;
    if (v.IsNumber())
        if (int rc = PrgNumberToStored(v)) return rc;
    result = std::move(v);
    return mode == kPrgModeProgram ? kPrgReturnedValue : 0;
}

int PrgCmdStop(PrgCursor& c) {
    PrgSkipToStatementEnd(c, false);
    return kPrgStopped;
}

int PrgCmdPause(PrgCursor& c, PrgRunState& run) {
    char folder[9], name[9];
    PrgCurrentNames(folder, name);
    std::uint8_t position[kPrgCallerPositionBytes];
    PrgWritePosition(folder, name, c.pos, position);
    std::uint8_t state[kPrgRunStateBytes];
    PrgWriteRunState(run, state);
    const McsChangeGuard guard;
    int status = McsStoreVar(kPrgWorkFolder, kPrgPositionName, kTypeAppData, sizeof position, position);
    if (status == 0)
        status = McsStoreVar(kPrgWorkFolder, kPrgRunStateName, kTypeAppData, sizeof state, state);
    guard.Restore();
    if (status) return Status(status);
    return kPrgPaused;
}

int PrgCmdLocal(PrgCursor& c) {
    int count = 0;
    for (;;) {
        PrgVarRef ref;
        std::uint8_t flags = 0;
        if (int rc = PrgParseNameArg(c, ref, &flags, kPrgRefPlainName)) return rc;
        if (int status = OsDeclareLocalVar(ref.name, nullptr, nullptr)) return Status(status);
        ++count;
        if (LastArg(flags) || !PrgNextArg(c)) break;
    }
    return count ? 0 : kPrgErrSyntax;
}

int PrgStoreFunction(const char* folder, const char* name, const char* params, int paramLength,
                     const char* tokens, int tokenLength, std::uint32_t word, bool check) {
    std::vector<char> normal(kTxtLineBytes, 0);
    if (int rc = PrgCompileParamList(params, paramLength, normal.data())) return rc;
    const std::size_t p = std::strlen(normal.data());
    if (check) {
        if (int rc = CasBindNameList(normal.data(), static_cast<int>(p))) return rc;
        PrgValue v;
        int rc = PrgEvalText(tokens, static_cast<std::uint32_t>(tokenLength), v, kPrgEvalStored);
        if (rc == kPrgDone) rc = kPrgErrSyntax;
        const bool refers = rc == 0 && CasExprUsesName(v.stored.data(), name);
        CasEndCallHook();
        if (rc) return rc;
        if (refers) return kPrgErrCircular;
    }
    const auto t = static_cast<std::size_t>(tokenLength);
    const auto compiled = static_cast<std::uint32_t>(p + t + 2);
    std::vector<std::uint8_t> data(16 + ((compiled + 3u) & ~3u), 0);
    const auto put = [&data](std::size_t at, std::uint32_t w) {
        for (int i = 0; i < 4; ++i) data[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(w >> (8 * i));
    };
    put(0, 0);
    put(4, compiled);
    put(8, kPrgKindDefinition);
    put(12, word);
    std::memcpy(data.data() + 16, normal.data(), p);
    std::memcpy(data.data() + 16 + p + 1, tokens, t);
    const int status = McsStoreVar(folder, name, kPrgFunctionType,
                                   static_cast<std::uint32_t>(data.size()), data.data());
    if (status) {
        McsDeleteVar(folder, name);
        return Status(status);
    }
    return 0;
}

int PrgCmdDefine(PrgCursor& c) {
    PrgSkipSpaces(c);
    // name ( parameters ) = expression
    std::uint32_t at = c.pos;
    while (c.At(at) != '(' && !PrgIsTerminator(c, at, 0) && at - c.pos <= 16)
        at += PrgIsLead(c.At(at)) ? 2 : 1;
    if (c.At(at) != '(') return kPrgErrSyntax;
    std::uint32_t nameLength = at - c.pos;
    while (nameLength > 0 && c.At(c.pos + nameLength - 1) == ' ') --nameLength;
    PrgVarRef ref;
    if (int rc = PrgParseVarRef(c.Text(c.pos), nameLength, ref, kPrgRefAny, false)) return rc;
    if (ref.kind != kPrgRefPlain && ref.kind != kPrgRefShortName)
        return ref.kind == kPrgRefLiteral || ref.kind >= kPrgRefListElement ? kPrgErrName
                                                                            : kPrgErrReserved;
    const std::uint32_t paramStart = at + 1;
    std::uint32_t close = paramStart;
    while (c.At(close) != ')') {
        if (PrgIsTerminator(c, close, 0)) return kPrgErrArgument;
        close += PrgIsLead(c.At(close)) ? 2 : 1;
    }
    c.pos = close + 1;
    PrgSkipSpaces(c);
    if (c.Peek() != '=') return kPrgErrSyntax;
    ++c.pos;
    std::uint32_t bodyLength = 0;
    PrgStatementEnd(c, 0, &bodyLength);
    const char* body = c.Text(c.pos);
    c.pos += bodyLength;
    while (bodyLength > 0 && body[bodyLength - 1] == ' ') --bodyLength;
    while (bodyLength > 0 && *body == ' ') ++body, --bodyLength;
    if (bodyLength == 0) return kPrgErrSyntax;
    const std::string params(c.Text(paramStart), close - paramStart);

    char folder[9], name[9];
    std::memcpy(folder, ref.folder, 9);
    std::memcpy(name, ref.name, 9);
    // A graph function's definition word: its type, style and selection.
    std::uint32_t word = 0;
    if (ref.kind == kPrgRefShortName) {
        std::vector<char> normal(kTxtLineBytes, 0);
        if (int rc = PrgCompileParamList(params.data(), static_cast<int>(params.size()), normal.data()))
            return rc;
        if (int rc = DefineGraphFunction(name, normal.data(), &word)) return rc;
    }
    if (!folder[0])
        if (int status = OsResolveStoreFolder(folder, name)) return Status(status);
    AsideCopy aside(folder, name);
    if (int rc = aside.Take()) return rc;
    const int rc = PrgStoreFunction(folder, name, params.data(), static_cast<int>(params.size()), body,
                                    static_cast<int>(bodyLength), word, true);
    aside.Finish(rc != 0);
    if (rc) return rc;
    PrgSetSystemChanged(true);
    CasSetDefineFlag(1);
    return 0;
}

int PrgWaitDelay(std::uint32_t seconds) {
    const std::uint64_t deadline = std::uint64_t{seconds} * 1000u;
    const std::uint32_t start = HostTickCount();
    for (;;) {
        const std::uint32_t elapsed = Elapsed(start);
        if (elapsed >= deadline) return 0;
        if (!HostWaitMessage(static_cast<std::uint32_t>(deadline - elapsed))) continue;
        // Any key or pen tap ends the wait; the key press is used up.
        if (HostAnyKeyDown()) {
            HostClearKeyStates();
            return 0;
        }
        if (HostIsPenDown()) return 0;
    }
}

int PrgWaitKey(std::uint16_t* code) {
    *code = 0;
    const std::uint32_t start = HostTickCount();
    for (;;) {
        const std::uint32_t elapsed = Elapsed(start);
        if (elapsed >= kKeyWaitMs) return 0;
        HostWaitMessage(kKeyWaitMs - elapsed);
        for (int key = kHostFirstKeypadKey; key <= kHostLastKeypadKey; ++key) {
            if (HostGetKeyState(key) || HostPcKeyDown(key)) {
                *code = PrgKeyCode(key);
                return 0;
            }
        }
    }
}

int PrgWaitPen(int* x, int* y) {
    *x = 0;
    *y = 0;
    const std::uint32_t start = HostTickCount();
    for (;;) {
        const std::uint32_t elapsed = Elapsed(start);
        if (elapsed >= kKeyWaitMs) return 0;
        HostWaitMessage(kKeyWaitMs - elapsed);
        if (HostIsPenDown()) {
            HostGetPenPosition(x, y);
            return 0;
        }
    }
}

int PrgCmdWait(PrgCursor& c) {
    BcdReal value{};
    std::uint8_t flags = 0;
    PrgValue v;
    if (int rc = PrgParseArg(c, v, &flags, kPrgEvalNumber)) return rc;
    std::uint32_t seconds = kDefaultWaitSeconds;
    if (flags & kPrgArgPresent) {
        if (!LastArg(flags)) return kPrgErrArgument;
        if (v.kind != kPrgKindReal) return kPrgErrDataType;
        value = v.number.re;
        std::int32_t n = 0;
        if (BcdToIntChecked(value, n) != 0 || n < 0) return kPrgErrDomain;
        seconds = static_cast<std::uint32_t>(n);
    } else if (!LastArg(flags)) {
        return kPrgErrArgument;
    }
    const auto limit = static_cast<std::uint32_t>(OsProgramWaitLimit());
    return PrgWaitDelay(seconds < limit ? seconds : limit);
}

int PrgCmdGetKey(PrgCursor& c) {
    PrgVarRef ref;
    std::uint8_t flags = 0;
    if (int rc = PrgParseNameArg(c, ref, &flags, kPrgRefStore)) return rc;
    if (!LastArg(flags)) return kPrgErrArgument;
    std::uint16_t code = 0;
    PrgWaitKey(&code);
    return StoreNumber(ref, code);
}

int PrgCmdGetPen(PrgCursor& c) {
    PrgVarRef first, second;
    std::uint8_t flags = 0;
    if (int rc = PrgParseNameArg(c, first, &flags, kPrgRefStore)) return rc;
    bool both = false;
    if (!LastArg(flags)) {
        PrgNextArg(c);
        if (int rc = PrgParseNameArg(c, second, &flags, kPrgRefStore)) return rc;
        if (!LastArg(flags)) return kPrgErrArgument;
        both = true;
    }
    int x = 0, y = 0;
    PrgWaitPen(&x, &y);
    if (int rc = StoreNumber(first, x)) return rc;
    return both ? StoreNumber(second, y) : 0;
}

}  // namespace tl
