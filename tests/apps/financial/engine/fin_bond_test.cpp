// Bond schedules, prices and yields: the worked answers, the calendar steps
// and the refusals.
#include <gtest/gtest.h>

#include "apps/financial/engine/fin_bond.h"
#include "fin_test_support.h"
#include "numbers/bcd_backend.h"

namespace tl {
namespace {

using test::Dec;
using test::ErrorCode;
using test::ToDouble;

using FinBondTest = test::FinTest;

const FinDate kNoDate{2000, 1, 1};

TEST_F(FinBondTest, TermPriceAndYield) {
    BcdReal price{}, accrued{}, total{};
    ASSERT_EQ(FinCalcBondPrice(price, accrued, total, Dec("100"), Dec("5"), Dec("5"), Dec("1"),
                               kNoDate, kNoDate, kFinBondAnnual, kFinBondByTerm, 0),
              0);
    EXPECT_NEAR(ToDouble(price), -100, 1e-9);
    EXPECT_EQ(ToDouble(accrued), 0);
    EXPECT_NEAR(ToDouble(total), -100, 1e-9);

    ASSERT_EQ(FinCalcBondPrice(price, accrued, total, Dec("100"), Dec("5"), Dec("6"), Dec("10"),
                               kNoDate, kNoDate, kFinBondAnnual, kFinBondByTerm, 0),
              0);
    EXPECT_NEAR(ToDouble(price), -92.639912948, 1e-8);
    const int before = BcdGetBackend();
    BcdReal y{};
    ASSERT_EQ(FinCalcBondYield(y, Dec("100"), Dec("5"), price, Dec("10"), kNoDate, kNoDate,
                               kFinBondAnnual, kFinBondByTerm, 0),
              0);
    EXPECT_NEAR(ToDouble(y), 6, 1e-4);
    EXPECT_EQ(BcdGetBackend(), before);
}

TEST_F(FinBondTest, RefusedInputs) {
    BcdReal y{};
    EXPECT_EQ(
        FinCalcBondYield(y, Dec("100"), Dec("5"), Dec("0"), Dec("10"), kNoDate, kNoDate, 0, 1, 0),
        16);
    EXPECT_EQ(ErrorCode(y), 16);
    EXPECT_EQ(
        FinCalcBondYield(y, Dec("100"), Dec("5"), Dec("90"), Dec("10"), kNoDate, kNoDate, 0, 1, 0),
        16);
    EXPECT_EQ(
        FinCalcBondYield(y, Dec("0"), Dec("0"), Dec("-90"), Dec("10"), kNoDate, kNoDate, 0, 1, 0),
        16);
    BcdReal p{}, a{}, t{};
    EXPECT_EQ(FinCalcBondPrice(p, a, t, Dec("100"), Dec("5"), Dec("5"), Dec("2.5"), kNoDate,
                               kNoDate, 0, 1, 0),
              43);
    EXPECT_EQ(FinCalcBondPrice(p, a, t, Dec("100"), Dec("5"), Dec("5"), Dec("10000"), kNoDate,
                               kNoDate, 0, 1, 0),
              16);
    EXPECT_EQ(FinCalcBondPrice(p, a, t, Dec("100"), Dec("-5"), Dec("5"), Dec("10"), kNoDate,
                               kNoDate, 0, 1, 0),
              16);
    EXPECT_EQ(ErrorCode(t), 16);
    // Settlement after redemption, and years outside the schedule's range.
    EXPECT_EQ(FinCalcBondPrice(p, a, t, Dec("100"), Dec("5"), Dec("5"), Dec("0"), {2010, 1, 1},
                               {2005, 1, 1}, 0, 0, 0),
              16);
    EXPECT_EQ(FinCalcBondPrice(p, a, t, Dec("100"), Dec("5"), Dec("5"), Dec("0"), {2010, 1, 1},
                               {2005, 1, 1}, 0, 0, 1),
              16);
    EXPECT_EQ(FinCalcBondPrice(p, a, t, Dec("100"), Dec("5"), Dec("5"), Dec("0"), {1901, 6, 1},
                               {1905, 1, 1}, 0, 0, 0),
              15);
    EXPECT_EQ(FinCalcBondPrice(p, a, t, Dec("100"), Dec("5"), Dec("5"), Dec("0"), {2000, 6, 1},
                               {2098, 1, 1}, 0, 0, 0),
              15);
}

TEST_F(FinBondTest, SchedulesByDate) {
    struct Case {
        FinDate settle, redeem;
        int days, frequency;
        FinBondDays want;
    };
    const Case cases[] = {
        // On a coupon day: nothing accrued, one coupon fewer than the years counted from the
        // previous one.
        {{2000, 6, 15}, {2005, 6, 15}, 1, kFinBondAnnual, {0, 360, 360, 5, 1800}},
        {{2000, 7, 1}, {2005, 6, 15}, 1, kFinBondAnnual, {16, 344, 360, 5, 1784}},
        {{2000, 7, 1}, {2005, 6, 15}, 1, kFinBondSemiannual, {16, 164, 180, 10, 1784}},
        {{2001, 1, 10}, {2005, 6, 15}, 1, kFinBondSemiannual, {25, 155, 180, 9, 1595}},
        {{2000, 6, 15}, {2005, 6, 15}, 0, kFinBondAnnual, {0, 365, 365, 5, 1826}},
        {{2000, 7, 1}, {2005, 6, 15}, 0, kFinBondSemiannual, {16, 167, 183, 10, 1810}},
        // A February end-of-month redemption steps to the 29th in leap years.
        {{2004, 3, 1}, {2007, 2, 28}, 0, kFinBondAnnual, {1, 364, 365, 3, 1094}},
        {{2004, 2, 29}, {2007, 2, 28}, 0, kFinBondAnnual, {0, 365, 365, 3, 1095}},
        {{2004, 2, 28}, {2007, 2, 28}, 0, kFinBondAnnual, {365, 1, 366, 4, 1096}},
        // Semi-annual end of month: August 31 and the February end.
        {{2004, 3, 15}, {2006, 8, 31}, 0, kFinBondSemiannual, {15, 169, 184, 5, 899}},
    };
    for (const Case& c : cases) {
        FinBondDays got;
        ASSERT_EQ(FinBondSchedule(got, c.settle, c.redeem, c.days, c.frequency), 0);
        EXPECT_EQ(got.accrued, c.want.accrued)
            << c.settle.y << "-" << c.settle.m << "-" << c.settle.d;
        EXPECT_EQ(got.toNext, c.want.toNext)
            << c.settle.y << "-" << c.settle.m << "-" << c.settle.d;
        EXPECT_EQ(got.period, c.want.period)
            << c.settle.y << "-" << c.settle.m << "-" << c.settle.d;
        EXPECT_EQ(got.coupons, c.want.coupons)
            << c.settle.y << "-" << c.settle.m << "-" << c.settle.d;
        EXPECT_EQ(got.total, c.want.total) << c.settle.y << "-" << c.settle.m << "-" << c.settle.d;
    }
}

TEST_F(FinBondTest, BreakStopsTheYield) {
    FinSetBreakPoll([] { return true; });
    BcdReal y{};
    EXPECT_EQ(
        FinCalcBondYield(y, Dec("100"), Dec("5"), Dec("-80"), Dec("30"), kNoDate, kNoDate, 0, 1, 0),
        1);
    EXPECT_EQ(ErrorCode(y), 1);
}

}  // namespace
}  // namespace tl
