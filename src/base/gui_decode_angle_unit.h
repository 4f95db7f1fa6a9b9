// The geometry number-format decoder that the dialog layer owns. Until it
// installs its own, the built-in decoder below answers.
#pragma once

#include "base/setup_state.h"

namespace tl {

// Code 1-2 Normal 1-2 (mode 0, detail 1-2), 3-12 Fix 0-9 (mode 1), 13-22 Sci
// 0-9 (mode 2). Any other code reads as Normal 1. Both answer 1 for a code
// outside 1-22, else 0. The name is the dialog layer's: it decodes a number
// format, not an angle unit.
int GuiDecodeAngleUnit(int code, int* mode, int* detail);
int GuiDefaultDecodeNumberFormat(int code, int* mode, int* detail);
// A null decoder restores the built-in one.
void GuiSetNumberFormatDecoder(GuiDecodeNumberFormatFn decoder);

}  // namespace tl
