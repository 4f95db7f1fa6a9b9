// Factorials and binomial coefficients on decimal reals, for the
// hypergeometric distribution and for the algebra. Each reports through
// `status`: 0, 16 for an argument beyond 32-bit integers (the argument is
// then the result), the code of a failed multiplication, or the break code.
#pragma once

#include "numbers/bcd_types.h"

namespace tl {

// ln C(n, k) as a sum of min(k, n - k) logarithm differences; 0 when that
// count is not positive.
BcdReal StatLnCombination(const BcdReal& n, const BcdReal& k, int& status);
// n! / ((n - r)! r!).
BcdReal StatCombination(const BcdReal& n, const BcdReal& r, int& status);
// 1·2···n, 1 for n < 2; the fractional part of n is dropped.
BcdReal StatFactorial(const BcdReal& n, int& status);

}  // namespace tl
