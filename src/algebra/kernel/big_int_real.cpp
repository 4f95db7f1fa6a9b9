#include "algebra/kernel/big_int_real.h"

#include "algebra/kernel/big_int_text.h"
#include "algebra/kernel/big_limbs.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_real.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

constexpr int kMaxLimbStep = 19;  // 10^19 is the largest power of ten in a limb

// The 15 digits of a real as an integer: the real is M x 10^(e - 14).
CasLimb Mantissa(const BcdReal& x) {
    CasLimb m = x.b[0] & 0x0F;
    for (int i = 1; i < kBcdDigits; ++i) {
        const int digit = i % 2 == 1 ? x.b[(i + 1) / 2] >> 4 : x.b[i / 2] & 0x0F;
        m = m * 10 + static_cast<CasLimb>(digit);
    }
    return m;
}

BcdReal Small(int n) {
    BcdReal r{};
    BcdFromShort(static_cast<std::int16_t>(n), r);
    return r;
}

}  // namespace

BigInt* CasBigFromReal(BcdReal x) {
    if (BcdClassify(x) != kBcdClassFinite) CasRaise(kCasOverflow);
    if (x.exp == 0) return CasBigFromByte(0);
    CasLimb d[kCasMaxLimbs] = {Mantissa(x)};
    int n = d[0] != 0 ? 1 : 0;
    int shift = BcdDecodeExpWord(x.exp) - (kBcdDigits - 1);
    if (shift < 0) {
        if (-shift >= kMaxLimbStep) return CasBigFromByte(0);
        d[0] /= CasLimbPowerOfTen(-shift);
        n = d[0] != 0 ? 1 : 0;
    }
    // Stops once the value is past any ordinary one; the overflow class follows.
    while (shift > 0 && n < kCasMaxLimbs - 1) {
        const int step = shift < kMaxLimbStep ? shift : kMaxLimbStep;
        const CasLimb carry = CasLimbsMulAdd(d, n, CasLimbPowerOfTen(step), 0);
        if (carry != 0) d[n++] = carry;
        shift -= step;
    }
    return CasLimbsToBig(d, n, BcdExpWordIsNegative(x.exp));
}

BcdReal CasBigToReal(BigInt* b, int* status) {
    BcdReal sum{};
    int failed = 0;
    if (CasBigIsSpecial(b)) {
        failed = CasBigClass(b) == kBigClassOverflow ? kCasOverflow : kCasUndefined;
        CasBigFree(b);
        if (status) *status = failed;
        return sum;
    }
    char digits[kBigMaxDigits];
    const int count = CasBigDecimalDigits(b, digits);
    const bool negative = CasBigIsNegative(b);
    CasBigFree(b);
    // Base-100 digit k from the units end of the text.
    auto pair = [&](int k) {
        const int i = count - 1 - 2 * k;
        return (digits[i] - '0') + (i > 0 ? 10 * (digits[i - 1] - '0') : 0);
    };
    const int pairs = (count + 1) / 2;
    sum = Small(pair(0));
    BcdReal power = Small(1);
    for (int k = 1; k < pairs && failed == 0; ++k) {
        power = CasRealMul(power, Small(100), &failed);
        if (failed != 0) break;
        const BcdReal term = CasRealMul(Small(pair(k)), power, &failed);
        if (failed != 0) break;
        sum = CasRealAdd(sum, term, &failed);
    }
    if (failed == 0 && negative) sum = CasRealNegated(sum);
    if (status) *status = failed;
    return sum;
}

}  // namespace tl
