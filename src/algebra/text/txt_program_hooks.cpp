#include "algebra/text/txt_program_hooks.h"

#include "algebra/text/txt_state.h"

namespace tl {

const TxtProgramHooks& TxtGetProgramHooks() {
    return TxtGlobals().programHooks;
}

void TxtSetProgramHooks(const TxtProgramHooks& hooks) {
    TxtGlobals().programHooks = hooks;
}

}  // namespace tl
