#include "numbers/bcd_exact_sum.h"

#include <array>
#include <bit>

#include "numbers/bcd_backend.h"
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
    std::uint64_t q = static_cast<std::uint64_t>(
        (static_cast<unsigned __int128>(x) * bcd_quick::kInversePow10[static_cast<std::size_t>(k)]) >>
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

// A finite real as the exact add reads it, when it is a plain number: its
// digits 0 to 9 with a nonzero first one, bytes 8 and 9 zero and the exponent
// word one that encoding writes. Such a real is its 15 digits, exponent and
// sign, and the exact add of two of them is computed from those alone.
struct Apart {
    std::uint64_t digits;
    int exp;
    bool neg;
};

inline bool ReadApart(const BcdReal& x, Apart* out) {
    const std::uint64_t top = sh_detail::LoadBig64(x.b);
    const std::uint64_t aboveNine =
        ((top + bcd_quick::kSixes) ^ top ^ bcd_quick::kSixes) & bcd_quick::kCarries;
    if ((top >> 60) != 0 || (top >> 56) == 0 || aboveNine != 0 || (x.b[8] | x.b[9]) != 0)
        return false;
    const ShExpInfo e = ShDecodeExpWord(x.exp);
    if (e.zero || e.exp < kShExpMin || e.exp > kShExpMax ||
        ShEncodeExpWord(e.exp, e.neg) != x.exp)
        return false;
    *out = {ShBcd16ToBinary(top), e.exp, e.neg};
    return true;
}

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
[[gnu::always_inline]] inline bool AddApart(Apart* s, const Apart& t) {
    // Most terms of a long sum lie below it and leave its exponent and sign
    // as they are. Only the digits then change, so the next term's alignment
    // (from the exponent) need not wait for this one's sum: the chain from
    // one term to the next is an add, a compare and a branch. A borrow shows
    // in the digits dropped below the sum's last one.
    if (t.exp < s->exp && s->digits != 0) [[likely]] {
        const int shift = s->exp - t.exp;
        if (shift >= kShMantDigits - 1) return true;
        std::uint64_t sl = t.digits, sh = 0;
        if (shift <= 15) sh = DivPow10(t.digits, shift, &sl);
        if (s->neg == t.neg) {
            const std::uint64_t result = s->digits + sh;
            if (result < kE15) [[likely]] {
                s->digits = result;
                return true;
            }
        } else {
            const std::uint64_t borrow =
                (shift <= 8 ? sl != 0 : sl >= kPow10[static_cast<std::size_t>(shift - 8)]) ? 1 : 0;
            const std::uint64_t result = s->digits - sh - borrow;
            if (result >= kE14) [[likely]] {
                s->digits = result;
                return true;
            }
        }
    }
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
    sh_detail::StoreBig64(real_.b, (static_cast<std::uint64_t>(ShBinaryToBcd8(
                                        static_cast<std::uint32_t>(high)))
                                    << 32) |
                                       ShBinaryToBcd8(static_cast<std::uint32_t>(low)));
    real_.exp = ShEncodeExpWord(exp_, neg_);
}

void BcdExactSum::TakeApart() {
    if (apart_ || BcdInstalledOps() != nullptr) return;
    Apart a{};
    if (IsZeroBytes(real_)) {
        a = Apart{0, 0, false};
    } else if (!ReadApart(real_, &a)) {
        return;
    }
    digits_ = a.digits;
    exp_ = a.exp;
    neg_ = a.neg;
    apart_ = true;
}

void BcdExactSum::AddPlain(const BcdReal& x) {
    Materialise();
    BcdAddExact(real_, x);
    TakeApart();
}

void BcdExactSum::Add(const BcdReal& x) {
    if (apart_ && BcdInstalledOps() == nullptr && (x.b[0] >> 4) == kBcdKindFinite) {
        // A finite x whose word reads as zero leaves the sum as it is.
        if (x.exp == 0 || x.exp == kBcdExpNegative) return;
        Apart s{digits_, exp_, neg_}, t{};
        if (ReadApart(x, &t) && AddApart(&s, t)) {
            digits_ = s.digits;
            exp_ = s.exp;
            neg_ = s.neg;
            return;
        }
    }
    AddPlain(x);
}

void BcdExactSum::AddProduct(const BcdReal& a, const BcdReal& b) {
    bcd_quick::Product p;
    if (apart_ && BcdInstalledOps() == nullptr && bcd_quick::MulDigits(a, b, &p)) [[likely]] {
        // q = 10^13 is 10^14 at the next exponent.
        const bool carry = p.q == 10 * bcd_quick::kLow13;
        const Apart t{carry ? kE14 : p.q * 100, p.exp + (carry ? 1 : 0), p.neg};
        Apart s{digits_, exp_, neg_};
        if (AddApart(&s, t)) [[likely]] {
            digits_ = s.digits;
            exp_ = s.exp;
            neg_ = s.neg;
            return;
        }
    }
    BcdReal t = a;
    BcdMul(t, b);
    Add(t);
}

BcdReal BcdExactSum::Value() const {
    BcdExactSum copy = *this;
    copy.Materialise();
    return copy.real_;
}

}  // namespace tl
