// The curve classes: evaluation (the polar curve's angle unit, the data
// curve's interpolation), clones and ownership, extents, and filling a data
// curve, over formula evaluators on decimal reals.
#include <memory>
#include <vector>

#include "base/mcs_store.h"
#include "base/setup_flags.h"
#include "numeric_fixture.h"
#include "plot/views/plot_curves.h"

namespace tl {
namespace {

using test::D;
using test::Formula;
using test::Named;
using test::Near;
using test::Num;

// Angle fields of the geometry setup.
constexpr int kFieldRadians = 1;
constexpr int kFieldDegrees = 2;
constexpr int kFieldGrads = 3;

Formula* New(const char* name) {
    return new Formula(Named(name));
}

// A data curve on the grid 0, 1, 2, ... with room for `room` samples.
std::unique_ptr<SampledDataCurve> DataCurve(int room) {
    auto grid = std::make_unique<RealGridSequence>(0, BcdValue(), BcdValue::BcdValFromInt(1));
    auto x = std::make_unique<RealArraySequence>();
    auto y = std::make_unique<RealArraySequence>();
    x->Samples().Grow(room);
    y->Samples().Grow(room);
    return std::make_unique<SampledDataCurve>(std::move(grid), std::move(x), std::move(y));
}

// The angle unit lives in the setup flags of the main memory.
class PlotCurvesTest : public test::NumericTest {
protected:
    void SetUp() override {
        NumericTest::SetUp();
        McsInit();
    }
};

TEST_F(PlotCurvesTest, APolarCurveGivesItsEvaluatorThetaInTheGeometryUnit) {
    const BcdValue halfPi = PlotVal(kPlotPi) / 2;
    struct Case {
        int field;
        const char* seen;  // what r(theta) is called with for theta = pi/2
    };
    for (const Case& c : {Case{kFieldDegrees, "90"}, Case{kFieldGrads, "100"},
                          Case{kFieldRadians, "1.570796326794895"}}) {
        OsSetFlags3839Field(2, c.field);
        std::vector<BcdValue> calls;
        PolarCurve curve(new Formula([&calls](const BcdValue& t) {
                             calls.push_back(t);
                             return BcdValue::BcdValFromInt(1);
                         }),
                         BcdValue(), PlotVal(kPlotTwoPi));
        const BcdValue x = curve.EvalX(halfPi);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_TRUE(Near(calls[0], Num(c.seen), Num("1e-12"))) << c.field;
        // cos and sin stay in radians whatever the unit.
        EXPECT_TRUE(Near(x, BcdValue(), Num("1e-14")));
        EXPECT_TRUE(Near(curve.EvalY(halfPi), Num("1"), Num("1e-14")));
    }
}

TEST_F(PlotCurvesTest, APolarSpiralInRadiansReachesMinusPiAtPi) {
    OsSetFlags3839Field(2, kFieldRadians);
    PolarCurve spiral(new Formula([](const BcdValue& t) { return t; }), BcdValue(),
                      PlotVal(kPlotTwoPi));
    const BcdValue pi = PlotVal(kPlotPi);
    EXPECT_TRUE(Near(spiral.EvalX(pi), BcdValNegate(pi), Num("1e-13")));
    EXPECT_TRUE(Near(spiral.EvalY(pi), BcdValue(), Num("1e-13")));
    // An infinite angle has no point.
    EXPECT_FALSE(PlotIsFinite(spiral.EvalX(Num("+inf"))));
}

TEST_F(PlotCurvesTest, ClassesAnswerTheirOwnDomainsAndKinds) {
    FunctionGraphCurve graph(New("sq"));
    graph.SetXRange(RealRange(Num("-3"), Num("4")));
    EXPECT_EQ(D(graph.GetDomain().lo), D("-3"));
    EXPECT_EQ(graph.IsGraphOfX(), 1);
    EXPECT_FALSE(graph.HasFlag(PlotFlag::kSquare));
    EXPECT_EQ(D(graph.EvalX(Num("2.5"))), D("2.5"));
    EXPECT_EQ(D(graph.EvalY(Num("3"))), D("9"));

    ParametricCurve circle(New("cos"), New("sin"), Num("0"), Num("6"));
    EXPECT_EQ(circle.IsGraphOfX(), 0);
    EXPECT_TRUE(circle.HasFlag(PlotFlag::kSquare | PlotFlag::kAxes));
    circle.SetDomain(Num("1"), Num("2"));
    EXPECT_EQ(D(circle.GetDomain().hi), D("2"));
    // The window does not follow the domain.
    EXPECT_EQ(D(circle.CopyXRange().hi), D("10"));
    EXPECT_EQ(D(circle.EvalX(Num("0"))), D("1"));
}

TEST_F(PlotCurvesTest, AParametricCloneKeepsEvaluatorsAndDomainOnAFreshWindow) {
    auto* x = new Formula(Named("cos"));
    ParametricCurve curve(x, New("sin"), Num("0"), Num("3"));
    curve.SetXRange(RealRange(Num("-2"), Num("2")));
    curve.SetYRange(RealRange(Num("-1"), Num("5")));
    curve.TraceTo(Num("1"));
    std::unique_ptr<PlotAxes> copy(curve.Clone());
    auto* clone = static_cast<ParametricCurve*>(copy.get());
    EXPECT_NE(clone->XEvaluator(), x);
    EXPECT_EQ(D(clone->GetDomain().lo), D("0"));
    EXPECT_EQ(D(clone->GetDomain().hi), D("3"));
    EXPECT_EQ(D(clone->EvalY(Num("0"))), D("0"));
    EXPECT_EQ(D(clone->CopyXRange().lo), D("-10"));
    EXPECT_EQ(D(clone->CopyYRange().hi), D("10"));
    EXPECT_EQ(clone->Flags(), PlotFlag::kAxes | PlotFlag::kSquare);
}

TEST_F(PlotCurvesTest, AFunctionGraphCloneCarriesTheWindowAndTrace) {
    FunctionGraphCurve curve(New("sq"));
    curve.SetXRange(RealRange(Num("-2"), Num("2")));
    curve.TraceTo(Num("1.5"));
    std::unique_ptr<PlotAxes> clone(curve.Clone());
    EXPECT_NE(static_cast<FunctionGraphCurve*>(clone.get())->Evaluator(), curve.Evaluator());
    EXPECT_EQ(D(clone->CopyXRange().lo), D("-2"));
    EXPECT_EQ(D(clone->TracePoint().y), D("2.25"));
    EXPECT_TRUE(clone->HasFlag(PlotFlag::kTraceValid));
}

TEST_F(PlotCurvesTest, FunctionAndParametricExtentsAreClippedAndNotWidened) {
    FunctionGraphCurve cube(New("cube"));
    cube.SetXRange(RealRange(Num("-100"), Num("100")));
    RealRange x, y;
    cube.GetExtent(x, y);
    EXPECT_EQ(D(x.lo), D("-100"));
    EXPECT_EQ(D(y.lo), D("-1e5"));
    EXPECT_EQ(D(y.hi), D("1e5"));

    FunctionGraphCurve flat(new Formula([](const BcdValue&) { return Num("3"); }));
    flat.GetExtent(x, y);
    EXPECT_EQ(D(y.lo), D("3"));
    EXPECT_EQ(D(y.hi), D("3"));

    ParametricCurve circle(New("cos"), New("sin"), BcdValue(), PlotVal(kPlotTwoPi));
    circle.GetExtent(x, y);
    EXPECT_TRUE(Near(x.lo, Num("-1"), Num("1e-12")));
    EXPECT_TRUE(Near(y.hi, Num("1"), Num("1e-12")));
}

TEST_F(PlotCurvesTest, BaseExtentsWidenNarrowRangesByATenThousandth) {
    OsSetFlags3839Field(2, kFieldRadians);
    PolarCurve zero(new Formula([](const BcdValue&) { return BcdValue(); }), BcdValue(),
                    PlotVal(kPlotTwoPi));
    PolarCurve none(New("none"), BcdValue(), PlotVal(kPlotTwoPi));
    for (PolarCurve* c : {&zero, &none}) {
        RealRange x, y;
        c->GetExtent(x, y);
        EXPECT_EQ(D(x.lo), D("-1e-4"));
        EXPECT_EQ(D(x.hi), D("1e-4"));
        EXPECT_EQ(D(y.lo), D("-1e-4"));
        EXPECT_EQ(D(y.hi), D("1e-4"));
    }
}

TEST_F(PlotCurvesTest, ADataCurveInterpolatesOnItsGridAndIsUndefinedOffIt) {
    auto curve = DataCurve(4);
    ASSERT_EQ(curve->AppendSample(Num("0"), Num("0")), 1);
    ASSERT_EQ(curve->AppendSample(Num("2"), Num("10")), 1);
    ASSERT_EQ(curve->AppendSample(Num("4"), Num("-10")), 1);
    EXPECT_EQ(curve->Grid().N(), 3);
    EXPECT_EQ(D(curve->GetDomain().hi), D("2"));
    EXPECT_EQ(D(curve->EvalX(Num("0.25"))), D("0.5"));
    EXPECT_EQ(D(curve->EvalY(Num("1.5"))), D("0"));
    EXPECT_EQ(D(curve->EvalY(Num("2"))), D("-10"));
    EXPECT_FALSE(PlotIsNumber(curve->EvalX(Num("2.5"))));
    EXPECT_FALSE(PlotIsNumber(curve->EvalY(Num("-0.5"))));
    EXPECT_EQ(curve->ClearSamples(), 0);
    EXPECT_EQ(curve->Grid().N(), 0);
    EXPECT_EQ(curve->XSeries().SampleCount(), 0);
    EXPECT_EQ(curve->YSeries().Samples().Capacity(), 4);
}

TEST_F(PlotCurvesTest, AFullDataCurveRefusesASampleAndKeepsItsCount) {
    auto curve = DataCurve(2);
    EXPECT_EQ(curve->AppendSample(Num("1"), Num("1")), 1);
    EXPECT_EQ(curve->AppendSample(Num("2"), Num("4")), 1);
    EXPECT_EQ(curve->AppendSample(Num("3"), Num("9")), 0);
    EXPECT_EQ(curve->Grid().N(), 2);
    EXPECT_EQ(curve->XSeries().SampleCount(), 2);
    EXPECT_EQ(curve->YSeries().SampleCount(), 2);
    // The grid never reaches a sample that would read as the origin.
    EXPECT_FALSE(PlotIsNumber(curve->EvalX(Num("2"))));
}

TEST_F(PlotCurvesTest, ADataCloneCopiesTheSamplesOnAFreshWindow) {
    auto curve = DataCurve(3);
    curve->AppendSample(Num("5"), Num("6"));
    curve->AppendSample(Num("7"), Num("8"));
    curve->SetXRange(RealRange(Num("0"), Num("1")));
    std::unique_ptr<PlotAxes> clone(curve->Clone());
    curve->ClearSamples();
    EXPECT_EQ(D(clone->EvalX(Num("1"))), D("7"));
    EXPECT_EQ(D(clone->CopyXRange().lo), D("-10"));
    EXPECT_FALSE(clone->HasFlag(PlotFlag::kSquare));
}

TEST_F(PlotCurvesTest, ADataCurveWithConstantXGetsAPaddedNarrowWindow) {
    auto curve = DataCurve(5);
    for (int i = 0; i < 5; ++i) curve->AppendSample(Num("2"), BcdValue::BcdValFromInt(i));
    RealRange x, y;
    curve->GetExtent(x, y);
    EXPECT_EQ(D(x.lo), D("1.9999"));
    EXPECT_EQ(D(x.hi), D("2.0001"));
    EXPECT_EQ(D(y.hi), D("4"));
    curve->SetRangesFromView();
    EXPECT_EQ(D(curve->CopyXRange().lo), D("1.99987"));
    EXPECT_EQ(D(curve->CopyXRange().hi), D("2.00013"));
}

}  // namespace
}  // namespace tl
