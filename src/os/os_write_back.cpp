#include "os/os_write_back.h"

#include <utility>

#include "os/os_state.h"

namespace tl {

void OsSetWriteBackOpenedFile(OsWriteBackHook hook) {
    OsGlobals().writeBackOpenedFile = std::move(hook);
}

void OsWriteBackOpenedFile(const char* folder, const char* name, std::uint32_t kind) {
    const OsWriteBackHook& hook = OsGlobals().writeBackOpenedFile;
    if (hook) hook(folder ? folder : "", name ? name : "", kind);
}

}  // namespace tl
