#include "apps/program/prg_state.h"

#include "apps/program/prg_dispatch.h"
#include "base/host_bridge.h"

namespace tl {

namespace {

PrgState& State() {
    static PrgState* state = new PrgState;
    return *state;
}

}  // namespace

PrgState& PrgGlobals() {
    return State();
}

void PrgResetState() {
    PrgState& s = State();
    s.run = PrgRunState{};
    s.program = PrgProgram{};
    s.cursor = 0;
    s.callers.clear();
    s.loops.clear();
    s.bufferBytes = kPrgLineBytes;
    s.activeRuns = 0;
    s.systemChanged = false;
    s.mainEvaluation = false;
    s.compile = PrgCompileState{};
    s.hooks = PrgHooks{};
    s.app = PrgAppState{};
    PrgResetCommandTable();
    HostSetSharedStrings("", "");
}

void PrgSetMainEvaluation(bool on) {
    State().mainEvaluation = on;
}

bool PrgGetSystemChanged() {
    return State().systemChanged;
}

void PrgSetSystemChanged(bool on) {
    State().systemChanged = on;
}

}  // namespace tl
