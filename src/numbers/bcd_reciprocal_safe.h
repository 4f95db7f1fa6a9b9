// A reciprocal for plotting and the by-value interface: values too small to
// divide by meaningfully become infinities instead of huge finite numbers.
#pragma once

#include "numbers/bcd_types.h"

namespace tl {

// A finite x with |x| < 1e-10 becomes +infinity (-infinity when negative, so
// an exact zero gives +infinity); any other finite x becomes 1/x; an infinity
// becomes zero (all twelve bytes); Undefined, TRUE, FALSE and errors stay.
void BcdReciprocalSafe(BcdReal& x);

}  // namespace tl
