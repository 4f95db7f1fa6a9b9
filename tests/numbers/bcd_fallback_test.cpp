// The double-precision back-end: 13-digit results, the double range, and the
// slot bodies reached through the slot entries with no table installed.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "numbers/bcd_elementary.h"
#include "numbers/bcd_fallback.h"
#include "numbers/bcd_fallback_real.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_slots.h"
#include "support/bcd_build.h"
#include "support/number_fixture.h"

namespace tl {
namespace {

using test::Describe;
using test::Int;
using test::NegInf;
using test::Real;
using test::Work;

class BcdFallbackTest : public test::NumberTest {};

BcdWork W(const BcdReal& r) {
    BcdWork w{};
    BcdSlotUnpack(&r, &w);
    return w;
}

// Values beyond the double range: the fallback reads them as infinities.
BcdWork HugeWork(bool negative) {
    return Work(negative, "1", 500);
}

// A one-call step of the core and the slot whose bytes it must store.
struct OneCall {
    void (*step)(BcdReal*, const BcdReal*);
    void (*slot)(BcdWork*, BcdWork*);
};
constexpr OneCall kOneCallAdd{BcdFallbackRealAdd, [](BcdWork* a, BcdWork* b) { BcdFallbackAdd(a, b); }};
constexpr OneCall kOneCallSub{BcdFallbackRealSub, [](BcdWork* a, BcdWork* b) { BcdFallbackSub(a, b); }};
constexpr OneCall kOneCallMul{BcdFallbackRealMul, [](BcdWork* a, BcdWork* b) { BcdFallbackMul(a, b); }};
constexpr OneCall kOneCallDiv{BcdFallbackRealDiv, [](BcdWork* a, BcdWork* b) { BcdFallbackDiv(a, b); }};

// a and b through the one-call step and through its slot give the same bytes.
::testing::AssertionResult MatchesSlot(const OneCall& op, const BcdReal& a, const BcdReal& b) {
    BcdReal got = a;
    op.step(&got, &b);
    BcdWork wa = W(a), wb = W(b);
    op.slot(&wa, &wb);
    BcdReal want{};
    BcdFallbackPack(&wa, &want);
    if (std::memcmp(&got, &want, sizeof got) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Describe(a) << " and " << Describe(b) << ": "
                                         << Describe(got) << " against " << Describe(want);
}

TEST_F(BcdFallbackTest, TextFormWritesEveryStoredDigit) {
    struct Case {
        BcdReal x;
        const char* text;
    } cases[] = {
        {Int(0), "0"},
        {Int(1), "1.00000000000000"},
        {Real(true, "15", -3), "-1.50000000000000E-3"},
        {Real(false, "123456789012345", 998), "1.23456789012345E998"},
        {NegInf(), "-0.00000000000000"},  // the kind is not written
    };
    for (const Case& c : cases) {
        char text[kBcdFallbackBufferSize];
        BcdFallbackRealToText(c.x, text, sizeof text);
        EXPECT_STREQ(text, c.text);
    }
    char text[kBcdFallbackBufferSize];
    BcdFallbackWorkToText(Work(false, "12345678901234567890123", -12), text, sizeof text);
    EXPECT_STREQ(text, "1.2345678901234567890123E-12");
}

TEST_F(BcdFallbackTest, DoublesKeepThirteenDigits) {
    struct Case {
        double d;
        std::string result;
    } cases[] = {
        {1.0 / 3, "3.33333333333300E-1"},
        {2.0 / 3, "6.66666666666700E-1"},
        {0.1 + 0.2, "3.00000000000000E-1"},
        {-123456789012345.0, "-1.23456789012300E14"},
        {-0.0, "0"},
        {5e-324, "4.94065645841200E-324"},
        {1e308 * 10, "+inf"},
    };
    for (const Case& c : cases) {
        BcdReal r = Int(9);
        BcdFallbackDoubleToReal(c.d, r);
        EXPECT_EQ(Describe(r), c.result) << c.d;
        BcdWork w{};
        BcdFallbackDoubleToWork(c.d, w);
        BcdReal packed{};
        BcdSlotPack(&w, &packed);
        EXPECT_EQ(Describe(packed), c.result) << c.d;
    }
    BcdReal zero = Int(9);
    BcdFallbackDoubleToReal(0.0, zero);
    EXPECT_EQ(zero, BcdReal{});
}

// Operands are read, and results written, without the text round trip: the
// doubles and digits must be the ones strtod and printf give for the text
// forms, bit for bit, across digit counts, exponents (the subnormal range and
// beyond the double range included) and signs.
TEST_F(BcdFallbackTest, ConversionsAgreeWithTheTextForms) {
    std::mt19937_64 next(20261215);
    for (int i = 0; i < 20000; ++i) {
        std::string digits(1 + next() % kBcdWorkDigits, '0');
        for (char& c : digits) c = static_cast<char>('0' + next() % 10);
        if (i % 3 == 0) digits.resize(1 + next() % 13);  // the lengths results carry
        digits[0] = static_cast<char>('1' + next() % 9);
        int e = i % 2 == 0 ? static_cast<int>(next() % 45) - 22 : static_cast<int>(next() % 660) - 330;
        bool negative = next() % 2 == 0;
        char text[kBcdFallbackBufferSize];

        BcdWork w = Work(negative, digits, e);
        BcdFallbackWorkToText(w, text, sizeof text);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(BcdFallbackWorkToDouble(w)),
                  std::bit_cast<std::uint64_t>(std::strtod(text, nullptr)))
            << text;
        BcdReal r = Real(negative, digits.substr(0, kBcdDigits), e);
        BcdFallbackRealToText(r, text, sizeof text);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(BcdFallbackRealToDouble(r)),
                  std::bit_cast<std::uint64_t>(std::strtod(text, nullptr)))
            << text;
    }
    // Random bit patterns, then magnitudes where most results fall (1e-25 to
    // 1e55), the ties at the thirteenth digit that a double can hold exactly,
    // and the neighbours of powers of ten, where the exponent is decided.
    std::vector<double> values;
    for (int i = 0; i < 20000; ++i) values.push_back(std::bit_cast<double>(next()));
    std::uniform_real_distribution<double> exponent(-25.0, 55.0);
    for (int i = 0; i < 40000; ++i) values.push_back(std::pow(10.0, exponent(next)));
    for (int i = 0; i < 4000; ++i) {
        auto n = static_cast<double>(1'000'000'000'000 + next() % 9'000'000'000'000);
        for (double tie : {n + 0.5, n * 10 + 5, n * 100 + 50, n * 1000 + 500})
            values.insert(values.end(), {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e300)});
    }
    for (int k = -30; k <= 60; ++k) {
        double p = std::pow(10.0, k);
        for (double v : {p, p * (1 - 5e-14), p * (1 - 4e-14), p * (1 - 6e-14)})
            for (double d : {v, std::nextafter(v, 0.0), std::nextafter(v, 1e300)})
                values.insert(values.end(), {d, -d});
    }
    for (double d : values) {
        if (!std::isfinite(d) || d == 0) continue;
        char expected[kBcdFallbackBufferSize];
        std::snprintf(expected, sizeof expected, "%.*e", kBcdFallbackDigits - 1, d);
        BcdReal r{};
        BcdFallbackDoubleToReal(d, r);
        char written[kBcdFallbackBufferSize];
        BcdFallbackRealToText(r, written, sizeof written);
        // "-d.dddddddddddde+x" against "-d.dddddddddddd00Ex": same digits, same exponent.
        std::string want(expected), got(written);
        std::size_t we = want.find('e'), ge = got.find('E');
        ASSERT_EQ(got.substr(0, we), want.substr(0, we)) << expected;
        int gotExp = ge == std::string::npos ? 0 : std::atoi(got.c_str() + ge + 1);
        ASSERT_EQ(gotExp, std::atoi(want.c_str() + we + 1)) << expected;
    }
}

TEST_F(BcdFallbackTest, ResultsCarryThirteenDigits) {
    BcdReal a = Int(1);
    BcdDiv(a, Int(3));
    EXPECT_EQ(Describe(a), "3.33333333333300E-1");
    EXPECT_EQ(a.b[7], 0x00) << "digits 14 and 15 are zero";
    EXPECT_EQ(a.b[8] | a.b[9], 0);

    a = Int(1);
    BcdAdd(a, Int(-1));
    EXPECT_EQ(a, BcdReal{});

    // 15-digit operands are read in full, results rounded to 13 digits.
    a = Real(false, "123456789012345", 14);
    BcdSub(a, Real(false, "12345678901234", 14));
    EXPECT_EQ(Describe(a), "5.00000000000000E0");
    a = Real(false, "123456789012345", 0);
    BcdAdd(a, Int(0));
    EXPECT_EQ(Describe(a), "1.23456789012300E0");
}

// The core's one-call path for two finite reals leaves the same bytes as the
// slots one by one: overflow to an infinity (which keeps the digits it is
// stored over), a zero divisor, values beyond the double range, cancelling.
TEST_F(BcdFallbackTest, OneCallStepsMatchTheSlots) {
    const BcdReal values[] = {Real(false, "123456789012345", 3), Real(true, "7", -12),
                              Real(false, "5", 200),             Real(true, "31", 250),
                              Real(false, "2", 400),             Real(true, "9", -400),
                              Int(0),                            Int(1)};
    for (const OneCall& op : {kOneCallAdd, kOneCallSub, kOneCallMul, kOneCallDiv})
        for (const BcdReal& a : values)
            for (const BcdReal& b : values) ASSERT_TRUE(MatchesSlot(op, a, b));
}

// Products taken from the digits' exact product store what the doubles give,
// on pairs whose product lies near a half of the 13th digit, where the two
// part unless the exact path steps aside.
TEST_F(BcdFallbackTest, ProductsNearAHalfMatchTheSlot) {
    std::mt19937_64 next(20261217);
    int cases = 0;
    while (cases < 40000) {
        // n.5 x 10^(15 or 16), a 29- or 30-digit integer, over a random 15-digit a.
        auto target = static_cast<unsigned __int128>(1'000'000'000'000 + next() % 9'000'000'000'000) * 10 + 5;
        for (int z = 15 + static_cast<int>(next() % 2); z > 0; --z) target *= 10;
        const std::uint64_t ma = 100'000'000'000'000 + next() % 900'000'000'000'000;
        const auto mb = static_cast<std::uint64_t>(target / ma);
        if (mb < 100'000'000'000'000 || mb + 2 >= 1'000'000'000'000'000) continue;
        for (std::uint64_t m : {mb - 1, mb, mb + 1, mb + 2}) {
            const int e = static_cast<int>(next() % 40) - 20;
            const BcdReal a = Real(next() % 2 == 0, std::to_string(ma), e);
            const BcdReal b = Real(next() % 2 == 0, std::to_string(m), -e / 2);
            ASSERT_TRUE(MatchesSlot(kOneCallMul, a, b));
            ++cases;
        }
    }
}

// Sums and differences taken from the exact sum of the digits store what the
// doubles give: operands up to 7 digits apart, both signs, and sums placed a
// hundred-thousandth of the 13th digit or less from its half.
TEST_F(BcdFallbackTest, SumsNearAHalfMatchTheSlots) {
    using Wide = unsigned __int128;
    std::mt19937_64 next(20261218);
    int cases = 0;
    while (cases < 40000) {
        std::uint64_t ma = 100'000'000'000'000 + next() % 900'000'000'000'000;
        std::uint64_t mb = 100'000'000'000'000 + next() % 900'000'000'000'000;
        const int shift = static_cast<int>(next() % 8);
        const bool opposite = next() % 2 == 0;
        Wide scale = 1;
        for (int z = 0; z < shift; ++z) scale *= 10;
        if (opposite && shift == 0 && mb > ma) std::swap(ma, mb);
        const Wide a = Wide{ma} * scale, sum = opposite ? a - mb : a + mb;
        Wide unit = 1;
        for (Wide t = sum; t >= 10'000'000'000'000; t /= 10) unit *= 10;
        if (unit < 10) continue;
        const Wide step = unit / 100'000 > 0 ? unit / 100'000 : 1;
        for (int k = -2; k <= 2; ++k) {
            const Wide target = sum / unit * unit + unit / 2 + static_cast<Wide>(k) * step;
            const Wide other = opposite ? a - target : target - a;
            if (other < 100'000'000'000'000 || other >= 1'000'000'000'000'000) continue;
            const int e = static_cast<int>(next() % 40) - 20;
            const bool negative = next() % 2 == 0;
            const BcdReal x = Real(negative, std::to_string(ma), e);
            const BcdReal y = Real(negative != opposite, std::to_string(static_cast<std::uint64_t>(other)), e - shift);
            BcdReal minusY = y;
            BcdFallbackNegateWord(&minusY.exp);
            BcdWork wx = W(x), wy = W(y);
            BcdFallbackAdd(&wx, &wy);
            BcdReal want{};
            BcdFallbackPack(&wx, &want);
            BcdReal sumXY = x, diffXY = x;
            BcdFallbackRealAdd(&sumXY, &y);
            BcdFallbackRealSub(&diffXY, &minusY);
            ASSERT_EQ(std::memcmp(&sumXY, &want, sizeof want), 0) << Describe(x) << " + " << Describe(y);
            ASSERT_EQ(std::memcmp(&diffXY, &want, sizeof want), 0) << Describe(x) << " - " << Describe(minusY);
            ++cases;
        }
    }
}

// Operands 15 to 30 digits apart: the smaller only tips a sum whose larger
// operand ends in 50 (or next to it) one way or the other.
TEST_F(BcdFallbackTest, SumsOfFarApartOperandsMatchTheSlots) {
    std::mt19937_64 next(20261220);
    for (int i = 0; i < 20000; ++i) {
        std::string digits = std::to_string(1'000'000'000'000 + next() % 9'000'000'000'000);
        digits += std::to_string(49 + static_cast<int>(next() % 3));
        const int e = static_cast<int>(next() % 40) - 20, gap = 15 + static_cast<int>(next() % 16);
        const BcdReal x = Real(next() % 2 == 0, digits, e);
        const BcdReal y = Real(next() % 2 == 0,
                               std::to_string(100'000'000'000'000 + next() % 900'000'000'000'000), e - gap);
        for (const OneCall& op : {kOneCallAdd, kOneCallSub}) ASSERT_TRUE(MatchesSlot(op, x, y));
    }
}

// Sums and differences of operands 0 to 17 digits apart, with the smaller
// sharing up to all 15 leading digits with the larger (cancelling one digit,
// several, or all), digits ending in nines or zeros, and exponents at the
// edges of the range the quick step takes: the one-call steps store what the
// slots give.
TEST_F(BcdFallbackTest, SumsAtEveryDistanceAndCancellationMatchTheSlots) {
    std::mt19937_64 next(20261222);
    const auto digitsOf = [&](std::uint64_t m, int tail) {
        std::string d = std::to_string(m);
        if (tail == 1) d.replace(10, 5, "99999");
        if (tail == 2) d.replace(10, 5, "00000");
        return d;
    };
    for (int i = 0; i < 40000; ++i) {
        const std::uint64_t ma = 100'000'000'000'000 + next() % 900'000'000'000'000;
        std::uint64_t mb = 100'000'000'000'000 + next() % 900'000'000'000'000;
        int gap = static_cast<int>(next() % 18);
        if (i % 3 == 0) {  // the same leading digits at the same exponent
            std::uint64_t cut = 1;
            for (int k = static_cast<int>(next() % 16); k < 15; ++k) cut *= 10;
            mb = ma / cut * cut + mb % cut;
            if (mb < 100'000'000'000'000) mb = ma;
            gap = 0;
        }
        const int edge = i % 5 == 0 ? 299 : 20;
        const int e = static_cast<int>(next() % static_cast<std::uint64_t>(2 * edge + 1)) - edge;
        const int tail = static_cast<int>(next() % 4);
        const BcdReal x = Real(next() % 2 == 0, digitsOf(ma, tail), e);
        const BcdReal y = Real(next() % 2 == 0, digitsOf(mb, 3 - tail), e - gap);
        for (const OneCall& op : {kOneCallAdd, kOneCallSub}) {
            ASSERT_TRUE(MatchesSlot(op, x, y));
            ASSERT_TRUE(MatchesSlot(op, y, x));
        }
    }
}

// Products of digits next to 10^29, where the product gains its 30th digit.
TEST_F(BcdFallbackTest, ProductsNextToAPowerOfTenMatchTheSlot) {
    std::mt19937_64 next(20261221);
    const auto power = static_cast<unsigned __int128>(10'000'000'000'000'000) * 10'000'000'000'000;  // 10^29
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t ma = 316'227'766'016'838 + next() % 683'772'233'983'162;
        const auto mb = static_cast<std::uint64_t>(power / ma);
        for (std::uint64_t m : {mb - 1, mb, mb + 1, mb + 2}) {
            const BcdReal a = Real(next() % 2 == 0, std::to_string(ma), 3);
            const BcdReal b = Real(next() % 2 == 0, std::to_string(m), -7);
            ASSERT_TRUE(MatchesSlot(kOneCallMul, a, b));
        }
    }
}

// Rounding up that carries through a run of nines, up to a new first digit:
// the quick steps take these and store what the doubles give.
TEST_F(BcdFallbackTest, RoundingUpCarriesThroughNines) {
    struct Case {
        const char* x;
        int ex;
        const char* y;
        int ey;
    };
    const Case cases[] = {
        {"999999999999970", 0, "1", -20},   {"129999999999980", 3, "1", -25},
        {"999999999999970", 5, "100000000000000", 0},  {"999999999999900", -4, "7", -17},
        {"199999999999990", 0, "1", 0},     {"999999999999985", 0, "1", -30},
    };
    using Quick = bool (*)(BcdReal*, const BcdReal*);
    using Slot = void (*)(BcdWork*, BcdWork*);
    const std::pair<Quick, Slot> steps[] = {
        {BcdFallbackQuickAdd, [](BcdWork* a, BcdWork* b) { BcdFallbackAdd(a, b); }},
        {BcdFallbackQuickMul, [](BcdWork* a, BcdWork* b) { BcdFallbackMul(a, b); }},
        {BcdFallbackQuickDiv, [](BcdWork* a, BcdWork* b) { BcdFallbackDiv(a, b); }}};
    int taken = 0;
    for (const Case& c : cases)
        for (bool negative : {false, true})
            for (const auto& [quick, slot] : steps) {
                const BcdReal x = Real(negative, c.x, c.ex), y = Real(false, c.y, c.ey);
                BcdReal got = x;
                if (!quick(&got, &y)) continue;  // near a half: the doubles' route
                ++taken;
                BcdWork wx = W(x), wy = W(y);
                slot(&wx, &wy);
                BcdReal want{};
                BcdFallbackPack(&wx, &want);
                EXPECT_EQ(std::memcmp(&got, &want, sizeof want), 0)
                    << Describe(x) << " and " << Describe(y) << ": " << Describe(got) << " against "
                    << Describe(want);
            }
    EXPECT_EQ(taken, 36);  // none lies near a half
}

// Quotients taken from the digits' quotient store what the doubles give, on
// dividends chosen to put the quotient near a half of the 13th digit.
TEST_F(BcdFallbackTest, QuotientsNearAHalfMatchTheSlot) {
    std::mt19937_64 next(20261219);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t mb = 100'000'000'000'000 + next() % 900'000'000'000'000;
        // n.5 x mb / 10^13 (or / 10^12 for a quotient below 1), to the nearest integer.
        const auto half = static_cast<unsigned __int128>(1'000'000'000'000 + next() % 9'000'000'000'000) * 10 + 5;
        const unsigned __int128 scale = i % 2 == 0 ? 100'000'000'000'000 : 10'000'000'000'000;
        const auto ma = static_cast<std::uint64_t>((half * mb + scale / 2) / scale);
        if (ma < 100'000'000'000'000 || ma >= 1'000'000'000'000'000) continue;
        const int e = static_cast<int>(next() % 40) - 20;
        const BcdReal x = Real(next() % 2 == 0, std::to_string(ma), e);
        const BcdReal y = Real(next() % 2 == 0, std::to_string(mb), -e / 3);
        ASSERT_TRUE(MatchesSlot(kOneCallDiv, x, y));
    }
}

TEST_F(BcdFallbackTest, DoubleRangeBounds) {
    BcdReal a = Real(false, "2", 400);
    BcdAdd(a, Int(1));
    EXPECT_EQ(Describe(a), "+inf");

    BcdReal tiny = Real(false, "1", -400);
    EXPECT_EQ(BcdSlotZeroTest(&tiny), kBcdYes);
    EXPECT_EQ(BcdGetExponent(tiny), 0);  // the zero test decides first

    BcdReal x = Int(5);
    EXPECT_EQ(BcdSlotScaleReal(&x, 400), kBcdErrDoubleRange);
    EXPECT_EQ(Describe(x), "error 28");
    x = Real(false, "2", 400);
    EXPECT_EQ(BcdSlotScaleReal(&x, -1), kBcdErrDoubleRange);
    x = Int(5);
    EXPECT_EQ(BcdSlotScaleReal(&x, -2), 0);
    EXPECT_EQ(Describe(x), "5.00000000000000E-2");

    BcdWork w = W(Int(5));
    EXPECT_EQ(BcdSlotScaleWork(&w, 400), kBcdErrDoubleRange);
    EXPECT_EQ(Describe(w), "error 28");
}

// One-operand work slots: the body, its input, and what it leaves.
struct WorkCase {
    const char* what;
    void (*slot)(BcdWork*);
    BcdWork x;
    std::string result;
};

TEST_F(BcdFallbackTest, RoundingSlots) {
    const WorkCase cases[] = {
        {"round(-2.5)", BcdSlotRoundInt, Work(true, "25", 0), "-3.0000000000000000000000E0"},
        {"round(2.5)", BcdSlotRoundInt, Work(false, "25", 0), "3.0000000000000000000000E0"},
        {"round(-2.4)", BcdSlotRoundInt, Work(true, "24", 0), "-2.0000000000000000000000E0"},
        {"floor(-2.4)", BcdSlotFloor, Work(true, "24", 0), "-3.0000000000000000000000E0"},
        {"floor(7)", BcdSlotFloor, Work(false, "7", 0), "7.0000000000000000000000E0"},
        {"int(-2.7)", BcdSlotIntPart, Work(true, "27", 0), "-2.0000000000000000000000E0"},
        {"frac(-2.75)", BcdSlotFracPart, Work(true, "275", 0), "-7.5000000000000000000000E-1"},
        {"int(huge)", BcdSlotIntPart, HugeWork(false), "Undefined"},
        {"round(-huge)", BcdSlotRoundInt, HugeWork(true), "Undefined"},
    };
    for (const WorkCase& c : cases) {
        BcdWork w = c.x;
        c.slot(&w);
        EXPECT_EQ(Describe(w), c.result) << c.what;
    }
}

TEST_F(BcdFallbackTest, SignificantDigitRounding) {
    struct Case {
        void (*slot)(BcdWork*, int);
        BcdWork x;
        int n;
        std::string result;
    } cases[] = {
        {BcdSlotRoundDigits, Work(false, "123456", 2), 4, "1.2300000000000000000000E2"},
        {BcdSlotRoundDigits, Work(false, "6666666666667", -1), 11, "6.6666666670000000000000E-1"},
        {BcdSlotRoundDigits, Work(true, "125", 0), 3, "-1.3000000000000000000000E0"},
        {BcdSlotRoundDigits, Work(false, "0", 0), 3, "Undefined"},
        {BcdSlotRoundUpDigits, Work(false, "347", -2), 3, "3.5000000000000000000000E-2"},
        {BcdSlotRoundUpDigits, Work(false, "3405", -2), 3, "3.4000000000000000000000E-2"},
        {BcdSlotRoundUpDigits, Work(true, "12111", 0), 3, "-1.3000000000000000000000E0"},
        {BcdSlotRoundUpDigits, Work(false, "12011", 0), 3, "1.2000000000000000000000E0"},
        {BcdSlotRoundUpDigits, HugeWork(false), 3, "Undefined"},
    };
    for (const Case& c : cases) {
        BcdWork w = c.x;
        c.slot(&w, c.n);
        EXPECT_EQ(Describe(w), c.result) << Describe(c.x) << " n=" << c.n;
    }
}

TEST_F(BcdFallbackTest, ArithmeticSlotsOnValuesBeyondTheDoubleRange) {
    struct Case {
        const char* what;
        void (*slot)(BcdWork*, const BcdWork*);
        BcdWork a, b;
        // The subtractions take a writable second operand (the handheld's negates it).
        static void Sub(BcdWork* a, const BcdWork* b) {
            BcdWork c = *b;
            BcdSlotSub(a, &c);
        }
        static void SubExact(BcdWork* a, const BcdWork* b) {
            BcdWork c = *b;
            BcdSlotSubExact(a, &c);
        }
        std::string result;
    } cases[] = {
        {"huge + -huge", BcdSlotAdd, HugeWork(false), HugeWork(true), "Undefined"},
        {"huge + huge", BcdSlotAdd, HugeWork(false), HugeWork(false), "+inf"},
        {"2 + -huge", BcdSlotAdd, W(Int(2)), HugeWork(true), "-inf"},
        {"huge - huge", Case::Sub, HugeWork(false), HugeWork(false), "Undefined"},
        {"2 - huge", Case::Sub, W(Int(2)), HugeWork(false), "-inf"},
        {"-huge x -3", BcdSlotMul, HugeWork(true), W(Int(-3)), "+inf"},
        {"0 x huge", BcdSlotMul, W(Int(0)), HugeWork(false), "Undefined"},
        {"2 / 0", BcdSlotDiv, W(Int(2)), W(Int(0)), "Undefined"},
        {"2 / huge", BcdSlotDiv, W(Int(2)), HugeWork(false), "0"},
        {"huge / -2", BcdSlotDiv, HugeWork(false), W(Int(-2)), "-inf"},
        {"huge / huge", BcdSlotDiv, HugeWork(false), HugeWork(false), "Undefined"},
        {"exact 1 + 2", BcdSlotAddExact, W(Int(1)), W(Int(2)), "3.0000000000000000000000E0"},
        {"exact 1 - 2", Case::SubExact, W(Int(1)), W(Int(2)), "-1.0000000000000000000000E0"},
    };
    for (const Case& c : cases) {
        BcdWork a = c.a;
        c.slot(&a, &c.b);
        EXPECT_EQ(Describe(a), c.result) << c.what;
    }
}

TEST_F(BcdFallbackTest, ComparisonSlots) {
    BcdReal minusInf = NegInf();
    EXPECT_EQ(BcdSlotSignFlags(&minusInf), kBcdSignNegative);
    BcdReal a = Int(-2);
    BcdMul(a, NegInf());
    EXPECT_EQ(Describe(a), "+inf");
    a = NegInf();
    BcdMul(a, NegInf());
    EXPECT_EQ(Describe(a), "+inf");

    BcdReal huge = Real(false, "1", 500), other = Real(false, "3", 600);
    EXPECT_EQ(BcdSlotCompare(&huge, &other), kBcdNotComparable);
    EXPECT_EQ(Describe(huge), "Undefined");
    huge = Real(false, "1", 500);
    other = Real(true, "3", 600);
    EXPECT_EQ(BcdSlotCompare(&huge, &other), kBcdGreater);
    EXPECT_EQ(BcdSlotEqualTest(&huge, &other), kBcdDifferent);
    BcdReal two = Int(2);
    EXPECT_EQ(BcdSlotCompare(&two, &huge), kBcdLess);

    BcdReal zero = Int(0), undefined = test::Undef();
    EXPECT_EQ(BcdSlotZeroTest2(&zero), 1);
    EXPECT_EQ(BcdSlotZeroTest2(&two), 2);
    EXPECT_EQ(BcdSlotZeroTest2(&undefined), 2);
}

TEST_F(BcdFallbackTest, ElementaryFunctionSlots) {
    const WorkCase cases[] = {
        {"sqrt(2)", BcdSlotSqrt, W(Int(2)), "1.4142135623730000000000E0"},
        {"log10(1000)", BcdSlotLog10, W(Int(1000)), "3.0000000000000000000000E0"},
        {"ln(-1)", BcdSlotLn, W(Int(-1)), "Undefined"},
        {"ln(-huge)", BcdSlotLn, HugeWork(true), "Undefined"},
        {"ln(huge)", BcdSlotLn, HugeWork(false), "+inf"},
        {"ln(1+1E-20)", BcdSlotLnOnePlus, Work(false, "1", -20), "1.0000000000000000000000E-20"},
        {"10^-huge", BcdSlotPow10, HugeWork(true), "0"},
        {"10^-huge - 1", BcdSlotPow10MinusOne, HugeWork(true), "-1.0000000000000000000000E0"},
        {"e^1", BcdSlotExp, W(Int(1)), "2.7182818284590000000000E0"},
        {"atan(-huge)", BcdSlotAtan, HugeWork(true), "-1.0000000000000000000000E2"},
        {"asin(1)", BcdSlotAsin, W(Int(1)), "1.0000000000000000000000E2"},
        {"acos(2)", BcdSlotAcos, W(Int(2)), "Undefined"},
        {"sinh(-huge)", BcdSlotSinh, HugeWork(true), "-inf"},
        {"cosh(-huge)", BcdSlotCosh, HugeWork(true), "+inf"},
        {"tanh(-huge)", BcdSlotTanh, HugeWork(true), "-1.0000000000000000000000E0"},
        {"asinh(-3)", BcdSlotAsinh, W(Int(-3)), "-1.8184464592320000000000E0"},
        {"asinh(1E200)", BcdSlotAsinh, Work(false, "1", 200), "+inf"},
        {"acosh(-huge)", BcdSlotAcosh, HugeWork(true), "Undefined"},
        {"acosh(1E200)", BcdSlotAcosh, Work(false, "1", 200), "+inf"},
        {"atanh(0.5)", BcdSlotAtanh, Work(false, "5", -1), "5.4930614433410000000000E-1"},
        {"atanh(1)", BcdSlotAtanh, W(Int(1)), "+inf"},
    };
    for (const WorkCase& c : cases) {
        BcdWork w = c.x;
        c.slot(&w);
        EXPECT_EQ(Describe(w), c.result) << c.what;
    }
}

// The root takes sqrt's digits only where pow(x, 0.5), what it has always
// stored, has the same ones: across the double range, and on squares of
// values halfway between 13-digit neighbours, where the two may part.
TEST_F(BcdFallbackTest, SquareRootStoresThePowerRootsDigits) {
    std::mt19937_64 next(20261216);
    std::vector<BcdWork> values;
    for (int i = 0; i < 20000; ++i) {
        std::string digits(15, '0');
        for (char& c : digits) c = static_cast<char>('0' + next() % 10);
        digits[0] = static_cast<char>('1' + next() % 9);
        const int e = i % 2 == 0 ? static_cast<int>(next() % 61) - 30 : static_cast<int>(next() % 640) - 320;
        values.push_back(Work(false, digits, e));
    }
    for (int i = 0; i < 20000; ++i) {
        const auto n = static_cast<double>(1'000'000'000'000 + next() % 9'000'000'000'000);
        const double tie = (n + 0.5) * std::pow(10.0, static_cast<int>(next() % 41) - 32);
        for (double x : {tie * tie, std::nextafter(tie * tie, 0.0), std::nextafter(tie * tie, 1e300)}) {
            char text[kBcdFallbackBufferSize];
            std::snprintf(text, sizeof text, "%.22e", x);
            std::string digits = std::string(1, text[0]) + std::string(text + 2, 22);
            values.push_back(Work(false, digits, std::atoi(std::strchr(text, 'e') + 1)));
            // and cut to the 15 digits of a real
            values.push_back(Work(false, digits.substr(0, 15), std::atoi(std::strchr(text, 'e') + 1)));
        }
    }
    for (const BcdWork& x : values) {
        BcdWork got = x, want = x;  // an infinity keeps the digits it is stored over
        BcdFallbackSqrt(&got);
        BcdFallbackDoubleToWork(std::pow(BcdFallbackWorkToDouble(x), 0.5), want);
        ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << Describe(x);
    }
}

// A real of the i-th form: plain digits of either sign with small or any
// exponents, an odd first byte (other kinds, digits above 9), or any bytes
// with odd exponent words.
BcdReal AnyReal(std::mt19937_64& next, int i) {
    const std::uint16_t words[] = {0,      0x0999, 0x1000, 0x1299, 0x1300, 0x0700, 0x0699,
                                   0x5000, 0x5999, 0x6000, 0x09F0, 0x1A00, 0xFFFF, 0x4FFF};
    BcdReal x{};
    for (std::uint8_t& byte : x.b) byte = static_cast<std::uint8_t>(next());
    const int form = i % 6;
    if (form < 4) {
        for (int k = 1; k < 16; ++k) {
            const auto d = static_cast<std::uint8_t>(next() % 10);
            std::uint8_t& byte = x.b[k / 2];
            byte = k % 2 ? static_cast<std::uint8_t>((byte & 0x0F) | (d << 4))
                         : static_cast<std::uint8_t>((byte & 0xF0) | d);
        }
        x.b[0] = static_cast<std::uint8_t>(form < 3 ? (x.b[0] & 0x0F) % 10 : x.b[0] & 0x3F);
        const int e = form == 0 ? static_cast<int>(next() % 61) - 30 : static_cast<int>(next() % 700) - 350;
        x.exp = BcdEncodeExpWord(form == 2 && next() % 2 == 0, e);
    } else {
        x.exp = form == 4 ? words[next() % std::size(words)] : static_cast<std::uint16_t>(next());
        if (next() % 2) x.b[0] &= 0x0F;
    }
    return x;
}

// BcdSqrt on back-end 0 roots a real from its digits where it can; through the
// fallback's own table it takes every step apart. Both give the same bytes
// and code, on reals of every kind, sign and exponent word, digits above 9 too.
TEST_F(BcdFallbackTest, SquareRootOfARealMatchesTheTableRoute) {
    std::mt19937_64 next(20261221);
    for (int i = 0; i < 60000; ++i) {
        const BcdReal x = AnyReal(next, i);
        BcdReal quick = x, table = x;
        BcdInstallOps(nullptr);
        const int quickCode = BcdSqrt(quick);
        BcdInstallOps(&BcdFallbackOps);
        const int tableCode = BcdSqrt(table);
        BcdInstallOps(nullptr);
        ASSERT_EQ(quickCode, tableCode) << Describe(x);
        ASSERT_EQ(std::memcmp(&quick, &table, sizeof quick), 0)
            << Describe(x) << ": " << Describe(quick) << " against " << Describe(table);
    }
}

// Order, equality and the 16- and 32-bit integer parts on back-end 0 read plain reals'
// digits; through the fallback's table they go through the doubles. Both
// answer alike: on any pairs, on neighbours a last digit apart, on equal
// values, and on values about the 16- and 32-bit ends.
TEST_F(BcdFallbackTest, OrderAndIntegerPartsMatchTheTableRoute) {
    std::mt19937_64 next(20261222);
    std::vector<BcdReal> values;
    for (int i = 0; i < 30000; ++i) values.push_back(AnyReal(next, i));
    for (const char* text : {"32767", "327675", "32768", "327671", "3276699999999999", "99999", "1", "5",
                             "2147483647", "21474836475", "2147483648", "21474836481", "9999999999"}) {
        for (int e : {-1, 0, 3, 4, 5, 8, 9, 10}) {
            values.push_back(Real(false, text, e));
            values.push_back(Real(true, text, e));
        }
    }
    const auto both = [](auto&& step) {
        BcdInstallOps(nullptr);
        const auto quick = step();
        BcdInstallOps(&BcdFallbackOps);
        const auto table = step();
        BcdInstallOps(nullptr);
        return std::pair{quick, table};
    };
    for (std::size_t i = 0; i < values.size(); ++i) {
        const BcdReal& x = values[i];
        BcdReal neighbour = x;
        neighbour.b[7] = static_cast<std::uint8_t>(neighbour.b[7] ^ 1);
        for (const BcdReal& y : {values[(i * 7919 + 1) % values.size()], x, neighbour}) {
            BcdReal qa = x, ta = x;
            const auto [quickOrder, tableOrder] = both([&] {
                BcdReal& a = BcdInstalledOps() ? ta : qa;
                return BcdCompare(a, y);
            });
            ASSERT_EQ(quickOrder, tableOrder) << Describe(x) << " against " << Describe(y);
            ASSERT_EQ(std::memcmp(&qa, &ta, sizeof qa), 0) << Describe(x) << " against " << Describe(y);
            BcdReal qe = x, te = x;
            const auto [quickEqual, tableEqual] = both([&] {
                BcdReal& a = BcdInstalledOps() ? te : qe;
                return BcdEqualTest(a, y);
            });
            ASSERT_EQ(quickEqual, tableEqual) << Describe(x) << " against " << Describe(y);
            ASSERT_EQ(std::memcmp(&qe, &te, sizeof qe), 0) << Describe(x) << " against " << Describe(y);
        }
        std::int16_t quickShort = 0, tableShort = 0;
        const auto [quickCode, tableCode] = both([&] {
            return BcdToShortChecked(x, BcdInstalledOps() ? tableShort : quickShort);
        });
        ASSERT_EQ(quickCode, tableCode) << Describe(x);
        if (quickCode == 0) ASSERT_EQ(quickShort, tableShort) << Describe(x);
        std::int32_t quickInt = 0, tableInt = 0;
        const auto [quickIntCode, tableIntCode] = both([&] {
            return BcdToIntChecked(x, BcdInstalledOps() ? tableInt : quickInt);
        });
        ASSERT_EQ(quickIntCode, tableIntCode) << Describe(x);
        if (quickIntCode == 0) ASSERT_EQ(quickInt, tableInt) << Describe(x);
    }
}

TEST_F(BcdFallbackTest, TrigonometricSlotsTakeTheAngleUnit) {
    struct Case {
        void (*slot)(BcdWork*, int);
        BcdWork x;
        int unit;
        std::string result;
    } cases[] = {
        {BcdSlotSin, W(Int(30)), kBcdDegrees, "5.0000000000000000000000E-1"},
        {BcdSlotCos, W(Int(0)), kBcdRadians, "1.0000000000000000000000E0"},
        {BcdSlotSin, W(Int(100)), kBcdGrads, "1.0000000000000000000000E0"},
        {BcdSlotTan, W(Int(50)), 7, "1.0000000000000000000000E0"},  // any other unit is grads
        {BcdSlotTan, HugeWork(false), kBcdRadians, "error 16"},
    };
    for (const Case& c : cases) {
        BcdWork w = c.x;
        c.slot(&w, c.unit);
        EXPECT_EQ(Describe(w), c.result) << Describe(c.x) << " unit " << c.unit;
    }
}

TEST_F(BcdFallbackTest, PowerSlot) {
    struct Case {
        BcdWork x, y;
        std::string result;
    } cases[] = {
        {W(Int(0)), W(Int(-1)), "Undefined"},
        {W(Int(7)), W(Int(0)), "1.0000000000000000000000E0"},
        {W(Int(2)), W(Int(10)), "1.0240000000000000000000E3"},
        {W(Int(-2)), W(Int(3)), "-8.0000000000000000000000E0"},
        {W(Int(-8)), Work(false, "5", -1), "error 16"},
        {Work(false, "5", -1), HugeWork(true), "+inf"},
        {W(Int(2)), HugeWork(true), "0"},
        {W(Int(-1)), HugeWork(true), "Undefined"},
        {W(Int(1)), HugeWork(false), "1.0000000000000000000000E0"},
        {W(Int(2)), HugeWork(false), "+inf"},
        {Work(true, "5", -1), HugeWork(false), "0"},
        {W(Int(-2)), HugeWork(false), "Undefined"},
        {HugeWork(false), W(Int(-1)), "0"},
        {HugeWork(true), W(Int(3)), "-inf"},
        {HugeWork(true), W(Int(2)), "+inf"},
        {HugeWork(true), W(Int(-3)), "0"},
        {W(Int(10)), W(Int(400)), "+inf"},
    };
    for (const Case& c : cases) {
        BcdWork a = c.x;
        BcdSlotPow(&a, &c.y);
        EXPECT_EQ(Describe(a), c.result) << Describe(c.x) << " ^ " << Describe(c.y);
    }
}

TEST_F(BcdFallbackTest, IntegerSlots) {
    BcdReal r{};
    BcdSlotFromShort(-32768, &r);
    EXPECT_EQ(Describe(r), "-3.27680000000000E4");

    // Slots 33 and 35 write the smallest integer not below x through the
    // second argument and leave x alone.
    BcdReal x = Real(false, "123", 1);
    const BcdReal before = x;
    std::int16_t s = 0;
    BcdSlotToShort(&x, &s);
    EXPECT_EQ(s, 13);
    EXPECT_EQ(x, before);
    std::int32_t i = 0;
    x = Real(true, "1234567891", 9);
    BcdSlotToInt(&x, &i);
    EXPECT_EQ(i, -1234567891);

    // Out of the result's range nothing is written.
    x = Real(false, "1", 20);
    s = 77;
    BcdSlotToShort(&x, &s);
    EXPECT_EQ(s, 77);

    std::uint16_t word = 0x1234;
    BcdSlotNegateWord(&word);
    EXPECT_EQ(word, 0x6234);
    BcdSlotAbsWord(&word);
    EXPECT_EQ(word, 0x1234);
    word = 0;
    BcdSlotNegateWord(&word);
    EXPECT_EQ(word, 0);
    word = 0x5998;
    EXPECT_EQ(BcdSlotExponentOfWord(&word), -2);
}

TEST_F(BcdFallbackTest, TableHoldsTheBodiesInSlotOrder) {
    EXPECT_EQ(BcdFallbackOps.unpack, &BcdFallbackUnpack);
    EXPECT_EQ(BcdFallbackOps.div, &BcdFallbackDiv);
    EXPECT_EQ(BcdFallbackOps.finish, &BcdFallbackFinish);
    EXPECT_EQ(BcdFallbackOps.toInt, &BcdFallbackToInt);
    EXPECT_EQ(BcdFallbackOps.pow, &BcdFallbackPow);
    EXPECT_EQ(BcdFallbackOps.atanhSmall, &BcdFallbackAtanhSmall);
    EXPECT_EQ(BcdFallbackOps.subExact, &BcdFallbackSubExact);

    // Finishing does nothing: digits 16 to 23 survive it.
    BcdWork w = Work(false, "12345678901234567890123", 0);
    BcdSlotFinish(&w);
    EXPECT_EQ(w, Work(false, "12345678901234567890123", 0));
}

}  // namespace
}  // namespace tl
