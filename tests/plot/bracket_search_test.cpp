// The bracketing searches and their tests against the scipy table of
// tools/gen_plot_search_cases.py, the edge cases of the tests, and that no
// search runs for ever: a tolerance that is not positive, an interval at the
// limit of 15 digits, an end that is not a number, the break key.
#include <string>

#include "numeric_fixture.h"
#include "plot/bracket_search.h"
#include "plot/bracket_tests.h"

namespace tl {
namespace {

using test::D;
using test::Formula;
using test::Named;
using test::Near;
using test::Num;
using test::TableValue;

class BracketSearchTest : public test::NumericTest {};

TEST_F(BracketSearchTest, MatchesTheScipyTable) {
    int cases = 0;
    for (const auto& w : test::ReadTable("search_cases.txt")) {
        const std::string line = w[0] + " " + w[1] + " " + w[2] + " " + w[3];
        ++cases;
        if (w[0] == "sign") {
            Formula f = Named(w[1]);
            SignChangeTest test(Num(w[4]), Num("1e-15"));
            BisectionSearch search(Num(w[2]), Num(w[3]), f, test);
            EXPECT_EQ(search.Run(), kSearchFound) << line;
            // Both are within their tolerance of the root.
            EXPECT_TRUE(Near(search.m, TableValue(w[5]), Num(w[4]) * 2)) << line;
        } else if (w[0] == "edge") {
            Formula f = Named(w[1]);
            DomainEdgeTest test(Num(w[4]));
            BisectionSearch search(Num(w[2]), Num(w[3]), f, test);
            EXPECT_EQ(search.Run(), kSearchFound) << line;
            EXPECT_TRUE(Near(search.m, TableValue(w[5]), Num(w[4]) * 2)) << line;
            // The edge lies between the final ends; a keeps the low end's status.
            EXPECT_LE(search.a, TableValue(w[5]) + Num("1e-15")) << line;
            EXPECT_GE(search.b, TableValue(w[5]) - Num("1e-15")) << line;
            EXPECT_EQ(search.fa.BcdValIsNonNumber(), f.Eval(Num(w[2])).BcdValIsNonNumber());
        } else if (w[0] == "edge2") {
            Formula f = Named(w[1]), g = Named(w[2]);
            DomainEdgePairTest test(Num(w[5]));
            const BcdValue lo = Num(w[3]), hi = Num(w[4]);
            BisectionSearch search(lo, hi, f.Eval(lo), f.Eval(hi), g.Eval(lo), g.Eval(hi), f, g,
                                   test);
            EXPECT_EQ(search.Run(), kSearchFound) << line;
            EXPECT_TRUE(Near(search.m, TableValue(w[6]), Num(w[5]) * 2)) << line;
        } else if (w[0] == "max" || w[0] == "min") {
            Formula f = Named(w[1]);
            ExtremumTest test(Num(w[4]), w[0] == "max" ? 1 : -1);
            GoldenSectionSearch search(Num(w[2]), Num(w[3]), f, test);
            EXPECT_EQ(search.Run(), kSearchFound) << line;
            EXPECT_TRUE(Near(search.c, TableValue(w[5]), Num(w[4]) * 2)) << line;
        } else if (w[0] == "touch") {
            Formula f = Named(w[1]);
            ZeroTouchTest test(Num(w[4]), std::stoi(w[5]));
            GoldenSectionSearch search(Num(w[2]), Num(w[3]), f, test);
            EXPECT_EQ(search.Run(), std::stoi(w[6])) << line;
        } else {
            ADD_FAILURE() << "unknown line " << line;
        }
    }
    EXPECT_EQ(cases, 24);
}

TEST_F(BracketSearchTest, SignChangeStopsAtOnceOnAMidpointWithinTheYTolerance) {
    Formula f([](const BcdValue& x) { return x - 1; });
    SignChangeTest test(Num("1e-12"), Num("1e-10"));
    BisectionSearch search(Num("0"), Num("2"), f, test);
    EXPECT_EQ(search.Run(), kSearchFound);
    EXPECT_EQ(D(search.m), D("1"));
    EXPECT_EQ(f.evaluations, 3);
    // A midpoint without a finite value gives up.
    Formula pole = Named("recip");
    SignChangeTest poleTest(Num("1e-12"), Num("1e-10"));
    BisectionSearch poleSearch(Num("-1"), Num("1"), pole, poleTest);
    EXPECT_EQ(poleSearch.Run(), kSearchNothing);
}

TEST_F(BracketSearchTest, AJumpIsFoundAndAContinuousRiseIsNot) {
    Formula step([](const BcdValue& x) { return BcdValue::BcdValFromInt(x < Num("0.3") ? 0 : 5); });
    JumpTest jump(Num("0"), Num("1e-9"), 1);
    BisectionSearch search(Num("0"), Num("1"), step, jump);
    EXPECT_EQ(search.Run(), kSearchFound);
    EXPECT_TRUE(Near(search.m, Num("0.3"), Num("1e-9")));

    Formula steep([](const BcdValue& x) { return x * 1000; });
    JumpTest none(Num("0"), Num("1e-9"), 1);
    BisectionSearch climb(Num("0"), Num("1"), steep, none);
    EXPECT_EQ(climb.Run(), kSearchNothing);
}

TEST_F(BracketSearchTest, APeakNeedsAGrowingCurvature) {
    // -sqrt|x| has a cusp at 0; -x^2 a smooth top.
    Formula cusp([](const BcdValue& x) { return -BcdValSqrtSafe(BcdValAbs(x)); });
    PeakTest sharp(Num("0"), Num("1e-9"), 1);
    GoldenSectionSearch search(Num("-0.1"), Num("0.05"), Num("0.2"), cusp, sharp);
    EXPECT_EQ(search.Run(), kSearchFound);
    EXPECT_TRUE(Near(search.c, Num("0"), Num("1e-8")));

    Formula smooth([](const BcdValue& x) { return -(x * x); });
    PeakTest round(Num("0"), Num("1e-9"), 1);
    GoldenSectionSearch top(Num("-1"), Num("0.2"), Num("1"), smooth, round);
    EXPECT_EQ(top.Run(), kSearchNothing);
}

TEST_F(BracketSearchTest, AToleranceThatIsNotPositiveFindsNothingAtOnce) {
    for (const char* tolerance : {"0", "-1e-6", "Undefined"}) {
        Formula f = Named("sin");
        SignChangeTest sign(Num(tolerance), Num("0"));
        BisectionSearch bisection(Num("3"), Num("4"), f, sign);
        EXPECT_EQ(bisection.Run(), kSearchNothing) << tolerance;
        ExtremumTest extremum(Num(tolerance), 1);
        GoldenSectionSearch golden(Num("0"), Num("3"), f, extremum);
        EXPECT_EQ(golden.Run(), kSearchNothing) << tolerance;
        EXPECT_EQ(f.evaluations, 6) << "only the constructors evaluate";
    }
}

TEST_F(BracketSearchTest, AnIntervalAtTheLimitOfFifteenDigitsEndsTheSearch) {
    // No 15-digit number lies strictly between the ends, so no tolerance
    // below their distance can be met.
    Formula f([](const BcdValue& x) { return x - Num("1.000000000000005"); });
    SignChangeTest sign(Num("1e-20"), Num("0"));
    BisectionSearch bisection(Num("1"), Num("1.00000000000001"), f, sign);
    EXPECT_EQ(bisection.Run(), kSearchFound);
    EXPECT_TRUE(Near(bisection.m, Num("1"), Num("1e-14")));

    Formula sq = Named("sqm1");
    ExtremumTest low(Num("1e-20"), -1);
    GoldenSectionSearch golden(Num("0.5"), Num("1.5"), sq, low);
    EXPECT_EQ(golden.Run(), kSearchFound);
    EXPECT_TRUE(Near(golden.c, Num("1"), Num("1e-7")));

    Formula lifted = Named("sqm1p");
    ZeroTouchTest touch(Num("1e-20"), -1);
    GoldenSectionSearch noTouch(Num("0.5"), Num("1.5"), lifted, touch);
    EXPECT_EQ(noTouch.Run(), kSearchNothing);
}

TEST_F(BracketSearchTest, AnEndThatIsNotANumberEndsTheSearch) {
    Formula f = Named("sin");
    for (const char* end : {"+inf", "Undefined"}) {
        DomainEdgeTest edge(Num("1e-8"));
        BisectionSearch bisection(Num("0"), Num(end), f, edge);
        EXPECT_EQ(bisection.Run(), kSearchNothing) << end;
        ExtremumTest extremum(Num("1e-8"), 1);
        GoldenSectionSearch golden(Num("0"), Num(end), f, extremum);
        EXPECT_EQ(golden.Run(), kSearchNothing) << end;
    }
}

TEST_F(BracketSearchTest, TheBreakKeyEndsASearch) {
    Formula f = Named("sin");
    host.QueueBreaks({0, 0, 1});
    SignChangeTest sign(Num("1e-12"), Num("0"));
    BisectionSearch bisection(Num("3"), Num("4"), f, sign);
    EXPECT_EQ(bisection.Run(), kSearchNothing);
    EXPECT_EQ(host.PollCount(), 3u);
    EXPECT_EQ(f.evaluations, 4) << "two ends and two midpoints";
}

}  // namespace
}  // namespace tl
