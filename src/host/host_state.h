// The host's process-wide state, in one place with one reset.
#pragma once

#include <memory>

#include "host/flash_store.h"

namespace tl {

struct HostState {
    // The store of the running virtual handheld.
    std::unique_ptr<CFlashStore> flashStore;
};

HostState& HostGlobals();

// The running handheld's store, made empty on first use and installed then as
// the flash store that the handheld's flash functions reach.
CFlashStore& HostGetFlashStore();

// Deletes the store with its folders and image.
void HostResetState();

}  // namespace tl
