// The number wrappers and the between test.
#include "stats/stat_bcd.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "base/setup_flags.h"
#include "numbers/bcd_fallback_doubles.h"
#include "numbers/bcd_real.h"
#include "stat_fixture.h"

namespace tl::test {
namespace {

class StatBcdTest : public StatBackendTest {};
TL_STAT_ON_BOTH_BACKENDS(StatBcdTest);

TEST_P(StatBcdTest, WrappersComputeAndCheck) {
    BcdReal a = Num("6");
    EXPECT_EQ(StatBcdAdd(a, Num("1.5")), 0);
    EXPECT_DOUBLE_EQ(ToDouble(a), 7.5);
    EXPECT_EQ(StatBcdSub(a, Num("0.5")), 0);
    EXPECT_EQ(StatBcdMul(a, Num("2")), 0);
    EXPECT_EQ(StatBcdDiv(a, Num("4")), 0);
    EXPECT_DOUBLE_EQ(ToDouble(a), 3.5);
    a = Num("2");
    EXPECT_EQ(StatBcdPower(a, Num("10")), 0);
    EXPECT_DOUBLE_EQ(ToDouble(a), 1024);
    a = Num("16");
    EXPECT_EQ(StatBcdSqrt(a), 0);
    EXPECT_DOUBLE_EQ(ToDouble(a), 4);
    a = Num("0");
    EXPECT_EQ(StatBcdExp(a), 0);
    EXPECT_EQ(StatBcdLn(a), 0);
    EXPECT_EQ(ToDouble(a), 0);
    // The angle unit of the set-up: sin 90 is 1 in degrees.
    OsSetSetupFlag(kFlagAngleUnit, 0);
    a = Num("90");
    EXPECT_EQ(StatBcdSin(a), 0);
    EXPECT_NEAR(ToDouble(a), 1, 1e-14);

    // Failures come back as the value's code; logical values as Undefined.
    a = Num("-4");
    EXPECT_EQ(StatBcdSqrt(a), 17);
    a = Num("1");
    EXPECT_EQ(StatBcdDiv(a, Num("0")), 0);
    EXPECT_NE(BcdClassify(a), kBcdClassFinite);
    BcdMakeTrue(a);
    EXPECT_EQ(StatBcdAdd(a, Num("1")), 0);
    EXPECT_EQ(BcdClassify(a), kBcdClassUndefined);
}

TEST_P(StatBcdTest, BetweenTakesTheBoundsInEitherOrder) {
    EXPECT_TRUE(StatBcdBetween(Num("5"), Num("1"), Num("3")));
    EXPECT_TRUE(StatBcdBetween(Num("1"), Num("5"), Num("3")));
    EXPECT_TRUE(StatBcdBetween(Num("1"), Num("5"), Num("5")));
    EXPECT_FALSE(StatBcdBetween(Num("1"), Num("5"), Num("6")));
    BcdReal undef{};
    BcdSetUndefined(undef);
    EXPECT_FALSE(StatBcdBetween(Num("1"), Num("5"), undef));
    EXPECT_FALSE(StatBcdBetween(undef, Num("5"), Num("3")));
}

// The running sum against the loop of plain operations, byte for byte after
// every step: random digits over small and extreme exponents (products past
// the quick steps' range), signs that cancel, zeros, terms that tie at a half
// of the 13th digit, roundings that carry, an infinity and Undefined.
TEST_P(StatBcdTest, RoundedSumIsThePlainLoopByteForByte) {
    std::mt19937 random(238);
    auto draw = [&random](int step) {
        const int pick = static_cast<int>(random() % 12);
        if (pick == 0) return Num("0");
        char text[64];
        const int exponent = pick == 1   ? static_cast<int>(random() % 40) + 130
                             : pick == 2 ? -static_cast<int>(random() % 40) - 130
                             : pick == 3 ? static_cast<int>(random() % 10) + 295
                                         : static_cast<int>(random() % 7) - 3;
        const unsigned long long digits = 100000000000000ULL + random() % 900000000000000ULL;
        // Every fourth a 13-digit tie (...5 in the 14th digit).
        const unsigned long long shown = step % 4 == 3 ? digits / 100 * 100 + 50 : digits;
        std::snprintf(text, sizeof text, "%s%llu", random() % 3 == 0 ? "-" : "", shown);
        BcdReal x = Num(text);
        BcdScalePow10(x, static_cast<std::int16_t>(exponent - 14));
        return x;
    };
    for (int series = 0; series < 40; ++series) {
        StatRoundedSum sum, products;
        BcdReal plainSum{}, plainProducts{};
        for (int step = 0; step < 60; ++step) {
            BcdReal a = draw(step), b = draw(step);
            // A sum and a product whose rounding carries into a new digit.
            if (series == 0 && step < 2) {
                a = Num(step == 0 ? "999999999999990" : "3");
                b = Num(step == 0 ? "3" : "3333333333333.33");
            }
            if (series == 7 && step == 30) BcdMakePosInf(a);
            if (series == 9 && step == 20) BcdSetUndefined(b);
            // A term that cancels the sum so far to a few digits.
            if (step % 9 == 8) {
                a = plainSum;
                BcdNegate(a);
                StatBcdAdd(a, Num("0.0001"));
            }
            sum.Add(a);
            StatBcdAdd(plainSum, a);
            products.AddProduct(a, b);
            BcdReal t = a;
            StatBcdMul(t, b);
            StatBcdAdd(plainProducts, t);
            const BcdReal got = sum.Value(), gotProducts = products.Value();
            ASSERT_EQ(std::memcmp(&got, &plainSum, sizeof got), 0)
                << "series " << series << " step " << step;
            ASSERT_EQ(std::memcmp(&gotProducts, &plainProducts, sizeof got), 0)
                << "series " << series << " step " << step;
        }
    }
}

class StatOnDoublesTest : public StatTest {
protected:
    void SetUp() override {
        StatTest::SetUp();
        BcdSetBackend(kBcdBackendFallback);
    }
};

// The quick store of a rounded double against the fallback's own, over
// signs, zero, ties and exponents inside and outside the rounding's table.
TEST_F(StatOnDoublesTest, QuickStoreWritesTheFallbacksBytes) {
    std::mt19937 random(2381);
    const double fixed[] = {0, 1, -1, 2.5, 0.5e-40, 1e-30, 9.999999999999e54, -1.5e200};
    std::vector<double> values(std::begin(fixed), std::end(fixed));
    for (int i = 0; i < 5000; ++i) {
        const double mantissa = static_cast<double>(random()) / 4294967296.0 + 0.05;
        const int exponent = static_cast<int>(random() % 140) - 70;
        double rounded = 0;
        ASSERT_TRUE(StatRound((random() % 2 ? -mantissa : mantissa) * std::pow(10.0, exponent),
                              &rounded));
        values.push_back(rounded);
    }
    for (double v : values) {
        double rounded = 0;
        ASSERT_TRUE(StatRound(v, &rounded));
        BcdReal want{}, got{};
        BcdFallbackStoreRounded(rounded, &want);
        StatStoreRounded(rounded, &got);
        ASSERT_EQ(std::memcmp(&want, &got, sizeof got), 0) << rounded;
    }
}

}  // namespace
}  // namespace tl::test
