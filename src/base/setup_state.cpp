#include "base/setup_state.h"

namespace tl {

namespace {
constinit OsSetupState gState;
}  // namespace

OsSetupState& OsSetupGlobals() {
    return gState;
}

void OsResetSetupState() {
    gState = OsSetupState{};
}

}  // namespace tl
