// The frame every service entry runs in: one error level for the work, the
// kernel's per-computation switches put into a known state, the break key
// polled, and one of two failure policies. Entries state their variant in
// one line:
//
//     return CasContained(CasRunFrame({.resetModes = true}, [&] { ... }));
//     return CasPropagating(CasRunFrame({}, [&] { ... }));
//
// Work that produces a result keeps it in a local and hands it out only after
// CasRunFrame returned 0: the last break poll happens while the level is
// still held, so a break never discards a result already handed out.
#pragma once

#include <cstdint>
#include <type_traits>

#include "algebra/kernel/cas_break.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/text/cas_text_session.h"
#include "base/host_services.h"
#include "base/scope_exit.h"

namespace tl {

// The per-computation state to its start values: every word of the kernel's
// mode record, term order and variables-are-real read afresh from setup
// flags 32 and 37.
void CasResetModes();
// CasResetModes, then parse origin 1, Assistant output 1 and Assistant mode
// on where it is allowed.
void CasResetModesAssist();
// The constn counter, the integration-constant counter and the expand mode.
void CasResetCounters();
// End-of-call cleanup: approximated mark, hold switch and in-app-call mark
// cleared, work tables emptied.
void CasEndCall();
// Work tables emptied after an application's series of evaluations; 0.
int CasEndCallHook();
int CasEndCallHook2();
// Algebra memory emptied, evaluation hooks removed, text-buffer state 1.
void CasResetAll();
// CasResetAll, and the program-call switch cleared.
void CasResetAllIdle();

// The program-wide guard of the kernel text buffer, acquired at start-up so
// the buffer exists for the whole run (kept in the text services' state).
CasTextSession& CasProgramTextSession();

// What an entry's frame does besides taking its level.
struct CasFrameSteps {
    // Poll the break key before taking the level (the evaluation entries);
    // a break then fails the call with its code once the level is taken.
    bool pollFirst = false;
    bool resetModes = false;        // CasResetModes once the level is held
    bool resetModesAssist = false;  // CasResetModesAssist instead
    bool endCallOnSuccess = false;  // the end-of-call cleanup after success
};

// Runs `work` (returning nothing, or a failure code it found itself) at a
// level of its own: 0 when it finished, else the failure code with the level
// already gone. 4 when ten levels are in use.
template <typename Work>
int CasRunFrame(const CasFrameSteps& steps, Work&& work) {
    const int early = steps.pollFirst ? HostPollBreak() : 0;
    const int code = CasWithErrorLevel([&]() -> int {
        if (early != 0) return early;
        CasPollBreak();
        if (steps.resetModesAssist)
            CasResetModesAssist();
        else if (steps.resetModes)
            CasResetModes();
        if constexpr (std::is_void_v<std::invoke_result_t<Work&>>) {
            work();
        } else {
            if (const int failed = static_cast<int>(work())) return failed;
        }
        if (steps.endCallOnSuccess) CasEndCall();
        // Still holding the level: a break here fails the call before any
        // result leaves it.
        CasPollBreak();
        return 0;
    });
    return code;
}

// Contained failure: algebra memory emptied, end-of-call cleanup, a pending
// break raised into the enclosing level if there is one; the code returned.
// 0 passes through untouched.
int CasContained(int code);
// Propagating failure: with an enclosing level the code is raised into it and
// this does not return; at depth zero as CasContained. 0 passes through.
int CasPropagating(int code);
// The same, with `atDepthZero` as the cleanup at depth zero.
int CasPropagating(int code, void (*atDepthZero)());

// Failure as the wrappers see it.
inline bool CasCallFailed(int code) {
    return code != 0;
}
template <typename T>
bool CasCallFailed(T* pointer) {
    return pointer == nullptr;
}

// Application wrapper, for entries that applications call for repeated
// evaluation: decimal evaluation on for the call, call context 1 and the
// in-app-call mark around the core, the memory reset after a failure, then
// the end-of-call cleanup. Returns what the core returned; a failure that
// travels on from the core leaves the three as they were.
template <typename Core>
auto CasAppCall(Core&& core) {
    const bool turnedOn = CasApproxRequested() == 0;
    if (turnedOn) CasSetApproxRequested(1);
    CasSetCallContext(1);
    CasBeginAppCall();
    bool returned = false;
    const ScopeExit restore([&] {
        if (returned) return;
        CasEndAppCall();
        CasSetCallContext(0);
        if (turnedOn) CasSetApproxRequested(0);
    });
    auto result = core();
    returned = true;
    CasEndAppCall();
    CasSetCallContext(0);
    if (CasCallFailed(result)) CasMemoryReset();
    if (turnedOn) CasSetApproxRequested(0);
    CasEndCall();
    return result;
}

// Safe wrapper: the core's result, with the algebra memory emptied when the
// core failed (a nonzero code or a null pointer) and, with `endCall`, the
// end-of-call cleanup after every call.
template <typename Core>
auto CasSafe(bool endCall, Core&& core) {
    auto result = core();
    if (CasCallFailed(result)) CasMemoryReset();
    if (endCall) CasEndCall();
    return result;
}

}  // namespace tl
