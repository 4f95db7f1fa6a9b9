// The Zoom commands and the view moves of panning and tracing: each builds
// a new view from the current one, checks it, keeps the old one as the
// previous view, stores the new one and replots.
#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/controller/grf_session.h"
#include "apps/graph/shared/window/graph_sub_view.h"
#include "apps/graph/shared/window/graph_window_link.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_formula_line.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_rounding.h"
#include "os/os_boxes.h"

namespace tl {

namespace {

namespace EditKey = GuiEditKeys::Key;

constexpr int kInvalidRange = GrfViewError::kInvalidRange;
constexpr std::uint16_t kXFactorCode = 0xE424;
constexpr std::uint16_t kYFactorCode = 0xE425;

BcdReal Half(const BcdReal& a) {
    return GrfDiv(a, GrfRealInt(2));
}

BcdReal Centre(const BcdReal& a, const BcdReal& b) {
    return Half(GrfAdd(a, b));
}

// Keeps digits significant digits; false when the rounding fails.
bool RoundTo(BcdReal& v, int digits) {
    return BcdRoundSignificant(v, std::uint16_t(digits + 1)) == 0 && GrfIsFinite(v);
}

void SetRange(GrfViewBlock& v, int min, int max, const BcdReal& centre, const BcdReal& half) {
    v[min] = GrfSub(centre, half);
    v[max] = GrfAdd(centre, half);
}

}  // namespace

int GraphController::ZoomCommand(int command) {
    GrfViewBlock v;
    if (const int code = PrepareView(v, OwnerFullScreen())) {
        OsErrorBox(code, false);
        return 1;
    }
    const bool full = OwnerFullScreen();
    switch (command) {
        case 3039: {
            GrfPlotSession measured;
            GrfPlotSession* saved = Session;
            Session = &measured;
            const std::uint16_t flags = DrawFlags;
            DrawFlags |= GrfDrawFlag::kMeasuring;
            const int code = PlotAllItems();
            DrawFlags = flags;
            Session = saved;
            if (code != 0) {
                OsErrorBox(code, false);
                return 0;
            }
            BcdReal bounds[4] = {measured.Aux, measured.LastX, measured.CursorX, measured.R};
            if (Format & GrfFormat::kXLog)
                for (int i : {0, 1}) bounds[i] = GrfLog10(bounds[i]);
            if (Format & GrfFormat::kYLog)
                for (int i : {2, 3}) bounds[i] = GrfLog10(bounds[i]);
            auto fit = [&](const BcdReal& lo, const BcdReal& hi, int min, int max) {
                if (!GrfIsFinite(lo)) return;
                if (GrfEqual(lo, hi)) {
                    SetRange(v, min, max, lo, Half(GrfSub(v[max], v[min])));
                } else {
                    v[min] = lo;
                    v[max] = hi;
                }
            };
            fit(bounds[0], bounds[1], kGrfXMin, kGrfXMax);
            fit(bounds[2], bounds[3], kGrfYMin, kGrfYMax);
            break;
        }
        case 3040:
        case 3044: {
            GrfViewBlock stored;
            const int none =
                command == 3040 ? GrfGetCurrentView(stored) : GrfGetPreviousView(stored);
            if (none) return 0;
            v = stored;
            Format &= std::uint16_t(~(GrfFormat::kXLog | GrfFormat::kYLog));
            if (GrfGetViewXLog()) Format |= GrfFormat::kXLog;
            if (GrfGetViewYLog()) Format |= GrfFormat::kYLog;
            if (full) GrfFitViewToPlotHeight(v, (Format & GrfFormat::kYLog) != 0, false);
            break;
        }
        case 3041: {
            const BcdReal ydot = GrfDiv(GrfSub(v[kGrfYMax], v[kGrfYMin]), GrfRealInt(PixHeight));
            SetRange(v, kGrfXMin, kGrfXMax, Centre(v[kGrfXMin], v[kGrfXMax]),
                     GrfMul(ydot, GrfRealInt(PixWidth / 2)));
            break;
        }
        case 3042: {
            auto round = [&](int min, int max, int pixels) {
                BcdReal centre = Centre(v[min], v[max]);
                BcdReal dot = GrfDiv(GrfSub(v[max], v[min]), GrfRealInt(pixels));
                if (!RoundTo(centre, 5) || !RoundTo(dot, 2) || GrfIsZero(dot)) return false;
                SetRange(v, min, max, centre, GrfMul(dot, GrfRealInt(pixels / 2)));
                return true;
            };
            if (!round(kGrfXMin, kGrfXMax, PixWidth) || !round(kGrfYMin, kGrfYMax, PixHeight)) {
                OsErrorBox(kInvalidRange, false);
                return 1;
            }
            break;
        }
        case 3043: {
            auto integer = [&](int min, int max, int pixels) {
                BcdReal centre = GrfAdd(Centre(v[min], v[max]), GrfReal("0.5"));
                BcdIntFloor(centre);
                SetRange(v, min, max, centre, GrfRealInt(pixels / 2));
            };
            integer(kGrfXMin, kGrfXMax, PixWidth);
            integer(kGrfYMin, kGrfYMax, PixHeight);
            v[kGrfXScl] = GrfRealInt(10);
            v[kGrfYScl] = GrfRealInt(10);
            break;
        }
        case 3045:
            GrfFillViewPreset(v, command);
            if (full) GrfFitViewToPlotHeight(v, false, false);
            break;
        case 3046: case 3047: case 3048: case 3049: case 3050: case 3051:
            GrfFillViewPreset(v, command);
            break;
        default: return 0;
    }
    v[kGrfXDot] = GrfDiv(GrfSub(v[kGrfXMax], v[kGrfXMin]), GrfRealInt(PixWidth));
    v[kGrfYDot] = GrfDiv(GrfSub(v[kGrfYMax], v[kGrfYMin]), GrfRealInt(PixHeight));
    if (GrfIsZero(v[kGrfYDot]) || CheckViewBlock(v) != 0) {
        OsErrorBox(kInvalidRange, false);
        return 1;
    }
    GrfSetPreviousView(View);
    StoreView(v);
    PlotAll(true);
    return 0;
}

int GraphController::TakeZoomedView(GrfViewBlock& v) {
    v[kGrfXDot] = GrfDiv(GrfSub(v[kGrfXMax], v[kGrfXMin]), GrfRealInt(PixWidth));
    v[kGrfYDot] = GrfDiv(GrfSub(v[kGrfYMax], v[kGrfYMin]), GrfRealInt(PixHeight));
    if (const int code = CheckViewBlock(v)) {
        OsErrorBox(code, false);
        return 1;
    }
    GrfSetPreviousView(View);
    StoreView(v);
    return PlotAll(true);
}

int GraphController::ZoomByFactors(const BcdReal& xFactor, const BcdReal& yFactor) {
    GrfViewBlock v;
    if (const int code = PrepareView(v, OwnerFullScreen())) {
        OsErrorBox(code, false);
        return 1;
    }
    auto scale = [&](int min, int max, const BcdReal& factor) {
        SetRange(v, min, max, Centre(v[min], v[max]),
                 GrfMul(Half(GrfSub(v[max], v[min])), factor));
    };
    scale(kGrfXMin, kGrfXMax, xFactor);
    scale(kGrfYMin, kGrfYMax, yFactor);
    return TakeZoomedView(v);
}

int GraphController::ZoomInOrOut(bool in) {
    BcdReal factors[2] = {};
    const std::uint16_t codes[2] = {kXFactorCode, kYFactorCode};
    for (int i = 0; i < 2; ++i) {
        if (GrfReadCodeNumber(codes[i], &factors[i]) != 0 || !GrfIsFinite(factors[i]))
            factors[i] = GrfRealInt(2);
        // A negative factor zooms the other way.
        const bool negative = GrfIsNegative(factors[i]);
        if (negative) BcdAbs(factors[i]);
        if (in != negative) factors[i] = GrfDiv(GrfRealInt(1), factors[i]);
    }
    return ZoomByFactors(factors[0], factors[1]);
}

int GraphController::ZoomBox(int c0, int r0, int c1, int r1) {
    const int left = c0 < c1 ? c0 : c1, right = c0 < c1 ? c1 : c0;
    const int top = r0 < r1 ? r0 : r1, bottom = r0 < r1 ? r1 : r0;
    if (left == right || top == bottom) return 0;
    GrfViewBlock v = View;
    auto world = [&](int pixelValue, bool x) {
        // The mapping answers powers under log axes: the block keeps logarithms.
        BcdReal w = x ? PixelToWorldX(pixelValue) : PixelToWorldY(pixelValue);
        if (x ? (Format & GrfFormat::kXLog) : (Format & GrfFormat::kYLog)) w = GrfLog10(w);
        return w;
    };
    v[kGrfXMin] = world(left, true);
    v[kGrfXMax] = world(right, true);
    v[kGrfYMin] = world(bottom, false);
    v[kGrfYMax] = world(top, false);
    return TakeZoomedView(v);
}

int GraphController::PanView(int columns, int rows, bool replot) {
    GrfViewBlock v = View;
    const BcdReal dx = GrfMul(GrfRealInt(columns), View[kGrfXDot]);
    const BcdReal dy = GrfMul(GrfRealInt(rows), View[kGrfYDot]);
    v[kGrfXMin] = GrfAdd(v[kGrfXMin], dx);
    v[kGrfXMax] = GrfAdd(v[kGrfXMax], dx);
    v[kGrfYMin] = GrfAdd(v[kGrfYMin], dy);
    v[kGrfYMax] = GrfAdd(v[kGrfYMax], dy);
    if (const int code = CheckViewBlock(v)) {
        OsErrorBox(code, false);
        return 1;
    }
    GrfSetPreviousView(View);
    StoreView(v);
    return replot ? PlotAll(true) : 0;
}

int GraphController::ScrollForTrace(int& column, int key) {
    const bool right = key == EditKey::kRight;
    column += right ? -7 : 7;
    if (PanView(right ? 8 : -8, 0, false) != 0) return 0;
    auto fail = [&](int code) {
        OsErrorBox(code, false);
        ClearItemCache();
        PrepareView(View, false);
        return 3;
    };
    if (const int code = PrepareView(View, true)) return fail(code);
    GraphSubView* view = SubView();
    if (view) view->ShiftLayersByByte(key);
    const std::uint16_t flags = DrawFlags;
    DrawFlags |= GrfDrawFlag::kStripLeft;
    if (right) DrawFlags |= GrfDrawFlag::kStripRight;
    int code = DrawAxesAndGrid();
    if (view) view->RedrawNow();
    ShadeState = 0;
    if (code == 0) code = PlotAllItems();
    DrawFlags = flags;
    if (code != 0) return fail(code);
    ClearFormulaLine();
    if (view) {
        view->InvalidateClient();
        view->RedrawNow();
    }
    PrepareView(View, false);
    return 0;
}

void GraphController::ResetViewToInitial() {
    GrfViewBlock v;
    GrfFillViewPreset(v, GrfPreset::kInitialize);
    GrfFillThetaPreset(v);
    StoreView(v);
}

}  // namespace tl
