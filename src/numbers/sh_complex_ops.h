// Complex operations of back-end 1 on values taken apart: the same steps as
// the core's complex operations take through the back-end table, on the
// mantissas, exponents and signs directly, with the same bytes.
#pragma once

#include "numbers/bcd_complex.h"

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

}  // namespace tl
