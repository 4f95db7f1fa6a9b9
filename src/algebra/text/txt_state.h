// The text services' process-wide state, in one place with one reset.
#pragma once

#include "algebra/text/txt_block_hooks.h"

namespace tl {

struct TxtState {
    TxtBlockHooks blockHooks = TxtDefaultBlockHooks();
};

TxtState& TxtGlobals();
// Back to program start: the default block hooks.
void TxtResetState();

}  // namespace tl
