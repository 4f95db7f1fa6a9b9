#include "numbers/bcd_exact_sum.h"

#include <array>
#include <bit>

#include "numbers/bcd_backend.h"
#include "numbers/bcd_fallback.h"
#include "numbers/bcd_fallback_real.h"
#include "numbers/bcd_real.h"
#include "numbers/sh_work.h"

namespace tl {

namespace {

using bcd_quick::kPow10;

constexpr std::uint64_t kE8 = 100'000'000;
constexpr std::uint64_t kE14 = 100'000'000'000'000;
constexpr std::uint64_t kE15 = 10 * kE14;

// x / 10^k and its remainder, k up to 19, by the reciprocal and one
// correction step.
inline std::uint64_t DivPow10(std::uint64_t x, int k, std::uint64_t* rem) {
    const std::uint64_t p = kPow10[static_cast<std::size_t>(k)];
    std::uint64_t q =
        static_cast<std::uint64_t>((static_cast<unsigned __int128>(x) *
                                    bcd_quick::kInversePow10[static_cast<std::size_t>(k)]) >>
                                   64);
    std::uint64_t r = x - q * p;
    if (r >= p) {
        ++q;
        r -= p;
    }
    *rem = r;
    return q;
}

// The number of decimal digits of x (x at least 1).
inline int DigitCount(std::uint64_t x) {
    const int t = (static_cast<int>(std::bit_width(x)) * 1233) >> 12;
    return t + (x >= kPow10[static_cast<std::size_t>(t)] ? 1 : 0);
}

// A sum or term taken apart.
struct Apart {
    std::uint64_t digits;
    int exp;
    bool neg;
};

bool IsZeroBytes(const BcdReal& x) {
    static constexpr BcdReal kZero{};
    return std::bit_cast<std::array<std::uint8_t, 12>>(x) ==
           std::bit_cast<std::array<std::uint8_t, 12>>(kZero);
}

// s + t as the exact add of the work values forms, normalises and stores them
// and packing keeps 15 digits: false, leaving s alone, where the exponent
// leaves the range (the plain operations then write the infinity or zero).
// The smaller operand is aligned to the larger's 23 digits: sh whole units of
// the larger's last digit and fl hundred-millionths of one, the digits beyond
// the 23rd dropped. Only a difference that loses digits brings fl's digits
// into the result.
inline bool AddApart(Apart* s, const Apart& t) {
    if (s->digits == 0) {
        *s = t;
        return true;
    }
    const bool swap = t.exp > s->exp || (t.exp == s->exp && t.digits > s->digits);
    const Apart& big = swap ? t : *s;
    const Apart& small = swap ? *s : t;
    const int shift = big.exp - small.exp;
    if (shift >= kShMantDigits - 1) {
        *s = big;
        return true;
    }
    std::uint64_t sl = small.digits, sh = 0;
    if (shift <= 15) sh = DivPow10(small.digits, shift, &sl);
    std::uint64_t result;
    int exp = big.exp;
    if (s->neg == t.neg) {
        result = big.digits + sh;
        if (result >= kE15) {
            result /= 10;
            ++exp;
        }
    } else {
        std::uint64_t fl;
        if (shift <= 8) {
            fl = sl * kPow10[static_cast<std::size_t>(8 - shift)];
        } else {
            std::uint64_t dropped;
            fl = DivPow10(sl, shift - 8, &dropped);
        }
        const std::uint64_t borrow = fl != 0 ? 1 : 0;
        const std::uint64_t high = big.digits - sh - borrow;
        // Digits 1 to 13 cancelling give 0.
        if (high < 100) {
            *s = Apart{0, 0, false};
            return true;
        }
        const std::uint64_t low = borrow != 0 ? kE8 - fl : 0;
        const int k = 15 - DigitCount(high);
        result = high * kPow10[static_cast<std::size_t>(k)];
        if (k > 8) {
            result += low * kPow10[static_cast<std::size_t>(k - 8)];
        } else if (k > 0) {
            std::uint64_t dropped;
            result += DivPow10(low, 8 - k, &dropped);
        }
        exp -= k;
    }
    if (exp < kShExpMin || exp > kShExpMax) [[unlikely]]
        return false;
    *s = Apart{result, exp, big.neg};
    return true;
}

}  // namespace

void BcdExactSum::Reset(const BcdReal& start) {
    real_ = start;
    apart_ = false;
    TakeApart();
}

void BcdExactSum::Materialise() {
    if (!apart_) return;
    apart_ = false;
    real_ = BcdReal{};
    if (digits_ == 0) return;
    const std::uint64_t high = digits_ / kE8, low = digits_ % kE8;
    sh_detail::StoreBig64(
        real_.b,
        (static_cast<std::uint64_t>(ShBinaryToBcd8(static_cast<std::uint32_t>(high))) << 32) |
            ShBinaryToBcd8(static_cast<std::uint32_t>(low)));
    real_.exp = ShEncodeExpWord(exp_, neg_);
}

void BcdExactSum::TakeApart() {
    if (apart_ || BcdInstalledOps() != nullptr) return;
    if (IsZeroBytes(real_)) {
        digits_ = 0;
        exp_ = 0;
        neg_ = false;
    } else if (!ReadPlain(real_, &digits_, &exp_, &neg_)) {
        return;
    }
    apart_ = true;
}

void BcdExactSum::AddPlain(const BcdReal& a, const BcdReal* b) {
    BcdReal t = a;
    if (b != nullptr) BcdMul(t, *b);
    Materialise();
    BcdAddExact(real_, t);
    TakeApart();
}

// With the fallback current, two finite factors the quick step declined go
// through the doubles, as BcdMul would send them after trying it again.
void BcdExactSum::AddPlainProduct(const BcdReal& a, const BcdReal& b) {
    BcdReal t = a;
    if ((a.b[0] >> 4) == kBcdKindFinite && (b.b[0] >> 4) == kBcdKindFinite)
        BcdFallbackRealMulThroughDoubles(&t, &b);
    else
        BcdMul(t, b);
    Add(t);
}

void BcdExactSum::AddApartTerm(std::uint64_t digits, int exp, bool neg, const BcdReal& a,
                               const BcdReal* b) {
    Apart s{digits_, exp_, neg_};
    if (AddApart(&s, Apart{digits, exp, neg})) {
        digits_ = s.digits;
        exp_ = s.exp;
        neg_ = s.neg;
        return;
    }
    AddPlain(a, b);
}

BcdReal BcdExactSum::Value() const {
    BcdExactSum copy = *this;
    copy.Materialise();
    return copy.real_;
}

}  // namespace tl
