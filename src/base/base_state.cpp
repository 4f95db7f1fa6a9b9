#include "base/base_state.h"

#include "base/host_bridge.h"
#include "base/host_flash.h"
#include "base/host_services.h"
#include "base/mcs_state.h"
#include "base/ref_counted.h"
#include "base/setup_state.h"
#include "base/stream_storage_state.h"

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

void BaseResetAll() {
    McsResetState();
    OsResetSetupState();
    StreamStorageResetState();
    HostFlashResetCurrent();
    HostResetCurrent();
    HostBridgeReset();
    BaseResetState();
}

}  // namespace tl
