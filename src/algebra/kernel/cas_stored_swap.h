// The byte-order switches that the stored-expression reader and writer
// follow, and the elementary conversions of stored node headers and values.
// The handheld stores expressions big-endian with the evaluated mark in bit 7
// of a node's flag byte and the touched, numeric and keep-order marks in bits
// 4 to 6; in memory this system keeps them in bits 0 to 3.
#pragma once

#include <cstddef>
#include <cstdint>

#include "algebra/kernel/expr_node.h"
#include "numbers/bcd_types.h"

namespace tl {

// The swap switch: 1 while 16- and 32-bit stored values are byte-swapped.
// Returns the old value, for callers that nest.
int CasSetSwapBytes(int on);
int CasGetSwapBytes();
// The flag-order switch: 1 converts flag bytes from the handheld's layout to
// this system's, 0 the other way. Returns the old value.
int CasSetFlagOrder(int direction);
int CasGetFlagOrder();
// Converts a flag byte in the direction of the flag-order switch; other bits
// are not carried.
void CasSwapFlagByte(std::uint8_t* byte);

// Writes a node's stored header (the kind, then the argument count) to dst:
// the count big-endian while the swap switch is on, little-endian otherwise.
// Returns dst + 3; a null node writes nothing and returns dst.
std::uint8_t* CasCopyStoredHeader(const ExprNode* node, std::uint8_t* dst);

// Swap the bytes in place; the 16-bit form returns the value it had.
std::uint16_t CasSwapWord16(std::uint16_t* value);
void CasSwapWord32(std::uint32_t* value);
// The exponent word of a decimal real (its digits are bytes and need none).
void CasSwapRealExponent(BcdReal* real);
// By the size of the value: 2, 4 and 12 bytes (a decimal real) are swapped;
// every other size is left alone.
void CasSwapBySize(void* value, std::size_t size);
// For values that need no conversion.
void CasNoSwap();

}  // namespace tl
