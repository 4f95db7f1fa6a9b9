// The plot object base: its fresh state, ranges and the scales derived from
// them, padding, fitting the window to the curve, handing the window to a
// canvas, the trace point, copies and the full redraw.
#include <memory>
#include <string>

#include "gui/gui_raster.h"
#include "plot/views/plot_axes.h"
#include "plot/views/plot_canvas.h"
#include "plot_screen_fixture.h"

namespace tl {
namespace {

using test::D;
using test::HalfLinePlot;
using test::Num;
using test::Pt;

std::string R(const RealRange& r) {
    return "[" + D(r.lo) + ", " + D(r.hi) + "]";
}
std::string R(const char* lo, const char* hi) {
    return R(RealRange(Num(lo), Num(hi)));
}

class PlotAxesTest : public test::PlotScreenTest {
protected:
    HalfLinePlot plot;
};

TEST_F(PlotAxesTest, AFreshObjectShowsTenEachWayWithTicksEveryFive) {
    EXPECT_EQ(R(plot.CopyXRange()), R("-10", "10"));
    EXPECT_EQ(R(plot.CopyYRange()), R("-10", "10"));
    EXPECT_EQ(D(plot.XTickSpacing()), D("5"));
    EXPECT_EQ(D(plot.YTickSpacing()), D("5"));
    EXPECT_EQ(D(plot.ParameterStep()), D("0.5"));
    EXPECT_EQ(plot.Flags(), PlotFlag::kAxes);
    EXPECT_EQ(D(plot.PixelWidth()), D("0"));
    // The base curve's parameter is x, and its domain the x range.
    EXPECT_EQ(D(plot.EvalX(Num("3"))), D("3"));
    EXPECT_EQ(R(plot.GetDomain()), R("-10", "10"));
    EXPECT_EQ(plot.IsGraphOfX(), 1);
}

TEST_F(PlotAxesTest, RangeChangesRecomputeTheSpacingsAndTheParameterStep) {
    plot.SetDomain(Num("-1"), Num("1"));
    EXPECT_EQ(R(plot.CopyXRange()), R("-1", "1"));
    EXPECT_EQ(D(plot.XTickSpacing()), D("0.5"));
    EXPECT_EQ(D(plot.ParameterStep()), D("0.05"));

    plot.SetYRange(RealRange(Num("0"), Num("100")));
    EXPECT_EQ(D(plot.YTickSpacing()), D("20"));
    // A step below 1e-10 gives way to 0.1.
    plot.SetXRange(RealRange(Num("0"), Num("1e-12")));
    EXPECT_EQ(D(plot.XTickSpacing()), D("2e-13"));
    EXPECT_EQ(D(plot.ParameterStep()), D("0.1"));
}

TEST_F(PlotAxesTest, PaddingWidensByThirtyPercentAboutTheCentre) {
    struct Case {
        const char *lo, *hi, *paddedLo, *paddedHi;
    };
    const Case cases[] = {
        {"0", "10", "-1.5", "11.5"},
        {"-10", "10", "-13", "13"},
        {"1.9999", "2.0001", "1.99987", "2.00013"},
    };
    for (const Case& k : cases) {
        RealRange y(Num(k.lo), Num(k.hi)), x = y;
        plot.PadYRange(y);
        plot.PadXRange(x);
        EXPECT_EQ(R(y), R(k.paddedLo, k.paddedHi));
        EXPECT_EQ(R(x), R(y));
    }
}

TEST_F(PlotAxesTest, SetRangesFromViewFitsThePaddedExtentOrChangesNothing) {
    plot.SetDomain(Num("-4"), Num("4"));
    plot.SetRangesFromView();  // extent [-4, 4] x [-2, 2]
    EXPECT_EQ(R(plot.CopyXRange()), R("-5.2", "5.2"));
    EXPECT_EQ(R(plot.CopyYRange()), R("-2.6", "2.6"));
    EXPECT_EQ(D(plot.XTickSpacing()), D("5"));  // width 10.4
    EXPECT_EQ(D(plot.YTickSpacing()), D("2"));  // width 5.2

    struct Case {
        const char *xlo, *xhi, *ylo, *yhi;
    };
    const Case improper[] = {
        {"0", "+inf", "0", "1"},           // an infinite end
        {"0", "1", "-1e7", "1"},           // too large
        {"0", "1", "1", "1.00000000001"},  // narrower than 1e-10
        {"Undefined", "1", "0", "1"},
    };
    for (const Case& k : improper) {
        plot.useFixedExtent = true;
        plot.fixedX = RealRange(Num(k.xlo), Num(k.xhi));
        plot.fixedY = RealRange(Num(k.ylo), Num(k.yhi));
        plot.SetRangesFromView();
        EXPECT_EQ(R(plot.CopyXRange()), R("-5.2", "5.2")) << k.xlo << " " << k.ylo;
        EXPECT_EQ(R(plot.CopyYRange()), R("-2.6", "2.6"));
    }
}

TEST_F(PlotAxesTest, TheCanvasGetsTheWindowAndGivesBackWhatItShows) {
    auto* target = MakeHost(GuiRect(0, 0, 200, 100));
    PlotCanvas canvas(target, ViewBox(), 0);
    plot.SetXRange(RealRange(Num("-4"), Num("4")));
    plot.SetYRange(RealRange(Num("2"), Num("-2")));  // normalised on the way
    plot.ApplyViewToCanvas(canvas);
    EXPECT_EQ(D(canvas.XScale()), D("25"));
    EXPECT_EQ(D(canvas.YScale()), D("25"));
    EXPECT_EQ(R(plot.CopyYRange()), R("-2", "2"));

    // Square wanted: the height follows the width, the spacings stay.
    plot.SetYRange(RealRange(Num("-10"), Num("10")));
    plot.SetFlags(PlotFlag::kAxes | PlotFlag::kSquare);
    plot.ApplyViewToCanvas(canvas);
    EXPECT_EQ(R(plot.CopyXRange()), R("-4", "4"));
    EXPECT_EQ(R(plot.CopyYRange()), R("-2", "2"));
    EXPECT_EQ(D(plot.YTickSpacing()), D("5"));
}

TEST_F(PlotAxesTest, TraceToPlacesTheTracePointOnTheCurveAndMarksItValid) {
    EXPECT_EQ(plot.TraceTo(Num("4")), 1);
    EXPECT_EQ(D(plot.TracePoint()), D(Pt("4", "2")));
    EXPECT_EQ(D(plot.TraceParameter()), D("4"));
    EXPECT_TRUE(plot.HasFlag(PlotFlag::kTraceValid));
    // Where the curve has no value the point is stored as it comes.
    plot.TraceTo(Num("Undefined"));
    EXPECT_EQ(D(plot.TracePoint().y), D("Undefined"));
}

TEST_F(PlotAxesTest, ACopyTakesEverythingButThePixelWidth) {
    plot.SetDomain(Num("0"), Num("4"));
    plot.SetYRange(RealRange(Num("1"), Num("3")));
    plot.SetFlags(0x1F);
    plot.TraceTo(Num("2"));
    plot.SetParameterStep(Num("0.25"));
    plot.SetPixelWidth(Num("0.125"));
    std::unique_ptr<PlotAxes> copy(plot.Clone());
    EXPECT_EQ(R(copy->CopyXRange()), R("0", "4"));
    EXPECT_EQ(R(copy->CopyYRange()), R("1", "3"));
    EXPECT_EQ(copy->Flags(), plot.Flags());
    EXPECT_EQ(D(copy->XTickSpacing()), D(plot.XTickSpacing()));
    EXPECT_EQ(D(copy->YTickSpacing()), D(plot.YTickSpacing()));
    EXPECT_EQ(D(copy->TracePoint()), D(Pt("2", "1")));
    EXPECT_EQ(D(copy->TraceParameter()), D("2"));
    EXPECT_EQ(D(copy->ParameterStep()), D("0.25"));
    EXPECT_EQ(D(copy->PixelWidth()), D("0"));
}

TEST_F(PlotAxesTest, RedrawClearsTheTargetAndDrawsTheTraceMarkAndTheCurve) {
    auto* target = MakeHost(GuiRect(0, 0, 100, 100));
    PlotCanvas canvas(target, ViewBox(), 0);
    DrawOnScreen([&] { screen->HorizontalLineRaw(0, 159, 0, 1, 101, kGuiModeCopy); });
    DrawOnScreen([&] { plot.Redraw(canvas); });
    EXPECT_EQ(plot.traceWhat, 3);
    EXPECT_EQ(plot.curveDrawings, 1);
    // Only the line y = x/2 is left inside the target; outside it the ink stays.
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 0, 75), 1);
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 100, 25), 1);
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 50, 40), 0);
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 120, 40), 1);
    int inside = 0;
    for (const auto& [x, y] : test::SetPixels(Raster())) inside += x <= 100 && y <= 100 ? 1 : 0;
    EXPECT_EQ(inside, 101);
}

}  // namespace
}  // namespace tl
