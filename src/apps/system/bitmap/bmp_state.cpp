#include "apps/system/bitmap/bmp_state.h"

namespace tl {

BmpState& BmpGlobals() {
    static BmpState state;
    return state;
}

void BmpResetState() {
    BmpGlobals() = BmpState{};
}

}  // namespace tl
