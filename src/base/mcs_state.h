// The process-wide state of the main memory and the variable services, in one
// place with one reset. Everything else lives inside the current block.
#pragma once

#include <memory>

#include "base/mcs_store.h"
#include "base/os_var_hooks.h"

namespace tl {

struct McsState {
    McsStore* current = nullptr;
    std::unique_ptr<McsStore> owned;  // the block made by McsInit
    OsVarHooks hooks = OsDefaultVarHooks();
};

McsState& McsGlobalState();
// No current block, no owned block, default hooks.
void McsResetState();

}  // namespace tl
