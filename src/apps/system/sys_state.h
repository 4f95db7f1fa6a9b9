// The System application's process-wide state in one place, with one reset.
#pragma once

#include "apps/system/sys_shift_keys.h"

namespace tl {

struct SysState {
    // The shift-key texts the toolkit loaded from "shiftK"; empty until it does.
    ShiftKeyCache shiftKeys;
};

SysState& SysGlobals();

// Nothing loaded into the shift-key cache.
void SysResetState();

}  // namespace tl
