#include "algebra/kernel/big_int_compare.h"

namespace tl {

namespace {

int Order(std::uint64_t a, std::uint64_t b) {
    if (a == b) return 0;
    return a > b ? 1 : 2;
}

// The magnitude against v, exact for every v below 2^32.
int CompareWithMagnitude(const BigInt* a, std::uint64_t v) {
    if (a->length > 4) return 1;
    std::uint64_t m = 0;
    for (int i = a->length - 1; i >= 0; --i) m = (m << 8) | a->magnitude[i];
    return Order(m, v);
}

// The signed value against a signed value of at most 32 bits.
int CompareWithSigned(const BigInt* a, std::int64_t v) {
    if (CasBigIsSpecial(a)) return 1;
    const bool aNegative = CasBigIsNegative(a);
    if (aNegative != (v < 0)) return aNegative ? 2 : 1;
    const int m = CompareWithMagnitude(a, static_cast<std::uint64_t>(v < 0 ? -v : v));
    if (!aNegative || m == 0) return m;
    return 3 - m;
}

}  // namespace

int CasBigCompare(const BigInt* a, const BigInt* b) {
    if (CasBigIsSpecial(a))
        return Order(static_cast<std::uint64_t>(CasBigClass(a)), CasBigClass(b));
    if (CasBigIsSpecial(b)) return 2;
    if (!CasBigIsNegative(a)) return CasBigIsNegative(b) ? 1 : CasBigCompareMagnitude(a, b);
    return CasBigIsNegative(b) ? CasBigCompareMagnitude(b, a) : 2;
}

int CasBigCompareMagnitude(const BigInt* a, const BigInt* b) {
    if (a->length != b->length) return a->length > b->length ? 1 : 2;
    for (int i = a->length - 1; i >= 0; --i)
        if (a->magnitude[i] != b->magnitude[i]) return a->magnitude[i] > b->magnitude[i] ? 1 : 2;
    return 0;
}

int CasBigCompareByte(const BigInt* a, std::uint8_t v) {
    if (a->length > 1) return 1;
    return Order(a->magnitude[0], v);
}

int CasBigCompareWord(const BigInt* a, std::uint16_t v) {
    return CompareWithMagnitude(a, v);
}

int CasBigCompareSmall(const BigInt* a, std::uint8_t v) {
    if (CasBigIsSpecial(a)) return 1;
    if (CasBigIsNegative(a)) return 2;
    return CasBigCompareByte(a, v);
}

int CasBigCompareShort(const BigInt* a, std::int16_t v) {
    return CompareWithSigned(a, v);
}

int CasBigCompareLongMag(const BigInt* a, std::uint32_t v) {
    return CompareWithMagnitude(a, v);
}

int CasBigCompareLong(const BigInt* a, std::int32_t v) {
    return CompareWithSigned(a, v);
}

int CasBigTestBit(const BigInt* a, int k) {
    if (k < 0 || k >= 8 * a->length) return 0;
    return (a->magnitude[k / 8] >> (k % 8)) & 1;
}

}  // namespace tl
