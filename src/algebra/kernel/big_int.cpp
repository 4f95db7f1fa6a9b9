#include "algebra/kernel/big_int.h"

#include <cstring>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_memory.h"

namespace tl {

namespace {

// A new record of the unsigned magnitude m, negative when asked (and m not 0).
BigInt* FromMagnitude(std::uint32_t m, bool negative) {
    int n = 1;
    while (n < 4 && (m >> (8 * n)) != 0) ++n;
    BigInt* b = CasBigAlloc(n);
    for (int i = 0; i < n; ++i) b->magnitude[i] = static_cast<std::uint8_t>(m >> (8 * i));
    if (negative && m != 0) b->flags = kBigSignBit;
    return b;
}

}  // namespace

BigInt* CasBigAlloc(int n) {
    auto* b = static_cast<BigInt*>(CasAlloc(static_cast<std::size_t>(CasBigRecordBytes(n))));
    b->flags = 0;
    b->length = static_cast<std::uint8_t>(n);
    return b;
}

void CasBigFree(BigInt* b) { CasFree(b); }

BigInt* CasBigCopy(const BigInt* b) {
    BigInt* copy = CasBigAlloc(b->length);
    std::memcpy(copy, b, static_cast<std::size_t>(CasBigRecordBytes(b->length)));
    return copy;
}

void CasBigNormalize(BigInt* b) {
    while (b->length > 1 && b->magnitude[b->length - 1] == 0) --b->length;
    if (b->length == 1 && b->magnitude[0] == 0) b->flags &= static_cast<std::uint8_t>(~kBigSignBit);
}

BigInt* CasBigGrow(BigInt* b, std::uint8_t top) {
    if (b->length >= kBigMaxBytes) {
        CasBigSetClass(b, kBigClassOverflow);
        return b;
    }
    const int n = b->length + 1;
    b = static_cast<BigInt*>(CasRealloc(b, static_cast<std::size_t>(CasBigRecordBytes(n))));
    b->magnitude[n - 1] = top;
    b->length = static_cast<std::uint8_t>(n);
    return b;
}

void CasBigSetZero(BigInt* b) {
    b->flags = 0;
    b->length = 1;
    b->magnitude[0] = 0;
}

bool CasBigIsZero(const BigInt* b) {
    return !CasBigIsSpecial(b) && b->length == 1 && b->magnitude[0] == 0;
}

BigInt* CasBigNewOverflow(bool negative) {
    BigInt* b = CasBigAlloc(1);
    b->magnitude[0] = 0;
    b->flags = negative ? kBigSignBit : 0;
    CasBigSetClass(b, kBigClassOverflow);
    return b;
}

BigInt* CasBigFromByte(std::uint8_t v) {
    return FromMagnitude(v, false);
}

BigInt* CasBigFromShort(std::int16_t v) {
    const std::int32_t wide = v;
    return FromMagnitude(static_cast<std::uint32_t>(wide < 0 ? -wide : wide), wide < 0);
}

BigInt* CasBigFromLong(std::int32_t v) {
    const std::int64_t wide = v;
    return FromMagnitude(static_cast<std::uint32_t>(wide < 0 ? -wide : wide), wide < 0);
}

BigInt* CasBigAbs(BigInt* b) {
    b->flags &= static_cast<std::uint8_t>(~kBigSignBit);
    return b;
}

BigInt* CasBigNegate(BigInt* b) {
    if (!CasBigIsZero(b)) b->flags ^= kBigSignBit;
    return b;
}

std::int16_t CasBigToShort(const BigInt* b) {
    if (b->length > 2 || (b->length == 2 && b->magnitude[1] > 127))
        CasRaise(kCasInsufficientMemory);
    int m = b->magnitude[0];
    if (b->length == 2) m |= b->magnitude[1] << 8;
    return static_cast<std::int16_t>(CasBigIsNegative(b) ? -m : m);
}

std::int32_t CasBigToInt32(const BigInt* b) {
    std::uint32_t v = 0;
    for (int i = b->length - 1; i >= 0; --i) v = (v << 8) | b->magnitude[i];
    if (CasBigIsNegative(b)) v = 0u - v;
    return static_cast<std::int32_t>(v);
}

}  // namespace tl
