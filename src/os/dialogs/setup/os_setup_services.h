// The Setup library's registration: the Setup dialogs by the follow-up code
// of the command that opens them, and the reset of the setup data. The view
// windows belong to the graph libraries, built after this one; they fill the
// two view hooks.
#pragma once

#include <cstdint>

namespace tl {

struct OsSetupHooks {
    // The 2D view window to its initial preset (x-log and y-log off).
    void (*resetViewWindow)() = nullptr;
    // The 3D view window to its 14 default values.
    void (*reset3DViewWindow)() = nullptr;
};

OsSetupHooks& OsSetupHookGlobals();
void OsSetupResetState();
void OsSetupRegisterServices();

// Asks twice ("Reset Setup Data?", then "Default Set"); on both
// confirmations puts every setup flag and both view windows to their
// defaults and answers 1002, else 1003 with nothing changed.
std::uint16_t OsSetupResetData();

}  // namespace tl
