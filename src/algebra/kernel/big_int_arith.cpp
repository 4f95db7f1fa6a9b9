#include "algebra/kernel/big_int_arith.h"

#include <utility>

#include "algebra/kernel/big_int_bytes.h"
#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/big_limbs.h"
#include "algebra/kernel/cas_error_level.h"

namespace tl {

namespace {

// The special operand of two, the other freed; null when both are ordinary.
BigInt* Propagated(BigInt* a, BigInt* b) {
    if (CasBigIsSpecial(a)) {
        if (b != a) CasBigFree(b);
        return a;
    }
    if (CasBigIsSpecial(b)) {
        CasBigFree(a);
        return b;
    }
    return nullptr;
}

// |big| += |small| in big's record, which must be the longer.
BigInt* AddMagnitudes(BigInt* big, const BigInt* small) {
    unsigned carry = 0;
    int i = 0;
    for (; i < small->length; ++i) {
        carry += static_cast<unsigned>(big->magnitude[i]) + small->magnitude[i];
        big->magnitude[i] = static_cast<std::uint8_t>(carry);
        carry >>= 8;
    }
    for (; carry != 0 && i < big->length; ++i) {
        carry += big->magnitude[i];
        big->magnitude[i] = static_cast<std::uint8_t>(carry);
        carry >>= 8;
    }
    return carry != 0 ? CasBigGrow(big, static_cast<std::uint8_t>(carry)) : big;
}

// |big| -= |small| in big's record, for |big| >= |small|.
void SubtractMagnitudes(BigInt* big, const BigInt* small) {
    int borrow = 0;
    int i = 0;
    for (; i < small->length; ++i) {
        const int d = big->magnitude[i] - small->magnitude[i] - borrow;
        big->magnitude[i] = static_cast<std::uint8_t>(d);
        borrow = d < 0 ? 1 : 0;
    }
    for (; borrow != 0 && i < big->length; ++i) {
        const int d = big->magnitude[i] - borrow;
        big->magnitude[i] = static_cast<std::uint8_t>(d);
        borrow = d < 0 ? 1 : 0;
    }
    CasBigNormalize(big);
}

BigInt* AddOrdinary(BigInt* a, BigInt* b) {
    if (CasBigIsNegative(a) == CasBigIsNegative(b)) {
        if (a->length < b->length) std::swap(a, b);
        a = AddMagnitudes(a, b);
        CasBigFree(b);
        return a;
    }
    switch (CasBigCompareMagnitude(a, b)) {
        case 0:
            CasBigFree(b);
            CasBigSetZero(a);
            return a;
        case 2:
            std::swap(a, b);
            break;
    }
    SubtractMagnitudes(a, b);
    CasBigFree(b);
    return a;
}

// a takes the overflow class, with the sign the product would have had.
BigInt* Overflowed(BigInt* a, bool negative) {
    a->flags = negative ? kBigSignBit : 0;
    CasBigSetClass(a, kBigClassOverflow);
    return a;
}

// Quotient and remainder signs: the quotient's from both operands, the
// remainder's from the dividend, so that a = q * b + r.
void SetDivisionSigns(BigInt* q, BigInt* r, bool dividendNegative, bool divisorNegative) {
    q->flags = (dividendNegative != divisorNegative && !CasBigIsZero(q)) ? kBigSignBit : 0;
    r->flags = (dividendNegative && !CasBigIsZero(r)) ? kBigSignBit : 0;
}

}  // namespace

BigInt* CasBigAdd(BigInt* a, BigInt* b) {
    if (BigInt* special = Propagated(a, b)) return special;
    if (a == b) b = CasBigCopy(a);
    return AddOrdinary(a, b);
}

BigInt* CasBigSub(BigInt* a, BigInt* b) {
    if (BigInt* special = Propagated(a, b)) return special;
    if (a == b) b = CasBigCopy(a);
    return AddOrdinary(a, CasBigNegate(b));
}

BigInt* CasBigMul(BigInt* a, BigInt* b) {
    if (BigInt* special = Propagated(a, b)) return special;
    const bool negative = CasBigIsNegative(a) != CasBigIsNegative(b);
    // Lengths adding up beyond 255 mean a product of 255 bytes or more.
    if (a->length + b->length > kBigMaxBytes + 1) {
        if (b != a) CasBigFree(b);
        return Overflowed(a, negative);
    }
    CasLimb x[kCasMaxLimbs];
    CasLimb y[kCasMaxLimbs];
    CasLimb product[2 * kCasMaxLimbs];
    const int nx = CasLimbsLoad(a, x);
    const int ny = b == a ? nx : CasLimbsLoad(b, y);
    CasLimbsMul(product, x, nx, b == a ? x : y, ny);
    if (b != a) CasBigFree(b);
    const int n = nx + ny;
    if (CasLimbsByteCount(product, n) > kBigMaxBytes) return Overflowed(a, negative);
    CasBigFree(a);
    return CasLimbsToBig(product, n, negative);
}

BigInt* CasBigDivMod(BigInt* a, BigInt* b, BigInt** remainder) {
    if (CasBigIsSpecial(a) || CasBigIsSpecial(b)) {
        const bool first = CasBigIsSpecial(a);
        *remainder = first ? b : a;
        return first ? a : b;
    }
    if (a == b) b = CasBigCopy(a);
    const bool aNegative = CasBigIsNegative(a);
    const bool bNegative = CasBigIsNegative(b);
    if (b->length == 1) {
        std::uint8_t rest = 0;
        a = CasBigDivByte(a, b->magnitude[0], &rest);
        b->magnitude[0] = rest;
    } else if (b->length > a->length) {
        std::swap(a, b);
        CasBigSetZero(a);
    } else {
        CasLimb x[kCasMaxLimbs];
        CasLimb y[kCasMaxLimbs];
        CasLimb q[kCasMaxLimbs];
        CasLimb r[kCasMaxLimbs];
        const int nx = CasLimbsLoad(a, x);
        const int ny = CasLimbsLoad(b, y);
        CasLimbsDivRem(q, r, x, nx, y, ny);
        // Quotient and remainder are no longer than dividend and divisor.
        CasLimbsStore(a, q, CasLimbsByteCount(q, nx - ny + 1));
        CasLimbsStore(b, r, CasLimbsByteCount(r, ny));
    }
    SetDivisionSigns(a, b, aNegative, bNegative);
    *remainder = b;
    return a;
}

}  // namespace tl
