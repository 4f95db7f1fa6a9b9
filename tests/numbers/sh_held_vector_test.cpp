// The held Horner pass in vector registers against the scalar pass: every
// field of every sum, the return value and each call of the flush rule's
// undecided case, on random passes chosen to reach the rare forms (ties at
// digit 16, fifteen nines, cancellation, zeros, exponents far apart and near
// the range's ends).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "numbers/sh_held_vector.h"
#include "numbers/sh_real_ops.h"

namespace tl {
namespace {

constexpr std::uint64_t kE14 = 100000000000000ULL;

// The undecided calls of one pass, in order, and how each was answered.
struct UndecidedLog {
    std::vector<ShHeldComplex> sums, terms;
};
UndecidedLog* gLog = nullptr;

// Stops the pass, keeps the sum or makes it 0, from the sum's digits.
bool RecordUndecided(ShHeldComplex* sum, const ShHeldComplex& term) {
    gLog->sums.push_back(*sum);
    gLog->terms.push_back(term);
    switch ((sum->re.mant ^ sum->im.mant ^ static_cast<std::uint64_t>(term.re.exp)) % 7) {
        case 0:
            return false;
        case 1:
        case 2:
            *sum = ShHeldComplex{};
            return true;
        default:
            return true;
    }
}

bool SamePart(const ShHeldPart& a, const ShHeldPart& b) {
    return a.mant == b.mant && a.exp == b.exp && a.neg == b.neg;
}
bool Same(const ShHeldComplex& a, const ShHeldComplex& b) {
    return SamePart(a.re, b.re) && SamePart(a.im, b.im);
}
std::string Show(const ShHeldComplex& v) {
    auto part = [](const ShHeldPart& p) {
        return std::string(p.neg ? "-" : "+") + std::to_string(p.mant) + "e" +
               std::to_string(p.exp);
    };
    return part(v.re) + " " + part(v.im) + "i";
}

// Random held values of a kind picked per pass.
class Maker {
public:
    explicit Maker(std::uint64_t seed) : rng_(seed) {}

    void NewPass() {
        kind_ = static_cast<int>(rng_() % 6);
        centre_ = static_cast<int>(rng_() % 1999) - 999;
        palette_.clear();
        for (int i = 0; i < 4; ++i) palette_.push_back(Complex(true));
    }

    std::uint64_t Mant() {
        const std::uint64_t r = rng_();
        switch (r % 12) {
            case 0:
                return 999999999999999ULL;
            case 1:
                return kE14;
            case 2:  // a tie at digit 16 of a product or a sum, more or less
                return kE14 * (1 + (r >> 8) % 9) + 49999999 + (r >> 20) % 3;
            case 3:
                return kE14 * (1 + (r >> 8) % 9) + 99999999 * ((r >> 16) % 2);
            case 4:
                return 316227766016837ULL + (r >> 8) % 5;  // squares near 10^29
            case 5: {                                      // pairs whose product is 10^29 exactly
                constexpr std::uint64_t kRound[] = {2 * kE14, 4 * kE14,         5 * kE14,
                                                    8 * kE14, 125 * kE14 / 100, 25 * kE14 / 10};
                return kRound[(r >> 8) % 6];
            }
            default:
                return kE14 + (r >> 4) % (9 * kE14);
        }
    }

    int Exp() {
        switch (kind_) {
            case 0:  // close together
                return static_cast<int>(rng_() % 5) - 2;
            case 1:  // far apart
                return static_cast<int>(rng_() % 61) - 30;
            case 2:  // about the edge of the vector form's band
                return (rng_() % 2 ? 1 : -1) * (430 + static_cast<int>(rng_() % 40));
            case 3:  // near the range's ends
                return std::clamp(centre_ + static_cast<int>(rng_() % 9) - 4, -999, 999);
            default:
                return static_cast<int>(rng_() % 13) - 6;
        }
    }

    ShHeldPart Part(bool zeroAtTimes) {
        if (zeroAtTimes && rng_() % 5 == 0) return {};
        return {Mant(), Exp(), rng_() % 2 == 0};
    }

    ShHeldComplex Complex(bool fresh = false) {
        // Repeating and negating earlier values makes cancellation likely.
        if (!fresh && kind_ >= 4 && rng_() % 2 == 0) {
            ShHeldComplex v = palette_[rng_() % palette_.size()];
            if (rng_() % 2) {
                if (v.re.mant) v.re.neg = !v.re.neg;
                if (v.im.mant) v.im.neg = !v.im.neg;
            }
            return v;
        }
        ShHeldComplex v{Part(true), Part(true)};
        if (rng_() % 6 == 0) v.im = {};
        return v;
    }

    ShHeldComplex Point() {
        switch (rng_() % 8) {
            case 0:
                return {{kE14, 0, rng_() % 2 == 0}, {}};  // +-1: a sum meets its term again
            case 1:
                return {{}, {kE14, 0, rng_() % 2 == 0}};  // +-i
            case 2:
                return {Part(false), {}};
            default:
                return {Part(false), Part(false)};
        }
    }

    std::mt19937_64& Rng() { return rng_; }

private:
    std::mt19937_64 rng_;
    int kind_ = 0;
    int centre_ = 0;
    std::vector<ShHeldComplex> palette_;
};

struct PassResult {
    bool ok = false;
    ShHeldComplex sums[3];
    UndecidedLog log;
};

template <typename PassFn>
PassResult Run(PassFn pass, const std::vector<ShHeldComplex>& coef, int step,
               const ShHeldComplex& z, int count, const ShHeldComplex (&start)[3],
               const ShHeldFlushRule& rule) {
    PassResult r;
    for (int k = 0; k < 3; ++k) r.sums[k] = start[k];
    gLog = &r.log;
    const int length = static_cast<int>(coef.size());
    const ShHeldComplex* first = step > 0 ? coef.data() : coef.data() + length - 1;
    r.ok = pass(first, length, step, z, count, r.sums, rule);
    gLog = nullptr;
    return r;
}

// Runs random passes through both forms and stops at the first difference.
// Returns the passes that ran without a difference.
void ComparePasses(std::uint64_t seed, int passes, int* undecidedSeen, int* falseSeen) {
    Maker make(seed);
    for (int trial = 0; trial < passes; ++trial) {
        make.NewPass();
        auto& rng = make.Rng();
        const int count = 1 + static_cast<int>(rng() % 3);
        const int length = static_cast<int>(rng() % 24);
        const int step = rng() % 2 ? 1 : -1;
        std::vector<ShHeldComplex> coef(static_cast<std::size_t>(length));
        for (ShHeldComplex& c : coef) c = make.Complex();
        const ShHeldComplex z = make.Point();
        ShHeldComplex start[3];
        for (ShHeldComplex& s : start) s = rng() % 3 == 0 ? ShHeldComplex{} : make.Complex();
        ShHeldFlushRule rule{12, 16, 900, RecordUndecided};
        if (rng() % 3 == 0)
            rule = {static_cast<int>(rng() % 4), 2 + static_cast<int>(rng() % 6),
                    static_cast<int>(rng() % 1000), RecordUndecided};
        const PassResult scalar = Run(ShHeldHornerPassScalar, coef, step, z, count, start, rule);
        const PassResult vector = Run(ShHeldHornerPassVector, coef, step, z, count, start, rule);
        const std::string where =
            "pass " + std::to_string(trial) + " count " + std::to_string(count) + " z " + Show(z);
        ASSERT_EQ(scalar.ok, vector.ok) << where;
        for (int k = 0; k < 3; ++k)
            ASSERT_TRUE(Same(scalar.sums[k], vector.sums[k]))
                << where << " sum " << k << ": " << Show(scalar.sums[k]) << " vs "
                << Show(vector.sums[k]);
        ASSERT_EQ(scalar.log.sums.size(), vector.log.sums.size()) << where;
        for (std::size_t i = 0; i < scalar.log.sums.size(); ++i) {
            ASSERT_TRUE(Same(scalar.log.sums[i], vector.log.sums[i])) << where << " call " << i;
            ASSERT_TRUE(Same(scalar.log.terms[i], vector.log.terms[i])) << where << " call " << i;
        }
        *undecidedSeen += static_cast<int>(scalar.log.sums.size());
        *falseSeen += scalar.ok ? 0 : 1;
    }
}

TEST(ShHeldVector, MatchesTheScalarPassOnRandomPasses) {
    if (!ShHeldVectorSupported()) GTEST_SKIP() << "no vector instructions for the pass here";
    int undecided = 0, stopped = 0;
    ComparePasses(20261218, 40000, &undecided, &stopped);
    // the rare forms were reached, so the fallbacks were compared too
    EXPECT_GT(undecided, 1000);
    EXPECT_GT(stopped, 1000);
}

}  // namespace
}  // namespace tl
