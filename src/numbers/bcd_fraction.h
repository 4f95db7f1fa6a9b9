// The simplest fraction that equals a decimal real to its precision.
#pragma once

#include "numbers/bcd_types.h"

namespace tl {

// Refinements of the bounding fractions before the nearer one is taken as is.
inline constexpr int kBcdFractionMaxRefinements = 51;

// x becomes its integer part (toward zero); num (signed like x) and den the
// fraction of its fractional part, with den below 10^c, so that the old x
// equals x + num/den within its precision. Returns 0; 18 (x becomes error 18)
// when no such denominator exists; the code of a value that could not be used
// (240 for a non-number), which x then holds. num and den are written only on
// success.
int BcdToFraction(BcdReal& x, BcdReal& num, BcdReal& den, int c);
int BcdToFraction15(BcdReal& x, BcdReal& num, BcdReal& den);
int BcdToFractionDigits(BcdReal& x, BcdReal& num, BcdReal& den, int c);

}  // namespace tl
