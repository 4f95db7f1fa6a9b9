// The OS busy indicator as the engines below the OS layer see it: a long
// computation starts it here, and the OS layer, which owns the indicator,
// fills the hooks at start-up (BaseOsHooks). Unfilled, nothing is shown.
#pragma once

#include <cstdint>

namespace tl {

// Starts the busy indicator unless it is on already.
void BaseBusyBegin();
// Ends it: 1 when it was on, 0 when it was off (or there is no indicator).
int BaseBusyEnd();
// The count of busy starts and animation steps, a changing seed; 0 without
// an indicator.
std::int32_t BaseBusyCount();

}  // namespace tl
