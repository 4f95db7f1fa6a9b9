// The few big-integer steps that building, reading and ordering integer
// leaves need: small values in and out, decimal digits in, the integer part
// of a real in, and the signed order by the byte order of magnitudes. They
// work on the big-integer record directly and stand in until the full
// big-integer arithmetic takes their place.
#pragma once

#include <cstdint>

#include "algebra/kernel/big_int.h"
#include "numbers/bcd_types.h"

namespace tl::detail {

// The value with as many magnitude bytes as it needs (1 to 4).
BigInt* NodeBigFromLong(std::int32_t v);
// Leading decimal digits, no sign; anything else ends them (none gives 0).
// More than 254 bytes give the overflow class.
BigInt* NodeBigFromDigits(const char* digits);
// The integer part of x, exactly as its digits say; a value that is not
// finite, or needs more than 254 bytes, gives the overflow class.
BigInt* NodeBigFromRealIntegerPart(const BcdReal& x);
// False, leaving *out alone, for a special value or one outside 32 bits.
bool NodeBigToLong(const BigInt* b, std::int32_t* out);
// -1, 0 or 1: special values above every ordinary one (by class), then by
// sign and magnitude.
int NodeBigOrder(const BigInt* a, const BigInt* b);

}  // namespace tl::detail

namespace tl {
struct ExprNode;
}

namespace tl::detail {

// True, with the value, for an integer leaf whose value fits 32 bits.
bool NodeSmallInteger(const ExprNode* node, std::int32_t* out);

}  // namespace tl::detail
