// Simple interest, rate conversion, cost and margin, day counts, date moves,
// depreciation schedules and the break-even and leverage relations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/financial/engine/fin_break_even.h"
#include "apps/financial/engine/fin_depreciation.h"
#include "apps/financial/engine/fin_simple.h"
#include "fin_test_support.h"
#include "numbers/bcd_backend.h"

namespace tl {
namespace {

using test::Dec;
using test::ErrorCode;
using test::ToDouble;

using FinClosedFormTest = test::FinTest;

TEST_F(FinClosedFormTest, DayCountsOnBothCalendars) {
    struct Case {
        FinDate a, b;
        int setting;
        int days;
    };
    const Case cases[] = {
        {{2000, 2, 1}, {2000, 3, 1}, 0, 29},    {{2000, 2, 1}, {2000, 3, 1}, 1, 30},
        {{2001, 2, 28}, {2001, 3, 31}, 1, 30},  {{2001, 1, 15}, {2001, 3, 31}, 1, 76},
        {{2000, 2, 29}, {2000, 2, 29}, 1, 0},   {{2001, 2, 28}, {2001, 2, 28}, 1, 0},
        {{2001, 3, 31}, {2001, 2, 28}, 0, -31}, {{1901, 1, 1}, {2099, 12, 31}, 0, 72683},
    };
    for (const Case& c : cases) {
        BcdReal r{};
        FinCalcDayCount(r, c.a.y, c.a.m, c.a.d, c.b.y, c.b.m, c.b.d, c.setting);
        EXPECT_EQ(ToDouble(r), c.days) << c.a.y << "-" << c.a.m << "-" << c.a.d << " to " << c.b.y
                                       << "-" << c.b.m << "-" << c.b.d << " setting " << c.setting;
    }
}

TEST_F(FinClosedFormTest, SerialsRoundTripOverTheWholeCalendar) {
    for (int calendar : {kFinCalendarActual, kFinCalendar360}) {
        std::int32_t last = 0;
        for (std::int32_t y = 1901; y <= 2099; ++y) {
            for (std::int32_t m = 1; m <= 12; ++m) {
                std::int32_t len = 0;
                FinMonthLength(m, len);
                if (calendar == kFinCalendar360)
                    len = 30;
                else if (m == 2 && y % 4 == 0)
                    len = 29;
                for (std::int32_t d = 1; d <= len; ++d) {
                    std::int32_t s = 0;
                    FinDaySerial(y, m, d, s, calendar);
                    ASSERT_EQ(s, last + 1) << y << "-" << m << "-" << d;
                    last = s;
                    FinDate back;
                    FinDateFromSerial(back.y, back.m, back.d, s, calendar);
                    ASSERT_TRUE(back.y == y && back.m == m && back.d == d)
                        << y << "-" << m << "-" << d;
                }
            }
        }
        if (calendar == kFinCalendarActual) EXPECT_EQ(last, kFinLastActualDay);
    }
}

TEST_F(FinClosedFormTest, DateShiftsAndTheirRefusals) {
    FinDate a{2000, 2, 28};
    FinDate b{};
    ASSERT_EQ(FinCalcDateShift('r', 0, a, b, Dec("2")), 0);
    EXPECT_TRUE(b.y == 2000 && b.m == 3 && b.d == 1);
    ASSERT_EQ(FinCalcDateShift('s', 0, a, b, Dec("366")), 0);
    EXPECT_TRUE(a.y == 1999 && a.m == 3 && a.d == 1);

    struct Refused {
        int code, setting;
        FinDate a, b;
        std::string days;
    };
    const Refused refused[] = {
        {'r', 0, {2099, 12, 31}, {}, "1"},   {'r', 1, {2000, 1, 1}, {}, "1"},
        {'s', 0, {}, {1901, 1, 1}, "1"},     {'r', 0, {2000, 1, 1}, {}, "1.5"},
        {'r', 0, {2000, 1, 1}, {}, "99999"},
    };
    for (const Refused& r : refused) {
        FinDate x = r.a;
        FinDate y = r.b;
        EXPECT_EQ(FinCalcDateShift(r.code, r.setting, x, y, Dec(r.days)), 15) << r.days;
        EXPECT_TRUE(x.y == r.a.y && x.m == r.a.m && x.d == r.a.d && y.y == r.b.y && y.d == r.b.d);
    }
}

TEST_F(FinClosedFormTest, SimpleInterestRatesAndMargins) {
    BcdReal r{};
    FinCalcSimpleInterest(r, Dec("100"), Dec("10"), Dec("1000"), 0);
    EXPECT_NEAR(ToDouble(r), -27.397260274, 1e-8);
    FinCalcSimpleInterest(r, Dec("100"), Dec("10"), Dec("1000"), 1);
    EXPECT_NEAR(ToDouble(r), -27.777777778, 1e-8);
    FinCalcSimpleFutureValue(r, Dec("100"), Dec("10"), Dec("1000"), 1);
    EXPECT_NEAR(ToDouble(r), -1027.777777778, 1e-8);

    const int before = BcdGetBackend();
    FinCalcEffectiveRate(r, Dec("12"), Dec("12"));
    EXPECT_NEAR(ToDouble(r), 12.682503013, 1e-8);
    BcdReal back{};
    FinCalcNominalRate(back, r, Dec("12"));
    EXPECT_NEAR(ToDouble(back), 12, 1e-9);
    EXPECT_EQ(BcdGetBackend(), before);

    FinCalcCost(r, Dec("25"), Dec("200"));
    EXPECT_EQ(ToDouble(r), 150);
    FinCalcSell(r, Dec("150"), Dec("25"));
    EXPECT_EQ(ToDouble(r), 200);
    FinCalcMargin(r, Dec("150"), Dec("200"));
    EXPECT_EQ(ToDouble(r), 25);
    FinCalcSell(r, Dec("150"), Dec("100"));
    EXPECT_FALSE(ToDouble(r) == ToDouble(r) && std::abs(ToDouble(r)) < 1e99) << test::Describe(r);
}

struct DepCase {
    int code;
    std::string n, rate, cost, salvage, yr1;
    std::vector<double> charges;
};

TEST_F(FinClosedFormTest, DepreciationSchedules) {
    const DepCase cases[] = {
        {kFinDepSl, "5", "0", "1000", "0", "12", {200, 200, 200, 200, 200}},
        {kFinDepSl, "5", "0", "1000", "0", "6", {100, 200, 200, 200, 200, 100}},
        {kFinDepSyd,
         "5",
         "0",
         "1000",
         "0",
         "12",
         {333.333333333, 266.666666667, 200, 133.333333333, 66.666666667}},
        {kFinDepDb, "5", "200", "1000", "0", "12", {400, 240, 144, 86.4, 129.6}},
        // The charge of year 2 would exceed what is left: it takes the rest.
        {kFinDepFp, "4", "60", "1000", "300", "12", {600, 100, 0, 0}},
        {kFinDepSl, "1", "0", "1000", "100", "12", {900}},
    };
    for (const DepCase& c : cases) {
        double left = ToDouble(Dec(c.cost)) - ToDouble(Dec(c.salvage));
        for (size_t j = 1; j <= c.charges.size(); ++j) {
            BcdReal dep{}, rest{}, year{};
            ASSERT_EQ(
                FinCalcDepreciation(c.code, dep, rest, year, Dec(c.n), Dec(c.rate), Dec(c.cost),
                                    Dec(c.salvage), Dec(std::to_string(j)), Dec(c.yr1)),
                0)
                << c.code << " year " << j;
            left -= c.charges[j - 1];
            EXPECT_NEAR(ToDouble(dep), c.charges[j - 1], 1e-8) << c.code << " year " << j;
            EXPECT_NEAR(ToDouble(rest), left, 1e-8) << c.code << " year " << j;
            EXPECT_EQ(ToDouble(year), static_cast<double>(j));
        }
    }
}

TEST_F(FinClosedFormTest, DepreciationRefusesBadInput) {
    struct Bad {
        std::string n, cost, salvage, j, yr1;
    };
    const Bad bad[] = {
        {"5", "1000", "0", "6", "12"},   {"0", "1000", "0", "1", "12"},
        {"5", "1000", "0", "1", "13"},   {"5", "100", "200", "1", "12"},
        {"255", "1000", "0", "1", "6"},  {"5", "1000", "0", "1.5", "12"},
        {"5.5", "1000", "0", "1", "12"}, {"5", "-1", "-2", "1", "12"},
    };
    for (const Bad& b : bad) {
        BcdReal dep{}, rest{}, year{};
        EXPECT_EQ(FinCalcDepreciation(kFinDepSl, dep, rest, year, Dec(b.n), Dec("0"), Dec(b.cost),
                                      Dec(b.salvage), Dec(b.j), Dec(b.yr1)),
                  15)
            << b.n << " " << b.j << " " << b.yr1;
        EXPECT_EQ(ErrorCode(dep), 27);
    }
    BcdReal dep{}, rest{}, year{};
    EXPECT_EQ(FinCalcDepreciation(kFinDepSl, dep, rest, year, Dec("255"), Dec("0"), Dec("255"),
                                  Dec("0"), Dec("255"), Dec("12")),
              0);
    EXPECT_EQ(ToDouble(dep), 1);
}

TEST_F(FinClosedFormTest, DepreciationBreakMarksAllOutputs) {
    FinSetBreakPoll([] { return true; });
    BcdReal dep{}, rest{}, year{};
    EXPECT_EQ(FinCalcDepreciation(kFinDepSl, dep, rest, year, Dec("5"), Dec("0"), Dec("1000"),
                                  Dec("0"), Dec("3"), Dec("12")),
              1);
    EXPECT_EQ(ErrorCode(dep), 1);
    EXPECT_EQ(ErrorCode(rest), 1);
    EXPECT_EQ(ErrorCode(year), 1);
}

TEST_F(FinClosedFormTest, BreakEvenRelationsSolveEachOther) {
    const BcdReal prc = Dec("10"), vcu = Dec("6"), fc = Dec("400"), prf = Dec("0"), zero = Dec("0");
    BcdReal q{}, s{}, r{};
    FinCalcBevQuantity(q, fc, prc, prf, zero, vcu, kFinProfitAmount);
    EXPECT_EQ(ToDouble(q), 100);
    FinCalcBevSales(s, fc, prc, prf, zero, vcu, kFinProfitAmount);
    EXPECT_EQ(ToDouble(s), 1000);
    FinCalcBevQuantity(q, fc, prc, prf, Dec("20"), vcu, kFinProfitRatio);
    EXPECT_EQ(ToDouble(q), 200);
    // Each quantity back from the others, in both forms and both profit kinds.
    for (int value : {kFinBevQuantity, kFinBevSales}) {
        for (int profit : {kFinProfitAmount, kFinProfitRatio}) {
            const BcdReal ratio = Dec(profit == kFinProfitRatio ? "20" : "0");
            const BcdReal pr = Dec(profit == kFinProfitRatio ? "0" : "80");
            BcdReal qbe{}, sbe{};
            FinCalcBevQuantity(qbe, fc, prc, pr, ratio, vcu, profit);
            FinCalcBevSales(sbe, fc, prc, pr, ratio, vcu, profit);
            FinCalcBevPrice(r, fc, pr, qbe, ratio, sbe, vcu, value, profit);
            EXPECT_NEAR(ToDouble(r), 10, 1e-9) << value << profit;
            FinCalcBevUnitCost(r, fc, prc, pr, qbe, ratio, sbe, value, profit);
            EXPECT_NEAR(ToDouble(r), 6, 1e-9) << value << profit;
            FinCalcBevFixedCost(r, prc, pr, qbe, ratio, sbe, vcu, value, profit);
            EXPECT_NEAR(ToDouble(r), 400, 1e-8) << value << profit;
            if (profit == kFinProfitAmount) {
                FinCalcBevProfit(r, fc, prc, qbe, sbe, vcu, value);
                EXPECT_NEAR(ToDouble(r), 80, 1e-8) << value;
            } else {
                FinCalcBevRatio(r, fc, prc, qbe, sbe, vcu, value);
                EXPECT_NEAR(ToDouble(r), 20, 1e-8) << value;
            }
        }
    }
}

TEST_F(FinClosedFormTest, SafetyMarginAndLeverage) {
    BcdReal r{};
    FinCalcMos(r, Dec("1000"), Dec("800"));
    EXPECT_NEAR(ToDouble(r), 0.2, 1e-12);
    FinCalcMosSales(r, Dec("0.2"), Dec("800"));
    EXPECT_NEAR(ToDouble(r), 1000, 1e-9);
    FinCalcMosBreakEven(r, Dec("1000"), Dec("0.2"));
    EXPECT_NEAR(ToDouble(r), 800, 1e-9);

    FinCalcDfl(r, Dec("20"), Dec("100"));
    EXPECT_NEAR(ToDouble(r), 1.25, 1e-12);
    FinCalcDflEbit(r, Dec("1.25"), Dec("20"));
    EXPECT_NEAR(ToDouble(r), 100, 1e-9);
    FinCalcDflInterest(r, Dec("1.25"), Dec("100"));
    EXPECT_NEAR(ToDouble(r), 20, 1e-9);

    // SAL 1000, VC 600, FC 200: DOL 2; with ITR 100, DCL 4.
    FinCalcDol(r, Dec("200"), Dec("600"), Dec("1000"));
    EXPECT_NEAR(ToDouble(r), 2, 1e-12);
    FinCalcDolSales(r, Dec("2"), Dec("200"), Dec("600"));
    EXPECT_NEAR(ToDouble(r), 1000, 1e-9);
    FinCalcDolVariableCost(r, Dec("2"), Dec("200"), Dec("1000"));
    EXPECT_NEAR(ToDouble(r), 600, 1e-9);
    FinCalcDolFixedCost(r, Dec("2"), Dec("600"), Dec("1000"));
    EXPECT_NEAR(ToDouble(r), 200, 1e-9);
    FinCalcDcl(r, Dec("1000"), Dec("200"), Dec("100"), Dec("600"));
    EXPECT_NEAR(ToDouble(r), 4, 1e-12);
    FinCalcDclSales(r, Dec("4"), Dec("200"), Dec("100"), Dec("600"));
    EXPECT_NEAR(ToDouble(r), 1000, 1e-9);
    FinCalcDclVariableCost(r, Dec("4"), Dec("200"), Dec("100"), Dec("1000"));
    EXPECT_NEAR(ToDouble(r), 600, 1e-9);
    FinCalcDclFixedCost(r, Dec("4"), Dec("100"), Dec("1000"), Dec("600"));
    EXPECT_NEAR(ToDouble(r), 200, 1e-9);
    FinCalcDclInterest(r, Dec("4"), Dec("200"), Dec("600"), Dec("1000"));
    EXPECT_NEAR(ToDouble(r), 100, 1e-9);

    // SAL - VC equal to FC divides by zero.
    FinCalcDol(r, Dec("400"), Dec("600"), Dec("1000"));
    EXPECT_FALSE(std::abs(ToDouble(r)) < 1e99) << test::Describe(r);

    struct Conv {
        int code;
        double want;
    };
    // PRC 5, QTY 40, SAL 200, VC 120, VCU 3.
    for (const Conv& c : {Conv{241, 200}, Conv{242, 5}, Conv{243, 120}, Conv{244, 3}, Conv{245, 40},
                          Conv{246, 40}}) {
        FinCalcQuantityConversion(c.code, r, Dec("5"), Dec("40"), Dec("200"), Dec("120"), Dec("3"));
        EXPECT_NEAR(ToDouble(r), c.want, 1e-9) << c.code;
    }
}

}  // namespace
}  // namespace tl
