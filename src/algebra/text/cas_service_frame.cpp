#include "algebra/text/cas_service_frame.h"

#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/text/txt_state.h"

namespace tl {

void CasResetModes() {
    // One record holds every per-computation word, so a word added to it
    // later is reset here too; the setup flags are read on every reset so a
    // change in the Setup dialog counts from the next computation.
    CasResetComputationModes();
    CasSetEvalLevel(0);
}

void CasResetModesAssist() {
    CasResetModes();
    CasSetParseOrigin(1);
    CasSetAssistantOutput(1);
    CasSetAssistantMode(1);
}

void CasResetCounters() {
    CasResetComputationCounters();
}

void CasEndCall() {
    CasSetApproximatedMark(0);
    CasSetDisplayHeld(0);
    CasEndAppCall();
    CasClearWorkState();
}

int CasEndCallHook() {
    CasClearWorkState();
    return 0;
}

int CasEndCallHook2() {
    CasClearWorkState();
    return 0;
}

void CasResetAll() {
    CasMemoryReset();
    CasClearEvalHooks();
    CasSetTextBufferState(1);
}

void CasResetAllIdle() {
    CasResetAll();
    CasSetProgramCall(0);
    CasServiceBusy() = 0;
}

CasTextSession& CasProgramTextSession() {
    return TxtGlobals().programTextSession;
}

int CasContained(int code) {
    if (code == 0) return 0;
    CasMemoryReset();
    CasEndCall();
    CasPollBreak();
    return code;
}

int CasPropagating(int code) {
    return CasPropagating(code, [] {
        CasMemoryReset();
        CasEndCall();
        CasPollBreak();
    });
}

int CasPropagating(int code, void (*atDepthZero)()) {
    if (code == 0) return 0;
    if (CasErrorDepth() > 0) CasRaise(code);
    atDepthZero();
    return code;
}

}  // namespace tl
