// The exact-sum accumulator gives the bytes of the plain loop of BcdMul and
// BcdAddExact (or BcdAddExact alone, or of a term given as back-end 0's
// rounded double) on either back-end: random sequences
// over digit patterns, signs, exponent gaps, cancellations, carries, zeros,
// special values and products near a half of their 13th digit, and a table
// of the range edges.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "numbers/bcd_backend.h"
#include "numbers/bcd_exact_sum.h"
#include "numbers/bcd_fallback.h"
#include "numbers/bcd_fallback_doubles.h"
#include "numbers/bcd_real.h"
#include "support/bcd_build.h"
#include "support/number_fixture.h"

namespace tl {
namespace {

using test::Describe;
using test::Real;

class BcdExactSumTest : public test::NumberTest {};

bool SameBytes(const BcdReal& a, const BcdReal& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A finite real from 15 digits held as an integer (first digit nonzero).
BcdReal FromDigits(std::uint64_t digits, int e, bool negative) {
    BcdReal r{};
    for (int i = 14; i >= 0; --i) {
        const auto d = static_cast<std::uint8_t>(digits % 10);
        digits /= 10;
        if (i == 0)
            r.b[0] = d;
        else if (i % 2 == 1)
            r.b[(i + 1) / 2] = static_cast<std::uint8_t>(r.b[(i + 1) / 2] | (d << 4));
        else
            r.b[i / 2] = static_cast<std::uint8_t>(r.b[i / 2] | d);
    }
    r.exp = test::BcdExpWord(negative, e);
    return r;
}

int ExponentOf(const BcdReal& x) {
    if ((x.b[0] >> 4) != kBcdKindFinite || x.exp == 0 || x.exp == kBcdExpNegative) return 0;
    return BcdDecodeExpWord(x.exp);
}

class Cases {
public:
    explicit Cases(std::uint64_t seed) : rng_(seed) {}

    int Below(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }

    // 15 digits in one of the patterns that reach the paths apart: random,
    // few significant digits, runs of nines (carries), a power of ten and
    // its neighbours, 13 digits followed by a tail near a half.
    std::uint64_t Digits() {
        constexpr std::uint64_t kE14 = 100'000'000'000'000;
        const std::uint64_t random = kE14 + rng_() % (9 * kE14);
        switch (Below(6)) {
            case 0:
            case 1:
                return random;
            case 2: {
                std::uint64_t scale = 1;
                for (int k = Below(15); k > 0; --k) scale *= 10;
                return random / scale * scale;
            }
            case 3: {
                std::uint64_t nines = 10 * kE14 - 1, scale = 1;
                for (int k = Below(15); k > 0; --k) scale *= 10;
                return nines / scale * scale + (Chance(50) ? random % scale : 0);
            }
            case 4: {
                const std::uint64_t near[] = {kE14, kE14 + 1, kE14 + 100, 10 * kE14 - 100};
                return near[Below(4)];
            }
            default: {
                const std::uint64_t tails[] = {50, 49, 51, 0, 99, 1};
                return random / 100 * 100 + tails[Below(6)];
            }
        }
    }

    BcdReal Finite(int e) { return FromDigits(Digits(), e, Chance(50)); }

    BcdReal Special() {
        switch (Below(5)) {
            case 0:
                return test::PosInf();
            case 1:
                return test::NegInf();
            case 2:
                return test::Undef();
            case 3:
                return test::ErrorValue(16);
            default:
                return test::TrueValue();
        }
    }

    // An operand: mostly finite with exponent e, sometimes zero or special.
    BcdReal Operand(int e) {
        const int pick = Below(200);
        if (pick == 0) return Special();
        if (pick < 5) return BcdReal{};
        return Finite(e);
    }

    // Small factors: a product then keeps the other factor's digits rounded.
    BcdReal SmallFactor() {
        const long long n[] = {1, -1, 2, 5, -3, 10};
        return test::Int(n[Below(6)]);
    }

    // A term's exponent against the sum's: a gap of 0 to 30 either way,
    // sometimes anywhere in a wide band or at the quick step's limits.
    int TermExponent(int sumExponent) {
        if (Chance(5)) return Below(2) == 0 ? 299 + Below(4) : -299 - Below(4);
        if (Chance(10)) return Below(81) - 40;
        const int gap = Below(31);
        return sumExponent + (Chance(50) ? gap : -gap);
    }

private:
    std::mt19937_64 rng_;
};

// Runs `steps` random operations on the accumulator and on the plain loop and
// compares the bytes after each; sequences restart every few dozen steps,
// and the back-end may change in the middle of one.
void RunDifferential(std::uint64_t seed, int steps, bool switchBackEnds) {
    Cases cases(seed);
    BcdExactSum fused;
    BcdReal plain{};
    for (int step = 0; step < steps; ++step) {
        if (cases.Below(40) == 0) {
            plain = cases.Chance(50) ? BcdReal{} : cases.Finite(cases.Below(41) - 20);
            fused.Reset(plain);
        }
        if (switchBackEnds && cases.Below(50) == 0)
            BcdSetBackend(BcdGetBackend() == 0 ? kBcdBackendHandheld : kBcdBackendFallback);
        const int sumExponent = ExponentOf(plain);
        const int e = cases.TermExponent(sumExponent);
        BcdReal a{}, b{};
        bool product = true;
        switch (cases.Below(10)) {
            case 0:  // the sum's negative, or its digits nearly: digits 1 to 13 cancel
                a = plain;
                b = cases.SmallFactor();
                if (cases.Chance(50)) b = Real(true, cases.Chance(50) ? "1" : "100000000000001", 0);
                break;
            case 1:
                product = false;
                a = plain;
                BcdNegate(a);
                // Digit 11, 13 or 15 changed: a partial cancellation.
                if ((a.b[0] >> 4) == kBcdKindFinite && a.exp != 0 && cases.Chance(70)) {
                    const int byte = 5 + cases.Below(3);
                    a.b[byte] = static_cast<std::uint8_t>((a.b[byte] & 0xF0) | cases.Below(10));
                }
                break;
            case 2:
                product = false;
                a = cases.Operand(e);
                break;
            case 3: {  // a factor of few digits keeps the other's digits and tail
                a = cases.Operand(e);
                b = cases.SmallFactor();
                break;
            }
            default: {
                const int ea = cases.Below(21) - 10;
                a = cases.Operand(ea);
                b = cases.Operand(e - ea);
                break;
            }
        }
        // On back-end 0 a term may come as a double result that the sum
        // rounds to 13 digits, as the operation giving it would store it;
        // where it declines (adding nothing), so does BcdFallbackRound.
        double read = 0, rounded = 0;
        const bool asDouble = !product && BcdInstalledOps() == nullptr && cases.Chance(50) &&
                              BcdFallbackReadDouble(a, &read);
        if (asDouble) {
            if (fused.AddRounding(read)) {
                BcdFallbackDoubleToReal(read, a);
                BcdAddExact(plain, a);
            } else {
                ASSERT_FALSE(BcdFallbackRound(read, &rounded)) << Describe(a);
            }
        } else if (product) {
            fused.AddProduct(a, b);
            BcdReal t = a;
            BcdMul(t, b);
            BcdAddExact(plain, t);
        } else {
            fused.Add(a);
            BcdAddExact(plain, a);
        }
        const BcdReal value = fused.Value();
        if (!SameBytes(value, plain)) {
            ADD_FAILURE() << "seed " << seed << " step " << step << " back-end " << BcdGetBackend()
                          << (product ? " product " : " term ") << Describe(a)
                          << (product ? " x " + Describe(b) : std::string()) << ": "
                          << Describe(value) << ", plainly " << Describe(plain);
            return;
        }
    }
}

// The number of random steps on each back-end; TL_EXACT_SUM_STEPS raises it
// for a longer run.
int Steps(int fallback) {
    const char* text = std::getenv("TL_EXACT_SUM_STEPS");
    return text != nullptr ? std::atoi(text) : fallback;
}

TEST_F(BcdExactSumTest, RandomSequencesMatchThePlainOperationsOnTheFallback) {
    RunDifferential(1, Steps(400000), false);
}

TEST_F(BcdExactSumTest, RandomSequencesMatchThePlainOperationsOnTheHandheldRoutines) {
    BcdSetBackend(kBcdBackendHandheld);
    RunDifferential(2, Steps(400000) / 4, false);
}

TEST_F(BcdExactSumTest, RandomSequencesMatchWhenTheBackEndChangesBetweenTerms) {
    RunDifferential(3, Steps(400000) / 4, true);
}

// The range edges and values the taken-apart form must not hold.
TEST_F(BcdExactSumTest, EdgesMatchThePlainOperations) {
    const BcdReal big = Real(false, "999999999999999", 999);
    const BcdReal tiny = Real(false, "100000000001", -990);
    BcdReal unnormalised = Real(false, "5", 3);
    unnormalised.b[0] = 0;  // first digit 0, the 5 moved down
    unnormalised.b[1] = 0x05;
    BcdReal aboveNine = Real(false, "12345", 2);
    aboveNine.b[2] = 0xA0;
    BcdReal tail = Real(false, "2", 0);
    tail.b[9] = 0x11;  // bytes the exact add does not read
    BcdReal oddWord = Real(false, "3", 0);
    oddWord.exp = 0x10A0;
    BcdReal negativeZero{};
    negativeZero.exp = kBcdExpNegative;
    struct Case {
        const char* what;
        BcdReal start, a, b;
        bool product;
    } cases[] = {
        {"a carry beyond 10^999 overflows", big, big, {}, false},
        {"a product carrying the sum beyond 10^999", big, Real(false, "5", 998), test::Int(2),
         true},
        {"a difference below 10^-999 underflows", tiny, Real(true, "1", -990), {}, false},
        {"digits 1 to 13 cancel",
         Real(false, "123456789012345", 5),
         Real(true, "123456789012399", 5),
         {},
         false},
        {"23 digits apart the smaller is dropped",
         Real(false, "1", 23),
         Real(true, "9", 0),
         {},
         false},
        {"22 digits apart its first digit borrows",
         Real(false, "1", 22),
         Real(true, "9", 0),
         {},
         false},
        {"the product rounds up to a power of ten", Real(false, "1", -5),
         Real(false, "999999999999999", 0), test::Int(1), true},
        {"an unnormalised term", Real(false, "7", 3), unnormalised, {}, false},
        {"a digit above nine", Real(false, "7", 3), aboveNine, test::Int(1), true},
        {"a start with bytes 8 and 9 set", tail, Real(false, "1", 0), {}, false},
        {"an exponent word with a nibble above nine", Real(false, "1", 0), oddWord, {}, false},
        {"a start whose word has a nibble above nine", oddWord, Real(false, "1", 0), {}, false},
        {"an unnormalised start", unnormalised, Real(false, "2", 1), test::Int(3), true},
        {"a negative zero term", Real(false, "4", 0), negativeZero, {}, false},
        {"a zero factor", Real(false, "4", 0), BcdReal{}, test::Int(3), true},
        {"an infinite factor", Real(false, "4", 0), test::PosInf(), test::Int(-3), true},
        {"an error term", Real(false, "4", 0), test::ErrorValue(16), {}, false},
        {"a product beyond the quick step", Real(false, "4", 0), Real(false, "3", 400),
         Real(false, "2", -399), true},
    };
    for (int backEnd : {kBcdBackendFallback, kBcdBackendHandheld}) {
        BcdSetBackend(backEnd);
        for (const Case& c : cases) {
            BcdExactSum fused(c.start);
            EXPECT_TRUE(SameBytes(fused.Value(), c.start)) << c.what;
            BcdReal plain = c.start;
            if (c.product) {
                fused.AddProduct(c.a, c.b);
                BcdReal t = c.a;
                BcdMul(t, c.b);
                BcdAddExact(plain, t);
            } else {
                fused.Add(c.a);
                BcdAddExact(plain, c.a);
            }
            EXPECT_TRUE(SameBytes(fused.Value(), plain))
                << c.what << " on back-end " << backEnd << ": " << Describe(fused.Value())
                << ", plainly " << Describe(plain);
            // And one more term after it, from whatever form the sum is in.
            const BcdReal one = test::Int(1);
            fused.AddProduct(one, one);
            BcdReal product = one;
            BcdMul(product, one);
            BcdReal plainAfter = plain;
            BcdAddExact(plainAfter, product);
            EXPECT_TRUE(SameBytes(fused.Value(), plainAfter))
                << c.what << ", then 1 x 1, on back-end " << backEnd << ": "
                << Describe(fused.Value()) << ", plainly " << Describe(plainAfter);
        }
    }
}

}  // namespace
}  // namespace tl
