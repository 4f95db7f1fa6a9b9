// Back-end 0's operations carried on doubles give the bytes of the operations
// on the digits: random operands over digit patterns, signs, exponent gaps
// and cancellations through add, subtract, multiply, divide, exp, ln, sin and
// cos, chained; what reads as what; and the results left to the digits
// (halves, infinities, far exponents).
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "numbers/bcd_backend.h"
#include "numbers/bcd_elementary.h"
#include "numbers/bcd_fallback.h"
#include "numbers/bcd_fallback_doubles.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_trig.h"
#include "support/bcd_build.h"
#include "support/number_fixture.h"

namespace tl {
namespace {

class BcdFallbackDoublesTest : public test::NumberTest {};

std::string Hex(const BcdReal& x) {
    std::string s;
    const auto* p = reinterpret_cast<const unsigned char*>(&x);
    char part[3];
    for (std::size_t i = 0; i < sizeof x; ++i) {
        std::snprintf(part, sizeof part, "%02x", p[i]);
        s += part;
    }
    return s;
}

// A finite real of up to 15 digits: a random digit string, one of a few
// lengths, at an exponent from a range, either sign.
class Operands {
public:
    explicit Operands(std::uint64_t seed) : rng_(seed) {}
    int Below(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }

    BcdReal Next(int minExp, int maxExp) {
        static constexpr int kLengths[] = {1, 3, 6, 13, 13, 13, 15};
        const int length = kLengths[Below(7)];
        std::string digits(1, static_cast<char>('1' + Below(9)));
        for (int i = 1; i < length; ++i) digits += static_cast<char>('0' + Below(10));
        return test::Real(Below(2) != 0, digits, minExp + Below(maxExp - minExp + 1));
    }
    // b near a (a difference losing digits) or anywhere in the range.
    BcdReal Partner(const BcdReal& a, int minExp, int maxExp) {
        if (Below(3) != 0) return Next(minExp, maxExp);
        BcdReal b = a, step = Next(minExp - 14, minExp - 8);
        BcdAdd(b, step);
        return b;
    }

private:
    std::mt19937_64 rng_;
};

enum Op { kAdd, kSub, kMul, kDiv };

// The operation on the digits, and on the doubles: the same bytes wherever
// the doubles settle it, and the digits' result reads as the rounded double.
// Returns whether the doubles settled it.
bool Agrees(Op op, const BcdReal& a, const BcdReal& b, std::string* why) {
    BcdReal digits = a;
    switch (op) {
        case kAdd:
            BcdAdd(digits, b);
            break;
        case kSub:
            BcdSub(digits, b);
            break;
        case kMul:
            BcdMul(digits, b);
            break;
        case kDiv:
            BcdDiv(digits, b);
            break;
    }
    double x = 0, y = 0, r = 0;
    if (!BcdFallbackReadDouble(a, &x) || !BcdFallbackReadDouble(b, &y)) return false;
    if (x != BcdFallbackRealToDouble(a) || y != BcdFallbackRealToDouble(b)) {
        *why = "read " + Hex(a) + " " + Hex(b);
        return false;
    }
    const double exact = op == kAdd ? x + y : op == kSub ? x - y : op == kMul ? x * y : x / y;
    if (!BcdFallbackRound(exact, &r)) return false;
    BcdReal stored{};
    BcdFallbackStoreRounded(r, &stored);
    if (std::memcmp(&stored, &digits, sizeof stored) != 0 || r != BcdFallbackRealToDouble(digits)) {
        *why = "op " + std::to_string(op) + " on " + Hex(a) + " " + Hex(b) + ": digits " +
               Hex(digits) + ", doubles " + Hex(stored);
    }
    return true;
}

TEST_F(BcdFallbackDoublesTest, ArithmeticGivesTheDigitsBytes) {
    BcdSetBackend(0);
    Operands gen(0x5eed);
    // Exponent ranges: the fits' everyday one, and far ones that reach the
    // extended scaling and the declines.
    const int ranges[][2] = {{-3, 4}, {-12, 12}, {-30, 30}, {-60, 60}};
    int settled = 0, total = 0;
    for (const auto& range : ranges) {
        for (int i = 0; i < 40000; ++i) {
            const BcdReal a = gen.Next(range[0], range[1]);
            const BcdReal b = gen.Partner(a, range[0], range[1]);
            for (Op op : {kAdd, kSub, kMul, kDiv}) {
                std::string why;
                settled += Agrees(op, a, b, &why) ? 1 : 0;
                ++total;
                ASSERT_TRUE(why.empty()) << why;
            }
        }
    }
    // Nearly everything settles on the doubles in the everyday ranges.
    EXPECT_GT(settled, total / 2);
}

TEST_F(BcdFallbackDoublesTest, ChainsKeepTheDigitsBytes) {
    BcdSetBackend(0);
    Operands gen(77);
    for (int i = 0; i < 20000; ++i) {
        // t = ((a * b + c) - d) / e, by digits and by doubles.
        BcdReal v[5];
        for (BcdReal& x : v) x = gen.Next(-6, 6);
        BcdReal t = v[0];
        BcdMul(t, v[1]);
        BcdAdd(t, v[2]);
        BcdSub(t, v[3]);
        BcdDiv(t, v[4]);
        double d[5], r = 0;
        for (int k = 0; k < 5; ++k) ASSERT_TRUE(BcdFallbackReadDouble(v[k], &d[k]));
        if (!BcdFallbackRound(d[0] * d[1], &r) || !BcdFallbackRound(r + d[2], &r) ||
            !BcdFallbackRound(r - d[3], &r) || !BcdFallbackRound(r / d[4], &r))
            continue;
        BcdReal stored{};
        BcdFallbackStoreRounded(r, &stored);
        ASSERT_EQ(Hex(stored), Hex(t)) << i;
    }
}

TEST_F(BcdFallbackDoublesTest, FunctionsOfOneCallGiveTheDigitsBytes) {
    BcdSetBackend(0);
    Operands gen(2027);
    struct Function {
        const char* name;
        int (*digits)(BcdReal&);
        double (*doubles)(double);
        int minExp, maxExp;
        bool positive;
    };
    const Function functions[] = {
        {"exp", [](BcdReal& x) { return BcdExp(x); }, [](double x) { return std::exp(x); }, -8, 0,
         false},
        {"ln", [](BcdReal& x) { return BcdLn(x); }, [](double x) { return std::log(x); }, -10, 10,
         true},
        {"sin", [](BcdReal& x) { return BcdSin(x, kBcdRadians); },
         [](double x) { return std::sin(x); }, -6, 3, false},
        {"cos", [](BcdReal& x) { return BcdCos(x, kBcdRadians); },
         [](double x) { return std::cos(x); }, -6, 3, false},
    };
    for (const Function& f : functions) {
        int settled = 0;
        for (int i = 0; i < 20000; ++i) {
            BcdReal a = gen.Next(f.minExp, f.maxExp);
            if (f.positive) BcdAbs(a);
            BcdReal digits = a;
            f.digits(digits);
            double x = 0, r = 0;
            ASSERT_TRUE(BcdFallbackReadDouble(a, &x));
            if (!BcdFallbackRound(f.doubles(x), &r)) continue;
            ++settled;
            BcdReal stored{};
            BcdFallbackStoreRounded(r, &stored);
            ASSERT_EQ(Hex(stored), Hex(digits)) << f.name << " of " << Hex(a);
        }
        EXPECT_GT(settled, 19000) << f.name;
    }
}

TEST_F(BcdFallbackDoublesTest, WhatReadsAndWhatIsLeftToTheDigits) {
    BcdSetBackend(0);
    double x = 1;
    // Zero reads as zero, far exponents as the digits give them; infinities and
    // Undefined do not read.
    EXPECT_TRUE(BcdFallbackReadDouble(BcdReal{}, &x));
    EXPECT_EQ(x, 0);
    BcdReal special{};
    BcdMakePosInf(special);
    EXPECT_FALSE(BcdFallbackReadDouble(special, &x));
    BcdSetUndefined(special);
    EXPECT_FALSE(BcdFallbackReadDouble(special, &x));
    ASSERT_TRUE(BcdFallbackReadDouble(test::Real(false, "15", 200), &x));
    EXPECT_EQ(x, 1.5e200);
    ASSERT_TRUE(BcdFallbackReadDouble(test::Real(true, "25", -20), &x));
    EXPECT_EQ(x, -2.5e-20);

    // Exactly half-way between two 13-digit values: the digits round it to
    // even. Far exponents round through the digits too; what has no digits
    // does not round.
    double r = 0;
    ASSERT_TRUE(BcdFallbackRound(1234567890123.5, &r));
    EXPECT_EQ(r, 1234567890124.0);
    ASSERT_TRUE(BcdFallbackRound(1234567890122.5, &r));
    EXPECT_EQ(r, 1234567890122.0);
    ASSERT_TRUE(BcdFallbackRound(-3.14159265358979e300, &r));
    EXPECT_EQ(r, -3.141592653590e300);
    EXPECT_FALSE(BcdFallbackRound(std::numeric_limits<double>::infinity(), &r));
    EXPECT_FALSE(BcdFallbackRound(std::nan(""), &r));
    // x - x is plus zero, whose bytes are all clear.
    ASSERT_TRUE(BcdFallbackRound(-0.0, &r));
    EXPECT_FALSE(std::signbit(r));
    BcdReal stored = test::Real(false, "7", 0);
    BcdFallbackStoreRounded(r, &stored);
    EXPECT_EQ(Hex(stored), Hex(BcdReal{}));
    // 13 digits kept, the 14th rounding.
    ASSERT_TRUE(BcdFallbackRound(2.0000000000004, &r));
    EXPECT_EQ(r, 2.0);
    ASSERT_TRUE(BcdFallbackRound(-1.23456789012371e-13, &r));
    EXPECT_EQ(r, -1.234567890124e-13);
}

}  // namespace
}  // namespace tl
