// The solving rules of the interest, amortization, date, depreciation and bond
// pages, run on calculation records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "apps/financial/fin_page_rules.h"
#include "numbers/bcd_text.h"
#include "os/os_fin_settings.h"
#include "os/os_messages.h"
#include "support/bcd_build.h"
#include "support/mcs_fixture.h"

namespace tl {
namespace {

using test::Describe;
using Inputs = std::vector<std::pair<std::int32_t, const char*>>;

BcdReal Num(const char* text) {
    BcdReal r{};
    EXPECT_EQ(BcdFromText(text, r), 1) << text;
    return r;
}

double ToDouble(const BcdReal& x) {
    return std::stod(Describe(x));
}

class FinPageRulesTest : public test::McsFixture {
protected:
    // A record of the page with the given values and settings.
    FinPageData& Page(std::int32_t page, const Inputs& values,
                      std::vector<std::pair<int, int>> settings = {}) {
        for (const auto& s : settings) FinSetSetting(s.first, s.second);
        const FinPageLayout* layout = FinPageLayoutOf(page);
        EXPECT_NE(layout, nullptr);
        record_ = FinPageData();
        record_.BuildFields(layout->fields);
        record_.BuildSettings(layout->settings);
        for (const auto& v : values) {
            const BcdReal x = Num(v.second);
            EXPECT_EQ(record_.SetValues(v.first, &x, 1), 0) << v.first;
        }
        page_ = page;
        return record_;
    }

    FinSolveStatus Solve(std::int32_t field) {
        FinRecordInputs inputs(record_);
        return FinSolve(page_, inputs, field);
    }

    // The message a failed solve shows, 0 after a success.
    std::int32_t Message(std::int32_t field) {
        const FinSolveStatus s = Solve(field);
        return s.ok ? s.message : 0;
    }

    const BcdReal* Value(std::int32_t id) const { return record_.FirstValue(id); }

    FinPageData record_;
    std::int32_t page_ = 0;
};

const Inputs kTvm = {{kFinFieldN, "48"}, {kFinFieldRate, "6"}, {kFinFieldPv, "145513.21"},
                     {kFinFieldPmt, "-1515.76"}, {kFinFieldPy, "12"}, {kFinFieldCy, "12"}};

TEST_F(FinPageRulesTest, CompoundInterestSolvesThroughTheEngine) {
    // The same case as the engine's independent table.
    Page(kFinPageCompoundInterest, kTvm, {{kFinPaymentDate, 0}, {kFinOddPeriod, 2}});
    EXPECT_EQ(Message(kFinFieldFv), 0);
    ASSERT_NE(Value(kFinFieldFv), nullptr);
    EXPECT_NEAR(ToDouble(*Value(kFinFieldFv)) / -1.0287362593680783587e+5, 1.0, 1e-10);
}

TEST_F(FinPageRulesTest, CompoundInterestRulesShowTheirMessages) {
    struct Case {
        const char* what;
        Inputs values;
        std::int32_t target;
        std::int32_t message;
    };
    const Case cases[] = {
        {"N = 0 solving I%", {{5, "0"}, {2, "-1000"}, {6, "0"}, {7, "1100"}, {8, "1"}, {9, "1"}},
         kFinFieldRate, 2144},
        {"all signs equal", {{5, "10"}, {2, "-1000"}, {6, "-10"}, {7, "-5"}, {8, "1"}, {9, "1"}},
         kFinFieldRate, 2143},
        {"I% at -100", {{5, "10"}, {1, "-100"}, {6, "-10"}, {7, "5"}, {8, "1"}, {9, "1"}},
         kFinFieldPv, 2142},
        {"FV missing", {{5, "10"}, {1, "5"}, {6, "-10"}, {8, "1"}, {9, "1"}}, kFinFieldPv,
         kFinMsgMissingInput},
        {"no solution: engine message", {{5, "10"}, {2, "1000"}, {6, "10"}, {7, "-1"}, {8, "1"},
                                         {9, "1"}},
         kFinFieldRate, OsErrorMessageId(27)},
    };
    for (const Case& c : cases) {
        Page(kFinPageCompoundInterest, c.values);
        const BcdReal* before = Value(c.target);
        const std::string old = before != nullptr ? Describe(*before) : "";
        EXPECT_EQ(Message(c.target), c.message) << c.what;
        const BcdReal* after = Value(c.target);
        EXPECT_EQ(after != nullptr ? Describe(*after) : "", old) << c.what << ": unchanged";
    }
}

TEST_F(FinPageRulesTest, AmortizationOrderAndEqualPayments) {
    Inputs v = {{15, "13"}, {16, "12"}, {1, "6"}, {2, "10000"}, {6, "-200"}, {8, "12"}, {9, "12"}};
    Page(kFinPageAmortization, v);
    EXPECT_EQ(Message(kFinFieldBal), 2117);
    EXPECT_EQ(Value(kFinFieldBal), nullptr);
    v[0].second = "12";
    Page(kFinPageAmortization, v);
    EXPECT_EQ(Message(kFinFieldBal), 0);
    EXPECT_NE(Value(kFinFieldBal), nullptr);
    // The engine has no sum over a single payment: its message, no value.
    const std::int32_t sum = Message(kFinFieldSumInt);
    EXPECT_NE(sum, 0);
    EXPECT_NE(sum, kFinMsgMissingInput);
    EXPECT_EQ(Value(kFinFieldSumInt), nullptr);
    v.pop_back();
    Page(kFinPageAmortization, v);
    record_.ClearValues(kFinFieldCy);
    EXPECT_EQ(Message(kFinFieldPrn), kFinMsgMissingInput);
}

TEST_F(FinPageRulesTest, DepreciationLimitsAndResidualValue) {
    struct Case {
        const char* n;
        const char* j;
        const char* yr1;
        std::int32_t message;
    };
    const Case cases[] = {
        {"256", "1", "12", 2149}, {"5", "6", "12", 2155}, {"5", "7", "6", 2150},
        {"5", "6", "6", 0},
    };
    for (const Case& c : cases) {
        Page(kFinPageDepreciation, {{5, c.n}, {2, "1000"}, {7, "100"}, {36, c.j}, {37, c.yr1}});
        EXPECT_EQ(Message(kFinFieldSl), c.message) << c.n << " " << c.j << " " << c.yr1;
        EXPECT_EQ(Value(kFinFieldRdv) != nullptr, c.message == 0);
    }
    Page(kFinPageDepreciation, {{5, "5"}, {1, "-1"}, {2, "1000"}, {7, "100"}, {36, "1"},
                                {37, "12"}});
    EXPECT_EQ(Message(kFinFieldDb), 2148);
    EXPECT_EQ(Message(kFinFieldSl), 0);  // I% is not read for SL
    Page(kFinPageDepreciation, {{5, "5"}, {2, "-1000"}, {7, "100"}, {36, "1"}, {37, "12"}});
    EXPECT_EQ(Message(kFinFieldSyd), 2278);
}

TEST_F(FinPageRulesTest, DayCountShiftsDatesAndRefuses360Days) {
    const Inputs d1 = {{27, "3"}, {28, "1"}, {29, "2004"}, {0, "30"}};
    Page(kFinPageDayCount, d1, {{kFinDaysInYear, 1}});
    EXPECT_EQ(Message(kFinFieldShiftForward), 2136);
    Page(kFinPageDayCount, {}, {{kFinDaysInYear, 1}});
    EXPECT_EQ(Message(kFinFieldShiftBack), 2136);  // whatever the dates
    Page(kFinPageDayCount, d1, {{kFinDaysInYear, 0}});
    EXPECT_EQ(Message(kFinFieldShiftForward), 0);
    ASSERT_NE(Value(30), nullptr);
    EXPECT_EQ(Describe(*Value(30)) + "/" + Describe(*Value(31)) + "/" + Describe(*Value(32)),
              Describe(Num("3")) + "/" + Describe(Num("31")) + "/" + Describe(Num("2004")));
    EXPECT_EQ(Value(34), nullptr);
    EXPECT_EQ(Message(kFinFieldDays), 0);  // both dates now
    EXPECT_EQ(Describe(*Value(0)), Describe(Num("30")));
    const BcdReal far = Num("100000");
    record_.SetValues(0, &far, 1);
    EXPECT_EQ(Message(kFinFieldShiftForward), 2172);
}

TEST_F(FinPageRulesTest, BondTermModeIgnoresDatesAndDateModeIgnoresN) {
    const Inputs term = {{5, "10"}, {42, "100"}, {43, "5"}, {45, "6"}};
    Page(kFinPageBond, term, {{kFinBondInterval, 1}});
    EXPECT_EQ(Message(kFinFieldPrc), 0);
    EXPECT_NE(Value(kFinFieldInt), nullptr);
    EXPECT_NE(Value(kFinFieldCost), nullptr);
    const Inputs dated = {{27, "6"}, {28, "1"}, {29, "2004"}, {30, "6"}, {31, "1"}, {32, "2014"},
                          {42, "100"}, {43, "5"}, {45, "6"}};
    Page(kFinPageBond, dated, {{kFinBondInterval, 0}});
    EXPECT_EQ(Message(kFinFieldPrc), 0);
    Page(kFinPageBond, term, {{kFinBondInterval, 0}});
    EXPECT_EQ(Message(kFinFieldPrc), kFinMsgMissingInput);  // dates needed

    Page(kFinPageBond, {{5, "10"}, {42, "-1"}, {43, "5"}, {45, "6"}}, {{kFinBondInterval, 1}});
    EXPECT_EQ(Message(kFinFieldPrc), 2151);
    Page(kFinPageBond, {{5, "10"}, {42, "100"}, {43, "5"}, {44, "1"}}, {{kFinBondInterval, 1}});
    EXPECT_EQ(Message(kFinFieldYld), 2153);
    Page(kFinPageBond, {{5, "10"}, {42, "100"}, {43, "0"}, {44, "0"}}, {{kFinBondInterval, 1}});
    EXPECT_EQ(Message(kFinFieldYld), 2154);
}

TEST_F(FinPageRulesTest, SimpleInterestAndConversion) {
    Page(kFinPageSimpleInterest, {{0, "90"}, {1, "7"}, {2, "-1000"}}, {{kFinDaysInYear, 0}});
    EXPECT_EQ(Message(kFinFieldSi), 0);
    EXPECT_NEAR(ToDouble(*Value(kFinFieldSi)), 90.0 / 365 * 0.07 * 1000, 1e-9);
    Page(kFinPageInterestConversion, {{5, "4"}, {23, "8"}});
    EXPECT_EQ(Message(kFinFieldEff), 0);
    EXPECT_NEAR(ToDouble(*Value(kFinFieldEff)), (std::pow(1.02, 4) - 1) * 100, 1e-9);
    record_.ClearValues(kFinFieldN);
    EXPECT_EQ(Message(kFinFieldApr), kFinMsgMissingInput);
}

TEST_F(FinPageRulesTest, CashFlowSolvesFromTheCashValues) {
    const auto cash = [this](std::vector<const char*> texts) {
        std::vector<BcdReal> values;
        for (const char* t : texts) values.push_back(Num(t));
        EXPECT_EQ(record_.SetValues(kFinFieldCash, values.data(), int(values.size())), 0);
    };
    // IRR of -100, 0, 50: (1 + r)^2 = 1/2, so r = sqrt(1/2) - 1.
    Page(kFinPageCashFlow, {{kFinFieldRate, "10"}});
    cash({"-100", "0", "50"});
    EXPECT_EQ(Message(kFinFieldIrr), 0);
    ASSERT_NE(Value(kFinFieldIrr), nullptr);
    EXPECT_NEAR(ToDouble(*Value(kFinFieldIrr)), -29.289321881345247, 1e-9);
    // NPV at 10% of -100, 60, 60 is 500/121.
    cash({"-100", "60", "60"});
    EXPECT_EQ(Message(kFinFieldNpv), 0);
    EXPECT_NEAR(ToDouble(*Value(kFinFieldNpv)), 500.0 / 121.0, 1e-9);

    struct Case {
        const char* what;
        const char* rate;
        std::vector<const char*> cash;
        std::int32_t target;
        std::int32_t message;
    };
    const Case cases[] = {
        {"IRR of flows of one sign", "10", {"100", "200"}, kFinFieldIrr, 2147},
        {"IRR of a single flow", "10", {"-100"}, kFinFieldIrr, 2147},
        {"IRR without I%", nullptr, {"-100", "0", "50"}, kFinFieldIrr, kFinMsgMissingInput},
        {"NPV without Cash", "10", {}, kFinFieldNpv, kFinMsgMissingInput},
        {"NPV at -100%", "-100", {"-100", "60"}, kFinFieldNpv, 2142},
    };
    for (const Case& c : cases) {
        Page(kFinPageCashFlow, c.rate != nullptr ? Inputs{{kFinFieldRate, c.rate}} : Inputs{});
        if (!c.cash.empty()) cash(c.cash);
        EXPECT_EQ(Message(c.target), c.message) << c.what;
        EXPECT_EQ(Value(c.target), nullptr) << c.what;
    }
}

TEST_F(FinPageRulesTest, BusinessPagesSolveEachRowFromTheOthers) {
    struct Case {
        const char* what;
        std::int32_t page;
        Inputs values;
        std::int32_t target;
        double expected;  // independent arithmetic
    };
    const Case cases[] = {
        {"margin of cost 60 and sell 100", kFinPageCostSellMargin, {{24, "60"}, {25, "100"}}, 26, 40},
        {"sell of cost 60 at 40%", kFinPageCostSellMargin, {{24, "60"}, {26, "40"}}, 25, 100},
        {"margin of safety", kFinPageMarginOfSafety, {{53, "20000"}, {54, "15000"}}, 55, 0.25},
        {"degree of financial leverage", kFinPageFinancialLeverage, {{58, "1000"}, {59, "200"}}, 60,
         1.25},
        {"degree of operating leverage", kFinPageOperatingLeverage,
         {{53, "10000"}, {56, "6000"}, {48, "2000"}}, 57, 2},
        // PRC = VCU x SBE / (SBE - PRF - FC) with the sales break-even value.
        {"price from break-even sales", kFinPageBreakEven,
         {{47, "50"}, {48, "4000"}, {49, "1000"}, {51, "20000"}}, 46, 50.0 * 20000 / 15000},
        {"manufacturing quantity", kFinPageQuantityConversion, {{56, "500"}, {47, "20"}}, 63, 25},
        {"sales", kFinPageQuantityConversion, {{46, "12"}, {62, "5"}}, 53, 60},
    };
    for (const Case& c : cases) {
        Page(c.page, c.values, {{kFinProfitKind, 0}, {kFinBreakEvenValue, 1}});
        EXPECT_EQ(Message(c.target), 0) << c.what;
        ASSERT_NE(Value(c.target), nullptr) << c.what;
        EXPECT_NEAR(ToDouble(*Value(c.target)) / c.expected, 1.0, 1e-10) << c.what;
    }
}

TEST_F(FinPageRulesTest, BusinessPagesNeedTheirInputs) {
    // Only Cost: Margin cannot be solved.
    Page(kFinPageCostSellMargin, {{24, "60"}});
    EXPECT_EQ(Message(26), kFinMsgMissingInput);
    EXPECT_EQ(Value(26), nullptr);
    // "Sales" as the break-even value: PRC needs SBE, a QBE does not do.
    Page(kFinPageBreakEven, {{47, "50"}, {48, "4000"}, {49, "1000"}, {50, "300"}},
         {{kFinProfitKind, 0}, {kFinBreakEvenValue, 1}});
    EXPECT_EQ(Message(46), kFinMsgMissingInput);
    // With "Quantity" the same record solves.
    Page(kFinPageBreakEven, {{47, "50"}, {48, "4000"}, {49, "1000"}, {50, "300"}},
         {{kFinProfitKind, 0}, {kFinBreakEvenValue, 0}});
    EXPECT_EQ(Message(46), 0);
    EXPECT_NEAR(ToDouble(*Value(46)), 50.0 + 5000.0 / 300.0, 1e-9);
    // The ratio setting asks for r% instead of PRF.
    Page(kFinPageBreakEven, {{47, "50"}, {48, "4000"}, {49, "1000"}, {50, "300"}},
         {{kFinProfitKind, 1}, {kFinBreakEvenValue, 0}});
    EXPECT_EQ(Message(46), kFinMsgMissingInput);
    // Combined leverage needs all four others.
    Page(kFinPageCombinedLeverage, {{53, "10000"}, {56, "6000"}, {48, "2000"}});
    EXPECT_EQ(Message(61), kFinMsgMissingInput);
}

}  // namespace
}  // namespace tl
