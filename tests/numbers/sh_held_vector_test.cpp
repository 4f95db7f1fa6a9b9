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
PassResult RunPass(PassFn pass, const std::vector<ShHeldComplex>& coef, int step,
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
        const PassResult scalar = RunPass(ShHeldHornerPassScalar, coef, step, z, count, start, rule);
        const PassResult vector = RunPass(ShHeldHornerPassVector, coef, step, z, count, start, rule);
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

// A product less a nearly equal part: a x less b y (y = 1) at the point
// x + i, with b chosen so that the real part's sum keeps exactly its last
// 15 - lost leading digits, often all nines with the product's low digits
// rounding them up to a new digit, then a term added.
TEST(ShHeldVector, MatchesTheScalarPassWhereProductsCancel) {
    if (!ShHeldVectorSupported()) GTEST_SKIP() << "no vector instructions for the pass here";
    std::mt19937_64 rng(4471);
    auto mant = [&] { return kE14 + rng() % (9 * kE14); };
    constexpr std::uint64_t kE8 = 100000000;
    int rolled = 0;
    for (int trial = 0; trial < 12000; ++trial) {
        // mostly the few digits lost that the quick finish takes
        const int lost = static_cast<int>(rng() % 2 ? rng() % 4 : rng() % 16);
        const bool nines = rng() % 2 == 0;
        // the low digits of the product: anywhere, or just under 10^8
        const std::uint64_t lowAtLeast = rng() % 2 ? 0 : kE8 - kE8 / 1000 * (1 + rng() % 60);
        ShHeldPart a, x;
        std::uint64_t high = 0, low = 0;
        int exp = 0;
        for (;;) {
            a = {mant(), static_cast<int>(rng() % 21) - 10, rng() % 2 == 0};
            x = {mant(), static_cast<int>(rng() % 21) - 10, rng() % 2 == 0};
            const unsigned __int128 p = static_cast<unsigned __int128>(a.mant) * x.mant;
            const bool carry = p >= static_cast<unsigned __int128>(kE14) * kE14 * 10;
            const unsigned __int128 cut = carry ? 10 : 1;
            high = static_cast<std::uint64_t>(p / (static_cast<unsigned __int128>(kE14) * cut));
            low = static_cast<std::uint64_t>(p / (1000000 * cut) % kE8);
            exp = a.exp + x.exp + (carry ? 1 : 0);
            if (low >= lowAtLeast && high >= kE14 + kE14 / 10) break;
        }
        // the kept digits: below 10^(15 - lost), so many leading digits go
        std::uint64_t top = 1;
        for (int i = lost; i < 15; ++i) top *= 10;
        std::uint64_t kept = nines ? top - 1 : rng() % top;
        kept = std::min(kept, high - kE14);
        const bool neg = a.neg != x.neg;
        ShHeldComplex sums[3] = {{a, {high - kept, exp, neg}}, {}, {}};
        const ShHeldComplex z{x, {kE14, 0, false}};
        // the term: none, or one at most a dozen digits below the sum
        ShHeldComplex term;
        if (rng() % 4 != 0)
            term.re = {mant(), exp - lost - static_cast<int>(rng() % 12), rng() % 2 == 0};
        const std::vector<ShHeldComplex> coef{term};
        const ShHeldFlushRule rule{12, 16, 900, RecordUndecided};
        const PassResult scalar = RunPass(ShHeldHornerPassScalar, coef, 1, z, 1, sums, rule);
        const PassResult vector = RunPass(ShHeldHornerPassVector, coef, 1, z, 1, sums, rule);
        const std::string where = "trial " + std::to_string(trial) + " sum " + Show(sums[0]) +
                                  " z " + Show(z);
        ASSERT_EQ(scalar.ok, vector.ok) << where;
        ASSERT_TRUE(Same(scalar.sums[0], vector.sums[0]))
            << where << ": " << Show(scalar.sums[0]) << " vs " << Show(vector.sums[0]);
        ASSERT_EQ(scalar.log.sums.size(), vector.log.sums.size()) << where;
        // the first rounding makes a new digit: nines, then at least half a
        // unit in the digits below them
        if (nines && kept == top - 1 && lost > 0 && lost < 8) {
            std::uint64_t unit = kE8;
            for (int i = 0; i < lost; ++i) unit /= 10;
            rolled += low / unit == kE8 / unit - 1 && low % unit >= unit / 2 ? 1 : 0;
        }
    }
    // new digits from nines after a loss were reached
    EXPECT_GT(rolled, 300) << rolled;
}

// Products just under 10^29, whose double product rounds to 10^29 and so
// guesses a carry digit that is not there, and products at and just over it,
// in each lane of the pass: the real or imaginary part of a sum times that of
// the point, and a product less a nearly equal one.
TEST(ShHeldVector, MatchesTheScalarPassAtProductsNearTheCarry) {
    if (!ShHeldVectorSupported()) GTEST_SKIP() << "no vector instructions for the pass here";
    struct Pair {
        std::uint64_t a, x;
    };
    constexpr Pair kPairs[] = {
        {100000000000001ULL, 999999999999990ULL},  // 10^29 - 10
        {100000000000007ULL, 999999999999930ULL},  // 10^29 - 490
        {100000000000004ULL, 999999999999960ULL},  // 10^29 - 160
        {500000000000000ULL, 200000000000000ULL},  // 10^29
        {100000000000001ULL, 999999999999991ULL},  // 10^29 + 10^14 - 9
    };
    std::mt19937_64 rng(9011);
    auto mant = [&] { return kE14 + rng() % (9 * kE14); };
    auto part = [&](std::uint64_t m) {
        return ShHeldPart{m, static_cast<int>(rng() % 7) - 3, rng() % 2 == 0};
    };
    int passes = 0;
    for (const Pair& pair : kPairs) {
        for (int lane = 0; lane < 6; ++lane) {
            for (int count = 2; count <= 3; ++count) {
                for (const bool imaginary : {false, true}) {
                    ShHeldComplex sums[3];
                    for (ShHeldComplex& v : sums) v = {part(mant()), part(mant())};
                    ShHeldPart& a =
                        lane % 2 ? sums[lane / 2 % count].im : sums[lane / 2 % count].re;
                    a = part(pair.a);
                    ShHeldComplex z{part(mant()), part(mant())};
                    (imaginary ? z.im : z.re) = part(pair.x);
                    std::vector<ShHeldComplex> coef{{part(mant()), part(mant())},
                                                    {part(mant()), part(mant())}};
                    if (lane >= 4) {
                        // a x less a (x - k): the difference keeps the
                        // product's lowest digits
                        const std::uint64_t k = 1000000 + rng() % 9000000;
                        // (the last sum, whose one term is 0)
                        sums[count - 1] = {{pair.a, 0, false}, {pair.a, 0, false}};
                        z = {{pair.x, 0, false}, {pair.x - k, 0, false}};
                        coef.assign(1, ShHeldComplex{});
                    }
                    const ShHeldFlushRule rule{12, 16, 900, RecordUndecided};
                    const PassResult scalar =
                        RunPass(ShHeldHornerPassScalar, coef, 1, z, count, sums, rule);
                    const PassResult vector =
                        RunPass(ShHeldHornerPassVector, coef, 1, z, count, sums, rule);
                    const std::string where = "pair " + std::to_string(pair.a) + " lane " +
                                              std::to_string(lane) + " count " +
                                              std::to_string(count) + " z " + Show(z);
                    ASSERT_EQ(scalar.ok, vector.ok) << where;
                    for (int k = 0; k < count; ++k)
                        ASSERT_TRUE(Same(scalar.sums[k], vector.sums[k]))
                            << where << " sum " << k << ": " << Show(scalar.sums[k]) << " vs "
                            << Show(vector.sums[k]);
                    ++passes;
                }
            }
        }
    }
    EXPECT_EQ(passes, 5 * 6 * 2 * 2);
}

}  // namespace
}  // namespace tl
