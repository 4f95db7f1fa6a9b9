// The process-wide state of the shared dialog kit, in one place with one
// reset: the progress meter shown over the bottom bar, and the conversion of
// typed texts to numbers that the graph library provides.
#pragma once

#include <memory>

#include "gui/gui_object_watch.h"
#include "numbers/bcd_types.h"

namespace tl {

class GuiMeter;

// A typed text evaluated to one real: 0 with the value, else an algebra
// error code.
using GuiKitTextToRealFn = int (*)(const char* text, BcdReal& out, bool finiteOnly);

// The default while no converter is registered: no text converts (2).
int GuiKitNoTextToReal(const char* text, BcdReal& out, bool finiteOnly);

struct GuiKitState {
    // The one progress meter, watched: the tree may delete it with the
    // application before the meter is ended.
    std::unique_ptr<GuiWatch> meter;
    GuiKitTextToRealFn textToReal = GuiKitNoTextToReal;
};

GuiKitState& GuiKitGlobals();
void GuiKitResetState();

// Installs the kit's services into the toolkit's and the base's hooks.
void GuiKitRegisterServices();

}  // namespace tl
