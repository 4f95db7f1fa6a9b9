// The compound-interest solver: the worked answers, the checks and their
// statuses, the unsolvable cases and the Newton step's limits.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "apps/financial/engine/fin_tvm.h"
#include "fin_test_support.h"
#include "numbers/bcd_backend.h"

namespace tl {
namespace {

using test::Dec;
using test::ErrorCode;
using test::ToDouble;

struct TvmCall {
    int code;
    std::string n = "0", rate = "0", pv = "0", pmt = "0", fv = "0", py = "12", cy = "12";
    int paymentDate = 0;
    int oddPeriod = kFinOddOff;
};

class FinTvmTest : public test::FinTest {
protected:
    // Runs one solve and checks that the back-end selected before is back.
    int Solve(const TvmCall& c, BcdReal& result) {
        const int before = BcdGetBackend();
        const int status = FinCalcTvm(c.code, result, Dec(c.n), Dec(c.rate), Dec(c.pv), Dec(c.pmt),
                                      Dec(c.fv), Dec(c.py), Dec(c.cy), c.paymentDate, c.oddPeriod);
        EXPECT_EQ(BcdGetBackend(), before) << "code " << c.code;
        return status;
    }
    double Answer(const TvmCall& c) {
        BcdReal r{};
        EXPECT_EQ(Solve(c, r), 0) << "code " << c.code;
        return ToDouble(r);
    }
};

TEST_F(FinTvmTest, WorkedAnswers) {
    EXPECT_NEAR(Answer({.code = kFinTvmFv, .n = "12", .rate = "6", .pv = "1000"}), -1061.6778, 5e-5);
    // One payment a year compounded monthly: the rate is converted first.
    EXPECT_NEAR(Answer({.code = kFinTvmFv, .n = "12", .rate = "6", .pv = "1000", .py = "1"}),
                -1000 * std::pow(1.005, 144), 1e-7);
    EXPECT_NEAR(Answer({.code = kFinTvmPmt, .n = "360", .rate = "6", .pv = "200000"}), -1199.1011, 5e-5);
    EXPECT_NEAR(Answer({.code = kFinTvmN, .rate = "6", .pv = "-1000", .fv = "2000", .py = "1", .cy = "1"}),
                11.8957, 5e-5);
    EXPECT_NEAR(Answer({.code = kFinTvmRate, .n = "12", .pv = "10000", .pmt = "-888.48788678"}), 12.0000,
                5e-5);
    // A zero rate gives the plain sums.
    EXPECT_NEAR(Answer({.code = kFinTvmN, .pv = "1000", .pmt = "-100", .fv = "-200"}), 8, 1e-12);
    EXPECT_NEAR(Answer({.code = kFinTvmPmt, .n = "8", .pv = "1000", .fv = "-200"}), -100, 1e-12);
    EXPECT_EQ(Answer({.code = kFinTvmRate, .n = "10", .pv = "1000", .pmt = "-100"}), 0);
}

TEST_F(FinTvmTest, OddPeriodsChangeOnlyTheFractionalPart) {
    // Compound odd periods grow the present value by (1 + i)^0.5 on top of ten
    // whole periods; with odd periods off the powers take the full 10.5.
    TvmCall c{.code = kFinTvmFv, .n = "10.5", .rate = "12", .pv = "1000", .pmt = "0", .py = "1", .cy = "1"};
    c.oddPeriod = kFinOddCompound;
    const double compound = Answer(c);
    c.oddPeriod = kFinOddOff;
    EXPECT_NEAR(Answer(c), compound, 1e-9);
    EXPECT_NEAR(compound, -1000 * std::pow(1.12, 10.5), 1e-8);
    c.oddPeriod = kFinOddSimple;
    EXPECT_NEAR(Answer(c), -1000 * 1.06 * std::pow(1.12, 10), 1e-8);
    // The n solve ignores the rule.
    TvmCall n{.code = kFinTvmN, .rate = "12", .pv = "1000", .fv = "-3287.15", .py = "1", .cy = "1"};
    const double off = Answer(n);
    n.oddPeriod = kFinOddSimple;
    EXPECT_EQ(Answer(n), off);
}

TEST_F(FinTvmTest, ChecksGiveTheirStatusAndErrorValue) {
    struct Case {
        TvmCall call;
        int status;
    } cases[] = {
        {{.code = kFinTvmRate, .n = "12", .pv = "-1", .pmt = "-1", .fv = "-1"}, 16},
        {{.code = kFinTvmRate, .n = "0", .pv = "100", .pmt = "-10"}, 16},
        {{.code = kFinTvmBalance, .n = "-1", .pv = "100", .pmt = "-10"}, 16},
        {{.code = kFinTvmN, .rate = "-100", .pv = "100", .pmt = "-10"}, 16},
        {{.code = kFinTvmFv, .n = "5", .rate = "-150", .pv = "100"}, 16},
        {{.code = kFinTvmFv, .n = "5", .rate = "6", .pv = "100", .py = "0"}, 16},
        {{.code = kFinTvmFv, .n = "5", .rate = "6", .pv = "100", .py = "10000"}, 16},
        {{.code = kFinTvmFv, .n = "5", .rate = "6", .pv = "100", .cy = "10000"}, 16},
        {{.code = kFinTvmFv, .n = "5", .rate = "6", .pv = "100", .py = "1.5"}, 43},
        {{.code = kFinTvmFv, .n = "5", .rate = "6", .pv = "100", .cy = "0.5"}, 43},
    };
    for (const Case& c : cases) {
        BcdReal result{};
        EXPECT_EQ(Solve(c.call, result), c.status) << "code " << c.call.code;
        EXPECT_EQ(ErrorCode(result), c.status) << "code " << c.call.code;
    }
}

TEST_F(FinTvmTest, UnsolvableCasesAnswerCantSolve) {
    const TvmCall cases[] = {
        // No payment and a present and future value of one sign.
        {.code = kFinTvmRate, .n = "12", .pv = "1000", .pmt = "0", .fv = "500"},
        // Nothing negative at all.
        {.code = kFinTvmRate, .n = "12", .pv = "1000", .pmt = "0", .fv = "0"},
        // Paying 100 a month forever never pays a 100000 loan at 12 percent.
        {.code = kFinTvmN, .rate = "12", .pv = "100000", .pmt = "-100"},
        // One payment at the end and nothing at the start.
        {.code = kFinTvmRate, .n = "1", .pv = "0", .pmt = "-100", .fv = "150"},
        // The flows change sign twice: the rate is not decided.
        {.code = kFinTvmRate, .n = "12", .pv = "1000", .pmt = "-200", .fv = "1000", .py = "1", .cy = "1"},
    };
    for (const TvmCall& c : cases) {
        BcdReal result{};
        EXPECT_EQ(Solve(c, result), 0) << "code " << c.code;
        EXPECT_EQ(ErrorCode(result), 27) << "code " << c.code;
    }
}

TEST_F(FinTvmTest, BackEndIsRestoredWhateverWasSelected) {
    BcdSetBackend(kBcdBackendHandheld);
    BcdReal result{};
    EXPECT_EQ(Solve({.code = kFinTvmFv, .n = "5", .rate = "6", .pv = "100", .py = "0"}, result), 16);
    BcdSetBackend(kBcdBackendFallback);
    EXPECT_EQ(Solve({.code = kFinTvmRate, .n = "12", .pv = "10000", .pmt = "-888.48788678"}, result), 0);
    EXPECT_EQ(Solve({.code = kFinTvmRate, .n = "12", .pv = "1000", .fv = "500"}, result), 0);
}

TEST_F(FinTvmTest, NewtonStepGivesUpAtTheStepLimitOnTheBestRate) {
    FinTvmWork w;
    w.i = Dec("0.5");
    w.balance = Dec("3");
    w.slope = Dec("1");
    w.bestResidual = Dec("3");
    w.bestRate = w.i;
    BcdReal result{};
    // Nothing recomputes the balance: every step moves the rate by -3.
    int status = 0;
    int steps = 0;
    while ((status = FinNewtonStep(w, result)) == 1) ++steps;
    EXPECT_EQ(status, 15);
    EXPECT_EQ(steps, kFinNewtonStepLimit - 1);
    EXPECT_EQ(ErrorCode(result), 27);
    EXPECT_EQ(ToDouble(w.i), 0.5);
}

TEST_F(FinTvmTest, NewtonStepConvergesOnAZeroCandidate) {
    // i' = 0: the step measures the plain difference, not one relative to zero.
    FinTvmWork w;
    w.i = Dec("0.0000000001");
    w.balance = Dec("0.0000000001");
    w.slope = Dec("1");
    w.bestResidual = Dec("1");
    BcdReal result{};
    EXPECT_EQ(FinNewtonStep(w, result), 0);
    EXPECT_EQ(ToDouble(result), 0);
    // An answer at or below -1 (all of the money lost each period) fails.
    w.i = Dec("-1");
    w.balance = Dec("0");
    EXPECT_EQ(FinNewtonStep(w, result), 15);
    EXPECT_EQ(ErrorCode(result), 27);
}

}  // namespace
}  // namespace tl
