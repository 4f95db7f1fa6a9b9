// A running sum of reals and of products of reals with the exact add.
//
// The result is, byte for byte, what the loop of plain operations gives on
// the current back-end:
//
//     BcdReal sum{};                    BcdExactSum sum;
//     for (...) {                       for (...)
//         BcdReal t = k[i];                 sum.AddProduct(k[i], s[i]);
//         BcdMul(t, s[i]);              BcdReal total = sum.Value();
//         BcdAddExact(sum, t);
//     }
//
// With the fallback current (back-end 0) the sum stays taken apart between
// additions (its 15 digits as a binary integer, exponent and sign) and each
// product's digits come straight from the quick multiply, so neither is
// written as BCD and read back; a product the quick step declines, a value
// that is not a plain finite number and a sum leaving the exponent range run
// the plain operations instead. On the other back-ends every call is the
// plain operation. Codes the plain operations return are dropped: errors
// travel inside the value, as they do there.
//
// Value code passes the reals: `sum.Add(k[i] * s[i])` on BcdValue (BcdValMul,
// then BcdAddExact) is `sum.AddProduct(k[i].Real(), s[i].Real())`, and the
// total is `BcdValue(sum.Value())`. On back-end 0 a long sum costs about
// half the plain loop's time (bench/numbers/bcd_exact_sum.cpp).
#pragma once

#include <cstdint>

#include "numbers/bcd_backend.h"
#include "numbers/bcd_fallback_doubles.h"
#include "numbers/bcd_fallback_real.h"
#include "numbers/bcd_types.h"

namespace tl {

class BcdExactSum {
public:
    BcdExactSum() = default;  // the number 0
    explicit BcdExactSum(const BcdReal& start) { Reset(start); }

    // The sum becomes start (its bytes, as a copy into a BcdReal gives them).
    void Reset(const BcdReal& start);
    // BcdAddExact(sum, x).
    inline void Add(const BcdReal& x);
    // t = a, BcdMul(t, b), then BcdAddExact(sum, t).
    inline void AddProduct(const BcdReal& a, const BcdReal& b);
    // On back-end 0, Add of the term whose double result r a chain of
    // operations on doubles rounds with BcdFallbackRound, without its bytes;
    // false, adding nothing, for an infinite or undefined r.
    inline bool AddRounding(double r);
    // The bytes of the sum.
    BcdReal Value() const;

private:
    // Taken apart: digits_ from 10^14 to 10^15 - 1 (0 for the number 0, all
    // twelve bytes zero), exp_ the exponent of the first digit. Otherwise the
    // bytes are in real_.
    std::uint64_t digits_ = 0;
    int exp_ = 0;
    bool neg_ = false;
    bool apart_ = true;
    BcdReal real_{};

    static constexpr std::uint64_t kE14 = 100'000'000'000'000;
    static constexpr std::uint64_t kE15 = 10 * kE14;

    // A finite x read as the exact add reads it, when it is a plain number:
    // digits 0 to 9 with a nonzero first one, bytes 8 and 9 zero and an
    // exponent word that encoding writes.
    static inline bool ReadPlain(const BcdReal& x, std::uint64_t* digits, int* exp, bool* neg);
    // Adds a term of 15 digits no larger than the sum that leaves the sum's
    // exponent and sign as they are; false, changing nothing, for any other.
    inline bool AddBelow(std::uint64_t digits, int exp, bool neg);
    // The inline steps' fallbacks: the term taken apart (digits, exp, neg)
    // and, should that not settle it, the plain operations on a (times *b).
    void AddApartTerm(std::uint64_t digits, int exp, bool neg, const BcdReal& a, const BcdReal* b);
    void AddPlain(const BcdReal& a, const BcdReal* b);
    // The product by the plain multiply (the quick step declined, the
    // fallback current), then added.
    void AddPlainProduct(const BcdReal& a, const BcdReal& b);
    void Materialise();
    void TakeApart();
};

// ---------------------------------------------------------------------------

// Most terms of a long sum lie below it and leave its exponent and sign as
// they are. Only the digits then change, so the next term's alignment (from
// the exponent) need not wait for this one's sum: the chain from one term to
// the next is an add, a compare and a branch. The term's digits beyond the
// sum's last one are dropped; in a difference they borrow one unit when any
// of the first eight of them is nonzero (the exact add keeps 23 digits).
[[gnu::always_inline]] inline bool BcdExactSum::AddBelow(std::uint64_t digits, int exp, bool neg) {
    if (!((exp < exp_ || (exp == exp_ && digits <= digits_)) && digits_ != 0)) return false;
    const int shift = exp_ - exp;
    if (shift >= 23) return true;
    std::uint64_t whole = 0, rest = digits;
    if (shift <= 15) {
        const std::uint64_t p = bcd_quick::kPow10[static_cast<std::size_t>(shift)];
        whole = static_cast<std::uint64_t>(
            (static_cast<unsigned __int128>(digits) *
             bcd_quick::kInversePow10[static_cast<std::size_t>(shift)]) >>
            64);
        rest = digits - whole * p;
        if (rest >= p) {
            ++whole;
            rest -= p;
        }
    }
    // Without branches on the signs, which follow the data.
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

[[gnu::always_inline]] inline void BcdExactSum::AddProduct(const BcdReal& a, const BcdReal& b) {
    if (!apart_ || BcdInstalledOps() != nullptr) [[unlikely]]
        return AddPlain(a, &b);
    bcd_quick::Product p;
    if (!bcd_quick::MulDigits(a, b, &p)) [[unlikely]]
        return AddPlainProduct(a, b);
    // q = 10^13 is 10^14 at the next exponent.
    const bool carry = p.q == 10 * bcd_quick::kLow13;
    const std::uint64_t digits = carry ? kE14 : p.q * 100;
    const int exp = p.exp + (carry ? 1 : 0);
    if (AddBelow(digits, exp, p.neg)) [[likely]]
        return;
    AddApartTerm(digits, exp, p.neg, a, &b);
}

inline bool BcdExactSum::ReadPlain(const BcdReal& x, std::uint64_t* digits, int* exp, bool* neg) {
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

[[gnu::always_inline]] inline bool BcdExactSum::AddRounding(double r) {
    double m;
    int exp;
    if (!BcdFallbackRoundDigits(r, &m, &exp)) [[unlikely]] {
        // Zero, near a half or far out: the term's bytes as the digits round it.
        double rounded;
        if (!BcdFallbackRound(r, &rounded)) return false;
        BcdReal x;
        BcdFallbackStoreRounded(rounded, &x);
        Add(x);
        return true;
    }
    // The digits Add reads from the term's bytes: 13, then two zeros.
    const auto n = static_cast<std::uint64_t>(m);
    const bool neg = std::signbit(r);
    if (apart_ && BcdInstalledOps() == nullptr && AddBelow(n * 100, exp, neg)) [[likely]]
        return true;
    BcdReal x;
    bcd_quick::Write(n, false, exp, neg, &x);
    Add(x);
    return true;
}

inline void BcdExactSum::Add(const BcdReal& x) {
    std::uint64_t digits;
    int exp;
    bool neg;
    if (apart_ && BcdInstalledOps() == nullptr && ReadPlain(x, &digits, &exp, &neg)) [[likely]] {
        if (AddBelow(digits, exp, neg)) [[likely]]
            return;
        AddApartTerm(digits, exp, neg, x, nullptr);
        return;
    }
    AddPlain(x, nullptr);
}

}  // namespace tl
