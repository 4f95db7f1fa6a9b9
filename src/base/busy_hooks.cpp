#include "base/busy_hooks.h"

#include "base/base_state.h"

namespace tl {

void BaseBusyBegin() {
    if (auto begin = BaseGlobals().os.busyBegin) begin();
}

int BaseBusyEnd() {
    auto end = BaseGlobals().os.busyEnd;
    return end ? end() : 0;
}

std::int32_t BaseBusyCount() {
    auto count = BaseGlobals().os.busyCount;
    return count ? count() : 0;
}

}  // namespace tl
