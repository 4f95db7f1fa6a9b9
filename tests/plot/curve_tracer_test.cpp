// The curve tracer: the coordinate adapters, the tracer's verdicts on its
// window, and break location (poles, domain edges, kinks that are no break,
// turns of parametric curves), over a minimal test curve.
#include <functional>
#include <memory>
#include <utility>

#include "numeric_fixture.h"
#include "plot/numeric_limit.h"
#include "plot/views/curve_functions.h"
#include "plot/views/curve_tracer.h"
#include "plot/views/plot_canvas.h"

namespace tl {
namespace {

using test::D;
using test::Formula;
using test::Named;
using test::Near;
using test::Num;
using test::Pt;

// t -> (x(t), y(t)); a graph of x when no x formula is given.
class FormulaCurve : public PlotAxes {
public:
    using Body = std::function<BcdValue(const BcdValue&)>;
    explicit FormulaCurve(Body y) : y_(std::move(y)) {}
    FormulaCurve(Body x, Body y) : x_(std::move(x)), y_(std::move(y)) {}

    BcdValue EvalX(const BcdValue& t) const override { return x_ ? x_(t) : t; }
    BcdValue EvalY(const BcdValue& t) const override { return y_(t); }
    int IsGraphOfX() const override { return x_ ? 0 : 1; }
    void GetExtent(RealRange&, RealRange&) override {}
    void DrawCurve(PlotCanvas&) override {}
    std::uint8_t DrawTraceMark(PlotCanvas&, int) override { return 0; }
    int HitTest(const ViewBox&) override { return 1; }
    PlotAxes* Clone() const override { return nullptr; }
    void SnapTrace() override {}

private:
    Body x_;
    Body y_;
};

FormulaCurve GraphOf(const char* name) {
    auto f = std::make_shared<Formula>(Named(name));
    return FormulaCurve([f](const BcdValue& t) { return f->Eval(t); });
}

class CurveTracerTest : public test::NumericTest {};

TEST_F(CurveTracerTest, TheAdaptersShowOneCoordinateOrTheDistance) {
    FormulaCurve circle([](const BcdValue& t) { return BcdValCosRad(t); },
                        [](const BcdValue& t) { return BcdValSinRad(t); });
    const CurveXFunction x(circle);
    const CurveYFunction y(circle);
    EXPECT_EQ(D(x.Eval(Num("0"))), D("1"));
    EXPECT_EQ(D(y.Eval(Num("0"))), D("0"));
    const CurveDistanceFunction far(circle, Pt("3", "4"));
    EXPECT_TRUE(Near(far.Eval(Num("0")), BcdValSqrt(Num("20")), Num("1e-13")));
    // The guarded root: a squared distance below 1e-15 is 0.
    const CurveDistanceFunction on(circle, Pt("1", "0.00000001"));
    EXPECT_EQ(D(on.Eval(Num("0"))), D("0"));
    std::unique_ptr<RealFunction> copies[] = {std::unique_ptr<RealFunction>(x.Clone()),
                                              std::unique_ptr<RealFunction>(y.Clone()),
                                              std::unique_ptr<RealFunction>(far.Clone())};
    EXPECT_EQ(D(copies[0]->Eval(Num("0"))), D("1"));
    EXPECT_EQ(D(copies[1]->Eval(Num("0"))), D("0"));
    EXPECT_EQ(D(copies[2]->Eval(Num("0"))), D(far.Eval(Num("0"))));
    // The derivative of an adapter, as the plot objects build it.
    const DerivativeFunction slope(y, 1);
    std::unique_ptr<RealFunction> slopeCopy(slope.Clone());
    EXPECT_EQ(static_cast<DerivativeFunction&>(*slopeCopy).Order(), 1);
    EXPECT_TRUE(Near(slopeCopy->Eval(Num("0")), Num("1"), Num("1e-9")));
}

TEST_F(CurveTracerTest, TheVerdictFollowsTheCompleteSamplesAndTheDeviation) {
    // Thresholds 0.01 and 0.05 in world units.
    FormulaCurve line = GraphOf("sq");
    CurveTracer tracer(line, Num("-1"), Num("1"), Num("0.1"), Num("0.001"), Num("0.01"));
    EXPECT_EQ(D(tracer.LowThreshold()), D("0.01"));
    EXPECT_EQ(D(tracer.HighThreshold()), D("0.05"));
    EXPECT_EQ(D(tracer.BreakTolerance()), D("0.0003"));
    EXPECT_EQ(D(tracer.T(2)), D("-1"));
    EXPECT_EQ(D(tracer.Y(2)), D("1"));
    struct Case {
        const char* t[3];
        int verdict;
    };
    // y = x^2: off the chord by h^2.
    const Case cases[] = {
        {{"0", "0.05", "0.1"}, 1},   // 0.0025
        {{"0", "0.1", "0.2"}, 0},    // 0.01
        {{"0", "0.3", "0.6"}, -1},   // 0.09
        {{"0", "0.01", "0.02"}, 1},  // nearly collinear
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i) tracer.SetSample(i, Num(c.t[i]));
        EXPECT_EQ(tracer.CompareStep(), c.verdict) << c.t[2];
    }
    FormulaCurve straight([](const BcdValue& t) { return t * 3; });
    CurveTracer flat(straight, Num("-1"), Num("1"), Num("0.1"), Num("0.001"), Num("0"));
    for (int i = 0; i < 3; ++i) flat.SetSample(i, Num(i == 0 ? "0" : i == 1 ? "0.5" : "1"));
    // Collinear, but the low threshold of 0 is not above the deviation.
    EXPECT_EQ(flat.CompareStep(), 0);

    // Complete samples counted: none widens, one or two halve.
    FormulaCurve root = GraphOf("sqrt");
    CurveTracer edge(root, Num("-1"), Num("1"), Num("0.1"), Num("0.001"), Num("0.01"));
    const char* windows[][3] = {{"-3", "-2", "-1"}, {"-1", "0", "1"}, {"-1", "-0.5", "1"}};
    const int verdicts[] = {1, -1, -1};
    for (int w = 0; w < 3; ++w) {
        for (int i = 0; i < 3; ++i) edge.SetSample(i, Num(windows[w][i]));
        EXPECT_EQ(edge.CompareStep(), verdicts[w]) << w;
    }
}

TEST_F(CurveTracerTest, ACurveThatIsNoGraphOfXIsJudgedInXToo) {
    // x = t^2, y = 0: only x bends.
    FormulaCurve folded([](const BcdValue& t) { return t * t; },
                        [](const BcdValue&) { return BcdValue(); });
    CurveTracer tracer(folded, Num("-1"), Num("1"), Num("0.1"), Num("0.001"), Num("0.01"));
    EXPECT_TRUE(tracer.NotGraphOfX());
    for (int i = 0; i < 3; ++i) tracer.SetSample(i, Num(i == 0 ? "0" : i == 1 ? "0.3" : "0.6"));
    EXPECT_EQ(tracer.CompareStep(), -1);
    EXPECT_EQ(D(tracer.X(1)), D("0.09"));
}

TEST_F(CurveTracerTest, ThresholdsInPixelsComeFromTheCanvas) {
    // 20 world units over 141 pixels.
    PlotCanvas canvas(nullptr, ViewBox(Num("-10"), Num("-10"), Num("10"), Num("10")), 0);
    FormulaCurve line = GraphOf("sq");
    CurveTracer tracer(line, Num("-1"), Num("1"), Num("0.1"), Num("0.001"), canvas);
    const BcdValue pixel = BcdValReciprocal(canvas.YScale());
    EXPECT_EQ(D(tracer.LowThreshold()), D(pixel * Num("0.5")));
    EXPECT_EQ(D(tracer.HighThreshold()), D(pixel * Num("2.5")));
}

// Walks the curve as drawing does and collects the breaks: a window without
// a complete sample is skipped, one with a break is left behind whole, and
// after any other the walk slides on by one sample.
std::vector<BcdValue> Breaks(const PlotAxes& curve, const char* lo, const char* hi,
                             const char* step, const char* nudge) {
    CurveTracer tracer(curve, Num(lo), Num(hi), Num(step), Num(nudge), Num("0.01"));
    std::vector<BcdValue> found;
    while (tracer.Next()) {
        if (!tracer.IsComplete(0) && !tracer.IsComplete(1) && !tracer.IsComplete(2)) continue;
        BcdValue t;
        if (tracer.FindBreak(t))
            found.push_back(t);
        else
            tracer.SetState(AdaptiveStepper::kWalking);
    }
    return found;
}

TEST_F(CurveTracerTest, APoleInsideAWindowIsABreakNearIt) {
    FormulaCurve recip = GraphOf("recip");
    CurveTracer tracer(recip, Num("-0.1"), Num("1"), Num("0.15"), Num("1e-6"), Num("0.01"));
    // The window (-0.1, 0.05, 0.2): slopes 200 and -100.
    for (int i = 0; i < 3; ++i) tracer.SetSample(i, Num(i == 0 ? "-0.1" : i == 1 ? "0.05" : "0.2"));
    BcdValue t;
    ASSERT_EQ(tracer.FindBreak(t), 1);
    EXPECT_TRUE(Near(t, Num("0"), tracer.BreakTolerance()));

    // And a whole walk finds the one pole.
    const auto found = Breaks(recip, "-1", "1.3", "0.1", "1e-6");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(Near(found[0], Num("0"), Num("3e-7")));
}

TEST_F(CurveTracerTest, TheEdgeOfTheDefinedPartIsFoundFromBelow) {
    FormulaCurve root = GraphOf("sqrt");
    const auto found = Breaks(root, "-1", "1", "0.1", "1e-6");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(Near(found[0], Num("0"), Num("3e-7")));
}

TEST_F(CurveTracerTest, AKinkBelowTheThresholdIsNoBreak) {
    FormulaCurve abs = GraphOf("abs");
    EXPECT_TRUE(Breaks(abs, "-1", "1", "0.1", "1e-6").empty());
    const CurveYFunction y(abs);
    const GraphBreakLocator locator{y, Num("1e-6"), Num("10")};
    const BcdValue t[3] = {Num("-0.1"), Num("0"), Num("0.1")};
    const BcdValue v[3] = {Num("0.1"), Num("0"), Num("0.1")};
    int s = 0;
    BcdValue k;
    EXPECT_EQ(locator.IsKink(t, v, s, k), 0);
    EXPECT_EQ(D(k), D("1"));
    // A middle value that is no number passes as a candidate falling.
    const BcdValue gap[3] = {Num("0.1"), test::Undefined(), Num("0.1")};
    EXPECT_EQ(locator.IsKink(t, gap, s, k), 1);
    EXPECT_EQ(s, -1);
}

TEST_F(CurveTracerTest, AParametricCurveTurnsBackOnlyWhereItReverses) {
    const Formula nothing = Named("none");
    const CurveBreakLocator none{nothing, nothing, Num("1e-6")};
    // A circle sampled an eighth of a turn apart turns by less than a right
    // angle at every sample.
    for (int k = 0; k < 8; ++k) {
        BcdValue x[3], y[3];
        for (int i = 0; i < 3; ++i) {
            const BcdValue t = BcdValue::BcdValFromInt(k + i) * Num("0.785398163397448");
            x[i] = BcdValCosRad(t);
            y[i] = BcdValSinRad(t);
        }
        EXPECT_EQ(none.IsTurn(x, y), 0) << k;
    }
    // x = cos t, y = 0 runs back on itself at t = pi.
    BcdValue x[3], y[3];
    for (int i = 0; i < 3; ++i) {
        x[i] = BcdValCosRad(Num("3.14159265358979") + BcdValue::BcdValFromInt(i - 1) * Num("0.1"));
        y[i] = BcdValue();
    }
    EXPECT_EQ(none.IsTurn(x, y), 1);
}

TEST_F(CurveTracerTest, AParametricCurveEndsWhereEitherCoordinateStops) {
    // x = t defined to 1, y = t defined to 2: the curve ends at 1.
    auto upto1 = std::make_shared<Formula>(Named("upto1"));
    auto upto2 = std::make_shared<Formula>(Named("upto2"));
    FormulaCurve curve([upto1](const BcdValue& t) { return upto1->Eval(t); },
                       [upto2](const BcdValue& t) { return upto2->Eval(t); });
    CurveTracer tracer(curve, Num("0"), Num("3"), Num("0.5"), Num("1e-6"), Num("0.01"));
    for (int i = 0; i < 3; ++i) tracer.SetSample(i, Num(i == 0 ? "0.5" : i == 1 ? "1.5" : "2.5"));
    BcdValue t;
    ASSERT_EQ(tracer.FindBreak(t), 1);
    EXPECT_TRUE(Near(t, Num("1"), tracer.BreakTolerance()));
}

}  // namespace
}  // namespace tl
