// Comparisons of big integers with each other and with small values. All read
// only; each answers 0 when equal, 1 when the first operand is greater and 2
// when it is smaller. A special value counts as greater than every ordinary one.
#pragma once

#include <cstdint>

#include "algebra/kernel/big_int.h"

namespace tl {

// Signed values; two special values are ordered by their class.
int CasBigCompare(const BigInt* a, const BigInt* b);
// Magnitudes: the longer is greater, equal lengths from the top byte down.
int CasBigCompareMagnitude(const BigInt* a, const BigInt* b);
// The magnitude with a byte; two or more bytes are greater.
int CasBigCompareByte(const BigInt* a, std::uint8_t v);
// The magnitude with 0 to 32767.
int CasBigCompareWord(const BigInt* a, std::uint16_t v);
// The signed value with 0 to 255; a negative value is smaller.
int CasBigCompareSmall(const BigInt* a, std::uint8_t v);
int CasBigCompareShort(const BigInt* a, std::int16_t v);
// The magnitude with 0 to 2^31 - 1, exactly.
int CasBigCompareLongMag(const BigInt* a, std::uint32_t v);
int CasBigCompareLong(const BigInt* a, std::int32_t v);
// Bit k of the magnitude (bit 0 is the parity); 0 beyond the magnitude.
int CasBigTestBit(const BigInt* a, int k);

}  // namespace tl
