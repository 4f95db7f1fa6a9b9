// Two small helpers of the text, format and fraction code.
#pragma once

#include "numbers/bcd_types.h"

namespace tl::detail {

// A copy of x rounded half up to n - 1 significant digits (BcdRoundSignificant);
// x itself when the rounding does not leave a finite value. The formatters show
// this copy.
BcdReal BcdRoundedCopy(const BcdReal& x, int n);

// Digit i (0 to 14) of a real's mantissa.
int BcdDigitAt(const BcdReal& x, int i);

}  // namespace tl::detail
