#include "algebra/kernel/cas_modes.h"

#include <cstdint>

#include "algebra/kernel/cas_state.h"

namespace tl {

void CasSetCallContext(int context) {
    CasGlobals().callContext = static_cast<std::int8_t>(context);
}

int CasGetCallContext() {
    return CasGlobals().callContext;
}

int CasPlainNumberText() {
    return CasGlobals().plainNumberText ? 1 : 0;
}

void CasSetPlainNumberText(int on) {
    CasGlobals().plainNumberText = on != 0;
}

}  // namespace tl
