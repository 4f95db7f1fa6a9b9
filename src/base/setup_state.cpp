#include "base/setup_state.h"

#include "base/os_var_hooks.h"
#include "base/setup_flags.h"

namespace tl {

namespace {
constinit OsSetupState gState;

void ReloadSetupFlags() {
    OsLoadSetupFlags();
}
}  // namespace

OsSetupState& OsSetupGlobals() {
    return gState;
}

void OsResetSetupState() {
    gState = OsSetupState{};
    OsVarHooks hooks = OsGetVarHooks();
    hooks.reloadSetupFlags = ReloadSetupFlags;
    OsSetVarHooks(hooks);
}

}  // namespace tl
