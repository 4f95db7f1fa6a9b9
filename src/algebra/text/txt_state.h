// The text services' process-wide state, in one place with one reset.
#pragma once

#include "algebra/text/txt_block_hooks.h"
#include "algebra/text/txt_program_hooks.h"

namespace tl {

struct TxtState {
    TxtBlockHooks blockHooks = TxtDefaultBlockHooks();
    TxtProgramHooks programHooks = {};
};

TxtState& TxtGlobals();
// Back to program start: the default block hooks and no program language.
void TxtResetState();

}  // namespace tl
