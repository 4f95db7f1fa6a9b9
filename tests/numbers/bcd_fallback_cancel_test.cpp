// Back-end 0's add and subtract where the quick step declines (operands that
// cancel, sums next to a half of the 13th digit, unusual operands): the short
// way for plain operands must give the bytes of the whole doubles' route.
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "numbers/bcd_fallback.h"
#include "support/bcd_build.h"
#include "support/number_fixture.h"

namespace tl {
namespace {

using test::Describe;
using test::Real;
using Wide = unsigned __int128;

class BcdFallbackCancelTest : public test::NumberTest {
protected:
    // Both operations both ways, through the declined path and through the
    // public step, against the doubles' route called directly.
    static void ExpectRouteBytes(const BcdReal& x, const BcdReal& y) {
        using Step = void (*)(BcdReal*, const BcdReal*);
        struct Pair {
            Step declined, whole, route;
            const char* sign;
        };
        const Pair pairs[] = {
            {BcdFallbackRealAddDeclined, BcdFallbackRealAdd, BcdFallbackRealAddThroughDoubles, " + "},
            {BcdFallbackRealSubDeclined, BcdFallbackRealSub, BcdFallbackRealSubThroughDoubles, " - "}};
        for (const Pair& p : pairs) {
            for (int order = 0; order < 2; ++order) {
                const BcdReal& a = order == 0 ? x : y;
                const BcdReal& b = order == 0 ? y : x;
                BcdReal want = a, declined = a, whole = a;
                p.route(&want, &b);
                p.declined(&declined, &b);
                p.whole(&whole, &b);
                ASSERT_EQ(std::memcmp(&declined, &want, sizeof want), 0)
                    << Describe(a) << p.sign << Describe(b) << ": " << Describe(declined) << " not "
                    << Describe(want);
                ASSERT_EQ(std::memcmp(&whole, &want, sizeof want), 0)
                    << Describe(a) << p.sign << Describe(b) << ": " << Describe(whole) << " not "
                    << Describe(want);
            }
        }
    }
};

constexpr std::uint64_t kLow15 = 100'000'000'000'000;  // 10^14

Wide Pow10(int k) {
    Wide p = 1;
    for (int i = 0; i < k; ++i) p *= 10;
    return p;
}

// v (> 0) in units of 10^unitExp as a real with 15 digits: digits past the
// fifteenth are cut, a shorter v is filled with random digits.
BcdReal FromUnits(bool negative, Wide v, int unitExp, std::mt19937_64& next) {
    int e = unitExp;
    while (v >= Wide{10} * kLow15) {
        v /= 10;
        ++e;
    }
    while (v < kLow15) {
        v = v * 10 + next() % 10;
        --e;
    }
    return Real(negative, std::to_string(static_cast<std::uint64_t>(v)), e + 14);
}

// Pairs a few units of the last digit to the whole width apart, with equal and
// neighbouring exponents (a difference across a power of ten), both signs,
// differences spelling a half of their 13th digit and its neighbours, and
// equal operands; exponents on both sides of the short way's range.
TEST_F(BcdFallbackCancelTest, CancellingPairsMatchTheDoublesRoute) {
    std::mt19937_64 next(20261217);
    for (int i = 0; i < 20000; ++i) {
        const bool acrossPower = next() % 4 == 0;
        const std::uint64_t ma = acrossPower ? kLow15 + next() % 1000
                                             : kLow15 + next() % (9 * kLow15);
        const int common = static_cast<int>(next() % 16);  // leading digits the pair shares
        Wide gap;
        switch (next() % 3) {
            case 0:  // any gap below the shared digits
                gap = next() % Pow10(15 - common);
                break;
            case 1: {  // a half of the difference's 13th digit, or next to it
                const int width = static_cast<int>(next() % 16);  // digits past the 13th
                const Wide digits = Wide{kLow15 / 100 + next() % (9 * kLow15 / 100)} * 10 + 5;
                gap = (digits * Pow10(width) + static_cast<Wide>(static_cast<int>(next() % 3) - 1)) /
                      Pow10(next() % 4);
                gap %= Wide{10} * kLow15;
                break;
            }
            default:  // next to the first operand's own size
                gap = next() % 4;
                break;
        }
        const int e = static_cast<int>(next() % 60) - 20;
        const bool negative = next() % 2 == 0;
        const Wide a = Wide{ma} * 1000;  // room for the other below the last digit
        const bool below = next() % 2 == 0 || gap * 1000 >= a;
        const Wide b = below ? a - gap * 1000 % a : a + gap * 1000;
        const BcdReal x = Real(negative, std::to_string(ma), e);
        if (b == 0) continue;
        const BcdReal y = FromUnits(negative, b, e - 14 - 3, next);
        BcdReal minusY = y;
        minusY.exp = static_cast<std::uint16_t>(minusY.exp >= 0x5000 ? minusY.exp - 0x5000 : minusY.exp + 0x5000);
        ExpectRouteBytes(x, y);
        ExpectRouteBytes(x, minusY);
        ExpectRouteBytes(x, x);
    }
}

// Unrelated operands, near each other or not, over the whole exponent range.
TEST_F(BcdFallbackCancelTest, RandomPairsMatchTheDoublesRoute) {
    std::mt19937_64 next(20261218);
    for (int i = 0; i < 5000; ++i) {
        const auto digits = [&] { return std::to_string(kLow15 + next() % (9 * kLow15)); };
        const int e = static_cast<int>(next() % 640) - 320;
        const int apart = static_cast<int>(next() % 40) - 20;
        ExpectRouteBytes(Real(next() % 2 == 0, digits(), e), Real(next() % 2 == 0, digits(), e + apart));
    }
}

// Zero, infinities, an undefined value, the ends of the short way's exponents
// and of the double range, and digits next to a power of ten.
TEST_F(BcdFallbackCancelTest, EdgesMatchTheDoublesRoute) {
    const BcdReal values[] = {
        Real(false, "0", 0),
        test::PosInf(),
        test::NegInf(),
        test::Undef(),
        Real(false, "100000000000000", 0),
        Real(true, "999999999999999", -1),
        Real(false, "999999999999999", -1),
        Real(false, "123456789012345", -8),
        Real(false, "123456789012346", -8),
        Real(false, "123456789012345", -9),
        Real(true, "123456789012345", -9),
        Real(false, "123456789012345", 36),
        Real(false, "123456789012344", 36),
        Real(true, "123456789012345", 37),
        Real(false, "123456789012345", 300),
        Real(false, "123456789012346", 300),
        Real(false, "500000000000050", 0),
        Real(false, "500000000000000", 0),
        Real(false, "100000000000005", 1),
        Real(false, "123456789012350", 0),
        Real(false, "123456789012349", 0),
    };
    for (const BcdReal& x : values)
        for (const BcdReal& y : values) ExpectRouteBytes(x, y);
    BcdReal aboveNine = Real(false, "123456789012345", 0);
    aboveNine.b[3] = 0xA1;
    for (const BcdReal& y : values) ExpectRouteBytes(aboveNine, y);
}

}  // namespace
}  // namespace tl
