// Cash flows (NPV, IRR, payback, NFV) and the loan schedule: the worked
// answers, the statuses and the limits on flows and periods.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/financial/engine/fin_cash_flow.h"
#include "fin_test_support.h"
#include "numbers/bcd_backend.h"

namespace tl {
namespace {

using test::Dec;
using test::ErrorCode;
using test::ToDouble;

class FinCashFlowTest : public test::FinTest {
protected:
    int Flows(int code, const std::string& rate, const std::vector<std::string>& flows, BcdReal& result) {
        std::vector<BcdReal> values;
        for (const std::string& f : flows) values.push_back(Dec(f));
        return Flows(code, rate, values, result);
    }
    int Flows(int code, const std::string& rate, const std::vector<BcdReal>& flows, BcdReal& result) {
        const int before = BcdGetBackend();
        const int status =
            FinCalcCashFlow(code, result, Dec(rate), static_cast<int>(flows.size()), flows.data());
        EXPECT_EQ(BcdGetBackend(), before);
        return status;
    }
    double Answer(int code, const std::string& rate, const std::vector<std::string>& flows) {
        BcdReal r{};
        EXPECT_EQ(Flows(code, rate, flows, r), 0) << code;
        return ToDouble(r);
    }
};

TEST_F(FinCashFlowTest, WorkedAnswers) {
    const std::vector<std::string> flows = {"-100", "60", "60"};
    EXPECT_NEAR(Answer(kFinCashNpv, "10", flows), 4.132231, 5e-7);
    EXPECT_NEAR(Answer(kFinCashNfv, "10", flows), 5, 1e-12);
    EXPECT_NEAR(Answer(kFinCashPbp, "10", flows), 1.916667, 5e-7);
    EXPECT_NEAR(Answer(kFinCashIrr, "0", flows), 13.066239, 5e-7);
    // A single flow is its own NPV.
    EXPECT_NEAR(Answer(kFinCashNpv, "10", {"-42"}), -42, 1e-12);
    // Paid back at once: never a negative period.
    EXPECT_EQ(Answer(kFinCashPbp, "10", {"5", "-1"}), 0);
}

TEST_F(FinCashFlowTest, StatusesAndTheirErrorValues) {
    struct Case {
        int code;
        std::string rate;
        std::vector<std::string> flows;
        int status;
    } cases[] = {
        {kFinCashIrr, "0", {"-100"}, 16},
        {kFinCashIrr, "0", {"-100", "-50"}, 16},
        {kFinCashIrr, "0", {"0", "0", "5"}, 27},
        {kFinCashNpv, "-100", {"-100", "60"}, 16},
        {kFinCashNfv, "-120", {"-100", "60"}, 16},
        {kFinCashPbp, "10", {"-100", "20", "20"}, 27},
        {kFinCashNpv, "10", {}, 9},
        // The flows change sign, but no rate zeroes their value: the Newton
        // steps give up after 255.
        {kFinCashIrr, "0", {"-100", "250", "-160"}, 27},
        // A rate below -50 percent is not an answer.
        {kFinCashIrr, "0", {"-100", "10"}, 27},
    };
    for (const Case& c : cases) {
        BcdReal result{};
        EXPECT_EQ(Flows(c.code, c.rate, c.flows, result), c.status) << c.code << " " << c.flows.size();
        EXPECT_EQ(ErrorCode(result), c.status) << c.code;
    }
    // -40 percent is still an answer.
    EXPECT_NEAR(Answer(kFinCashIrr, "0", {"-100", "60"}), -40, 1e-9);
}

TEST_F(FinCashFlowTest, FlowsPastEightyAreIgnored) {
    std::vector<BcdReal> flows(kFinMaxCashFlows, Dec("10"));
    flows[0] = Dec("-500");
    BcdReal eighty{};
    ASSERT_EQ(Flows(kFinCashNpv, "5", flows, eighty), 0);
    flows.push_back(Dec("1000000"));
    BcdReal more{};
    ASSERT_EQ(Flows(kFinCashNpv, "5", flows, more), 0);
    EXPECT_EQ(more, eighty);
    BcdReal irr{};
    EXPECT_EQ(Flows(kFinCashIrr, "0", flows, irr), 0);
    EXPECT_NEAR(ToDouble(irr), 1.2509925151901417, 1e-10);  // 79 x 10 repaying 500 (Python decimal)
}

TEST_F(FinCashFlowTest, BreakEndsTheLongLoops) {
    FinSetBreakPoll([] { return true; });
    BcdReal result{};
    EXPECT_EQ(Flows(kFinCashIrr, "0", {"-100", "60", "60"}, result), 1);
    EXPECT_EQ(ErrorCode(result), 1);
    EXPECT_EQ(FinCalcAmortization(kFinAmortSumInt, result, Dec("1"), Dec("9"), Dec("12"), Dec("12"), 0,
                                  Dec("12"), Dec("10000"), Dec("-888.48788678")),
              1);
    EXPECT_EQ(ErrorCode(result), 1);
}

struct Loan {
    int code;
    std::string pm1, pm2;
    int paymentDate = 0;
    std::string py = "12", cy = "12";
};

class FinAmortizationTest : public test::FinTest {
protected:
    int Run(const Loan& l, BcdReal& result) {
        const int before = BcdGetBackend();
        const int status = FinCalcAmortization(l.code, result, Dec(l.pm1), Dec(l.pm2), Dec(l.py), Dec(l.cy),
                                               l.paymentDate, Dec("12"), Dec("10000"), Dec(kPmt));
        EXPECT_EQ(BcdGetBackend(), before);
        return status;
    }
    double Answer(const Loan& l) {
        BcdReal r{};
        EXPECT_EQ(Run(l, r), 0) << l.code;
        return ToDouble(r);
    }
    static constexpr const char* kPmt = "-888.48788678";
};

TEST_F(FinAmortizationTest, WorkedAnswers) {
    EXPECT_NEAR(Answer({kFinAmortInt, "1", "5"}), -100, 1e-9);
    EXPECT_NEAR(Answer({kFinAmortPrn, "1", "5"}), -788.4879, 5e-5);
    EXPECT_NEAR(Answer({kFinAmortBal, "9", "3"}), 7610.8029, 5e-5);  // BAL follows PM2
    EXPECT_NEAR(Answer({kFinAmortSumPrn, "1", "12"}), -10000, 1e-5);
    EXPECT_NEAR(Answer({kFinAmortSumInt, "1", "12"}), 12 * -888.48788678 + 10000, 1e-5);
    // Payments at the beginning: the first is all principal.
    EXPECT_EQ(Answer({kFinAmortInt, "1", "1", 1}), 0);
    EXPECT_NEAR(Answer({kFinAmortPrn, "1", "1", 1}), -888.48788678, 1e-9);
    EXPECT_NEAR(Answer({kFinAmortInt, "2", "2", 1}), -(10000 - 888.48788678) * 0.01, 1e-9);
}

TEST_F(FinAmortizationTest, StatusesAndTheirErrorValues) {
    struct Case {
        Loan loan;
        int status;
    } cases[] = {
        {{kFinAmortSumInt, "3", "3"}, 16},
        {{kFinAmortSumPrn, "4", "3"}, 16},
        {{kFinAmortInt, "0", "3"}, 16},
        {{kFinAmortBal, "1", "10000"}, 16},
        {{kFinAmortInt, "1.5", "3"}, 43},
        {{kFinAmortSumInt, "1", "2.5"}, 43},
        {{kFinAmortInt, "1", "1", 0, "1.5"}, 43},
        {{kFinAmortInt, "1", "1", 0, "12", "0"}, 16},
    };
    for (const Case& c : cases) {
        BcdReal result{};
        EXPECT_EQ(Run(c.loan, result), c.status) << c.loan.pm1 << " " << c.loan.pm2;
        EXPECT_EQ(ErrorCode(result), c.status);
    }
}

}  // namespace
}  // namespace tl
