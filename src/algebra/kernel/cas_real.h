// The kernel's layer over the number engine: decimal reals by value, with the
// engine's in-value error kinds turned into the kernel's two ways of failing.
//
// The status operations run the engine operation on a copy of the first
// operand and report in *status: 0 finite, 201 Undefined, 15 an infinity, TRUE
// or FALSE (or error 3, Overflow), else the value's error code. The raising
// operations raise instead (the value's error code, or 15 for anything else
// that is not finite) and stop the program when no error level is active.
// Tests and comparisons answer 0 or 1 and never fail. Angles are in radians.
#pragma once

#include <cstdint>

#include "numbers/bcd_types.h"

namespace tl {

// The status of a result as the status operations report it.
int CasRealStatus(const BcdReal& x);

BcdReal CasRealAdd(BcdReal a, BcdReal b, int* status);  // on the handheld routines
BcdReal CasRealSub(BcdReal a, BcdReal b, int* status);  // on the handheld routines
BcdReal CasRealMul(BcdReal a, BcdReal b, int* status);
BcdReal CasRealDiv(BcdReal a, BcdReal b, int* status);
BcdReal CasRealPower(BcdReal a, BcdReal b, int* status);
BcdReal CasRealInverse(BcdReal x, int* status);
BcdReal CasRealSqrt(BcdReal x, int* status);
BcdReal CasRealExp(BcdReal x, int* status);
BcdReal CasRealLn(BcdReal x, int* status);
BcdReal CasRealLog10(BcdReal x, int* status);
BcdReal CasRealSin(BcdReal x, int* status);
BcdReal CasRealCos(BcdReal x, int* status);
BcdReal CasRealTan(BcdReal x, int* status);
BcdReal CasRealAsin(BcdReal x, int* status);
BcdReal CasRealAcos(BcdReal x, int* status);
BcdReal CasRealAtan(BcdReal x, int* status);
BcdReal CasRealSinh(BcdReal x, int* status);
BcdReal CasRealCosh(BcdReal x, int* status);
BcdReal CasRealTanh(BcdReal x, int* status);
BcdReal CasRealAsinh(BcdReal x, int* status);
BcdReal CasRealAcosh(BcdReal x, int* status);
BcdReal CasRealAtanh(BcdReal x, int* status);

// Raise when the result is not finite.
void CasRealFromShort(std::int16_t n, BcdReal& out);
BcdReal CasRealFromText(const char* text);
BcdReal CasRealAbs(BcdReal x);
BcdReal CasRealFracPart(BcdReal x);
// Truncated toward zero; 15 when it does not fit 16 bits.
std::int16_t CasRealToShort(BcdReal x);
// -1, 0 or 1 (infinities give their sign); 15 when there is none.
std::int16_t CasRealSignShort(BcdReal x);
// The greatest integer not above x.
BcdReal CasRealFloor(BcdReal x);
// n! for n = CasRealToShort(x) (1 below 2); 15 once a product is not finite.
BcdReal CasRealFactorial(BcdReal x);
// Appends x to the kernel's output at `position` in the display form the
// setup flags choose (or the plain normal form while the plain-number-text
// switch is on); returns the new end.
char* CasRealToText(BcdReal x, char* position);

BcdReal CasRealNegated(BcdReal x);
// When x rounded to 11 significant digits is 1, x becomes 1 and the answer is 1.
int CasRealSnapToOne(BcdReal& x);
int CasRealEqual(BcdReal a, BcdReal b);
int CasRealIsZero(BcdReal x);
int CasRealIsOne(BcdReal x);
int CasRealIsMinusOne(BcdReal x);
int CasRealIsInteger(BcdReal x);
int CasRealLess(BcdReal a, BcdReal b);
int CasRealGreater(BcdReal a, BcdReal b);
int CasRealNotLess(BcdReal a, BcdReal b);
// 1 when |x| is below 1E-6, 1E-10, 1E-14, 1E-18.
int CasRealTiny6(BcdReal x);
int CasRealTiny10(BcdReal x);
int CasRealTiny14(BcdReal x);
int CasRealTiny18(BcdReal x);

// Constants.
void CasRealZero(BcdReal& out);  // all twelve bytes zero
void CasRealOne(BcdReal& out);
void CasRealHuge(BcdReal& out);       // 9E999, the largest magnitude
void CasRealMinusHuge(BcdReal& out);  // -9E999
BcdReal CasReal32768();               // 2^(10 + 5)
BcdReal CasRealPowerOfTen(int e);     // 1E<e>, e from -999 to 999
BcdReal CasRealPi();                  // 3.14159265358979
BcdReal CasRealEuler();               // 2.71828182845904

}  // namespace tl
