// The 24-byte complex number and its operations.
//
// A BcdComplex is a real part followed by an imaginary part, each a BcdReal;
// it is also the stored form of a complex variable. Operations work in place
// on their first operand and return 0 or an error code. Every error, and every
// Undefined result, ends up in the real part, where callers look for it.
// Multiplication, division and the square root keep intermediate results in
// the 23-digit work form and round each part once.
#pragma once

#include "numbers/bcd_types.h"

namespace tl {

struct BcdComplex {
    BcdReal re;
    BcdReal im;
};
static_assert(sizeof(BcdComplex) == 24);

int BcdComplexAdd(BcdComplex& z, const BcdComplex& w);
int BcdComplexSub(BcdComplex& z, const BcdComplex& w);
int BcdComplexMul(BcdComplex& z, const BcdComplex& w);
// A general quotient with an infinite part gives error 8.
int BcdComplexDiv(BcdComplex& z, const BcdComplex& w);
int BcdComplexNegate(BcdComplex& z);
int BcdComplexSquare(BcdComplex& z);

// The real part becomes the modulus (or the angle in the unit), the
// imaginary part zero.
int BcdComplexAbs(BcdComplex& z);
int BcdComplexArg(BcdComplex& z, int unit);

// realMode 1: non-real results are not allowed (error 17). complexFlag 1:
// complex results are allowed (otherwise a non-real value gives error 16).
int BcdComplexSqrt(BcdComplex& z, int realMode);
int BcdComplexExp(BcdComplex& z, int complexFlag);
int BcdComplexLn(BcdComplex& z, int complexFlag, int realMode);
// The same with the flags of the current complex format (bcd_complex_mode.h).
int BcdComplexSqrt(BcdComplex& z);
int BcdComplexExp(BcdComplex& z);
int BcdComplexLn(BcdComplex& z);

// 1 when the imaginary part is zero, 2 otherwise, 240 when a part is an error.
int BcdComplexIsReal(const BcdComplex& z);
// 1 when both parts are zero, 6 otherwise. A part that cannot be tested is
// moved into the real part and its error code (0 for Undefined) returned.
int BcdComplexIsZero(BcdComplex& z);
// Order of the moduli: 1, 2 or 4; 240 when they cannot be compared, and then
// z's real part holds what the comparison left.
int BcdComplexCompareAbs(BcdComplex& z, const BcdComplex& w);

}  // namespace tl
