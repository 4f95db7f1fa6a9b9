#include "apps/diffeq/deq_state.h"

namespace tl {

namespace {
DeqState g_state;
}  // namespace

DeqState& DeqGlobals() {
    return g_state;
}

void DeqResetState() {
    g_state = DeqState();
}

}  // namespace tl
