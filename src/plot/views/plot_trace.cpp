// The trace point of a plot object: snapping it onto the curve, the tangent
// line there, the two read-out texts and the trace mark.
#include "plot/curve_finders.h"
#include "plot/numeric_limit.h"
#include "plot/plot_constants.h"
#include "plot/views/curve_functions.h"
#include "plot/views/plot_axes.h"
#include "plot/views/plot_canvas.h"

namespace tl {

namespace {

constexpr BcdReal kTwoHundredths{{0x02}, 0x0998};  // 0.02
constexpr BcdReal kTextZero{{0x01}, 0x0996};       // 1e-4: shown as 0 below it
constexpr int kTraceMarkSize = 2;
constexpr int kTraceTextGap = 3;

MbString DisplayText(const BcdValue& v) {
    return MbString::FromBcd(v.Real());
}

}  // namespace

void PlotAxes::SnapTrace() {
    const CurveDistanceFunction distance(*this, tracePoint_);
    const RealRange d = GetDomain();
    CurveExtremumFinder finder(distance, d.lo, d.hi, -1, (d.hi - d.lo) * PlotVal(kTwoHundredths));
    const int r = finder.Run();
    const BcdValue t = finder.ResultT();
    tracePoint_ = BcdPoint(EvalX(t), EvalY(t));
    SetTraceParameter(t);
    // Only an interior minimum is a point of the curve near the old one.
    if (r != 2) flags_ &= static_cast<std::uint16_t>(~PlotFlag::kTraceValid);
}

void PlotAxes::GetTangentLine(const BcdValue& t, BcdValue& a, BcdValue& b, BcdValue& c) const {
    const CurveXFunction xf(*this);
    const CurveYFunction yf(*this);
    const BcdValue dx = DerivativeFunction(xf, 1).Eval(t);
    const BcdValue dy = DerivativeFunction(yf, 1).Eval(t);
    const BcdValue x = EvalX(t);
    const BcdValue y = EvalY(t);
    const BcdValue n = BcdValSqrtSafe(dx * dx + dy * dy);
    a = BcdValNegate(dy) / n;
    b = dx / n;
    c = BcdValNegate(a * x + b * y);
}

MbString PlotAxes::GetPointText() const {
    MbString text;
    text.AppendCStr("(");
    text.Append(tracePoint_.x.BcdValToMbString(4));
    text.AppendCStr(",");
    text.Append(tracePoint_.y.BcdValToMbString(4));
    text.AppendCStr(")");
    return text;
}

MbString PlotAxes::GetLineText(const BcdValue& a, const BcdValue& b, const BcdValue& c) {
    const BcdValue limit = PlotVal(kTextZero);
    auto shown = [&limit](const BcdValue& v) { return BcdValAbs(v) < limit ? BcdValue() : v; };
    const BcdValue sa = shown(a);
    const BcdValue sb = shown(b);
    const BcdValue sc = shown(c);
    MbString text = DisplayText(sa);
    text.AppendCStr("x");
    if (sb > BcdValue()) text.AppendCStr("+");
    text.Append(DisplayText(sb));
    text.AppendCStr("y");
    if (sc > BcdValue()) text.AppendCStr("+");
    text.Append(DisplayText(sc));
    return text;
}

std::uint8_t PlotAxes::DrawTraceMark(PlotCanvas& canvas, int what) {
    if (!HasFlag(PlotFlag::kTraceValid) || !HasFlag(PlotFlag::kTraceMark))
        return static_cast<std::uint8_t>(flags_ & 0xFF);
    if (!canvas.GetViewBox().ContainsPoint(tracePoint_)) return 0;
    const int mode = (flags_ >> PlotFlag::kTraceModeShift) & 3;
    if (mode == 0) {
        DrawPointMark(canvas, what);
        return 0;
    }
    if (mode == 1) return DrawTangentMark(canvas, what);
    return static_cast<std::uint8_t>(mode - 1);
}

void PlotAxes::DrawPointMark(PlotCanvas& canvas, int what) {
    if (what & 1) canvas.DrawPoint(tracePoint_, kTraceMarkSize);
    if (what & 2) canvas.DrawText(tracePoint_, GetPointText(), PlotAnchor::kInward, kTraceTextGap);
}

std::uint8_t PlotAxes::DrawTangentMark(PlotCanvas& canvas, int what) {
    BcdValue a, b, c;
    GetTangentLine(traceParameter_, a, b, c);
    if (what & 1) {
        canvas.DrawInfiniteLine(a, b, c);
        canvas.DrawPoint(tracePoint_, kTraceMarkSize);
    }
    if (what & 2)
        canvas.DrawText(tracePoint_, GetLineText(a, b, c), PlotAnchor::kInward, kTraceTextGap);
    return 0;
}

}  // namespace tl
