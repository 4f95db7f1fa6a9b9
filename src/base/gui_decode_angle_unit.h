// The geometry number-format decoder that the dialog layer owns. Until it
// installs its own, the built-in decoder below answers.
#pragma once

#include "base/setup_state.h"

namespace tl {

// Code 1-2 Normal 1-2 (mode 0, detail 1-2), 3-12 Fix 0-9 (mode 1), 13-22 Sci
// 0-9 (mode 2). Any other code reads as Normal 1.
void GuiDecodeAngleUnit(int code, int* mode, int* detail);
void GuiDefaultDecodeNumberFormat(int code, int* mode, int* detail);
// A null decoder restores the built-in one.
void GuiSetNumberFormatDecoder(GuiDecodeNumberFormatFn decoder);

}  // namespace tl
