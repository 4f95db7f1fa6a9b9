// The curve walks on a canvas of the 160 x 240 screen: drawing with and
// without the pixel cache (poles, domain edges, undefined curves, a full
// cache), hit tests, sampled boxes and framing; and the trace point with its
// tangent, read-out texts and marks.
#include <memory>
#include <utility>
#include <vector>

#include "base/mcs_store.h"
#include "base/setup_flags.h"
#include "numeric_fixture.h"
#include "plot/views/curve_tracer.h"
#include "plot/views/geo_curve_sample_cache.h"
#include "plot/views/plot_curves.h"
#include "plot_screen_fixture.h"

namespace tl {
namespace {

using test::D;
using test::Formula;
using test::Named;
using test::Near;
using test::Num;
using test::Pt;

BcdValue Kind(int kind) {
    BcdValue v;
    v.BcdValSetKind(kind);
    return v;
}

// The pieces of a cache: runs of pixel points between start flags.
std::vector<std::vector<GuiPoint>> Pieces(const GeoCurveSampleCache& cache) {
    std::vector<std::vector<GuiPoint>> pieces;
    for (int b = 0; b < cache.BufferCount(); ++b) {
        for (int s = 0;; ++s) {
            GuiPoint p;
            if (!cache.ReadPoint(b, s, p)) break;
            if (GeoCurveSampleCache::IsStart(cache.WordAt(b, s)) || pieces.empty())
                pieces.emplace_back();
            pieces.back().push_back(p);
        }
    }
    return pieces;
}

class CurveDrawingTest : public test::PlotScreenTest {
protected:
    CurveDrawingTest() {
        OsSetFlags3839Field(2, 1);  // radians
        host = MakeHost();
    }

    // A canvas on the host window showing the curve's window.
    std::unique_ptr<PlotCanvas> CanvasFor(PlotAxes& curve) {
        auto canvas = std::make_unique<PlotCanvas>(
            host, ViewBox::FromRanges(curve.CopyXRange(), curve.CopyYRange()), 0);
        curve.ApplyViewToCanvas(*canvas);
        return canvas;
    }
    test::PixelList Draw(PlotAxes& curve, GeoCurveSampleCache* cache = nullptr) {
        auto canvas = CanvasFor(curve);
        DrawOnScreen([&] {
            if (cache)
                curve.DrawCurveWithCache(*canvas, cache);
            else
                curve.DrawCurve(*canvas);
        });
        return HostPixels();
    }
    // The set pixels inside the host window (the busy indicator of a long
    // walk shows outside it).
    test::PixelList HostPixels() const {
        test::PixelList inside;
        for (const auto& [x, y] : test::SetPixels(Raster()))
            if (kHostFrame.ContainsPacked(
                    GuiPackPoint(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y))))
                inside.emplace_back(x, y);
        return inside;
    }
    static FunctionGraphCurve* Graph(const char* name) {
        return new FunctionGraphCurve(new Formula(Named(name)));
    }
    GuiPoint PixelOf(PlotAxes& curve, const char* x, const char* y) {
        return CanvasFor(curve)->WorldToPixel(Pt(x, y));
    }

    test::PlotHostWindow* host = nullptr;
};

TEST_F(CurveDrawingTest, ThePolesBranchesAreDrawnApartEachReachingTheGap) {
    // The points evaluated nearest to the pole from either side.
    BcdValue below = Num("-1"), above = Num("1");
    auto* f = new Formula([&below, &above](const BcdValue& x) {
        if (x < BcdValue() && x > below) below = x;
        if (x > BcdValue() && x < above) above = x;
        return BcdValReciprocal(x);
    });
    FunctionGraphCurve curve(f);
    curve.SetXRange(RealRange(Num("-1"), Num("1")));
    curve.SetYRange(RealRange(Num("-1000"), Num("1000")));
    GeoCurveSampleCache cache;
    Draw(curve, &cache);
    const auto pieces = Pieces(cache);
    ASSERT_EQ(pieces.size(), 2u);
    const int zero = PixelOf(curve, "0", "0").x;
    for (const GuiPoint p : pieces[0]) EXPECT_LE(p.x, zero);
    for (const GuiPoint p : pieces[1]) EXPECT_GE(p.x, zero);
    // A tenth of a pixel is 1/700.
    EXPECT_TRUE(below > Num("-0.00143")) << D(below);
    EXPECT_TRUE(above < Num("0.00143")) << D(above);
}

TEST_F(CurveDrawingTest, OnTheSquareWindowThePoleBranchesEndWhereClippingCutsThem) {
    std::unique_ptr<FunctionGraphCurve> curve(Graph("recip"));
    GeoCurveSampleCache cache;
    const auto drawn = Draw(*curve, &cache);
    const auto pieces = Pieces(cache);
    ASSERT_EQ(pieces.size(), 2u);
    // y = -10 at x = -0.1 and y = 10 at x = 0.1.
    EXPECT_EQ(pieces[0].back(), PixelOf(*curve, "-0.1", "-10"));
    EXPECT_EQ(pieces[1].front(), PixelOf(*curve, "0.1", "10"));
    // No pixel of a joining line: nothing drawn strictly between the branches' columns.
    for (const auto& [x, y] : drawn) {
        (void)y;
        EXPECT_FALSE(x > pieces[0].back().x && x < pieces[1].front().x);
    }
}

TEST_F(CurveDrawingTest, TheRootStartsWithinATenthOfAPixelRightOfZero) {
    BcdValue first = PlotVal(kPlotTen);
    auto* f = new Formula([&first](const BcdValue& x) {
        const BcdValue y = BcdValSqrtSafe(x);
        if (PlotIsFinite(y) && x < first) first = x;
        return y;
    });
    FunctionGraphCurve curve(f);
    GeoCurveSampleCache cache;
    Draw(curve, &cache);
    const auto pieces = Pieces(cache);
    ASSERT_EQ(pieces.size(), 1u);
    // The leftmost defined point evaluated lies at most 0.1 px (1/70) right of 0.
    EXPECT_TRUE(first >= BcdValue());
    EXPECT_TRUE(first < Num("0.0143")) << D(first);
    EXPECT_EQ(pieces[0].front().x, PixelOf(curve, "0", "0").x);
}

TEST_F(CurveDrawingTest, ACurveWithoutNumbersDrawsHitsAndFramesNothing) {
    for (int kind : {kBcdClassUndefined, kBcdClassTrue, kBcdClassError}) {
        PolarCurve polar(new Formula([kind](const BcdValue&) { return Kind(kind); }), BcdValue(),
                         PlotVal(kPlotTwoPi));
        FunctionGraphCurve graph(new Formula([kind](const BcdValue&) { return Kind(kind); }));
        for (PlotAxes* c : {static_cast<PlotAxes*>(&polar), static_cast<PlotAxes*>(&graph)}) {
            GeoCurveSampleCache cache;
            const auto drawn = Draw(*c, &cache);
            EXPECT_TRUE(drawn.empty()) << kind;
            EXPECT_EQ(cache.PointCount(), 0);
            const ViewBox everywhere(Num("-10"), Num("-10"), Num("10"), Num("10"));
            EXPECT_EQ(c->HitTest(everywhere), 0);
            ViewBox box;
            std::uint8_t found = 7;
            c->GetSampledBox(box, found);
            EXPECT_EQ(found, 0);
            EXPECT_EQ(c->FrameCurve(box), 0);
        }
    }
}

TEST_F(CurveDrawingTest, AFullCacheLosesPointsButNotTheDrawing) {
    std::unique_ptr<FunctionGraphCurve> plain(Graph("sin"));
    const auto expected = Draw(*plain);
    ASSERT_GT(expected.size(), 100u);

    std::unique_ptr<FunctionGraphCurve> curve(Graph("sin"));
    GeoCurveSampleCache cache;
    // Two free slots left: the drawing fills them and goes on.
    for (int i = 0; i < 2558; ++i) cache.AppendPoint(GuiPoint{0, 0}, 1);
    test::PixelList drawn;
    {
        auto canvas = CanvasFor(*curve);
        screen = std::make_unique<GuiScreen>(&screenHost, GuiRect(0, 0, 159, 239));
        GuiSetScreen(screen.get());
        DrawOnScreen([&] { curve->DrawCurveWithCache(*canvas, &cache); });
        drawn = HostPixels();
    }
    EXPECT_EQ(cache.PointCount(), 2560);
    EXPECT_EQ(drawn, expected);
}

TEST_F(CurveDrawingTest, HitTestsFindTheCurveBeforeAndAfterADrawing) {
    std::unique_ptr<FunctionGraphCurve> graph(Graph("sq"));
    ParametricCurve circle(new Formula(Named("cos")), new Formula(Named("sin")), BcdValue(),
                           PlotVal(kPlotTwoPi));
    const ViewBox onParabola(Num("1.9"), Num("3.9"), Num("2.1"), Num("4.1"));
    const ViewBox offParabola(Num("1.9"), Num("5"), Num("2.1"), Num("6"));
    const ViewBox onCircle(Num("-0.05"), Num("0.95"), Num("0.05"), Num("1.05"));
    const ViewBox inCircle(Num("-0.3"), Num("-0.3"), Num("0.3"), Num("0.3"));
    for (int drawn = 0; drawn < 2; ++drawn) {
        EXPECT_EQ(graph->PixelWidth() > BcdValue(), drawn == 1);
        EXPECT_EQ(graph->HitTest(onParabola), 1) << drawn;
        EXPECT_EQ(graph->HitTest(offParabola), 0) << drawn;
        EXPECT_EQ(circle.HitTest(onCircle), 1) << drawn;
        EXPECT_EQ(circle.HitTest(inCircle), 0) << drawn;
        Draw(*graph);
        Draw(circle);
    }
    // The walk's step is a fiftieth of the box.
    circle.HitTest(onCircle);
    EXPECT_EQ(D(circle.ParameterStep()), D("0.002"));
}

TEST_F(CurveDrawingTest, ADataCurveDrawsAndHitsItsPolylineAndFramesItsVisibleSamples) {
    auto grid = std::make_unique<RealGridSequence>(0, BcdValue(), BcdValue::BcdValFromInt(1));
    auto xs = std::make_unique<RealArraySequence>();
    auto ys = std::make_unique<RealArraySequence>();
    xs->Samples().Grow(4);
    ys->Samples().Grow(4);
    SampledDataCurve curve(std::move(grid), std::move(xs), std::move(ys));
    curve.AppendSample(Num("-5"), Num("-5"));
    EXPECT_TRUE(Draw(curve).empty());
    EXPECT_EQ(curve.HitTest(ViewBox(Num("-6"), Num("-6"), Num("6"), Num("6"))), 0);

    curve.AppendSample(Num("5"), Num("5"));
    curve.AppendSample(Num("Undefined"), Num("0"));
    curve.AppendSample(Num("20"), Num("0"));
    const auto drawn = Draw(curve);
    EXPECT_EQ(drawn.size(), 71u);  // the diagonal alone, 7 pixels a unit
    EXPECT_EQ(curve.HitTest(ViewBox(Num("-1"), Num("-1"), Num("1"), Num("1"))), 1);
    EXPECT_EQ(curve.HitTest(ViewBox(Num("7"), Num("-1"), Num("9"), Num("1"))), 0);
    ViewBox box;
    ASSERT_EQ(curve.FrameCurve(box), 1);
    EXPECT_EQ(D(box.xmin), D("-5"));
    EXPECT_EQ(D(box.xmax), D("5"));
}

TEST_F(CurveDrawingTest, FramingHoldsATallCurveToTheWindowHeight) {
    std::unique_ptr<FunctionGraphCurve> curve(Graph("sq"));
    ViewBox box;
    ASSERT_EQ(curve->FrameCurve(box), 1);
    EXPECT_TRUE(Near(box.xmin, Num("-10"), Num("1e-9")));
    EXPECT_TRUE(Near(box.xmax, Num("10"), Num("1.5")));
    // The samples' lowest point: y = 1 at x = +-1 with the walk's step of 1.
    EXPECT_TRUE(Near(box.ymin, Num("0"), Num("1")));
    EXPECT_TRUE(Near(box.ymax - box.ymin, Num("20"), Num("1e-12")));
    // The edge of the defined part is a break: no frame.
    std::unique_ptr<FunctionGraphCurve> edge(Graph("upto1"));
    EXPECT_EQ(edge->FrameCurve(box), 0);
    std::unique_ptr<FunctionGraphCurve> wave(Graph("sin"));
    std::uint8_t found = 0;
    wave->GetSampledBox(box, found);
    ASSERT_EQ(found, 1);
    EXPECT_EQ(D(box.xmin), D("-10"));
    EXPECT_TRUE(box.ymax < Num("1.0000001"));
    EXPECT_TRUE(box.ymin > Num("-1.0000001"));
}

TEST_F(CurveDrawingTest, TheSampledBoxNeverCountsTheFirstPointAfterAGap) {
    std::unique_ptr<FunctionGraphCurve> curve(Graph("sq"));
    CurveTracer tracer(*curve, Num("0"), Num("1"), Num("0.1"), Num("0.01"), Num("0.01"));
    ViewBox box;
    std::uint8_t found = 0;
    tracer.AddPointSkippingGaps(box, Num("Undefined"), Num("1"), found);
    tracer.AddPointSkippingGaps(box, Num("5"), Num("5"), found);
    EXPECT_EQ(found, 0);
    tracer.AddPointSkippingGaps(box, Num("1"), Num("2"), found);
    tracer.AddPointSkippingGaps(box, Num("3"), Num("-1"), found);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(D(box.GetMinCorner()), D(Pt("1", "-1")));
    EXPECT_EQ(D(box.GetMaxCorner()), D(Pt("3", "2")));
}

TEST_F(CurveDrawingTest, TheDefinedDomainOfAParametricCurveMeetsBothCoordinates) {
    ParametricCurve curve(new Formula(Named("upto2")), new Formula(Named("mid")), Num("-5"),
                          Num("5"));
    const RealRange r = curve.GetDefinedDomain(Num("1e-6"));
    EXPECT_TRUE(Near(r.lo, Num("-1"), Num("1e-5")));
    EXPECT_TRUE(Near(r.hi, Num("2"), Num("1e-5")));
    std::unique_ptr<FunctionGraphCurve> graph(Graph("sqrt"));
    EXPECT_EQ(D(graph->GetDefinedDomain(Num("1e-6")).lo), D("-10"));
}

// ---- the trace point ----

TEST_F(CurveDrawingTest, TheTangentOfTheParabolaAtOneIsItsUnitNormalForm) {
    std::unique_ptr<FunctionGraphCurve> curve(Graph("sq"));
    EXPECT_EQ(curve->TraceTo(Num("1")), 1);
    EXPECT_EQ(D(curve->TracePoint()), D(Pt("1", "1")));
    EXPECT_TRUE(curve->HasFlag(PlotFlag::kTraceValid));
    BcdValue a, b, c;
    curve->GetTangentLine(Num("1"), a, b, c);
    EXPECT_TRUE(Near(a, Num("-0.894427191"), Num("1e-6")));
    EXPECT_TRUE(Near(b, Num("0.447213595"), Num("1e-6")));
    EXPECT_TRUE(Near(c, Num("0.447213595"), Num("1e-6")));
}

TEST_F(CurveDrawingTest, ReadOutTextsRoundAndDropTinyCoefficients) {
    auto display = [](const char* v) { return test::Text(MbString::FromBcd(Num(v).Real())); };
    EXPECT_EQ(test::Text(PlotAxes::GetLineText(Num("1e-5"), Num("1"), Num("-2"))),
              display("0") + "x+" + display("1") + "y" + display("-2"));
    EXPECT_EQ(test::Text(PlotAxes::GetLineText(Num("-0.5"), Num("-2e-5"), Num("3"))),
              display("-0.5") + "x" + display("0") + "y+" + display("3"));
    std::unique_ptr<FunctionGraphCurve> curve(Graph("sq"));
    curve->SetTracePoint(Pt("1.23456", "-2"));
    EXPECT_EQ(test::Text(curve->GetPointText()),
              "(" + test::Text(Num("1.235").BcdValToMbString(4)) + "," +
                  test::Text(Num("-2").BcdValToMbString(4)) + ")");
}

TEST_F(CurveDrawingTest, SnappingMovesTheTraceOntoTheCurve) {
    std::unique_ptr<FunctionGraphCurve> graph(Graph("sq"));
    graph->SetTracePoint(Pt("3", "0"));
    graph->SnapTrace();
    EXPECT_EQ(D(graph->TracePoint()), D(Pt("3", "9")));
    EXPECT_EQ(D(graph->TraceParameter()), D("3"));

    ParametricCurve circle(new Formula(Named("cos")), new Formula(Named("sin")), BcdValue(),
                           PlotVal(kPlotTwoPi));
    circle.TraceTo(Num("1"));
    circle.SetTracePoint(Pt("0", "3"));
    circle.SnapTrace();
    // To the search's tolerance of a fiftieth of the domain.
    EXPECT_TRUE(Near(circle.TracePoint().y, Num("1"), Num("1e-2")));
    EXPECT_TRUE(Near(circle.TraceParameter(), PlotVal(kPlotPi) / 2, Num("0.13")));
    EXPECT_TRUE(circle.HasFlag(PlotFlag::kTraceValid));
    // Nearest at an end of the domain: moved there but marked invalid.
    circle.SetDomain(Num("0.5"), Num("2"));
    circle.SetTracePoint(Pt("3", "0"));
    circle.SnapTrace();
    EXPECT_EQ(D(circle.TraceParameter()), D("0.5"));
    EXPECT_EQ(D(circle.TracePoint().x), D(BcdValCosRad(Num("0.5"))));
    EXPECT_FALSE(circle.HasFlag(PlotFlag::kTraceValid));
}

TEST_F(CurveDrawingTest, TraceMarksDrawByModeAndOnlyInsideTheCanvas) {
    std::unique_ptr<FunctionGraphCurve> curve(Graph("sq"));
    auto canvas = CanvasFor(*curve);
    auto mark = [&](int mode) {
        curve->SetFlags(static_cast<std::uint16_t>(PlotFlag::kTraceMark | PlotFlag::kTraceValid |
                                                   mode << PlotFlag::kTraceModeShift));
        std::uint8_t r = 0;
        DrawOnScreen([&] { r = curve->DrawTraceMark(*canvas, 1); });
        return r;
    };
    curve->TraceTo(Num("1"));
    EXPECT_EQ(mark(2), 1);
    EXPECT_EQ(mark(3), 2);
    EXPECT_EQ(int(HostPixels().size()), 0);
    EXPECT_EQ(mark(0), 0);
    const int disc = int(HostPixels().size());
    EXPECT_GT(disc, 4);
    EXPECT_LT(disc, 30);
    EXPECT_EQ(mark(1), 0);
    EXPECT_GT(int(HostPixels().size()), disc + 60);  // the tangent crosses the window
    // Outside the window, or hidden: nothing, and the hidden mark answers the flags' low byte.
    curve->TraceTo(Num("5"));
    const int before = int(HostPixels().size());
    EXPECT_EQ(mark(0), 0);
    curve->SetFlags(PlotFlag::kTraceValid | PlotFlag::kAxes);
    EXPECT_EQ(curve->DrawTraceMark(*canvas, 3), PlotFlag::kTraceValid | PlotFlag::kAxes);
    EXPECT_EQ(int(HostPixels().size()), before);
}

}  // namespace
}  // namespace tl
