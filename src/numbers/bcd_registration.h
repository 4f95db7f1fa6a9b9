// The number engine's entries in the library below it, installed once at
// start-up: the base library shows decimal reals in its strings through them.
#pragma once

#include "base/stored_real.h"

namespace tl {

class MbString;

// The standard display text of x in display mode `mode` (2 Normal 1, other
// modes Normal 2), as MbString::FromBcd and MbString::Format want it.
void BcdMbStringText(const BcdReal& x, int mode, MbString& out);

// Installs the entries above into the base library's state.
void BcdRegisterServices();

}  // namespace tl
