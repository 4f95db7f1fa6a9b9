#include "algebra/kernel/cas_state.h"

namespace tl {

constinit std::atomic<CasState*> gCasStateAddress{nullptr};

CasState& CasGlobalsFirstUse() {
    // A reset assigns the state in place, so its address holds until exit.
    static CasState state;
    gCasStateAddress.store(&state, std::memory_order_release);
    return state;
}

void CasResetKernelState() {
    CasState& s = CasGlobals();
    CasHeapDestroy();
    if (s.textBuffer) CasGetServices().releaseBlock(s.textBuffer);
    s = CasState{};
}

}  // namespace tl
