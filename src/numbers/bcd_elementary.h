// Roots, exponentials, logarithms, powers, hyperbolic functions and the
// integer remainder of decimal reals.
//
// Each works in place on its first operand and returns 0 or an error code.
// Errors travel inside values: an error operand returns its code unchanged,
// Undefined, TRUE and FALSE give Undefined, and a result outside a function's
// domain becomes error 16 (argument out of range) or 17 (result not real).
// Finite arguments are computed by the current back-end and finished to 15
// digits. Trigonometry is in bcd_trig.h, rounding in bcd_rounding.h.
#pragma once

#include "numbers/bcd_types.h"

namespace tl {

int BcdSqrt(BcdReal& x);         // negative or minus infinity: 17
int BcdExp(BcdReal& x);          // e^x
int BcdPow10(BcdReal& x);        // 10^x
int BcdPow10Minus1(BcdReal& x);  // 10^x - 1
int BcdLn(BcdReal& x);           // zero: minus infinity; negative: 17
int BcdLog10(BcdReal& x);
int BcdLn1p(BcdReal& x);     // ln(1 + x); x < -1: 17
int BcdLog10p1(BcdReal& x);  // log10(1 + x)

int BcdSquare(BcdReal& x);
// 1 / x; an infinity gives zero, zero gets what the back-end's division gives.
int BcdReciprocal(BcdReal& x);

int BcdSinh(BcdReal& x);
int BcdCosh(BcdReal& x);
int BcdTanh(BcdReal& x);
int BcdAsinh(BcdReal& x);  // |x| >= 5e999: 16
int BcdAcosh(BcdReal& x);  // x >= 5e999: 16; x < 1: 17
int BcdAtanh(BcdReal& x);  // |x| > 1: 17; +-1: an infinity

// a becomes a^b. A negative a with a b that is not an integer gives 16.
int BcdPower(BcdReal& a, const BcdReal& b);
// a becomes a - b * trunc(a / b), with a's sign. Both must be integers below
// 10^23 in magnitude (else 16); b = 0 gives Undefined.
int BcdRemainder(BcdReal& a, const BcdReal& b);

}  // namespace tl
