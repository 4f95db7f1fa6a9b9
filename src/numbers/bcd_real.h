// The arithmetic core on decimal reals.
//
// Every operation works in place on its first operand and returns a 16-bit
// code: 0, an error code carried in the value, or an answer of the result-code
// families in bcd_types.h. Special values are settled here; finite operands are
// widened and handed to the current back-end through the BcdSlot... entries.
// Errors travel inside values: nothing here throws.
#pragma once

#include <cstdint>

#include "numbers/bcd_types.h"

namespace tl {

// --- exponent word -------------------------------------------------------

// The word of sign x 10^e for e in -999..999: 1000+e, or 6000+e when negative,
// as four BCD digits.
std::uint16_t BcdEncodeExpWord(bool negative, int e);
// The word's four nibbles read as a decimal number (each nibble weighted as a
// digit). Inline, as the arithmetic reads it on every operand: each byte's
// nibble pair becomes 10 x high + low at once (at most 165, so no byte
// borrows from the next), then the two bytes hundreds and units.
inline int BcdExpWordNumber(std::uint16_t word) {
    const unsigned t = word - ((word >> 4) & 0x0F0Fu) * 6;
    return static_cast<int>((t >> 8) * 100 + (t & 0xFF));
}
// The decimal exponent the word encodes: v - 1000 up to 5000, else v - 6000.
inline int BcdDecodeExpWord(std::uint16_t word) {
    const int v = BcdExpWordNumber(word);
    return v <= 5000 ? v - 1000 : v - 6000;
}
inline bool BcdExpWordIsNegative(std::uint16_t word) {
    return word > kBcdExpNegative;
}

// --- construction --------------------------------------------------------

// 0 to 10 (as an unsigned 16-bit value) gives the exact value and returns 0;
// anything else makes out error 16 and returns 16.
int BcdFromSmallInt(int n, BcdReal& out);
void BcdFromShort(std::int16_t n, BcdReal& out);  // slot 32
void BcdFromInt(std::int32_t n, BcdReal& out);    // slot 34

// Special values write only the bytes that identify them.
int BcdMakeError(int code, BcdReal& out);  // returns code
void BcdMakeTrue(BcdReal& out);
void BcdMakeFalse(BcdReal& out);
void BcdSetUndefined(BcdReal& x);
void BcdSetUndefined(BcdWork& w);
void BcdMakePosInf(BcdReal& out);
void BcdMakeNegInf(BcdReal& out);
void BcdMakeZero(BcdReal& out);  // all twelve bytes zero
void BcdCopy(const BcdReal& src, BcdReal& dst);

// --- queries and tests ---------------------------------------------------

int BcdClassify(const BcdReal& x);      // a BcdClass, through slot 5
int BcdClassifyRaw(const BcdReal& x);   // the same answer; kept for callers that name it
int BcdGetErrorCode(const BcdReal& x);  // 0 unless x is an error
// 5000 for a value that is not finite, 0 for zero, else the decimal exponent.
int BcdGetExponent(const BcdReal& x);
// Errors return their code; a finite value is tidied (slot 2); TRUE, FALSE and
// Undefined become Undefined.
int BcdCheck(BcdReal& x);

// These answer or return 240; on failure the first operand becomes Undefined or
// error 32 (an error operand is kept, or copied from b). Compare a copy when the
// operand must survive.
int BcdCompare(BcdReal& a, const BcdReal& b);    // 1 equal, 2 less, 4 greater
int BcdEqualTest(BcdReal& a, const BcdReal& b);  // 1 equal, 6 different
int BcdSignFlags(BcdReal& x);                    // 1 zero, 2 negative, 4 positive
int BcdIsZeroTest(BcdReal& x);                   // 1 zero, 6 not zero
// 1 when a finite x has a nonzero fractional part; 0 otherwise.
int BcdHasFraction(const BcdReal& x);

// --- arithmetic ----------------------------------------------------------

int BcdAdd(BcdReal& a, const BcdReal& b);
int BcdSub(BcdReal& a, const BcdReal& b);
int BcdMul(BcdReal& a, const BcdReal& b);
int BcdDiv(BcdReal& a, const BcdReal& b);
// Computed by the handheld routines whatever back-end is current (slots 65, 66).
int BcdAddExact(BcdReal& a, const BcdReal& b);
int BcdSubExact(BcdReal& a, const BcdReal& b);

int BcdNegate(BcdReal& x);
int BcdAbs(BcdReal& x);
int BcdSignInt(BcdReal& x);  // x becomes -1, 0 or 1
// x x 10^n. An infinity gives error 8; n >= 1999 overflows to an infinity and
// n < -1998 underflows to zero without asking the back-end.
int BcdScalePow10(BcdReal& x, std::int16_t n);

// --- conversion to integers ----------------------------------------------

// Truncate toward zero. Return 0, 8 for a value that is not finite, 16 out of
// range, or x's error code; out is written only on success.
int BcdToShortChecked(const BcdReal& x, std::int16_t& out);
int BcdToIntChecked(const BcdReal& x, std::int32_t& out);

}  // namespace tl
