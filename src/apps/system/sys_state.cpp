#include "apps/system/sys_state.h"

namespace tl {

SysState& SysGlobals() {
    static SysState state;
    return state;
}

void SysResetState() {
    SysGlobals() = SysState();
}

}  // namespace tl
