// The background a plot object draws under its curve: the coordinate axes
// with tick marks, grid lines at every tick, a lattice of dots at the integer
// points, and the tick value labels.
#include "base/mb_string.h"
#include "plot/plot_constants.h"
#include "plot/views/plot_axes.h"
#include "plot/views/plot_canvas.h"

namespace tl {

namespace {

// No run of ticks, grid lines or dots goes on past this many steps. A screen
// of 240 pixels shows far fewer; only tick spacings left behind by a window
// the canvas reshaped (ApplyViewToCanvas keeps them) could ask for millions.
constexpr int kMaxSteps = 1024;

// Tick marks are this many pixels long, on the outer side of their axis.
constexpr int kTickPixels = 3;

constexpr BcdReal kDotsBelowWidth{{0x02, 0x50}, 0x1001};  // 25: dots only on narrower windows
constexpr BcdReal kBigDotsBelowWidth{{0x08}, 0x1000};     // 8: dots of size 1 below this

// A point on an axis: v along it, off across it.
BcdPoint OnAxis(bool xAxis, const BcdValue& v, const BcdValue& off) {
    return xAxis ? BcdPoint(v, off) : BcdPoint(off, v);
}

}  // namespace

void PlotAxes::DrawAxesLines(PlotCanvas& canvas) {
    const ViewBox b = canvas.GetViewBox();
    const BcdValue tiny = PlotVal(kPlotTiny);
    const BcdValue zero;
    // The x axis reaches just past the window, the y axis stops just inside.
    canvas.DrawSegment(BcdSegment(BcdPoint(b.xmin - tiny, zero), BcdPoint(b.xmax + tiny, zero)));
    canvas.DrawSegment(BcdSegment(BcdPoint(zero, b.ymax - tiny), BcdPoint(zero, b.ymin + tiny)));
    DrawAxisTicks(canvas);
}

void PlotAxes::DrawAxisTicks(PlotCanvas& canvas) {
    const ViewBox b = canvas.GetViewBox();
    DrawTicksAlong(canvas, b, false);
    DrawTicksAlong(canvas, b, true);
}

void PlotAxes::DrawTicksAlong(PlotCanvas& canvas, const ViewBox& b, bool xAxis) {
    const BcdValue lo = xAxis ? b.xmin : b.ymin;
    const BcdValue hi = xAxis ? b.xmax : b.ymax;
    const BcdValue s = xAxis ? XTickSpacing() : YTickSpacing();
    // Three pixels toward smaller values across the axis.
    const BcdValue off =
        BcdValue::BcdValFromInt(-kTickPixels) / (xAxis ? canvas.YScale() : canvas.XScale());
    const bool numbers = HasFlag(PlotFlag::kNumbers);
    const BcdValue zero;
    auto tick = [&](const BcdValue& v) {
        canvas.DrawSegment(BcdSegment(OnAxis(xAxis, v, off), OnAxis(xAxis, v, zero)));
    };
    auto label = [&](const BcdValue& v) {
        if (xAxis)
            DrawXValueLabel(canvas, OnAxis(true, v, off));
        else
            DrawYValueLabel(canvas, OnAxis(false, v, off));
    };

    if (lo < 0 && hi > 0) {
        // Outward from the origin each way; the outermost tick of each side
        // gets the label.
        BcdValue v = s;
        for (int n = 0; v < hi && n < kMaxSteps; ++n, v = v + s) tick(v);
        if (numbers && BcdValNotEqual(v, s)) label(v - s);
        const BcdValue first = BcdValNegate(s);
        v = first;
        for (int n = 0; v > lo && n < kMaxSteps; ++n, v = v - s) tick(v);
        if (numbers && BcdValNotEqual(v, first)) label(v + s);
        return;
    }
    // The origin is not inside: from the first multiple of s at or above lo.
    const BcdValue f = BcdValCeil(lo / s) * s;
    if (numbers && BcdValNotEqual(f, zero)) label(f);
    BcdValue v = f;
    // A spacing lost in the digits of f would never move on.
    if (BcdValNotEqual((f + s) - f, zero))
        for (int n = 0; v < hi && n < kMaxSteps; ++n, v = v + s) tick(v);
    if (numbers && BcdValNotEqual(v, s)) label(v - s);
}

void PlotAxes::DrawGridLines(PlotCanvas& canvas) {
    const ViewBox b = canvas.GetViewBox();
    const BcdValue xs = XTickSpacing();
    const BcdValue ys = YTickSpacing();
    // Never a line at 0 itself: each run starts one spacing out, or at the
    // window's edge when that lies beyond.
    DrawGridRun(canvas, b, true, ys < b.ymin ? BcdValFloor(b.ymin / ys) * ys : ys, true);
    const BcdValue below = BcdValNegate(ys);
    DrawGridRun(canvas, b, true, below > b.ymax ? BcdValCeil(b.ymax / ys) * ys : below, false);
    DrawGridRun(canvas, b, false, xs < b.xmin ? BcdValFloor(b.xmin / xs) * xs : xs, true);
    const BcdValue left = BcdValNegate(xs);
    DrawGridRun(canvas, b, false, left > b.xmax ? BcdValCeil(b.xmax / xs) * xs : left, false);
}

void PlotAxes::DrawGridRun(PlotCanvas& canvas, const ViewBox& b, bool horizontal, BcdValue v,
                           bool upward) {
    const BcdValue s = horizontal ? YTickSpacing() : XTickSpacing();
    const BcdValue lo = horizontal ? b.ymin : b.xmin;
    const BcdValue hi = horizontal ? b.ymax : b.xmax;
    const bool numbers = HasFlag(PlotFlag::kNumbers);
    for (int n = 0; (upward ? v < hi : v > lo) && n < kMaxSteps; ++n) {
        if (horizontal) {
            canvas.DrawSegment(BcdSegment(BcdPoint(b.xmin, v), BcdPoint(b.xmax, v)));
            if (numbers) DrawYValueLabel(canvas, BcdPoint(b.xmin, v));
        } else {
            canvas.DrawSegment(BcdSegment(BcdPoint(v, b.ymax), BcdPoint(v, b.ymin)));
            if (numbers) DrawXValueLabel(canvas, BcdPoint(v, b.ymin));
        }
        v = upward ? v + s : v - s;
    }
}

void PlotAxes::DrawGridDots(PlotCanvas& canvas) {
    const ViewBox b = canvas.GetViewBox();
    const BcdValue width = b.xmax - b.xmin;
    if (!(width < PlotVal(kDotsBelowWidth))) return;
    const int size = width < PlotVal(kBigDotsBelowWidth) ? 1 : 0;
    const BcdValue xLast = BcdValFloor(b.xmax);
    const BcdValue yFirst = BcdValCeil(b.ymin);
    const BcdValue yLast = BcdValFloor(b.ymax);
    BcdValue x = BcdValCeil(b.xmin);
    for (int i = 0; x <= xLast && i < kMaxSteps; ++i, x = x + 1) {
        BcdValue y = yFirst;
        for (int j = 0; y <= yLast && j < kMaxSteps; ++j, y = y + 1)
            canvas.DrawPoint(BcdPoint(x, y), size);
    }
}

void PlotAxes::DrawYValueLabel(PlotCanvas& canvas, const BcdPoint& point) {
    canvas.DrawText(point, MbString::FromBcd(point.y.Real()), PlotAnchor::kLeft, 1);
}

void PlotAxes::DrawXValueLabel(PlotCanvas& canvas, const BcdPoint& point) {
    canvas.DrawText(point, MbString::FromBcd(point.x.Real()), PlotAnchor::kBelow, 1);
}

}  // namespace tl
