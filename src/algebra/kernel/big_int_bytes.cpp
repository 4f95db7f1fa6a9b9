#include "algebra/kernel/big_int_bytes.h"

#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/cas_error_level.h"

namespace tl {

namespace {

// |a| + v, growing when the carry leaves the top.
BigInt* AddToMagnitude(BigInt* a, unsigned v) {
    for (int i = 0; v != 0 && i < a->length; ++i) {
        v += a->magnitude[i];
        a->magnitude[i] = static_cast<std::uint8_t>(v);
        v >>= 8;
    }
    return v != 0 ? CasBigGrow(a, static_cast<std::uint8_t>(v)) : a;
}

// |a| - v, or v - |a| with the sign flipped when |a| is the smaller.
BigInt* SubtractFromMagnitude(BigInt* a, std::uint8_t v) {
    if (CasBigCompareByte(a, v) == 2) {
        a->magnitude[0] = static_cast<std::uint8_t>(v - a->magnitude[0]);
        a->flags ^= kBigSignBit;
        return a;
    }
    unsigned borrow = v;
    for (int i = 0; borrow != 0 && i < a->length; ++i) {
        const int d = a->magnitude[i] - static_cast<int>(borrow);
        a->magnitude[i] = static_cast<std::uint8_t>(d);
        borrow = d < 0 ? 1 : 0;
    }
    CasBigNormalize(a);
    return a;
}

// a plus or minus v: the magnitudes add when the signs agree.
BigInt* AddSignedByte(BigInt* a, std::uint8_t v, bool subtract) {
    if (CasBigIsSpecial(a)) return a;
    if (CasBigIsNegative(a) == subtract) return AddToMagnitude(a, v);
    return SubtractFromMagnitude(a, v);
}

}  // namespace

BigInt* CasBigAddByte(BigInt* a, std::uint8_t v) {
    return AddSignedByte(a, v, false);
}

BigInt* CasBigSubByte(BigInt* a, std::uint8_t v) {
    return AddSignedByte(a, v, true);
}

BigInt* CasBigTimesByte(BigInt* a, std::uint8_t v) {
    unsigned carry = 0;
    for (int i = 0; i < a->length; ++i) {
        carry += static_cast<unsigned>(a->magnitude[i]) * v;
        a->magnitude[i] = static_cast<std::uint8_t>(carry);
        carry >>= 8;
    }
    if (carry != 0) return CasBigGrow(a, static_cast<std::uint8_t>(carry));
    CasBigNormalize(a);
    return a;
}

BigInt* CasBigTimesByteChecked(BigInt* a, std::uint8_t v) {
    return CasBigIsSpecial(a) ? a : CasBigTimesByte(a, v);
}

BigInt* CasBigDivByte(BigInt* a, std::uint8_t v, std::uint8_t* remainder) {
    if (v == 0) CasRaise(CasBigIsZero(a) ? kCasUndefined : kCasInfinity);
    unsigned rest = 0;
    for (int i = a->length - 1; i >= 0; --i) {
        rest = (rest << 8) | a->magnitude[i];
        a->magnitude[i] = static_cast<std::uint8_t>(rest / v);
        rest %= v;
    }
    CasBigNormalize(a);
    if (remainder) *remainder = static_cast<std::uint8_t>(rest);
    return a;
}

BigInt* CasBigHalve(BigInt* a) {
    std::uint8_t carry = 0;
    CasBigShiftRight1(a, &carry);
    CasBigNormalize(a);
    return a;
}

void CasBigShiftRight1(BigInt* a, std::uint8_t* carry) {
    unsigned in = *carry != 0 ? 1 : 0;
    for (int i = a->length - 1; i >= 0; --i) {
        const unsigned byte = a->magnitude[i];
        a->magnitude[i] = static_cast<std::uint8_t>((byte >> 1) | (in << 7));
        in = byte & 1;
    }
    *carry = static_cast<std::uint8_t>(in);
}

BigInt* CasBigDouble(BigInt* a) {
    unsigned out = 0;
    for (int i = 0; i < a->length; ++i) {
        const unsigned byte = a->magnitude[i];
        a->magnitude[i] = static_cast<std::uint8_t>((byte << 1) | out);
        out = byte >> 7;
    }
    return out != 0 ? CasBigGrow(a, 1) : a;
}

}  // namespace tl
