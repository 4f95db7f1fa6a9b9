// Process-wide state of the base library, gathered in one place so that a test
// fixture (or a restart of the virtual handheld) can return it to its initial
// state with one call.
#pragma once

#include "base/mb_string.h"

namespace tl {

class RefObject;

using RefNullObjectFactory = RefObject* (*)();

struct BaseState {
    // The shared null object of RefHandle, holding one reference while set.
    RefObject* nullObject = nullptr;
    // Makes the shared null object; the natural display installs its empty
    // text box here. Null means a dedicated empty object.
    RefNullObjectFactory nullObjectFactory = nullptr;
    // Number display text for MbString; the number engine installs it.
    MbBcdTextFn bcdText = nullptr;
};

BaseState& BaseGlobals();

// Releases the shared null object and restores every hook to its default.
void BaseResetState();

}  // namespace tl
