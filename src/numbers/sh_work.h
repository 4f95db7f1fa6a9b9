// Working numbers of the handheld's own arithmetic routines (back-end 1).
//
// The routines treat a BcdWork as three big-endian 32-bit words W0 W1 W2 and an
// exponent word. W0 holds the kind nibble and digits 1 to 7, W1 digits 8 to 15,
// W2 digits 16 to 23; digit 1 is the units digit and the kind nibble doubles as a
// carry digit while computing. Here the three words are one 96-bit packed-BCD
// integer (ShMant): 24 nibbles, nibble 23 the carry digit, nibble 22 digit 1,
// nibble 0 digit 23. Shifting by n digits is shifting by 4n bits, and integer
// order is magnitude order, so the digit loops of the routines (shifted
// additions, repeated subtraction, digit counting) map onto plain operators.
//
// A value taken apart is a ShNum: mantissa, decimal exponent of digit 1 and
// sign. ShLoad and ShStore move between BcdWork and ShNum; ShStore normalises
// and applies the range rules (exponent above 999 gives an infinity, below -999
// gives zero), so a computation can build any ShNum and store it.
//
// What the transcendental entries need is here: mantissa add and subtract,
// shifts, digit access, truncating multiply, divide and square root, rounding at
// a digit, plus the conversions to and from binary for anything else.
#pragma once

#include <cstdint>

#include "numbers/bcd_types.h"

namespace tl {

using ShMant = unsigned __int128;

inline constexpr int kShMantDigits = 24;  // carry digit and digits 1 to 23
inline constexpr int kShExpMax = 999;
inline constexpr int kShExpMin = -999;
inline constexpr int kShZeroExp = -1000;  // what exponent word 0 decodes to

// The mantissa whose words are w0 (carry and digits 1-7), w1 and w2, written the
// way the routines' constants are: ShMantFromWords(0x01000000, 0, 0) is 1.
constexpr ShMant ShMantFromWords(std::uint32_t w0, std::uint32_t w1, std::uint32_t w2) {
    return (static_cast<ShMant>(w0) << 64) | (static_cast<ShMant>(w1) << 32) | w2;
}
inline constexpr ShMant kShMantMask = ShMantFromWords(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF);
inline constexpr ShMant kShMantOne = ShMantFromWords(0x01000000, 0, 0);  // digit 1 = 1

// Nibble index of digit k (0 for the carry digit, 1 to 23 for the digits).
constexpr int ShDigitNibble(int k) { return 23 - k; }

// Digit k of m, and m with digit k replaced.
int ShMantDigit(ShMant m, int k);
ShMant ShMantSetDigit(ShMant m, int k, int d);
// d (0 to 9) at digit k, as a mantissa of its own.
ShMant ShMantDigitValue(int k, int d);

// Decimal sum of two mantissas; a carry out of nibble 23 lands in nibble 24, so
// callers that may overflow the carry digit check the result against kShMantMask.
ShMant ShMantAdd(ShMant a, ShMant b);
// Decimal difference a - b; requires a >= b.
ShMant ShMantSub(ShMant a, ShMant b);
// Shifts by n digits (n < 0 shifts the other way); digits leaving the 24 are lost.
ShMant ShMantShr(ShMant m, int n);
ShMant ShMantShl(ShMant m, int n);
// Number of zero nibbles above the first nonzero one, counted from the carry
// digit (24 for zero). A normalised mantissa has exactly 1.
int ShMantLeadingZeros(ShMant m);
// Clears every digit after digit k (k = 0 keeps only the carry digit).
ShMant ShMantKeepDigits(ShMant m, int k);

// Binary value of the 24 digits, and back (v below 10^24).
unsigned __int128 ShMantToBinary(ShMant m);
ShMant ShMantFromBinary(unsigned __int128 v);

// Digits 1 to 23 of a x b truncated (the low 22 digits of the product dropped);
// both without a carry digit. The result may carry into nibble 23.
ShMant ShMantMulTrunc(ShMant a, ShMant b);
// Digits 1 to 23 of a / b truncated, digit 1 being the units of the quotient of
// the two mantissas read as d1.d2...; needs a < 10 b (both aligned).
ShMant ShMantDivTrunc(ShMant a, ShMant b);
// The 23 digits of the square root of the mantissa (times 10 when oddExponent),
// truncated; a must be aligned (digit 1 nonzero, no carry).
ShMant ShMantSqrtTrunc(ShMant a, bool oddExponent);

// Exponent word <-> exponent and sign. Words 0 and 0x5000 are zero; decoding any
// other word reads its four nibbles as decimal digits.
struct ShExpInfo {
    int exp;
    bool neg;
    bool zero;
};
ShExpInfo ShDecodeExpWord(std::uint16_t word);
std::uint16_t ShEncodeExpWord(int exp, bool neg);  // exp within -999 to 999

struct ShNum {
    ShMant mant = 0;       // zero mantissa: the value is zero
    int exp = kShZeroExp;  // decimal exponent of digit 1
    bool neg = false;
};

enum class ShRange { kInRange, kOverflow, kUnderflow };

// A finite work value taken apart (the kind nibble is not read: callers pass
// numbers). A zero value gives mant 0 and exp kShZeroExp.
ShNum ShLoad(const BcdWork& w);
// Normalises n in place: a carry digit moves the mantissa one digit right, leading
// zeros move it left; reports the exponent range. A zero mantissa is in range.
ShRange ShNormalise(ShNum* n);
// Shifts leading zeros out without range rules (operands of multiply and divide).
void ShAlign(ShNum* n);
// Normalises and writes n: zero, an infinity of n's sign, or the number.
void ShStore(ShNum n, BcdWork* out);

// Special work values as the routines write them: every other byte cleared.
void ShWriteZero(BcdWork* w);
void ShWriteInfinity(bool neg, BcdWork* w);
// Undefined writes byte 0 only.
void ShWriteUndefined(BcdWork* w);

}  // namespace tl
