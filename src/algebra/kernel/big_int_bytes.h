// Big-integer steps with a byte or a bit: adding and subtracting a byte,
// multiplying and dividing the magnitude by a byte, halving, doubling and the
// one-bit shift. Each works on the record it is given and returns it (growing
// may move it).
#pragma once

#include <cstdint>

#include "algebra/kernel/big_int.h"

namespace tl {

// a + v and a - v, signed; a special value is returned unchanged.
BigInt* CasBigAddByte(BigInt* a, std::uint8_t v);
BigInt* CasBigSubByte(BigInt* a, std::uint8_t v);
// The magnitude times v, grown by a byte when needed (the overflow class at
// the largest length), normalised; the sign is kept unless the result is 0.
BigInt* CasBigTimesByte(BigInt* a, std::uint8_t v);
// CasBigTimesByte, but a special value is returned unchanged.
BigInt* CasBigTimesByteChecked(BigInt* a, std::uint8_t v);
// The magnitude divided by v, normalised; *remainder gets 0 to v - 1. A zero v
// raises 202 (201 for a zero dividend), as a division by zero does.
BigInt* CasBigDivByte(BigInt* a, std::uint8_t v, std::uint8_t* remainder);
// The magnitude shifted right by one bit, normalised.
BigInt* CasBigHalve(BigInt* a);
// The magnitude shifted right by one bit with its length kept: *carry (0 or 1)
// enters at the top, and the bit shifted out leaves through it.
void CasBigShiftRight1(BigInt* a, std::uint8_t* carry);
// The magnitude shifted left by one bit, grown by a byte when needed.
BigInt* CasBigDouble(BigInt* a);

}  // namespace tl
