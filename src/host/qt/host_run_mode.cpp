#include "host/qt/host_run_mode.h"

#include "documents/host_state.h"

namespace tl {

void HostSetExchangeModeMaker(HostExchangeModeMaker maker) {
    HostGlobals().exchangeModeMaker = std::move(maker);
}

bool HostHasExchangeMode() {
    return bool(HostGlobals().exchangeModeMaker);
}

std::unique_ptr<CHostRunMode> HostMakeExchangeMode() {
    return HostHasExchangeMode() ? HostGlobals().exchangeModeMaker() : nullptr;
}

}  // namespace tl
