// Integer parts and rounding of decimal reals.
//
// These deliver the rounding slot's digits as they are: none of them runs the
// finishing step that other operations apply before narrowing.
#pragma once

#include <cstdint>

#include "numbers/bcd_types.h"

namespace tl {

// x becomes its integer part (toward zero), fractional part (sign kept) or
// largest integer not above x. Infinities and non-numbers become Undefined; an
// error returns its code.
int BcdIntPart(BcdReal& x);
int BcdFracPart(BcdReal& x);
int BcdIntFloor(BcdReal& x);

// Nearest integer, halves away from zero. Zero stays; an infinity gives error 8.
int BcdRoundInt(BcdReal& x);

// Rounds half up in magnitude so that n - 1 significant digits remain (the
// formatters pass one more than the digits they show). Zero stays; n = 0 or
// n > 15 gives error 16; an infinity gives error 8.
int BcdRoundSignificant(BcdReal& x, std::uint16_t n);
// Keeps n - 1 significant digits, going up in magnitude when digit n is 1 or
// more. Same special cases as BcdRoundSignificant.
int BcdRoundUpDigits(BcdReal& x, std::uint16_t n);

}  // namespace tl
