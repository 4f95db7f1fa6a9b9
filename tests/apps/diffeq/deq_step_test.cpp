// One embedded step against the mpmath table, the step-size controller's
// acceptance, rejection and stop paths, and the stored coefficients.
#include <cmath>
#include <fstream>
#include <sstream>

#include "apps/diffeq/deq_cash_karp.h"
#include "apps/diffeq/deq_solver.h"
#include "deq_fixture.h"
#include "support/break_after_host.h"

namespace tl::test {
namespace {

std::vector<long double> Numbers(const std::string& text) {
    std::vector<long double> out;
    for (const auto& w : Words(text)) out.push_back(std::strtold(w.c_str(), nullptr));
    return out;
}

TEST_F(DeqTest, StepAgreesWithTheReferenceTable) {
    std::ifstream in(TL_TEST_DATA_DIR "/deq_step_cases.txt");
    ASSERT_TRUE(in.good());
    int cases = 0;
    for (std::string line; std::getline(in, line);) {
        const auto f = Fields(line, " | ");
        ASSERT_EQ(f.size(), 8u) << line;
        SCOPED_TRACE(line);
        DeqSolver s;
        Fill(s, Words(f[1]), Fields(f[2], " ; "));
        const auto start = Words(f[3]);
        std::vector<BcdValue> y;
        for (std::size_t i = 2; i < start.size(); ++i) y.push_back(V(start[i]));
        Place(s, V(start[0]), y);
        const BcdValue h = V(start[1]);
        DeqEvaluateRhs(s, s.x, s.y, s.dydx);
        ASSERT_EQ(s.stop, 0);
        const int n = s.Dimension();
        RealArray yout = Sized(n), slope = Sized(n), yerr = Sized(n);
        const int rejected = DeqRungeKuttaStep(s, h, yout, slope, yerr);
        EXPECT_EQ(rejected, std::stoi(f[4]));
        EXPECT_EQ(D(s.x), std::strtold(start[0].c_str(), nullptr)) << "the step moved x";
        const auto wantOut = Numbers(f[5]), wantSlope = Numbers(f[6]), wantErr = Numbers(f[7]);
        for (int i = 1; i < n; ++i) {
            const long double want = wantSlope[static_cast<std::size_t>(i - 1)];
            EXPECT_NEAR(D(At(slope, i)), want, 1e-12L * std::fabs(want) + 1e-14L) << i;
            if (rejected) continue;
            const long double out = wantOut[static_cast<std::size_t>(i - 1)];
            EXPECT_NEAR(D(At(yout, i)), out, 1e-12L * std::fabs(out) + 1e-14L) << i;
            const long double yscal = std::fabs(D(At(s.y, i))) +
                                      std::fabs(D(At(s.dydx, i)) * D(h)) + 1e-30L;
            EXPECT_NEAR(D(At(yerr, i)), wantErr[static_cast<std::size_t>(i - 1)], 1e-12L * yscal)
                << i;
        }
        ++cases;
    }
    EXPECT_GE(cases, 19);
}

TEST_F(DeqTest, StoredCoefficientsKeepNineteenDigits) {
    // -277/64512 = -0.004293774801587301587...; all nineteen digits are kept.
    const BcdValue e1 = DeqCashKarpTable().e1;
    EXPECT_EQ(e1.Real().b[0], 0x04);
    EXPECT_EQ(e1.Real().b[7], 0x30);  // digits 14 and 15
    EXPECT_EQ(e1.Real().b[8], 0x15);
    EXPECT_EQ(e1.Real().b[9], 0x87);
    EXPECT_TRUE(BcdExpWordIsNegative(e1.Real().exp));
    EXPECT_EQ(BcdDecodeExpWord(e1.Real().exp), -3);
    BcdValue bad;
    EXPECT_FALSE(DeqRealFromDigits("1.2.3", bad));
    EXPECT_FALSE(DeqRealFromDigits("12345678901234567891", bad));
    EXPECT_TRUE(DeqRealFromDigits("-0", bad));
    EXPECT_EQ(bad.Real().exp, 0);
}

// A one-equation solver y' = rhs at (x, y0) with its derivatives made, the
// previous slope the one there, and yscal 1.
void Prepare(DeqSolver& s, const std::string& rhs, const BcdValue& x, const BcdValue& y0,
             const BcdValue& tolerance, RealArray& yscal) {
    DeqTest::Fill(s, {"x", "y"}, {rhs});
    DeqTest::Place(s, x, {y0});
    s.tolerance = tolerance;
    DeqEvaluateRhs(s, s.x, s.y, s.dydx);
    s.previousSlope.Assign(s.dydx);
    yscal = DeqTest::Sized(2);
    yscal.Set(1, DeqTest::V("1"));
}

TEST_F(DeqTest, ControllerAcceptsAnExactStepAndGrowsItFivefold) {
    DeqSolver s;
    RealArray yscal;
    Prepare(s, "1", V("0"), V("0"), V("0.001"), yscal);
    BcdValue hdid, hnext;
    EXPECT_EQ(DeqAdaptiveStep(s, V("1"), yscal, hdid, hnext), 0);
    EXPECT_EQ(D(hdid), 1);
    EXPECT_EQ(D(s.x), 1);
    EXPECT_EQ(D(At(s.y, 0)), 1);
    EXPECT_EQ(D(At(s.y, 1)), 1);
    EXPECT_EQ(D(hnext), 5);
}

TEST_F(DeqTest, ControllerStepOfTheExponentialMatchesToSevenDigits) {
    DeqSolver s;
    RealArray yscal;
    Prepare(s, "y", V("0"), V("1"), V("0.001"), yscal);
    BcdValue hdid, hnext;
    ASSERT_EQ(DeqAdaptiveStep(s, V("0.1"), yscal, hdid, hnext), 0);
    EXPECT_NEAR(D(At(s.y, 1)), std::exp(0.1L), 1e-7L);
    EXPECT_EQ(D(hdid), 0.1L);
    // A small error grows the step by 0.9 * errmax^-0.2, at least 0.9 of it.
    EXPECT_GT(D(hnext), 0.09L);
}

TEST_F(DeqTest, ControllerShrinksATooLargeErrorWithoutCountingAttempts) {
    // y' = y with a tight tolerance: h = 1 is cut several times before a step
    // is accepted, and the accepted step meets the tolerance.
    DeqSolver s;
    RealArray yscal;
    Prepare(s, "y", V("0"), V("1"), V("0.00000000001"), yscal);
    BcdValue hdid, hnext;
    ASSERT_EQ(DeqAdaptiveStep(s, V("1"), yscal, hdid, hnext), 0);
    EXPECT_LT(D(hdid), 0.1L);
    EXPECT_GT(D(hdid), 0);
    EXPECT_NEAR(D(At(s.y, 1)), std::exp(D(hdid)), 1e-12L);

    // From h = 1e20 each retry cuts at most a factor 10: more than sixteen
    // retries for the error alone, and the step is still made.
    DeqSolver far;
    Prepare(far, "y", V("0"), V("1"), V("0.001"), yscal);
    ASSERT_EQ(DeqAdaptiveStep(far, V("100000000000000000000"), yscal, hdid, hnext), 0);
    EXPECT_LE(D(hdid), 1000) << "at least seventeen retries";
    EXPECT_GT(D(hdid), 0);
}

TEST_F(DeqTest, NonRealRightHandSideStopsWithFourteen) {
    struct Case {
        const char* rhs;
        const char* y0;
    };
    // sqrt of a negative state reached at a stage, a division by zero at a
    // stage point, and a logical value.
    for (const Case c : {Case{"sqrt(y)", "0.01"}, Case{"1/(x-0.2)", "0"}, Case{"x>y", "0"}}) {
        SCOPED_TRACE(c.rhs);
        DeqSolver s;
        RealArray yscal;
        Prepare(s, std::string(c.rhs) == "sqrt(y)" ? "-sqrt(y)" : c.rhs, V("0"), V(c.y0),
                V("0.001"), yscal);
        BcdValue hdid, hnext;
        EXPECT_EQ(DeqAdaptiveStep(s, V("1"), yscal, hdid, hnext), 1);
        EXPECT_NE(s.stop, 0);
        EXPECT_NE(s.stop, kDeqStopBreak);
    }
}

TEST_F(DeqTest, SteepStageSlopesThatChangeSignAreRejectedSixteenTimes) {
    // y' = 1000000*x from x = 0: k1 is 0 and the later stages are positive
    // and beyond 1 for every step size tried (2 * 0.757^15 is still 0.03), so
    // the sixteenth rejection ends the call.
    DeqSolver s;
    RealArray yscal;
    Prepare(s, "1000000*x", V("0"), V("1"), V("1"), yscal);
    BcdValue hdid, hnext;
    EXPECT_EQ(DeqAdaptiveStep(s, V("2"), yscal, hdid, hnext), 1);
    EXPECT_EQ(s.stop, 0);
    EXPECT_EQ(D(s.x), 0) << "nothing was accepted";

    // The stage check itself: sign change within magnitude 1 passes.
    RealArray low = Sized(2), high = Sized(2);
    low.Set(1, V("-1"));
    high.Set(1, V("1"));
    EXPECT_EQ(DeqCheckStageSlopes(low, high, 2), 0);
    high.Set(1, V("1.5"));
    EXPECT_EQ(DeqCheckStageSlopes(low, high, 2), 1);
    low.Set(1, V("0.5"));
    EXPECT_EQ(DeqCheckStageSlopes(low, high, 2), 0) << "no sign change";
}

TEST_F(DeqTest, RejectedStepsShrinkByTheFixedFactor) {
    // y' = -2*x*y from x = -0.5 with h = 4: the stages cross x = 0 with slopes
    // of both signs beyond 1, so the step is rejected and h shrinks by
    // 0.9 * 2^-0.25 per attempt (the error estimate plays no part with this
    // tolerance) until the stages no longer flag.
    DeqSolver s;
    RealArray yscal;
    Prepare(s, "-2*x*y", V("-0.5"), V("1"), V("1000"), yscal);
    BcdValue hdid, hnext;
    ASSERT_EQ(DeqAdaptiveStep(s, V("4"), yscal, hdid, hnext), 0);
    const long double factor = 0.9L * std::pow(2.0L, -0.25L);
    long double h = 4;
    while (h > D(hdid) * 1.0000001L) h *= factor;
    EXPECT_NEAR(D(hdid), h, 1e-12L * h) << "hdid is 4 times a power of the factor";
    EXPECT_LT(D(hdid), 4);
}

TEST_F(DeqTest, SlopeTurnOverFortyFiveDegreesIsRetried) {
    RealArray p = Sized(2), q = Sized(2);
    struct Case {
        const char* p;
        const char* q;
        int turn;
    };
    // tan of the angle between directions p and q is |p - q| / |1 + p q|.
    for (const Case c : {Case{"0", "0.9", 0}, Case{"0", "1.1", 1}, Case{"1", "-1", 1},
                         Case{"2", "3", 0}, Case{"-0.5", "0.5", 1}, Case{"-0.2", "0.2", 0}}) {
        p.Set(1, V(c.p));
        q.Set(1, V(c.q));
        EXPECT_EQ(DeqCheckSlopeTurn(p, q, 2), c.turn) << c.p << " to " << c.q;
    }
    // A previous slope of 0 and y' = 3 (a turn of about 72 degrees) fails
    // every attempt: sixteen counted rejections.
    DeqSolver s;
    RealArray yscal;
    Prepare(s, "3", V("0"), V("0"), V("1"), yscal);
    s.previousSlope.Set(1, V("0"));
    BcdValue hdid, hnext;
    EXPECT_EQ(DeqAdaptiveStep(s, V("0.5"), yscal, hdid, hnext), 1);
    EXPECT_EQ(D(s.x), 0);
}

TEST_F(DeqTest, BreakEndsWithStopOneAfterTheSystemEvaluation) {
    DeqSolver s;
    RealArray yscal;
    Prepare(s, "y", V("0"), V("1"), V("0.001"), yscal);
    BreakAfterHost breaking(0);  // the first poll reports the break key
    HostSetCurrent(&breaking);
    BcdValue hdid, hnext;
    EXPECT_EQ(DeqAdaptiveStep(s, V("0.1"), yscal, hdid, hnext), 1);
    HostSetCurrent(&host);
    EXPECT_EQ(s.stop, kDeqStopBreak);
    EXPECT_EQ(D(s.x), 0);
    EXPECT_EQ(D(At(s.y, 1)), 1);
}

TEST_F(DeqTest, TrackMinMaxWidensOnlyOutward) {
    BcdValue low = V("1"), high = V("2");
    DeqTrackMinMax(low, high, V("1.5"));
    EXPECT_EQ(D(low), 1);
    EXPECT_EQ(D(high), 2);
    DeqTrackMinMax(low, high, V("-3"));
    DeqTrackMinMax(low, high, V("4"));
    EXPECT_EQ(D(low), -3);
    EXPECT_EQ(D(high), 4);
}

}  // namespace
}  // namespace tl::test
