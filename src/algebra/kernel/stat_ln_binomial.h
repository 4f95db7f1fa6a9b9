// The logarithm of a binomial coefficient, the one statistics-engine routine
// the kernel computes itself (iFunc's selector 6 reaches it through the
// statistics services, whose default it is).
#pragma once

#include "numbers/bcd_types.h"

namespace tl {

// ln(n choose k) for decimal reals n and k holding non-negative integers, as
// the sum over i = 1 to min(k, n - k) of ln(n + 1 - i) - ln(i), polling the
// break key. k > n gives minus infinity (the coefficient is 0). *status is 0
// or the first failing step's code.
BcdReal StatLnBinomial(const BcdReal* n, const BcdReal* k, int* status);

}  // namespace tl
