// Running sums with the exact add whose terms come from chains of operations
// kept on back-end 0's doubles (numbers/bcd_fallback_doubles.h).
//
// The exact add keeps 15 digits, so a sum cannot live in a double; each
// term can: a value that BcdFallbackRound gave is the double nearest its 13
// digits, and those digits come straight out of it. AddRounded(v) is
// BcdAddExact(sum, t) for the bytes t that BcdFallbackStoreRounded writes
// for v, byte for byte, as BcdExactSum::Add(t) gives it:
//
//     BcdExactSum sum;                  StatRoundedTermSum sum;
//     BcdReal t;                        double v;  // BcdFallbackRound(..., &v)
//     BcdFallbackStoreRounded(v, &t);   sum.AddRounded(v);
//     sum.Add(t);
//
// A term below the sum that leaves its exponent and sign alone (nearly
// every term of a long sum) changes its digits here; any other term, and
// every term once the sum is no plain number, runs BcdExactSum on the bytes.
// Only for back-end 0 (BcdInstalledOps() == nullptr).
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "numbers/bcd_exact_sum.h"
#include "numbers/bcd_fallback_doubles.h"
#include "numbers/bcd_fallback_real.h"
#include "numbers/bcd_types.h"
#include "numbers/sh_work.h"

namespace tl {

// x's 15 digits (from 10^14), the exponent of the first and the sign, when
// x is a plain number: digits 0 to 9 with a nonzero first one, bytes 8 and
// 9 zero and an exponent word as the encoding writes it (zero is not).
inline bool StatPlainDigits(const BcdReal& x, std::uint64_t* digits, int* exp, bool* neg) {
    const std::uint64_t top = sh_detail::LoadBig64(x.b);
    const std::uint64_t aboveNine =
        ((top + bcd_quick::kSixes) ^ top ^ bcd_quick::kSixes) & bcd_quick::kCarries;
    const ShExpInfo e = ShDecodeExpWord(x.exp);
    if ((top >> 56) == 0 || (top >> 60) != 0 || aboveNine != 0 || (x.b[8] | x.b[9]) != 0 ||
        e.zero || e.exp < kShExpMin || e.exp > kShExpMax || ShEncodeExpWord(e.exp, e.neg) != x.exp)
        return false;
    *digits = ShBcd16ToBinary(top);
    *exp = e.exp;
    *neg = e.neg;
    return true;
}

class StatRoundedTermSum {
public:
    // BcdAddExact(sum, t), t the bytes of v (a value BcdFallbackRound gave).
    inline void AddRounded(double v);
    // The same for v when StatRoundKeepingDigits handed over its digits q
    // (not 0) and exponent e.
    inline void AddKept(double v, std::uint64_t q, int e);
    // The same for the value BcdFallbackRound gives r, the result of one
    // operation in doubles; false, changing nothing, where it gives none.
    // The term's digits come from r's own scaling, without the double.
    inline bool AddRoundingOf(double r);
    // BcdAddExact(sum, t).
    void Add(const BcdReal& t) {
        BcdExactSum sum(Value());
        sum.Add(t);
        Take(sum.Value());
    }
    // The bytes of the sum.
    BcdReal Value() const {
        if (!apart_) return real_;
        BcdReal out{};
        if (digits_ == 0) return out;
        const std::uint64_t high = digits_ / kE8, low = digits_ % kE8;
        sh_detail::StoreBig64(
            out.b,
            (static_cast<std::uint64_t>(ShBinaryToBcd8(static_cast<std::uint32_t>(high))) << 32) |
                ShBinaryToBcd8(static_cast<std::uint32_t>(low)));
        out.exp = ShEncodeExpWord(exp_, neg_);
        return out;
    }

private:
    static constexpr std::uint64_t kE8 = 100'000'000;
    static constexpr std::uint64_t kE14 = 100'000'000'000'000;
    static constexpr std::uint64_t kE15 = 10 * kE14;

    // The sum taken apart as the exact add's sum keeps it: 15 digits from
    // 10^14 (0 for the number 0), the exponent of the first one and the
    // sign; otherwise its bytes in real_.
    std::uint64_t digits_ = 0;
    int exp_ = 0;
    bool neg_ = false;
    bool apart_ = true;
    BcdReal real_{};

    // The sum becomes x, taken apart where x is zero or a plain number.
    void Take(const BcdReal& x) {
        static constexpr BcdReal kZero{};
        apart_ = true;
        if (std::memcmp(&x, &kZero, sizeof x) == 0) {
            digits_ = 0;
            exp_ = 0;
            neg_ = false;
            return;
        }
        if (!StatPlainDigits(x, &digits_, &exp_, &neg_)) {
            apart_ = false;
            real_ = x;
        }
    }

    // A term of 15 digits below the sum leaving its exponent and sign as
    // they are; false, changing nothing, for any other. The term's digits
    // beyond the sum's last one are dropped; in a difference they borrow
    // one unit when any of the first eight of them is nonzero (the exact
    // add keeps 23 digits).
    [[gnu::always_inline]] bool AddBelow(std::uint64_t digits, int exp, bool neg) {
        if (!((exp < exp_ || (exp == exp_ && digits <= digits_)) && digits_ != 0)) return false;
        const int shift = exp_ - exp;
        if (shift >= 23) return true;
        std::uint64_t whole = 0, rest = digits;
        if (shift <= 15) {
            const auto k = static_cast<std::size_t>(shift);
            whole = static_cast<std::uint64_t>(
                (static_cast<unsigned __int128>(digits) * bcd_quick::kInversePow10[k]) >> 64);
            rest = digits - whole * bcd_quick::kPow10[k];
            if (rest >= bcd_quick::kPow10[k]) {
                ++whole;
                rest -= bcd_quick::kPow10[k];
            }
        }
        const bool differ = neg != neg_;
        const std::uint64_t borrow =
            differ && rest >= bcd_quick::kPow10[static_cast<std::size_t>(shift > 8 ? shift - 8 : 0)]
                ? 1
                : 0;
        const std::uint64_t result = differ ? digits_ - whole - borrow : digits_ + whole;
        if (result - kE14 >= kE15 - kE14) [[unlikely]]
            return false;
        digits_ = result;
        return true;
    }
};

// The 13 digits q (10^12 to 10^13 - 1) and the exponent e of the first one
// that BcdFallbackRound stores for r, where it settles them on the doubles
// alone; false where it goes through the digits or r has no binade.
[[gnu::always_inline]] inline bool StatRoundedDigits(double r, std::uint64_t* q, int* e) {
    namespace d = bcd_doubles;
    const auto bits = std::bit_cast<std::uint64_t>(r);
    const unsigned index = static_cast<unsigned>((bits >> 52) & 0x7FF) - d::kFirstBinade;
    if (index >= std::size(d::kBinades)) [[unlikely]]
        return false;
    const d::Binade& binade = d::kBinades[index];
    const double a = std::fabs(r);
    const double y0 = a * binade.scale, y1 = a * binade.scaleDown;
    const bool up = y0 >= static_cast<double>(bcd_quick::kHigh13);
    const double y = up ? y1 : y0;
    const double n = (y + 0x1.8p52) - 0x1.8p52;
    if (y < static_cast<double>(bcd_quick::kLow13 + 1) ||
        y >= static_cast<double>(bcd_quick::kHigh13 - 1) || std::fabs(y - n) >= 0.5 - 0x1p-7)
        [[unlikely]]
        return false;
    *q = static_cast<std::uint64_t>(n);
    *e = binade.e + (up ? 1 : 0);
    return true;
}

// BcdFallbackRound(r, out), also handing over the digits q and exponent e
// of the result where StatRoundedDigits settles them (q = 0 otherwise).
[[gnu::always_inline]] inline bool StatRoundKeepingDigits(double r, double* out, std::uint64_t* q,
                                                          int* e) {
    if (StatRoundedDigits(r, q, e)) [[likely]] {
        const auto n = static_cast<double>(*q);
        if (bcd_doubles::Scale(std::signbit(r) ? -n : n, *e - 12, out)) [[likely]]
            return true;
    }
    *q = 0;
    return BcdFallbackRound(r, out);
}

[[gnu::always_inline]] inline void StatRoundedTermSum::AddKept(double v, std::uint64_t q, int e) {
    if (q != 0 && apart_ && AddBelow(q * 100, e, std::signbit(v))) [[likely]]
        return;
    AddRounded(v);
}

[[gnu::always_inline]] inline bool StatRoundedTermSum::AddRoundingOf(double r) {
    std::uint64_t q;
    int e;
    if (apart_ && StatRoundedDigits(r, &q, &e) && AddBelow(q * 100, e, std::signbit(r))) [[likely]]
        return true;
    double v;
    if (!BcdFallbackRound(r, &v)) return false;
    AddRounded(v);
    return true;
}

[[gnu::always_inline]] inline void StatRoundedTermSum::AddRounded(double v) {
    namespace d = bcd_doubles;
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const unsigned index = static_cast<unsigned>((bits >> 52) & 0x7FF) - d::kFirstBinade;
    if (apart_ && index < std::size(d::kBinades)) [[likely]] {
        // The 13 digits of v: scaled to 13 digits before the point, v lies
        // within 2^-8 of them.
        const d::Binade& binade = d::kBinades[index];
        const double a = std::fabs(v);
        const double y0 = a * binade.scale, y1 = a * binade.scaleDown;
        const bool up = y0 >= static_cast<double>(bcd_quick::kHigh13);
        auto q = static_cast<std::uint64_t>((up ? y1 : y0) + 0.5);
        int e = binade.e + (up ? 1 : 0);
        if (q == bcd_quick::kHigh13) [[unlikely]] {
            q = bcd_quick::kLow13;
            ++e;
        }
        if (q >= bcd_quick::kLow13 && AddBelow(q * 100, e, std::signbit(v))) [[likely]]
            return;
    }
    BcdReal t;
    BcdFallbackStoreRounded(v, &t);
    Add(t);
}

}  // namespace tl
