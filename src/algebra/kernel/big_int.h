// The kernel's exact integer: a flags byte, a length byte and a little-endian
// base-256 magnitude of at most 254 bytes, kept in algebra memory as exactly
// length + 2 bytes. Arithmetic consumes its operands; tests and comparisons
// only read.
#pragma once

#include <cstdint>

namespace tl {

inline constexpr int kBigMaxBytes = 254;

// Flags: bit 0 the sign, bits 1 to 3 the special-value class.
inline constexpr std::uint8_t kBigSignBit = 0x01;
inline constexpr std::uint8_t kBigClassMask = 0x0E;
inline constexpr int kBigClassOverflow = 4;

struct BigInt {
    std::uint8_t flags;
    std::uint8_t length;
    std::uint8_t magnitude[];  // `length` bytes, least significant first
};

// Bytes a record of n magnitude bytes takes in algebra memory.
constexpr int CasBigRecordBytes(int n) { return n + 2; }

inline int CasBigClass(const BigInt* b) { return (b->flags & kBigClassMask) >> 1; }
inline bool CasBigIsSpecial(const BigInt* b) { return (b->flags & kBigClassMask) != 0; }
inline bool CasBigIsNegative(const BigInt* b) { return (b->flags & kBigSignBit) != 0; }
inline void CasBigSetClass(BigInt* b, int cls) {
    b->flags = static_cast<std::uint8_t>((b->flags & ~kBigClassMask) | ((cls << 1) & kBigClassMask));
}

// A new record with flags 0 and length n; the magnitude is not initialised.
// Raises 4 when algebra memory cannot serve.
BigInt* CasBigAlloc(int n);
void CasBigFree(BigInt* b);
// A new record equal to b byte for byte, flags included.
BigInt* CasBigCopy(const BigInt* b);

// Top zero bytes dropped (the length lowered, the record not shrunk) and the
// sign of a zero cleared. Every operation that can shorten a magnitude ends here.
void CasBigNormalize(BigInt* b);
// A carry that leaves the top byte: the record grows by one byte holding
// `top`, or at kBigMaxBytes takes the overflow class instead. May move b.
BigInt* CasBigGrow(BigInt* b, std::uint8_t top);
// b becomes the ordinary zero in place (length 1, flags 0).
void CasBigSetZero(BigInt* b);
bool CasBigIsZero(const BigInt* b);  // ordinary zero
// A new one-byte record of the overflow class.
BigInt* CasBigNewOverflow(bool negative);

BigInt* CasBigFromByte(std::uint8_t v);
BigInt* CasBigFromShort(std::int16_t v);
BigInt* CasBigFromLong(std::int32_t v);  // 1 to 4 bytes

// In place: the sign cleared; the sign flipped unless the value is zero.
BigInt* CasBigAbs(BigInt* b);
BigInt* CasBigNegate(BigInt* b);

// Read only. A magnitude of 32768 or more raises 4 (Insufficient Memory).
std::int16_t CasBigToShort(const BigInt* b);
// The low 32 bits of the magnitude, negated when negative; no range check.
std::int32_t CasBigToInt32(const BigInt* b);

}  // namespace tl
