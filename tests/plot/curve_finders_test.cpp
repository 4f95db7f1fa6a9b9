// Roots and extrema over an interval against the mpmath table of
// tools/gen_plot_limit_cases.py, sampled ranges, defined parts, the rules
// for ties and ends, the range-widening solve, and the plot object's own
// FindRoot and FindExtremum.
#include <string>
#include <vector>

#include "numeric_fixture.h"
#include "plot/bracket_search.h"
#include "plot/curve_finders.h"
#include "plot/views/plot_axes.h"

namespace tl {
namespace {

using test::D;
using test::Formula;
using test::Named;
using test::Near;
using test::Num;
using test::TableValue;

class CurveFindersTest : public test::NumericTest {};

std::string Ends(const RealRange& r) {
    return "[" + D(r.lo) + ", " + D(r.hi) + "]";
}

TEST_F(CurveFindersTest, MatchesTheMpmathTable) {
    int cases = 0;
    for (const auto& w : test::ReadTable("limit_cases.txt")) {
        if (w[0] != "root" && w[0] != "extremum") continue;
        std::string line;
        for (const auto& word : w) line += word + " ";
        ++cases;
        Formula f = Named(w[1]);
        if (w[0] == "root") {
            CurveRootFinder finder(f, Num(w[2]), Num(w[3]), Num(w[4]), Num(w[5]));
            if (w[6] == "none") {
                EXPECT_EQ(finder.Run(), kSearchNothing) << line;
            } else {
                EXPECT_EQ(finder.Run(), kSearchFound) << line;
                EXPECT_TRUE(Near(finder.Root(), TableValue(w[6]), Num(w[7]))) << line;
            }
        } else {
            CurveExtremumFinder finder(f, Num(w[2]), Num(w[3]), std::stoi(w[4]), Num(w[5]));
            EXPECT_EQ(finder.Run(), std::stoi(w[7])) << line;
            EXPECT_TRUE(Near(finder.ResultT(), TableValue(w[6]), Num(w[8]))) << line;
            EXPECT_EQ(D(finder.ResultValue()), D(f.Eval(finder.ResultT()))) << line;
        }
    }
    EXPECT_EQ(cases, 13);
}

TEST_F(CurveFindersTest, SampledRangeCountsFiniteValuesUpToTheEnd) {
    Formula sq = Named("sq");
    EXPECT_EQ(Ends(sq.SampledRange(Num("-1"), Num("2"), Num("0.5"))), Ends({Num("0"), Num("4")}));
    // Steps of 0.7 from -1 miss 0 and 2.
    EXPECT_EQ(Ends(sq.SampledRange(Num("-1"), Num("2"), Num("0.7"))),
              Ends({Num("0.09"), Num("3.24")}));
    // A step below 1e-10 is a fortieth of the interval.
    Formula count = Named("sq");
    count.SampledRange(Num("0"), Num("1"), Num("1e-11"));
    EXPECT_EQ(count.evaluations, 41);
    Formula none = Named("none");
    EXPECT_EQ(Ends(none.SampledRange(Num("0"), Num("1"), Num("0.1"))), Ends({Num("0"), Num("0")}));
    Formula recip = Named("recip");
    EXPECT_EQ(Ends(recip.SampledRange(Num("0"), Num("1"), Num("0.25"))),
              Ends({Num("1"), Num("4")}));
    // Steps that cannot move forward end at once.
    for (const char* step : {"-0.1", "Undefined"}) {
        Formula f = Named("sq");
        f.SampledRange(Num("0"), Num("1"), Num(step));
        EXPECT_EQ(f.evaluations, 1) << step;
    }
}

TEST_F(CurveFindersTest, DefinedPartFindsTheStretchWithValues) {
    struct Case {
        const char *f, *lo, *hi, *wantLo, *wantHi;
    };
    const Case cases[] = {
        {"disc", "-5", "5", "-1", "1"},                                  // no value at either end
        {"mid", "-5", "5", "-1", "2"},   {"sqrt", "-3", "4", "0", "4"},  // no value at the low end
        {"ln", "-3", "4", "0", "4"},  // -infinity at 0 counts as a value
        {"upto1", "-3", "4", "-3", "1"}, {"sin", "-3", "4", "-3", "4"},
    };
    const BcdValue tolerance = Num("1e-7");
    for (const Case& c : cases) {
        Formula f = Named(c.f);
        const RealRange part = f.DefinedPart(Num(c.lo), Num(c.hi), tolerance);
        EXPECT_TRUE(Near(part.lo, Num(c.wantLo), tolerance)) << c.f << " " << Ends(part);
        EXPECT_TRUE(Near(part.hi, Num(c.wantHi), tolerance)) << c.f << " " << Ends(part);
        // The ends found have values.
        EXPECT_FALSE(f.Eval(part.lo).BcdValIsNonNumber()) << c.f;
        EXPECT_FALSE(f.Eval(part.hi).BcdValIsNonNumber()) << c.f;
    }
    // Nothing anywhere: an interval about the last point tried.
    Formula none = Named("none");
    const RealRange nowhere = none.DefinedPart(Num("0"), Num("20"), tolerance);
    EXPECT_TRUE(Near(nowhere.lo, Num("19"), tolerance)) << Ends(nowhere);
    EXPECT_TRUE(Near(nowhere.hi, Num("20"), tolerance)) << Ends(nowhere);
}

TEST_F(CurveFindersTest, TheFirstRootWinsAndTouchingRootsCount) {
    // sin on [-1, 10]: 0 comes before pi and 2 pi.
    Formula sin = Named("sin");
    CurveRootFinder first(sin, Num("-1"), Num("10"), Num("1e-12"), Num("1e-10"));
    ASSERT_EQ(first.Run(), kSearchFound);
    EXPECT_TRUE(Near(first.Root(), Num("0"), Num("1e-10")));

    // A root that a sample lands on exactly: x - 2 and 2 - x on [0, 4],
    // whose samples fall on 2.
    for (int s : {1, -1}) {
        Formula line([s](const BcdValue& x) { return (x - 2) * s; });
        CurveRootFinder finder(line, Num("0"), Num("4"), Num("4e-6"), Num("1e-10"));
        ASSERT_EQ(finder.Run(), kSearchFound) << s;
        EXPECT_EQ(D(finder.Root()), D("2")) << s;
    }
    Formula touch = Named("sqm2");
    CurveRootFinder exact(touch, Num("0"), Num("4"), Num("4e-6"), Num("1e-10"));
    ASSERT_EQ(exact.Run(), kSearchFound);
    // Where its value falls below 1e-10: about 1e-5 away, give or take the
    // golden section's last step.
    EXPECT_TRUE(Near(exact.Root(), Num("2"), Num("1e-4")));

    // The bracket of the first root.
    RealRange bracket;
    CurveRootFinder brackets(sin, Num("1"), Num("10"), Num("1e-6"), Num("1e-10"));
    ASSERT_EQ(brackets.FindBracket(bracket), kSearchFound);
    EXPECT_LT(bracket.lo, Num("3.14159265358979"));
    EXPECT_GT(bracket.hi, Num("3.14159265358979"));
}

// 1 - (x - 1)^4 and 1 - (x - 4)^4 around their tops, which round to 1
// exactly near the top; `lift` raises the second.
Formula TwoTops(const char* lift) {
    const BcdValue raise = Num(lift);
    return Formula([raise](const BcdValue& x) {
        const BcdValue a = BcdValSquare(BcdValSquare(x - 1));
        const BcdValue b = BcdValSquare(BcdValSquare(x - 4));
        return a < b ? Num("1") - a : Num("1") + raise - b;
    });
}

TEST_F(CurveFindersTest, TheLargestExtremumWinsAndEqualOnesKeepTheFirst) {
    Formula higher = TwoTops("1");
    CurveExtremumFinder second(higher, Num("0"), Num("5"), 1, Num("1e-6"));
    ASSERT_EQ(second.Run(), kSearchFound);
    EXPECT_TRUE(Near(second.ResultT(), Num("4"), Num("1e-3")));

    Formula equal = TwoTops("0");
    CurveExtremumFinder first(equal, Num("0"), Num("5"), 1, Num("1e-6"));
    ASSERT_EQ(first.Run(), kSearchFound);
    EXPECT_EQ(D(first.ResultValue()), D("1"));
    EXPECT_TRUE(Near(first.ResultT(), Num("1"), Num("1e-3")));

    // The dip between the tops is the one minimum.
    CurveExtremumFinder low(equal, Num("0"), Num("5"), -1, Num("1e-6"));
    ASSERT_EQ(low.Run(), kSearchFound);
    EXPECT_TRUE(Near(low.ResultT(), Num("2.5"), Num("1e-5")));
}

TEST_F(CurveFindersTest, AMinimumMidwayBetweenTwoEqualSamplesIsFound) {
    // sqrt(10 - 6 sin t), least at pi/2: the scan's samples fall symmetric
    // about it, equal on either side.
    Formula f([](const BcdValue& t) { return BcdValSqrtSafe(Num("10") - BcdValSinRad(t) * 6); });
    CurveExtremumFinder low(f, Num("0"), PlotVal(kPlotTwoPi), -1, Num("1e-6"));
    ASSERT_EQ(low.Run(), kSearchFound);
    EXPECT_TRUE(Near(low.ResultT(), Num("1.5707963267949"), Num("1e-5")));
}

TEST_F(CurveFindersTest, WithoutAnInteriorExtremumTheBetterEndAnswers) {
    struct Case {
        const char* f;
        int n;
        const char* t;
    };
    // 5 - x falls, x rises over [0, 3]: the first sample is no interior
    // maximum, and a maximum is the larger end, a minimum the smaller.
    const Case cases[] = {{"fall", 1, "0"}, {"fall", -1, "3"}, {"rise", 1, "3"}, {"rise", -1, "0"}};
    for (const Case& c : cases) {
        Formula f = std::string(c.f) == "fall"
                        ? Formula([](const BcdValue& x) { return Num("5") - x; })
                        : Formula([](const BcdValue& x) { return x; });
        CurveExtremumFinder finder(f, Num("0"), Num("3"), c.n, Num("1e-6"));
        EXPECT_EQ(finder.Run(), kSearchNothing) << c.f << " " << c.n;
        EXPECT_EQ(D(finder.ResultT()), D(c.t)) << c.f << " " << c.n;
    }
}

// A widening solve that records what each try is given.
class RecordingSolver : public RangeWideningSolver {
public:
    RecordingSolver(const RealFunction& f, int tries, int findOnTry)
        : RangeWideningSolver(f, Num("1"), Num("3"), Num("1e-6"), Num("1e-10"), tries, Num("2")),
          findOnTry_(findOnTry) {}

    int Solve(const BcdValue& lo, const BcdValue& hi, const BcdValue& xTolerance,
              const BcdValue& yTolerance, BcdValue& root) override {
        tries.push_back(Ends({lo, hi}) + " " + D(xTolerance) + " " + D(yTolerance));
        if (static_cast<int>(tries.size()) != findOnTry_) return kSearchNothing;
        root = lo;
        return kSearchFound;
    }

    std::vector<std::string> tries;

private:
    int findOnTry_;
};

TEST_F(CurveFindersTest, AWideningSolveDoublesTheRangeAboutItsCentre) {
    Formula f = Named("sin");
    RecordingSolver never(f, 3, 0);
    EXPECT_EQ(never.Run(), kSearchNothing);
    const std::vector<std::string> widths = {
        Ends({Num("1"), Num("3")}) + " " + D("1e-6") + " " + D("1e-10"),
        Ends({Num("0"), Num("4")}) + " " + D("2e-6") + " " + D("2e-10"),
        Ends({Num("-2"), Num("6")}) + " " + D("4e-6") + " " + D("4e-10"),
    };
    EXPECT_EQ(never.tries, widths);

    RecordingSolver second(f, 3, 2);
    EXPECT_EQ(second.Run(), kSearchFound);
    EXPECT_EQ(second.tries.size(), 2u);
    EXPECT_EQ(D(second.Root()), D("0"));

    RecordingSolver none(f, 0, 1);
    EXPECT_EQ(none.Run(), kSearchNothing);
    EXPECT_TRUE(none.tries.empty());

    // Searching sin for roots: [4, 5] and [3.5, 5.5] hold none, [2.5, 6.5]
    // holds pi first, found to the third try's y tolerance of 4e-10 (the
    // slope there is -1); three tries from [4.2, 4.8] reach only [3.3, 5.7].
    RootWideningSolver pi(f, Num("4"), Num("5"), Num("1e-12"), Num("1e-10"), 3, Num("2"));
    ASSERT_EQ(pi.Run(), kSearchFound);
    EXPECT_TRUE(Near(pi.Root(), Num("3.14159265358979"), Num("4e-10")));
    RootWideningSolver tooNarrow(f, Num("4.2"), Num("4.8"), Num("1e-12"), Num("1e-10"), 3,
                                 Num("2"));
    EXPECT_EQ(tooNarrow.Run(), kSearchNothing);
}

// y = f(t) over the x range.
class GraphCurve : public PlotAxes {
public:
    explicit GraphCurve(const char* name) : f(Named(name)) {}
    BcdValue EvalY(const BcdValue& t) const override { return f.Eval(t); }
    void GetExtent(RealRange&, RealRange&) override {}
    void DrawCurve(PlotCanvas&) override {}
    std::uint8_t DrawTraceMark(PlotCanvas&, int) override { return 0; }
    int HitTest(const ViewBox&) override { return 1; }
    PlotAxes* Clone() const override { return nullptr; }
    void SnapTrace() override {}

    Formula f;
};

TEST_F(CurveFindersTest, APlotObjectFindsRootsAndExtremaOverItsDomain) {
    GraphCurve sin("sin");
    sin.SetDomain(Num("1"), Num("10"));
    BcdValue t = Num("-7");
    ASSERT_EQ(sin.FindRoot(t), kSearchFound);
    // To within a millionth of the domain's width.
    EXPECT_TRUE(Near(t, Num("3.14159265358979"), Num("9e-6")));

    sin.SetDomain(Num("0"), Num("4"));
    ASSERT_EQ(sin.FindExtremum(1, t), kSearchFound);
    EXPECT_TRUE(Near(t, Num("1.5707963267949"), Num("4e-6")));
    // No interior minimum over [0, 4]: the smaller end.
    EXPECT_EQ(sin.FindExtremum(-1, t), kSearchNothing);
    EXPECT_EQ(D(t), D("4"));

    // No root: t stays.
    GraphCurve lifted("sqm1p");
    t = Num("-7");
    EXPECT_EQ(lifted.FindRoot(t), kSearchNothing);
    EXPECT_EQ(D(t), D("-7"));
}

TEST_F(CurveFindersTest, SearchesOverAnEmptyOrUndefinedDomainEnd) {
    struct Case {
        const char *f, *lo, *hi;
    };
    const Case cases[] = {
        {"sin", "2", "2"},     // zero width: a zero tolerance
        {"sin", "3", "1"},     // upside down
        {"none", "0", "1"},    // no value anywhere
        {"none", "2", "2"},    // neither
        {"sin", "0", "+inf"},  // an end that is no finite number
        {"sin", "Undefined", "1"},
    };
    for (const Case& c : cases) {
        GraphCurve curve(c.f);
        curve.SetDomain(Num(c.lo), Num(c.hi));
        BcdValue t;
        EXPECT_EQ(curve.FindRoot(t), kSearchNothing) << c.f << " " << c.lo << " " << c.hi;
        EXPECT_EQ(curve.FindExtremum(1, t), kSearchNothing) << c.f << " " << c.lo << " " << c.hi;
        EXPECT_LT(curve.f.evaluations, 1000) << c.f << " " << c.lo << " " << c.hi;
    }
}

TEST_F(CurveFindersTest, ABreakEndsAScan) {
    Formula sin = Named("sin");
    host.QueueBreaks({0, 0, 0, 1});
    CurveRootFinder finder(sin, Num("10"), Num("100"), Num("1e-6"), Num("1e-10"));
    EXPECT_EQ(finder.Run(), kSearchNothing);
    EXPECT_EQ(host.PollCount(), 4u);
}

}  // namespace
}  // namespace tl
