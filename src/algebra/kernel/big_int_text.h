// Decimal text of big integers, in and out. Text goes out one character at a
// time through the kernel's bounded output writer.
#pragma once

#include "algebra/kernel/big_int.h"

namespace tl {

// Decimal digits of the largest magnitude (2^2032 - 1).
inline constexpr int kBigMaxDigits = 612;

// The value of the run of ASCII digits at the start of `digits` (no sign);
// leading zeros are skipped and an empty run gives 0. Values beyond 254
// bytes give the overflow class.
BigInt* CasBigFromText(const char* digits);

// Appends a minus sign when b is negative, then its digits, at `position`
// through CasOutAppendChar (which raises 4 once the text buffer is full);
// returns the new end. With `ownCount` the output counter starts at 0 for the
// call and is restored afterwards, so a number written into a separate buffer
// is not charged to the running output.
char* CasBigToText(const BigInt* b, char* position, bool ownCount);
char* CasBigToTextPlain(const BigInt* b, char* position);
char* CasBigToTextOwnCount(const BigInt* b, char* position);

// The length of b's text: its decimal digits, plus 1 when negative.
int CasBigDigitCount(const BigInt* b);

// The decimal digits of b's magnitude, most significant first and without a
// terminator, into `out` (room for kBigMaxDigits); returns their count.
int CasBigDecimalDigits(const BigInt* b, char* out);

}  // namespace tl
