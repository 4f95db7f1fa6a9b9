// One-line number operations of the statistics code: each applies the number
// engine's operation in place to its first operand and then the number check
// (finite values and infinities pass, TRUE, FALSE and Undefined become
// Undefined), and returns the code the result carries (0 for a number).
#pragma once

#include "numbers/bcd_types.h"

namespace tl {

int StatBcdAdd(BcdReal& a, const BcdReal& b);
int StatBcdSub(BcdReal& a, const BcdReal& b);
int StatBcdMul(BcdReal& a, const BcdReal& b);
int StatBcdDiv(BcdReal& a, const BcdReal& b);
int StatBcdPower(BcdReal& a, const BcdReal& b);
int StatBcdLn(BcdReal& a);
int StatBcdExp(BcdReal& a);
// In the angle unit of set-up flag 2.
int StatBcdSin(BcdReal& a);
int StatBcdSqrt(BcdReal& a);

// The comparison of a and b (kBcdLess, kBcdEqual, kBcdGreater or
// kBcdNotComparable), leaving both as they were. Finite reals are ordered
// by their digits, without the back-end's conversions.
int StatBcdCompare(const BcdReal& a, const BcdReal& b);

// True when x lies between the two bounds, in either order, bounds included;
// values that do not compare give false.
bool StatBcdBetween(const BcdReal& first, const BcdReal& second, const BcdReal& x);

}  // namespace tl
