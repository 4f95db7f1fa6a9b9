// The transcendental entries of back-end 1 (slots 38 to 62) and the wide
// kernels they share.
//
// Logarithms factor their argument into powers of (1 + 10^-k) by
// pseudo-division over the logarithm table; powers of ten rebuild a mantissa
// from the same factors by pseudo-multiplication; the trigonometric entries
// reduce the angle in quarter turns exactly as the handheld does and rotate a
// vector over the arctangent table. Each entry reads a finite work value and
// leaves its result in 23 digits, to be finished (slot 27) by the caller.
#pragma once

#include "numbers/bcd_types.h"
#include "numbers/sh_wide.h"

namespace tl {

// Slots 38 to 46.
void ShLog10(BcdWork* x);                    // x > 0
void ShLn(BcdWork* x);                       // x > 0
void ShLog10OnePlus(BcdWork* x);             // x >= -1; -1 gives minus infinity
void ShLnOnePlus(BcdWork* x);                // x >= -1
void ShPow10(BcdWork* x);                    // 10^x
void ShPow10MinusOne(BcdWork* x);            // 10^x - 1
void ShExp(BcdWork* x);                      // e^x
void ShPower(BcdWork* x, const BcdWork* y);  // x^y, x and y nonzero
void ShRoot(BcdWork* x, const BcdWork* y);   // x^(1/y)

// Slots 47 to 52: unit 0 degrees, 1 radians, 2 grads; inverses give grads.
void ShSin(BcdWork* x, int unit);
void ShCos(BcdWork* x, int unit);
void ShTan(BcdWork* x, int unit);
void ShAsin(BcdWork* x);  // |x| <= 1
void ShAcos(BcdWork* x);  // |x| <= 1
void ShAtan(BcdWork* x);

// Slots 53 to 62.
void ShSinh(BcdWork* x);
void ShCosh(BcdWork* x);
void ShTanh(BcdWork* x);
void ShAsinh(BcdWork* x);
void ShAcosh(BcdWork* x);  // x >= 1
void ShAtanh(BcdWork* x);  // |x| < 1
void ShSinhSmall(BcdWork* x);
void ShTanhSmall(BcdWork* x);
void ShAsinhSmall(BcdWork* x);
void ShAtanhSmall(BcdWork* x);

// Wide kernels.
ShWide ShWideLog10(const ShWide& x);         // x > 0
ShWide ShWideLog10OnePlus(const ShWide& y);  // y > -1
ShWide ShWideLn(const ShWide& x);            // x > 0
ShWide ShWideLnOnePlus(const ShWide& y);     // y > -1
// 10^x and 10^x - 1. Far outside the range of a real the results saturate at
// exponents beyond it (an infinity or zero once stored).
ShWide ShWideTenTo(const ShWide& x);
ShWide ShWideTenToMinusOne(const ShWide& x);
ShWide ShWideExp(const ShWide& x);          // e^x
ShWide ShWideExpMinusOne(const ShWide& x);  // e^x - 1
// arctan t in right angles (quarter turns).
ShWide ShWideAtanQuarters(const ShWide& t);

}  // namespace tl
