// The regularized incomplete beta function, the kernel of the F, binomial and
// large-df Student t distributions.
#pragma once

#include "numbers/bcd_types.h"

namespace tl {

// I = I_x(a, b) and J = 1 - I, with y = 1 - x supplied by the caller (who can
// often form it more accurately than 1 - x). Returns the code I carries; on a
// failure I holds the error value and J is not written.
int StatIncompleteBeta(const BcdReal& a, const BcdReal& b, const BcdReal& x, const BcdReal& y,
                       BcdReal& i, BcdReal& j);

}  // namespace tl
