#include "apps/program/prg_exec.h"

#include <cstring>
#include <string>

#include "algebra/text/cas_program_eval.h"
#include "algebra/text/txt_stored_expr.h"
#include "apps/program/prg_codes.h"
#include "apps/program/prg_dispatch.h"
#include "base/host_services.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "os/os_busy.h"
#include "os/prg_status_error.h"

namespace tl {

namespace {

bool Blank(const PrgCursor& c, std::uint32_t length) {
    for (std::uint32_t i = 0; i < length; ++i)
        if (c.At(c.pos + i) != ' ') return false;
    return true;
}

// A comment runs to the next line end or the program's end; ':' does not
// end it.
void SkipComment(PrgCursor& c) {
    while (c.Peek() != kPrgLineEnd && c.Peek() != kPrgProgramEnd) PrgSkipChar(c);
}

bool IsElement(std::uint8_t kind) {
    return kind == kPrgRefSystemList || kind == kPrgRefSystemMatrix ||
           kind == kPrgRefListElement || kind == kPrgRefMatrixElement;
}

// In a function only its own local variables may be stored into.
int CheckFunctionStore(const PrgVarRef& ref) {
    if (ref.kind != kPrgRefPlain || ref.folder[0]) return kPrgErrNotLocal;
    char level[9];
    int depth = 0;
    if (OsGetLocalFolderName(level, &depth) != 0) return kPrgErrNotLocal;
    if (McsFindVar(level, ref.name, nullptr, nullptr, nullptr, nullptr) != 0)
        return kPrgErrNotLocal;
    return 0;
}

// After an element store the result holds the whole variable.
int ReadWholeVariable(const PrgVarRef& ref, PrgValue& result) {
    std::string text;
    if (ref.kind == kPrgRefSystemList || ref.kind == kPrgRefSystemMatrix) {
        text.assign(ref.name, strnlen(ref.name, 2));
    } else {
        if (ref.folder[0]) text.append(ref.folder).append("\\");
        text.append(ref.name, strnlen(ref.name, 8));
    }
    return PrgEvalExpression(text.data(), static_cast<std::uint32_t>(text.size()), result,
                             kPrgEvalStored, PrgGlobals().bufferBytes);
}

int StoreResult(PrgCursor& c, PrgValue& result, int mode) {
    c.pos += 3;  // the marker and the arrow
    PrgVarRef ref;
    std::string literal;
    if (int rc = PrgParseDestination(c, ref, kPrgRefAny, &literal)) return rc;
    if (mode == kPrgModeFunction)
        if (int rc = CheckFunctionStore(ref)) return rc;
    if (result.kind == kPrgKindNone) return kPrgErrSyntax;
    if (ref.kind == kPrgRefLiteral) {
        if (int rc = PrgResultToStored(result)) return rc;
        char folder[9] = {};
        McsGetCurrentFolder(folder, nullptr, nullptr);
        return CasStoreElementsToNamesSafe(folder, literal.c_str(), result.stored.data());
    }
    if (int rc = PrgStoreToVarRef(result, ref)) return rc;
    if (mode != kPrgModeProgram && IsElement(ref.kind)) return ReadWholeVariable(ref, result);
    return 0;
}

// An expression statement, and the store that may follow it.
int ExecExpression(PrgCursor& c, PrgValue& result, int mode) {
    std::uint32_t length = 0;
    const bool store = PrgStatementEnd(c, 1, &length) == kPrgEndsAtMarker;
    if (Blank(c, length)) {
        if (mode == kPrgModeLine) return kPrgErrSyntax;
        c.pos += length;
        if (!store) return kPrgDone;
    } else {
        PrgValue value;
        const int rc = PrgEvalExpression(c.Text(c.pos), length, value, kPrgEvalStored,
                                         PrgGlobals().bufferBytes);
        c.pos += length;
        if (rc == kPrgDone) return kPrgDone;
        if (rc) return rc;
        result = std::move(value);
    }
    if (store)
        if (int rc = StoreResult(c, result, mode)) return rc;
    return PrgResultToStored(result);
}

int RunCommand(PrgCursor& c, PrgValue& result, PrgRunState& run, int mode, bool* wasReturn) {
    const std::uint16_t token = c.Code();
    if (token == kPrgTokPause && PrgGlobals().mainEvaluation) {
        c.pos += 2;
        PrgSkipToStatementEnd(c, false);
        return kPrgDone;
    }
    *wasReturn = token == kPrgTokReturn;
    const int status = PrgDispatchCommand(c, run, token, result, mode);
    return status == kPrgContinue ? kPrgDone : status;
}

}  // namespace

int PrgResultToStored(PrgValue& result) {
    return result.IsNumber() ? PrgNumberToStored(result) : 0;
}

int PrgParseDestination(PrgCursor& c, PrgVarRef& ref, int mode, std::string* literal) {
    PrgSkipSpaces(c);
    std::uint32_t length = 0;
    if (PrgStatementEnd(c, 2, &length) == kPrgEndsAtMarker) return kPrgErrSyntax;
    const char* text = c.Text(c.pos);
    c.pos += length;
    while (length > 0 && text[length - 1] == ' ') --length;
    if (int rc = PrgParseVarRef(text, length, ref, mode, true)) return rc;
    if (literal) literal->assign(text, length);
    return 0;
}

int PrgExecStatement(PrgCursor& c, PrgValue& result, PrgRunState& run, int mode, bool* ended) {
    *ended = false;
    OsBusyBegin();
    if (HostPollBreak()) return kPrgBreak;
    int status = kPrgDone;
    bool wasReturn = false;
    for (;;) {
        PrgSkipSpaces(c);
        const std::uint8_t first = c.Peek();
        if (first == '\'') {
            SkipComment(c);
            status = kPrgDone;
        } else if (PrgIsCommandLead(first)) {
            status = RunCommand(c, result, run, mode, &wasReturn);
            if (wasReturn && (status == kPrgDone || status == kPrgReturnedValue)) {
                // Return leaves the program or function, with a value or without.
                *ended = true;
                return status;
            }
            if (status != kPrgDone && status != kPrgPaused) return status;
        } else {
            if (mode == kPrgModeFunction && first == 0xE0 &&
                (c.Peek(1) == (kPrgTokLU & 0xFF) || c.Peek(1) == (kPrgTokQR & 0xFF)))
                return kPrgErrInFunction;
            status = ExecExpression(c, result, mode);
            if (status != kPrgContinue && status != kPrgDone) return status;
        }
        if (mode == kPrgModeLine && c.Peek() == kPrgSeparator) {
            c.pos += 2;
            continue;
        }
        break;
    }
    if (PrgIsTerminator(c, c.pos, 2) == kPrgEndsAtControl) return status;
    if (mode == kPrgModeLine) {
        if (c.Peek() != kPrgLineEnd && c.pos < c.size) return kPrgErrSyntax;
        *ended = true;
        return status;
    }
    if (c.Peek() == kPrgProgramEnd) {
        *ended = true;
        return status;
    }
    if (c.Peek() == kPrgLineEnd || c.Peek() == kPrgSeparator)
        c.pos += static_cast<std::uint32_t>(PrgTerminatorLength(c.Peek()));
    return status;
}

int PrgExecCommandLine(PrgCursor& c, PrgValue& result) {
    PrgState& g = PrgGlobals();
    const int saved = g.bufferBytes;
    g.bufferBytes = kPrgLineBytes;
    PrgRunState run;
    run.callMode = kPrgCallNone;
    bool ended = false;
    const int status = PrgExecStatement(c, result, run, kPrgModeLine, &ended);
    g.bufferBytes = saved;
    return status;
}

int PrgRunLineStatement(const char** tokens, std::uint8_t* value) {
    const char* text = *tokens;
    const std::size_t length = std::strlen(text);
    *tokens = text + length;
    PrgCursor c;
    c.base = reinterpret_cast<const std::uint8_t*>(text);
    c.size = static_cast<std::uint32_t>(length) + 1;  // the NUL ends the line
    PrgValue result;
    const int status = PrgExecCommandLine(c, result);
    if (status != kPrgContinue) return status;
    if (int rc = PrgResultToStored(result)) return rc;
    if (result.stored.size() < 4) return kPrgDone;
    if (result.stored.size() > static_cast<std::size_t>(kPrgLineBytes)) return kPrgErrMemory;
    std::memcpy(value, result.stored.data(), result.stored.size());
    return 0;
}

}  // namespace tl
