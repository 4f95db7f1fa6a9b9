#include "documents/host_state.h"

namespace tl {

HostState& HostGlobals() {
    // Never destroyed, so no static clean-up runs a store's destructor after
    // the main memory's state has gone; the program's end resets it instead.
    // Used only from the user-interface thread.
    static HostState* state = new HostState;
    return *state;
}

CFlashStore& HostGetFlashStore() {
    HostState& s = HostGlobals();
    if (!s.flashStore) {
        s.flashStore = std::make_unique<CFlashStore>();
        HostFlashSetCurrent(s.flashStore.get());
    }
    return *s.flashStore;
}

void HostSetExportedDataServices(HostExportedDataServices services) {
    HostGlobals().exportedData = std::move(services);
}

bool HostMidnightMode() {
    return HostGlobals().midnightMode;
}

void HostSetMidnightMode(bool on) {
    HostGlobals().midnightMode = on;
}

std::int32_t HostActiveDocumentFlag() {
    return HostGlobals().activeDocumentFlag;
}

void HostSetActiveDocumentFlag(std::int32_t flag) {
    HostGlobals().activeDocumentFlag = flag;
}

void HostResetState() {
    HostState& s = HostGlobals();
    s.flashStore.reset();
    s = HostState();
}

}  // namespace tl
