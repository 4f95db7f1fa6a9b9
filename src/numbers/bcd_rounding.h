// Integer and fractional parts of decimal reals. Only the truncation needed by
// the conversions to integers lives here so far; the rest of the rounding
// family joins it with the elementary functions.
#pragma once

#include "numbers/bcd_types.h"

namespace tl {

// x becomes its integer part (toward zero). Infinities and non-numbers become
// Undefined; an error returns its code.
int BcdIntPart(BcdReal& x);

}  // namespace tl
