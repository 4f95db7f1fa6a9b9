// Tracing solution curves on a real canvas: the reference curves of the
// scipy table, the limits tied to the window's width, the order of a two-way
// curve, the stop codes and the break key.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "apps/diffeq/deq_trace.h"
#include "deq_fixture.h"
#include "support/break_after_host.h"

namespace tl::test {
namespace {

struct Problem {
    std::string name;
    int kind = 1;
    std::vector<std::string> variables;
    std::vector<std::string> rhs;
    std::vector<std::string> start;
    std::string t0, t1;
    std::vector<std::pair<long double, long double>> reference;
};

std::vector<Problem> ReadProblems() {
    std::ifstream in(TL_TEST_DATA_DIR "/deq_curve_cases.txt");
    std::vector<Problem> out;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("problem ", 0) == 0) {
            const auto f = Fields(line, " | ");
            const auto head = Words(f[0]);
            Problem p;
            p.name = head[1];
            p.kind = std::stoi(head[2]);
            p.variables = Words(f[1]);
            p.rhs = Fields(f[2], " ; ");
            p.start = Words(f[3]);
            const auto span = Words(f[4]);
            p.t0 = span[0];
            p.t1 = span[1];
            out.push_back(p);
        } else if (line != "end") {
            std::istringstream pair(line);
            long double x, y;
            pair >> x >> y;
            out.back().reference.emplace_back(x, y);
        }
    }
    return out;
}

// Distance in pixels from p to the segment a-b, with px and py the world size
// of a pixel along each axis.
long double PixelDistance(std::pair<long double, long double> p, std::pair<long double, long double> a,
                          std::pair<long double, long double> b, long double px, long double py) {
    const long double ax = a.first / px, ay = a.second / py;
    const long double bx = b.first / px, by = b.second / py;
    const long double x = p.first / px, y = p.second / py;
    const long double dx = bx - ax, dy = by - ay;
    const long double len = dx * dx + dy * dy;
    long double t = len > 0 ? ((x - ax) * dx + (y - ay) * dy) / len : 0;
    t = std::clamp(t, 0.0L, 1.0L);
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

class DeqTraceTest : public DeqTest {
protected:
    // A solver for the problem with the standard view's ranges.
    void Prepare(DeqSolver& s, const Problem& p, RealArray& values) {
        Fill(s, p.variables, p.rhs);
        s.horizontalRange = RealRange(V("-10"), V("10"));
        s.verticalRange = RealRange(V("-10"), V("10"));
        s.tStart = V(p.t0);
        s.tEnd = V(p.t1);
        s.horizontalIndex = p.kind == 1 ? 0 : 1;
        s.verticalIndex = p.kind == 1 ? 1 : 2;
        values = Sized(static_cast<int>(p.start.size()));
        for (std::size_t i = 0; i < p.start.size(); ++i) values.Set(static_cast<int>(i), V(p.start[i]));
    }
    // y' = rhs across the standard view, from (x0, y0).
    int TraceScalar(const std::string& rhs, const char* x0, const char* y0, DeqCurvePoints& curve,
                    DeqSolver& s) {
        Problem p;
        p.variables = {"x", "y"};
        p.rhs = {rhs};
        p.start = {x0, y0};
        p.t0 = "-10";
        p.t1 = "10";
        RealArray values;
        Prepare(s, p, values);
        return DeqSolveCurve(s, Canvas(), values, curve);
    }
    static std::vector<long double> Xs(const DeqCurvePoints& c) {
        std::vector<long double> out;
        for (int k = 0; k < c.Count(); ++k) out.push_back(D(*c.X.At(k)));
        return out;
    }
};

TEST_F(DeqTraceTest, CurvesLieWithinAPixelOfTheReference) {
    const auto problems = ReadProblems();
    ASSERT_EQ(problems.size(), 6u);
    for (const Problem& p : problems) {
        SCOPED_TRACE(p.name);
        DeqSolver s;
        RealArray values;
        Prepare(s, p, values);
        PlotCanvas& canvas = Canvas();
        DeqCurvePoints curve;
        EXPECT_EQ(DeqSolveCurve(s, canvas, values, curve), 0);
        const long double px = 1 / D(canvas.XScale()), py = 1 / D(canvas.YScale());
        long double worst = 0;
        int compared = 0;
        for (int k = 0; k < curve.Count(); ++k) {
            const std::pair<long double, long double> q{D(*curve.X.At(k)), D(*curve.Y.At(k))};
            if (std::fabs(q.first) > 10 || std::fabs(q.second) > 10) continue;  // off the view
            long double best = INFINITY;
            for (std::size_t i = 1; i < p.reference.size(); ++i)
                best = std::min(best, PixelDistance(q, p.reference[i - 1], p.reference[i], px, py));
            worst = std::max(worst, best);
            ++compared;
        }
        EXPECT_GT(compared, 20);
        EXPECT_LE(worst, 1.0L);
        std::printf("%-8s %4d points in view, worst distance %.4Lf pixel\n", p.name.c_str(),
                    compared, worst);
    }
}

TEST_F(DeqTraceTest, TwoWayCurveRunsThroughTheStartWithinTheLimits) {
    DeqSolver s;
    DeqCurvePoints curve;
    ASSERT_EQ(TraceScalar("x-y", "0", "1", curve, s), 0);
    const int w = 159;
    EXPECT_LE(curve.Count(), 3 * w);
    EXPECT_EQ(curve.X.Capacity(), curve.Count()) << "capacity shrunk to the count";
    EXPECT_LE(s.goodSteps + s.reducedSteps, 9 * w);
    const auto xs = Xs(curve);
    EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end())) << "backward points reversed, then forward";
    const auto at = std::find(xs.begin(), xs.end(), 0.0L);
    ASSERT_NE(at, xs.end()) << "the start is on the curve";
    EXPECT_GT(at - xs.begin(), 3);
    // The last step lands on the end; its point is stored when it reaches
    // another pixel (20/159 units along x).
    EXPECT_EQ(D(s.x), 10);
    EXPECT_GT(xs.back(), 10 - 20.0L / 159);
    EXPECT_EQ(D(*curve.Y.At(static_cast<int>(at - xs.begin()))), 1);
}

TEST_F(DeqTraceTest, FlatSolutionStoresOnlyStepsToANewPixel) {
    DeqSolver s;
    DeqCurvePoints curve;
    ASSERT_EQ(TraceScalar("0", "0", "2", curve, s), 0);
    EXPECT_LE(curve.Count(), 3 * 159);
    EXPECT_GT(curve.Count(), 2);
    for (int k = 0; k < curve.Count(); ++k) EXPECT_EQ(D(*curve.Y.At(k)), 2);
    // Neighbours (the start aside) are at least a pixel apart: 20/159 units.
    const auto xs = Xs(curve);
    for (std::size_t k = 1; k < xs.size(); ++k)
        if (xs[k - 1] != 0 && xs[k] != 0) EXPECT_GT(xs[k] - xs[k - 1], 0.06L) << k;
}

TEST_F(DeqTraceTest, StartAtOrBelowTheRangeTracesForwardOnly) {
    for (const char* x0 : {"-10", "-12"}) {
        SCOPED_TRACE(x0);
        DeqSolver s;
        DeqCurvePoints curve;
        ASSERT_EQ(TraceScalar("1", x0, "0", curve, s), 0);
        EXPECT_EQ(s.direction, 1);
        const auto xs = Xs(curve);
        EXPECT_EQ(xs.front(), std::stold(x0));
        EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end()));
    }
    DeqSolver s;
    DeqCurvePoints curve;
    ASSERT_EQ(TraceScalar("1", "10", "0", curve, s), 0);
    EXPECT_EQ(s.direction, 2);
    const auto xs = Xs(curve);
    EXPECT_TRUE(std::is_sorted(xs.rbegin(), xs.rend()));
}

TEST_F(DeqTraceTest, BreakReturnsOneAndSkipsTheForwardPass) {
    BreakAfterHost breaking(40);
    DeqSolver s;
    DeqCurvePoints curve;
    Problem p;
    p.variables = {"x", "y"};
    p.rhs = {"x-y"};
    p.start = {"0", "1"};
    p.t0 = "-10";
    p.t1 = "10";
    RealArray values;
    Prepare(s, p, values);
    PlotCanvas& canvas = Canvas();
    HostSetCurrent(&breaking);
    const int result = DeqSolveCurve(s, canvas, values, curve);
    HostSetCurrent(&host);
    EXPECT_EQ(result, 1);
    for (long double x : Xs(curve)) EXPECT_LE(x, 0);
}

TEST_F(DeqTraceTest, ValueWithoutARealEndsTheCurveThere) {
    // y' = 1/x is Undefined at 0: the backward pass from 1 ends there, and
    // the forward pass still runs to the end of the view.
    DeqSolver s;
    DeqCurvePoints curve;
    EXPECT_EQ(TraceScalar("1/x", "1", "0", curve, s), 0);
    const auto xs = Xs(curve);
    ASSERT_FALSE(xs.empty());
    EXPECT_GT(xs.front(), -0.1L);
    EXPECT_GT(xs.back(), 10 - 20.0L / 159);
    EXPECT_EQ(D(s.x), 10);
}

TEST_F(DeqTraceTest, CurveEndCodes) {
    for (int code : {0, 3, 14, 15, 16, 17, 18, 27, 53}) {
        BcdValue scratch = V("7");
        EXPECT_EQ(DeqMapStopCode(code, scratch.Real()), 0) << code;
        EXPECT_EQ(DeqIsNonFinite(scratch), code == 16) << code;
    }
    for (int code : {1, 2, 13, 19, 40}) {
        BcdValue scratch = V("7");
        EXPECT_EQ(DeqMapStopCode(code, scratch.Real()), 1) << code;
        EXPECT_EQ(D(scratch), 7);
    }
}

}  // namespace
}  // namespace tl::test
