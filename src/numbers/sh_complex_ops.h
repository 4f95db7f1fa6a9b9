// Complex operations of back-end 1 on values taken apart: the same steps as
// the core's complex operations take through the back-end table, on the
// mantissas, exponents and signs directly, with the same bytes.
#pragma once

#include "numbers/bcd_complex.h"
#include "numbers/sh_real_ops.h"

namespace tl {

// z := z / w as BcdComplexDiv forms it with back-end 1 installed, for w with
// two non-zero plain parts and z with plain or all-zero-byte parts. False,
// with z unchanged, for any other operands and wherever a step would leave
// the exponent range (the caller then divides through the table).
bool ShComplexDivPlain(BcdComplex* z, const BcdComplex& w);
// z := |z| as BcdComplexAbs forms it with back-end 1 installed, for z with two
// non-zero plain parts; false, with z unchanged, otherwise.
bool ShComplexAbsPlain(BcdComplex* z);
// z := the principal square root of z as BcdComplexSqrt(z, 0) forms it with
// back-end 1 installed, for z with two non-zero plain parts; false, with z
// unchanged, otherwise and wherever a step would leave the exponent range.
bool ShComplexSqrtPlain(BcdComplex* z);

// |x / w| as ShComplexDivPlain and then ShComplexAbsPlain form it on the
// bytes of x and w, for w and the quotient with two nonzero parts; false,
// with nothing written, otherwise and wherever a step leaves the range.
bool ShHeldQuotientModulus(const ShHeldComplex& x, const ShHeldComplex& w, ShHeldPart* out);

// Laguerre's step of a monic polynomial of degree m (2 or more) from the sums
// b = p(z), d = p'(z) and f = p''(z)/2 at z, on held values with the bytes
// that the complex operations of this back-end form in turn: h := d^2 - 2 f b,
// s := m h - d^2, sq := the principal square root of (m - 1) s, G the larger
// in modulus of (d + sq) / b and (d - sq) / b (the first on a tie), dx := m /
// G and z1 := z - dx, each sum and difference flushed by the rule against
// the value added or taken away. False, with nothing written, where a value
// lies beyond 10^300, b or G is zero, a square root or a divisor is
// imaginary, or the rule fails (the caller then takes the steps on bytes).
bool ShLaguerreStep(const ShHeldComplex& b, const ShHeldComplex& d, const ShHeldComplex& f,
                    const ShHeldComplex& z, int m, const ShHeldFlushRule& rule, ShHeldComplex* dx,
                    ShHeldComplex* z1);

}  // namespace tl
