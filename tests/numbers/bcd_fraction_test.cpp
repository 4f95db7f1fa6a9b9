// The best fraction of a decimal real within a digit limit.
#include <gtest/gtest.h>

#include "number_text_support.h"
#include "numbers/bcd_fraction.h"

namespace tl::test {
namespace {

using BcdFractionTest = NumberTextTest;

struct FractionCase {
    BcdReal x;
    int c;
    BcdReal whole, num, den;
};

void ExpectFraction(const FractionCase& k) {
    BcdReal x = k.x;
    BcdReal num{}, den{};
    ASSERT_EQ(BcdToFraction(x, num, den, k.c), 0) << Describe(k.x);
    EXPECT_EQ(x, k.whole) << Describe(k.x);
    EXPECT_EQ(num, k.num) << Describe(k.x);
    EXPECT_EQ(den, k.den) << Describe(k.x);
}

TEST_F(BcdFractionTest, FindsTheSimplestFraction) {
    const FractionCase cases[] = {
        {Real(false, "75", -1), 15, Real(false, "0", 0), Real(false, "3", 0), Real(false, "4", 0)},
        {Real(false, "25", 0), 15, Real(false, "2", 0), Real(false, "1", 0), Real(false, "2", 0)},
        {Real(true, "125", 0), 15, Real(true, "1", 0), Real(true, "1", 0), Real(false, "4", 0)},
        {Real(false, "123456", 2), 15, Real(false, "123", 2), Real(false, "57", 1),
         Real(false, "125", 2)},
        {Real(false, "1", -1), 15, Real(false, "0", 0), Real(false, "1", 0), Real(false, "1", 1)},
        {Real(false, "123456789", -1), 5, Real(false, "0", 0), Real(false, "1", 1),
         Real(false, "81", 1)},
        {Real(false, "3", 0), 15, Real(false, "3", 0), Real(false, "0", 0), Real(false, "1", 0)},
        {Real(false, "333333333333333", -1), 15, Real(false, "0", 0), Real(false, "1", 0),
         Real(false, "3", 0)},
        {Real(false, "285714285714286", -1), 15, Real(false, "0", 0), Real(false, "2", 0),
         Real(false, "7", 0)},
    };
    for (const auto& k : cases) ExpectFraction(k);
}

// On the double-precision fallback the fractional part of 0.999999999999999
// keeps 13 digits and becomes 1, so only the handheld's digits show the limit.
TEST_F(BcdFractionTest, NoFractionWithinTheDigitLimitGivesError18) {
    ASSERT_TRUE(HandheldArithmeticWorks());
    BcdBackendScope scope;
    BcdReal x = Real(false, "999999999999999", -1);
    BcdReal num = Real(false, "7", 0), den = Real(false, "7", 0);
    EXPECT_EQ(BcdToFraction15(x, num, den), kBcdErrNoFraction);
    EXPECT_EQ(BcdClassify(x), kBcdClassError);
    EXPECT_EQ(BcdGetErrorCode(x), kBcdErrNoFraction);
    EXPECT_EQ(num, Real(false, "7", 0));  // not written
    EXPECT_EQ(den, Real(false, "7", 0));
}

TEST_F(BcdFractionTest, ShortLimitGivesError18) {
    // 1/20 needs two digits of denominator.
    BcdReal x = Real(false, "5", -2);
    BcdReal num{}, den{};
    EXPECT_EQ(BcdToFractionDigits(x, num, den, 1), kBcdErrNoFraction);
    EXPECT_EQ(BcdGetErrorCode(x), kBcdErrNoFraction);
}

TEST_F(BcdFractionTest, ValuesThatAreNotFiniteAreRefused) {
    BcdReal num = Real(false, "7", 0), den = Real(false, "7", 0);
    BcdReal x{};
    BcdMakePosInf(x);
    EXPECT_EQ(BcdToFraction15(x, num, den), kBcdNotComparable);
    EXPECT_EQ(BcdClassify(x), kBcdClassUndefined);

    BcdMakeError(17, x);
    EXPECT_EQ(BcdToFraction15(x, num, den), 17);
    EXPECT_EQ(BcdGetErrorCode(x), 17);

    BcdMakeTrue(x);
    EXPECT_NE(BcdToFraction15(x, num, den), 0);
    EXPECT_NE(BcdClassify(x), kBcdClassFinite);
    EXPECT_EQ(num, Real(false, "7", 0));
    EXPECT_EQ(den, Real(false, "7", 0));
}

}  // namespace
}  // namespace tl::test
