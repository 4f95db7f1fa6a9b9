// Conversion entries of back-end 1: real and work forms, integers, exponents
// and BCD words.
#pragma once

#include <cstdint>

#include "numbers/bcd_types.h"

namespace tl {

void ShUnpack(const BcdReal* x, BcdWork* out);  // digits 16 to 23 zero
void ShPack(const BcdWork* w, BcdReal* out);    // digits 16 to 23 dropped, no rounding
// x becomes its own decimal exponent; zero stays.
void ShExponentAsNumber(BcdReal* x);
// x = x * 10^n for a 16-bit n by exponent arithmetic; beyond 999 an infinity,
// below -999 zero. Returns 0.
int ShScaleReal(BcdReal* x, int n);
int ShScaleWork(BcdWork* w, int n);
void ShFromShort(int n, BcdReal* out);  // the low 16 bits of n, signed
void ShFromInt(std::int32_t n, BcdReal* out);
// The integer part of x, wrapped to the result's width.
void ShToShort(const BcdReal* x, std::int16_t* out);
void ShToInt(const BcdReal* x, std::int32_t* out);
// The low 16 bits of v as BCD digits, and four BCD digits as binary.
int ShBinaryToBcd(int v);
int ShBcdToBinary(int v);

}  // namespace tl
