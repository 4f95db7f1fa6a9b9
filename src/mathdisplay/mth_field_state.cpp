#include "mathdisplay/mth_field_state.h"

namespace tl {

MthFieldState& MthFieldGlobals() {
    static MthFieldState state;
    return state;
}

void MthResetFieldState() {
    MthFieldGlobals() = MthFieldState();
}

}  // namespace tl
