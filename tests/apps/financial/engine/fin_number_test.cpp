// The financial number helpers: compares with fixed answers, error values
// from solver statuses, growth through logarithms and the integer range checks.
#include <gtest/gtest.h>

#include <cstdint>

#include "apps/financial/engine/fin_number.h"
#include "fin_test_support.h"

namespace tl {
namespace {

using test::Dec;
using test::ErrorCode;
using test::ToDouble;

using FinNumberTest = test::FinTest;

TEST_F(FinNumberTest, GrowthIsOnePlusXToAnyPower) {
    BcdBackendScope exact;
    BcdReal out{};
    EXPECT_EQ(FinGrowth(Dec("0.05"), Dec("2"), out), 0);
    EXPECT_NEAR(ToDouble(out), 1.1025, 1e-13);
    EXPECT_EQ(FinGrowth(Dec("0.05"), Dec("0"), out), 0);
    EXPECT_EQ(ToDouble(out), 1);
    EXPECT_EQ(FinGrowth(Dec("0.01"), Dec("-0.5"), out), 0);
    EXPECT_NEAR(ToDouble(out), 0.995037190209989, 1e-13);
    EXPECT_EQ(FinGrowthMinus1(Dec("0.000001"), Dec("12"), out), 0);
    EXPECT_NEAR(ToDouble(out), 1.2000066000220e-5, 1e-18);
    // Below -1 the logarithm has no real value.
    EXPECT_NE(FinGrowth(Dec("-2"), Dec("2"), out), 0);
    EXPECT_NE(ErrorCode(out), 0);
}

TEST_F(FinNumberTest, ComparesAnswerFixedCodes) {
    const BcdReal error = test::ErrorValue(16);
    struct Case {
        BcdReal a, b;
        int compare, sign;
    } cases[] = {
        {Dec("2"), Dec("2"), 1, 0},
        {Dec("-3"), Dec("2"), 2, -1},
        {Dec("3"), Dec("2"), 4, 1},
        {Dec("3"), error, 4, 1},
        {error, Dec("3"), 4, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FinCompare(c.a, c.b), c.compare) << test::Describe(c.a);
        EXPECT_EQ(FinCompareSign(c.a, c.b), c.sign) << test::Describe(c.a);
    }
    EXPECT_EQ(FinSign(Dec("0")), 1);
    EXPECT_EQ(FinSign(Dec("-0.5")), 2);
    EXPECT_EQ(FinSign(Dec("7")), 4);
    EXPECT_EQ(FinSign(test::PosInf()), 4);
    EXPECT_EQ(FinSign(test::NegInf()), 2);
    EXPECT_EQ(FinSign(error), 240);
    EXPECT_EQ(FinSign(test::Undef()), 240);
}

TEST_F(FinNumberTest, MakeErrorMapsSolverStatuses) {
    const int cases[][2] = {{1, 1}, {15, 27}, {16, 8}, {3, 4}, {43, 4}};
    for (const auto& c : cases) {
        BcdReal x = Dec("5");
        EXPECT_EQ(FinMakeError(x, c[0]), c[1]);
        EXPECT_EQ(ErrorCode(x), c[1]);
    }
}

TEST_F(FinNumberTest, IntegerRangeChecks) {
    std::int32_t out = -1;
    EXPECT_EQ(FinCheckInt16Range(Dec("32767")), 0);
    EXPECT_EQ(FinCheckInt16Range(Dec("-32768")), 0);
    EXPECT_EQ(FinCheckInt16Range(Dec("32768")), 15);
    EXPECT_EQ(FinCheckInt16Range(Dec("-32768.5")), 15);
    EXPECT_EQ(FinCheckIntRange(Dec("32768"), -100000, 100000, out), 15);
    EXPECT_EQ(FinCheckIntRange(Dec("9.7"), 1, 9, out), 0);
    EXPECT_EQ(out, 9);
    EXPECT_EQ(FinCheckIntRange(Dec("-9.7"), 1, 9, out), 15);
    EXPECT_EQ(out, -9);
    EXPECT_EQ(FinCheckIntRange(test::ErrorValue(16), 1, 9, out), 15);
}

TEST_F(FinNumberTest, ConstantsRootAndBreakPoll) {
    BcdReal x{};
    FinMinusHundred(x);
    EXPECT_EQ(ToDouble(x), -100);
    EXPECT_EQ(x.exp, 0x6002);
    FinTwelve(x);
    EXPECT_EQ(ToDouble(x), 12);
    FinDaysInYear(x, 1);
    EXPECT_EQ(ToDouble(x), 360);
    FinDaysInYear(x, 0);
    EXPECT_EQ(ToDouble(x), 365);
    FinPowerOfTen(x, -9);
    EXPECT_EQ(ToDouble(x), 1e-9);

    BcdBackendScope exact;
    BcdReal a = Dec("8");
    BcdReal b = Dec("3");
    EXPECT_EQ(FinRoot(a, b), 0);
    EXPECT_NEAR(ToDouble(a), 2, 1e-13);

    EXPECT_FALSE(FinBreakRequested());
    FinSetBreakPoll([] { return true; });
    EXPECT_TRUE(FinBreakRequested());
    FinResetEngineState();
    EXPECT_FALSE(FinBreakRequested());
}

}  // namespace
}  // namespace tl
