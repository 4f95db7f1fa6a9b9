#include "algebra/text/txt_state.h"

namespace tl {

TxtState& TxtGlobals() {
    static TxtState state;
    return state;
}

void TxtResetState() {
    TxtGlobals() = TxtState{};
}

}  // namespace tl
