#include "algebra/text/txt_state.h"

namespace tl {

TxtState& TxtGlobals() {
    static TxtState state;
    return state;
}

void TxtResetState() {
    TxtGlobals() = TxtState{};
}

int TxtGetParseMode() {
    return TxtGlobals().parseMode;
}

void TxtSetParseMode(int mode) {
    TxtGlobals().parseMode = mode;
}

}  // namespace tl
