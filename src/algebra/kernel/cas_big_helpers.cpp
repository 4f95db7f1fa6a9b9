#include "algebra/kernel/cas_big_helpers.h"

#include <cstring>

#include "numbers/bcd_real.h"

namespace tl::detail {

namespace {

// A magnitude under construction, least significant byte first.
struct Magnitude {
    std::uint8_t bytes[kBigMaxBytes] = {};
    int length = 1;
    bool overflow = false;

    void TimesTenPlus(int digit) {
        int carry = digit;
        for (int i = 0; i < length; ++i) {
            const int v = bytes[i] * 10 + carry;
            bytes[i] = static_cast<std::uint8_t>(v & 0xFF);
            carry = v >> 8;
        }
        if (carry == 0) return;
        if (length == kBigMaxBytes) {
            overflow = true;
            return;
        }
        bytes[length++] = static_cast<std::uint8_t>(carry);
    }

    BigInt* Record(bool negative) const {
        if (overflow) {
            BigInt* b = CasBigAlloc(1);
            b->magnitude[0] = 0;
            CasBigSetClass(b, kBigClassOverflow);
            return b;
        }
        BigInt* b = CasBigAlloc(length);
        std::memcpy(b->magnitude, bytes, static_cast<std::size_t>(length));
        if (negative && (length > 1 || bytes[0] != 0)) b->flags |= kBigSignBit;
        return b;
    }
};

int RealDigit(const BcdReal& x, int i) {
    if (i == 0) return x.b[0] & 0x0F;
    return i % 2 == 1 ? x.b[(i + 1) / 2] >> 4 : x.b[i / 2] & 0x0F;
}

int MagnitudeOrder(const BigInt* a, const BigInt* b) {
    if (a->length != b->length) return a->length > b->length ? 1 : -1;
    for (int i = a->length - 1; i >= 0; --i)
        if (a->magnitude[i] != b->magnitude[i]) return a->magnitude[i] > b->magnitude[i] ? 1 : -1;
    return 0;
}

}  // namespace

BigInt* NodeBigFromLong(std::int32_t v) {
    std::uint32_t m = v < 0 ? 0u - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
    int n = 1;
    while (n < 4 && (m >> (8 * n)) != 0) ++n;
    BigInt* b = CasBigAlloc(n);
    for (int i = 0; i < n; ++i) b->magnitude[i] = static_cast<std::uint8_t>(m >> (8 * i));
    if (v < 0) b->flags |= kBigSignBit;
    return b;
}

BigInt* NodeBigFromDigits(const char* digits) {
    Magnitude m;
    for (const char* p = digits; p && *p >= '0' && *p <= '9' && !m.overflow; ++p)
        m.TimesTenPlus(*p - '0');
    return m.Record(false);
}

BigInt* NodeBigFromRealIntegerPart(const BcdReal& x) {
    Magnitude m;
    if (BcdClassify(x) != kBcdClassFinite) {
        m.overflow = true;
        return m.Record(false);
    }
    if (RealDigit(x, 0) == 0) return m.Record(false);
    const int e = BcdDecodeExpWord(x.exp);
    for (int i = 0; i <= e && !m.overflow; ++i)
        m.TimesTenPlus(i < kBcdDigits ? RealDigit(x, i) : 0);
    return m.Record(BcdExpWordIsNegative(x.exp));
}

bool NodeBigToLong(const BigInt* b, std::int32_t* out) {
    if (CasBigIsSpecial(b)) return false;
    int n = b->length;
    while (n > 1 && b->magnitude[n - 1] == 0) --n;
    if (n > 4) return false;
    std::uint32_t m = 0;
    for (int i = n - 1; i >= 0; --i) m = (m << 8) | b->magnitude[i];
    const bool negative = CasBigIsNegative(b);
    if (m > (negative ? 0x80000000u : 0x7FFFFFFFu)) return false;
    *out = negative ? static_cast<std::int32_t>(0u - m) : static_cast<std::int32_t>(m);
    return true;
}

int NodeBigOrder(const BigInt* a, const BigInt* b) {
    const int ca = CasBigClass(a);
    const int cb = CasBigClass(b);
    if (ca != 0 || cb != 0) return ca == cb ? 0 : (ca > cb ? 1 : -1);
    const bool na = CasBigIsNegative(a);
    const bool nb = CasBigIsNegative(b);
    if (na != nb) return na ? -1 : 1;
    const int order = MagnitudeOrder(a, b);
    return na ? -order : order;
}

}  // namespace tl::detail

#include "algebra/kernel/expr_node.h"

namespace tl::detail {

bool NodeSmallInteger(const ExprNode* node, std::int32_t* out) {
    return node && node->kind == kExprInteger && node->integer && NodeBigToLong(node->integer, out);
}

}  // namespace tl::detail
