#include "algebra/kernel/cas_state.h"

namespace tl {

CasState& CasGlobals() {
    static CasState state;
    return state;
}

void CasResetKernelState() {
    CasState& s = CasGlobals();
    CasHeapDestroy();
    if (s.textBuffer) CasGetServices().releaseBlock(s.textBuffer);
    s = CasState{};
}

}  // namespace tl
