#include "algebra/kernel/big_int_power.h"

#include "algebra/kernel/big_int_arith.h"
#include "algebra/kernel/big_int_bytes.h"
#include "algebra/kernel/big_int_compare.h"

namespace tl {

namespace {

// base^e for the exponent bits from `top` down; `bit(i)` reads bit i.
template <typename Bit>
BigInt* PowerByBits(BigInt* base, int top, Bit bit) {
    BigInt* result = CasBigCopy(base);
    for (int i = top - 1; i >= 0 && !CasBigIsSpecial(result); --i) {
        result = CasBigMul(result, result);
        if (bit(i)) result = CasBigMul(result, CasBigCopy(base));
    }
    CasBigFree(base);
    return result;
}

// The record given the overflow class (its digits mean nothing any more).
BigInt* Overflowed(BigInt* b) {
    CasBigSetClass(b, kBigClassOverflow);
    return b;
}

}  // namespace

BigInt* CasBigPowByte(BigInt* base, std::uint8_t e) {
    if (e == 0) {
        CasBigFree(base);
        return CasBigFromByte(1);
    }
    int top = 7;
    while (((e >> top) & 1) == 0) --top;
    return PowerByBits(base, top, [e](int i) { return (e >> i) & 1; });
}

BigInt* CasBigPow(BigInt* base, BigInt* exponent) {
    if (exponent->length == 1) {
        const std::uint8_t e = exponent->magnitude[0];
        CasBigFree(exponent);
        return CasBigPowByte(base, e);
    }
    int top = 8 * exponent->length - 1;
    while (top > 0 && CasBigTestBit(exponent, top) == 0) --top;
    BigInt* result =
        PowerByBits(base, top, [exponent](int i) { return CasBigTestBit(exponent, i); });
    CasBigFree(exponent);
    return result;
}

BigInt* CasBigFactorialByte(std::uint8_t n) {
    BigInt* r = CasBigFromByte(1);
    for (int i = 2; i <= n && !CasBigIsSpecial(r); ++i)
        r = CasBigTimesByte(r, static_cast<std::uint8_t>(i));
    return r;
}

BigInt* CasBigFactorialSmall(BigInt* n) {
    if (n->length > 1) return CasBigFactorial(n);
    const std::uint8_t v = n->magnitude[0];
    CasBigFree(n);
    return CasBigFactorialByte(v);
}

BigInt* CasBigFactorial(BigInt* n) {
    if (n->length >= 3) return Overflowed(n);
    const int v = CasBigToShort(n);
    CasBigFree(n);
    BigInt* r = CasBigFromByte(1);
    // Once the product has overflowed, further factors change nothing.
    for (int i = 2; i <= v && !CasBigIsSpecial(r); ++i)
        r = CasBigMul(r, CasBigFromShort(static_cast<std::int16_t>(i)));
    return r;
}

BigInt* CasBigBinomialByte(std::uint8_t n, std::uint8_t k) {
    if (k > n) return CasBigFromByte(0);
    BigInt* r = CasBigFromByte(1);
    for (int i = 0; i < k; ++i) {
        r = CasBigTimesByte(r, static_cast<std::uint8_t>(n - i));
        CasBigDivByte(r, static_cast<std::uint8_t>(i + 1), nullptr);
    }
    return r;
}

BigInt* CasBigBinomial(BigInt* n, BigInt* k) {
    if (CasBigCompare(k, n) == 1) {
        CasBigFree(n);
        CasBigFree(k);
        return CasBigFromByte(0);
    }
    if (n->length >= 3) {
        CasBigFree(k);
        return Overflowed(n);
    }
    if (n->length == 1) {
        const std::uint8_t nv = n->magnitude[0];
        const std::uint8_t kv = k->magnitude[0];
        CasBigFree(n);
        CasBigFree(k);
        return CasBigBinomialByte(nv, kv);
    }
    const int nv = CasBigToShort(n);
    int kv = CasBigToShort(k);
    CasBigFree(n);
    CasBigFree(k);
    if (kv > nv / 2) kv = nv - kv;
    BigInt* r = CasBigFromByte(1);
    for (int i = 1; i <= kv && !CasBigIsSpecial(r); ++i) {
        r = CasBigMul(r, CasBigFromShort(static_cast<std::int16_t>(nv - i + 1)));
        BigInt* rest = nullptr;
        r = CasBigDivMod(r, CasBigFromShort(static_cast<std::int16_t>(i)), &rest);
        CasBigFree(rest);
    }
    return r;
}

}  // namespace tl
