// The few rounding operations that the text, format and fraction
// code needs, with the contracts of the elementary-function library: an error
// returns its code, Undefined, TRUE and FALSE become Undefined.
#pragma once

#include "numbers/bcd_types.h"

namespace tl::detail {

// Rounds half up in magnitude so that n - 1 significant digits remain. Zero
// stays; n of 0 or above 15 gives error 16; an infinity gives error 8.
int BcdTextRoundSignificant(BcdReal& x, int n);
// Fractional part with the sign kept; an infinity becomes Undefined.
int BcdTextFracPart(BcdReal& x);

// A copy of x rounded with BcdTextRoundSignificant (copy, n); x itself when
// the rounding does not leave a finite value. The formatters show this copy.
BcdReal BcdRoundedCopy(const BcdReal& x, int n);

// Digit i (0 to 14) of a real's mantissa.
int BcdDigitAt(const BcdReal& x, int i);

}  // namespace tl::detail
