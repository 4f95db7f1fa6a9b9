// The numbers of the normal-equation solver: a fraction of two decimal
// integers that stays exact while its parts stay small, and falls back to a
// 15-digit decimal value as soon as a number cannot be made exact or a part
// outgrows the limit. Exact sums, products and quotients are reduced by
// their greatest common divisor, so the solutions of systems with short
// decimal entries come out exactly and are rounded once at the end.
//
// Every operation works in place on its first operand and returns 0 or the
// code of the failing number operation.
#pragma once

#include <cstdint>

#include "numbers/bcd_complex.h"
#include "numbers/bcd_types.h"

namespace tl {

// Numerator, then denominator (24 bytes as stored). Byte 9 of the
// numerator, which a plain real leaves zero, is the decimal flag: 0 the value
// is numerator / denominator, both integers, denominator positive, reduced;
// 1 the value is the numerator alone and the denominator holds 1.
struct StatFraction {
    BcdReal num;
    BcdReal den;
};
static_assert(sizeof(StatFraction) == 24);

// Real part, then imaginary part; a real value has the imaginary part 0/1.
struct StatComplexFraction {
    StatFraction re;
    StatFraction im;
};
static_assert(sizeof(StatComplexFraction) == 48);

inline constexpr int kStatFracFlagByte = 9;
// Exact numerators and denominators stay below 10^14 (decimal exponent 13).
inline constexpr int kStatFracMaxExponent = 13;

bool StatFracIsDecimal(const StatFraction& f);
void StatFracSetDecimalFlag(StatFraction& f, bool decimal);
// Exact 0/1.
StatFraction StatFracZero();

// A decimal real as a fraction: exact when it is finite with exponent -13 to
// 12 and its fraction's numerator stays below the limit; otherwise decimal,
// and the result is 18.
int StatFracFromReal(const BcdReal& x, StatFraction& out);
// The same on a decimal fraction; an exact one is left alone.
int StatFracMakeExact(StatFraction& f);
// The decimal value: numerator / denominator, or the numerator.
int StatFracToReal(const StatFraction& f, BcdReal& out);
// Puts an exact fraction built from any two integers in normal form: a zero
// numerator gives 0/1, a zero denominator Undefined (decimal), a part past
// the limit the decimal quotient; otherwise the sign goes to the numerator
// and both parts are divided by their gcd. A decimal value returns 18.
int StatFracNormalize(StatFraction& f);
// a becomes the greatest common divisor of two positive integers below
// 10^15; 16 for anything else.
int StatFracGcd(BcdReal& a, const BcdReal& b);

int StatFracAdd(StatFraction& a, const StatFraction& b);
int StatFracSub(StatFraction& a, const StatFraction& b);
int StatFracMul(StatFraction& a, const StatFraction& b);
int StatFracDiv(StatFraction& a, const StatFraction& b);
// 1 zero, 6 not zero, 240 not a number.
int StatFracIsZero(const StatFraction& f);
int StatFracNegate(StatFraction& f);

int StatCFracFromComplex(const BcdComplex& z, StatComplexFraction& out);
int StatCFracToComplex(const StatComplexFraction& f, BcdComplex& out);
int StatCFracMakeExact(StatComplexFraction& f);
int StatCFracSub(StatComplexFraction& a, const StatComplexFraction& b);
int StatCFracMul(StatComplexFraction& a, const StatComplexFraction& b);
int StatCFracDiv(StatComplexFraction& a, const StatComplexFraction& b);
// The modulus as a real fraction: exact while one part is zero.
int StatCFracAbs(const StatComplexFraction& f, StatFraction& out);
// 1 when both parts are zero, 6 otherwise.
int StatCFracIsZero(const StatComplexFraction& f);
int StatCFracNegate(StatComplexFraction& f);

}  // namespace tl
