// Process-wide state of the base library, gathered in one place so that a test
// fixture (or a restart of the virtual handheld) can return it to its initial
// state with one call.
#pragma once

#include <cstdint>

#include "base/mb_string.h"

namespace tl {

class RefObject;

using RefNullObjectFactory = RefObject* (*)();

// The handheld OS's message services that base-level error reports use (a
// device's or a stream's error box). The OS library installs them at start-up;
// until then nothing is shown.
struct BaseOsHooks {
    const char* (*getMessage)(std::uint16_t id) = nullptr;  // OsGetMessage
    std::uint16_t (*messageBox)(const char* title, const char* text,
                                int kind) = nullptr;  // OsMessageBox
    // The error box (1002 OK, 1024 Goto) and the OK/Cancel question (1002 or
    // 1003); unset: nothing is shown and they answer 0.
    std::uint16_t (*errorBox)(int code, bool withGoto) = nullptr;                // OsErrorBox
    std::uint16_t (*confirmBox)(const char* title, const char* text) = nullptr;  // OsConfirmBox
    // 1 when a block of that size can be allocated; unset means it can.
    int (*checkFreeMemory)(std::uint32_t bytes) = nullptr;  // OsCheckFreeMemory, without report
};

struct BaseState {
    // The shared null object of RefHandle, holding one reference while set.
    RefObject* nullObject = nullptr;
    // Makes the shared null object; the natural display installs its empty
    // text box here. Null means a dedicated empty object.
    RefNullObjectFactory nullObjectFactory = nullptr;
    // Number display text for MbString; the number engine installs it.
    MbBcdTextFn bcdText = nullptr;
    BaseOsHooks os;
    // Byte-order flags of the data streams, cleared whenever a stream opens its
    // device: data in the PC's little-endian order is being handled (old
    // images), and reading found that the stream was written that way.
    bool streamNativeOrder = false;
    bool streamFoundNativeOrder = false;
};

BaseState& BaseGlobals();

// Releases the shared null object and restores every hook to its default.
void BaseResetState();

// Returns all of the base library's process-wide state to program start: the
// main memory (no current block), the setup flags, the stream storage hooks,
// the flash store and the state above. Fixtures and a restart of the virtual
// handheld use this one call.
void BaseResetAll();

}  // namespace tl
