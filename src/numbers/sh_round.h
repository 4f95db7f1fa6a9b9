// Rounding and digit-selection entries of back-end 1 on work values.
#pragma once

#include "numbers/bcd_types.h"

namespace tl {

// Rounds a finite non-zero work value half up to 15 digits before it is packed:
// 5 added at digit 16, normalised, digits 16 to 23 cleared. Other kinds and zero
// stay.
void ShFinish(BcdWork* w);
// Snaps a real whose digits 12 to 15 read 9991 to 9999 up to 11 digits, and
// clears digit 15 when digits 12 to 14 are zero.
void ShTidy(BcdReal* x);
void ShIntPart(BcdWork* w);    // toward zero
void ShFracPart(BcdWork* w);   // sign kept
void ShFloor(BcdWork* w);
void ShRoundInt(BcdWork* w);   // halves away from zero
// Adds 5 (ShRoundDigits) or 9 (ShRoundUpDigits) at digit n and keeps digits 1 to
// n - 1. n outside 1 to 23 leaves the value as it is.
void ShRoundDigits(BcdWork* w, int n);
void ShRoundUpDigits(BcdWork* w, int n);

}  // namespace tl
