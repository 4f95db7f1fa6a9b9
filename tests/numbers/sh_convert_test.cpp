// Conversions, classification, tests and exponent-word entries of the handheld
// routines.
#include <gtest/gtest.h>

#include "numbers/sh_convert.h"
#include "numbers/sh_query.h"
#include "support/bcd_build.h"

namespace tl {
namespace {

using test::Real;

BcdReal Special(std::uint8_t byte0, std::uint16_t word) {
    BcdReal r{};
    r.b[0] = byte0;
    r.b[3] = 0x42;  // digits of special values are never read
    r.exp = word;
    return r;
}

TEST(ShQuery, ClassesSignsAndErrorCodes) {
    struct Case {
        BcdReal x;
        int cls, sign, error;
    } cases[] = {
        {Real(false, "5", 0), kBcdClassFinite, kBcdSignPositive, 0},
        {Real(true, "5", 0), kBcdClassFinite, kBcdSignNegative, 0},
        {BcdReal{}, kBcdClassFinite, kBcdSignZero, 0},
        {Special(0x40, 0x1000), kBcdClassPosInf, kBcdSignPositive, 0},
        {Special(0x47, 0x6000), kBcdClassNegInf, kBcdSignNegative, 0},
        {Special(0x80, 0x1234), kBcdClassUndefined, kBcdSignPositive, 0},
        {Special(0x90, 0), kBcdClassTrue, kBcdSignZero, 0},
        {Special(0xA0, 0), kBcdClassFalse, kBcdSignZero, 0},
        {Special(0xF0, 16), kBcdClassError, kBcdSignPositive, 16},
        {Special(0xF0, 0x0912), kBcdClassError, kBcdSignPositive, 18},  // high byte left from before
        {Special(0x30, 0), kBcdClassUndefined, kBcdSignZero, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShClassify(&c.x), c.cls) << test::Describe(c.x);
        EXPECT_EQ(ShSignFlags(&c.x), c.sign) << test::Describe(c.x);
        EXPECT_EQ(ShErrorCode(&c.x), c.error) << test::Describe(c.x);
        BcdWork w;
        ShUnpack(&c.x, &w);
        EXPECT_EQ(ShWorkClassify(&w), c.cls);
        EXPECT_EQ(ShWorkSignFlags(&w), c.sign);
        EXPECT_EQ(ShWorkErrorCode(&w), c.error);
    }
}

TEST(ShQuery, CompareAndEquality) {
    struct Case {
        BcdReal a, b;
        int order;
    } cases[] = {
        {Real(false, "1", 0), Real(false, "2", 0), kBcdLess},
        {Real(true, "1", 0), Real(true, "2", 0), kBcdGreater},
        {BcdReal{}, Real(true, "1", -50), kBcdGreater},
        {BcdReal{}, Real(false, "1", -50), kBcdLess},
        {Real(false, "1", 5), Real(false, "9.99999999999999", 4), kBcdGreater},
        {Real(true, "1", 5), Real(true, "9.99999999999999", 4), kBcdLess},
        {Real(true, "1.5", 0), Real(true, "1.5", 0), kBcdEqual},
        {BcdReal{}, BcdReal{}, kBcdEqual},
        {Real(false, "1.23456789012345", 0), Real(false, "1.23456789012346", 0), kBcdLess},
    };
    for (Case& c : cases) {
        EXPECT_EQ(ShCompare(&c.a, &c.b), c.order) << test::Describe(c.a) << " " << test::Describe(c.b);
        EXPECT_EQ(ShEqualTest(&c.a, &c.b), c.order == kBcdEqual ? kBcdYes : kBcdNo);
    }
    BcdReal zero{}, one = Real(false, "1", 0);
    EXPECT_EQ(ShZeroTest(&zero), kBcdYes);
    EXPECT_EQ(ShZeroTest(&one), kBcdNo);
    EXPECT_EQ(ShZeroTest2(&zero), 1);
    EXPECT_EQ(ShZeroTest2(&one), 2);
    BcdReal trueValue = Special(0x90, 0);
    EXPECT_EQ(ShZeroTest2(&trueValue), 2);
}

TEST(ShQuery, ExponentWordsAndSign) {
    std::uint16_t word = 0x6005;
    ShAbsWord(&word);
    EXPECT_EQ(word, 0x1005);
    ShAbsWord(&word);
    EXPECT_EQ(word, 0x1005);
    ShNegateWord(&word);
    EXPECT_EQ(word, 0x6005);
    ShNegateWord(&word);
    EXPECT_EQ(word, 0x1005);
    word = 0;
    ShNegateWord(&word);
    EXPECT_EQ(word, 0);
    std::uint16_t words[] = {0x0001, 0x6999, 0x5998, 0x1000};
    int exps[] = {-999, 999, -2, 0};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ShExponentOfWord(&words[i]), exps[i]);
    BcdReal x = Real(true, "7.25", 12);
    ShSignInt(&x);
    EXPECT_EQ(x, Real(true, "1", 0));
    x = Real(false, "7.25", -12);
    ShSignInt(&x);
    EXPECT_EQ(x, Real(false, "1", 0));
    x = BcdReal{};
    ShSignInt(&x);
    EXPECT_EQ(x, BcdReal{});
}

TEST(ShConvert, IntegersBothWays) {
    struct Case {
        std::int32_t n;
        BcdReal r;
    } cases[] = {
        {0, BcdReal{}},
        {-32768, Real(true, "3.2768", 4)},
        {10, Real(false, "1", 1)},
        {2147483647, Real(false, "2.147483647", 9)},
        {-2147483647 - 1, Real(true, "2.147483648", 9)},
    };
    for (const Case& c : cases) {
        BcdReal r;
        ShFromInt(c.n, &r);
        EXPECT_EQ(r, c.r) << c.n;
        std::int32_t back = 1;
        ShToInt(&r, &back);
        EXPECT_EQ(back, c.n);
    }
    BcdReal r;
    ShFromShort(-32768, &r);
    EXPECT_EQ(r, Real(true, "3.2768", 4));
    ShFromShort(70000, &r);  // the routine sees the low 16 bits
    EXPECT_EQ(r, Real(false, "4.464", 3));
    std::int16_t s = 0;
    BcdReal v = Real(true, "1.27", 1);
    ShToShort(&v, &s);
    EXPECT_EQ(s, -12);
    v = Real(false, "3.2767", 4);
    ShToShort(&v, &s);
    EXPECT_EQ(s, 32767);
    v = Real(false, "5", -1);
    ShToShort(&v, &s);
    EXPECT_EQ(s, 0);
}

TEST(ShConvert, ScalingAndExponents) {
    BcdReal x = Real(true, "5", 0);
    EXPECT_EQ(ShScaleReal(&x, 3), 0);
    EXPECT_EQ(x, Real(true, "5", 3));
    EXPECT_EQ(ShScaleReal(&x, -0x10000 + 997), 0);  // 16-bit n: 997
    EXPECT_EQ(test::Describe(x), "-inf");
    x = Real(false, "5", 0);
    ShScaleReal(&x, -1000);
    EXPECT_EQ(x, BcdReal{});
    BcdWork w = test::Work(false, "1.2345678901234567890123", 10);
    ShScaleWork(&w, -20);
    EXPECT_EQ(w, test::Work(false, "1.2345678901234567890123", -10));
    x = Real(false, "1.2345", 3);
    ShExponentAsNumber(&x);
    EXPECT_EQ(x, Real(false, "3", 0));
    x = Real(true, "5", -2);
    ShExponentAsNumber(&x);
    EXPECT_EQ(x, Real(true, "2", 0));
}

TEST(ShConvert, WidenNarrowAndBcdWords) {
    BcdReal r = Real(true, "1.23456789012345", -7);
    BcdWork w;
    std::memset(&w, 0xEE, sizeof w);
    ShUnpack(&r, &w);
    EXPECT_EQ(w, test::Work(true, "1.23456789012345", -7));
    w = test::Work(false, "9.8765432109876543210987", 3);
    BcdReal back;
    std::memset(&back, 0xEE, sizeof back);
    ShPack(&w, &back);
    EXPECT_EQ(back, Real(false, "9.87654321098765", 3));
    EXPECT_EQ(ShBinaryToBcd(1234), 0x1234);
    EXPECT_EQ(ShBinaryToBcd(9999), 0x9999);
    EXPECT_EQ(ShBcdToBinary(0x9999), 9999);
    EXPECT_EQ(ShBcdToBinary(0x0405), 405);
}

}  // namespace
}  // namespace tl
