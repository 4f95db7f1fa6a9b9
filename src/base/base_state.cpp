#include "base/base_state.h"

#include "base/ref_counted.h"

namespace tl {

namespace {
// Constant-initialised and trivially destructible, so it outlives every static
// clean-up that still consults it.
constinit BaseState gState;
}  // namespace

BaseState& BaseGlobals() {
    return gState;
}

void BaseResetState() {
    RefHandle::ReleaseNullObject();
    BaseGlobals() = BaseState{};
}

}  // namespace tl
