// The error function, its complement and its inverse on decimal reals.
#pragma once

#include "numbers/bcd_types.h"

namespace tl {

// Mode 0: erf(x); mode 1: erfc(x) = 1 - erf(x). Returns the code the result
// carries (0 for a number). The argument is not checked.
int StatErf(const BcdReal& x, int mode, BcdReal& out);
// x with erf(x) = y, for -1 < y < 1: a rational start and two Newton steps.
int StatErfInv(const BcdReal& y, BcdReal& out);

}  // namespace tl
