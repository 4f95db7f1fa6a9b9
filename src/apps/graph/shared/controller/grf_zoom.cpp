// The Zoom commands and the view moves of panning and tracing: each builds
// a new view from the current one, checks it, keeps the old one as the
// previous view, stores the new one and replots.
#include "apps/graph/shared/controller/grf_zoom.h"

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
    return num::Div(a, GrfRealInt(2));
}

BcdReal Centre(const BcdReal& a, const BcdReal& b) {
    return Half(num::Add(a, b));
}

// Keeps digits significant digits; false when the rounding fails.
bool RoundTo(BcdReal& v, int digits) {
    return BcdRoundSignificant(v, std::uint16_t(digits + 1)) == 0 && GrfIsFinite(v);
}

void SetRange(GrfViewBlock& v, int min, int max, const BcdReal& centre, const BcdReal& half) {
    v[min] = num::Sub(centre, half);
    v[max] = num::Add(centre, half);
}

}  // namespace

int GrfZoom::Command(int command) {
    GrfViewBlock v;
    if (const int code = c_.PrepareView(v, c_.OwnerFullScreen())) {
        OsErrorBox(code, false);
        return 1;
    }
    const bool full = c_.OwnerFullScreen();
    switch (command) {
        case GrfCommand::kZoomAuto: {
            GrfPlotSession measured;
            GrfPlotSession* saved = c_.Session;
            c_.Session = &measured;
            const std::uint16_t flags = c_.DrawFlags;
            c_.DrawFlags |= GrfDrawFlag::kMeasuring;
            const int code = c_.PlotAllItems();
            c_.DrawFlags = flags;
            c_.Session = saved;
            if (code != 0) {
                OsErrorBox(code, false);
                return 0;
            }
            BcdReal bounds[4] = {measured.Aux, measured.LastX, measured.CursorX, measured.R};
            if (c_.Format & GrfFormat::kXLog)
                for (int i : {0, 1}) bounds[i] = GrfLog10(bounds[i]);
            if (c_.Format & GrfFormat::kYLog)
                for (int i : {2, 3}) bounds[i] = GrfLog10(bounds[i]);
            auto fit = [&](const BcdReal& lo, const BcdReal& hi, int min, int max) {
                if (!GrfIsFinite(lo)) return;
                if (GrfEqual(lo, hi)) {
                    SetRange(v, min, max, lo, Half(num::Sub(v[max], v[min])));
                } else {
                    v[min] = lo;
                    v[max] = hi;
                }
            };
            fit(bounds[0], bounds[1], kGrfXMin, kGrfXMax);
            fit(bounds[2], bounds[3], kGrfYMin, kGrfYMax);
            break;
        }
        case GrfCommand::kZoomOriginal:
        case GrfCommand::kZoomPrevious: {
            GrfViewBlock stored;
            const int none = command == GrfCommand::kZoomOriginal ? GrfGetCurrentView(stored)
                                                                  : GrfGetPreviousView(stored);
            if (none) return 0;
            v = stored;
            c_.Format &= std::uint16_t(~(GrfFormat::kXLog | GrfFormat::kYLog));
            if (GrfGetViewXLog()) c_.Format |= GrfFormat::kXLog;
            if (GrfGetViewYLog()) c_.Format |= GrfFormat::kYLog;
            if (full) GrfFitViewToPlotHeight(v, (c_.Format & GrfFormat::kYLog) != 0, false);
            break;
        }
        case GrfCommand::kZoomSquare: {
            const BcdReal ydot = num::Div(num::Sub(v[kGrfYMax], v[kGrfYMin]), GrfRealInt(c_.PixHeight));
            SetRange(v, kGrfXMin, kGrfXMax, Centre(v[kGrfXMin], v[kGrfXMax]),
                     num::Mul(ydot, GrfRealInt(c_.PixWidth / 2)));
            break;
        }
        case GrfCommand::kZoomRound: {
            auto round = [&](int min, int max, int pixels) {
                BcdReal centre = Centre(v[min], v[max]);
                BcdReal dot = num::Div(num::Sub(v[max], v[min]), GrfRealInt(pixels));
                if (!RoundTo(centre, 5) || !RoundTo(dot, 2) || GrfIsZero(dot)) return false;
                SetRange(v, min, max, centre, num::Mul(dot, GrfRealInt(pixels / 2)));
                return true;
            };
            if (!round(kGrfXMin, kGrfXMax, c_.PixWidth) ||
                !round(kGrfYMin, kGrfYMax, c_.PixHeight)) {
                OsErrorBox(kInvalidRange, false);
                return 1;
            }
            break;
        }
        case GrfCommand::kZoomInteger: {
            auto integer = [&](int min, int max, int pixels) {
                BcdReal centre = num::Add(Centre(v[min], v[max]), GrfReal("0.5"));
                BcdIntFloor(centre);
                SetRange(v, min, max, centre, GrfRealInt(pixels / 2));
            };
            integer(kGrfXMin, kGrfXMax, c_.PixWidth);
            integer(kGrfYMin, kGrfYMax, c_.PixHeight);
            v[kGrfXScl] = GrfRealInt(10);
            v[kGrfYScl] = GrfRealInt(10);
            break;
        }
        case GrfCommand::kQuickInitialize:
            GrfFillViewPreset(v, command);
            if (full) GrfFitViewToPlotHeight(v, false, false);
            break;
        case GrfCommand::kQuickTrig:
        case GrfCommand::kQuickLog:
        case GrfCommand::kQuickExp:
        case GrfCommand::kQuickSquare:
        case GrfCommand::kQuickNegSquare:
        case GrfCommand::kQuickStandard:
            GrfFillViewPreset(v, command);
            break;
        default: return 0;
    }
    v[kGrfXDot] = num::Div(num::Sub(v[kGrfXMax], v[kGrfXMin]), GrfRealInt(c_.PixWidth));
    v[kGrfYDot] = num::Div(num::Sub(v[kGrfYMax], v[kGrfYMin]), GrfRealInt(c_.PixHeight));
    if (GrfIsZero(v[kGrfYDot]) || c_.CheckViewBlock(v) != 0) {
        OsErrorBox(kInvalidRange, false);
        return 1;
    }
    GrfSetPreviousView(c_.View);
    c_.StoreView(v);
    c_.PlotAll(true);
    return 0;
}

int GrfZoom::TakeView(GrfViewBlock& v) {
    v[kGrfXDot] = num::Div(num::Sub(v[kGrfXMax], v[kGrfXMin]), GrfRealInt(c_.PixWidth));
    v[kGrfYDot] = num::Div(num::Sub(v[kGrfYMax], v[kGrfYMin]), GrfRealInt(c_.PixHeight));
    if (const int code = c_.CheckViewBlock(v)) {
        OsErrorBox(code, false);
        return 1;
    }
    GrfSetPreviousView(c_.View);
    c_.StoreView(v);
    return c_.PlotAll(true);
}

int GrfZoom::ZoomByFactors(const BcdReal& xFactor, const BcdReal& yFactor) {
    GrfViewBlock v;
    if (const int code = c_.PrepareView(v, c_.OwnerFullScreen())) {
        OsErrorBox(code, false);
        return 1;
    }
    auto scale = [&](int min, int max, const BcdReal& factor) {
        SetRange(v, min, max, Centre(v[min], v[max]),
                 num::Mul(Half(num::Sub(v[max], v[min])), factor));
    };
    scale(kGrfXMin, kGrfXMax, xFactor);
    scale(kGrfYMin, kGrfYMax, yFactor);
    return TakeView(v);
}

int GrfZoom::InOrOut(bool in) {
    BcdReal factors[2] = {};
    const std::uint16_t codes[2] = {kXFactorCode, kYFactorCode};
    for (int i = 0; i < 2; ++i) {
        if (GrfReadCodeNumber(codes[i], &factors[i]) != 0 || !GrfIsFinite(factors[i]))
            factors[i] = GrfRealInt(2);
        // A negative factor zooms the other way.
        const bool negative = GrfIsNegative(factors[i]);
        if (negative) BcdAbs(factors[i]);
        if (in != negative) factors[i] = num::Div(GrfRealInt(1), factors[i]);
    }
    return ZoomByFactors(factors[0], factors[1]);
}

int GrfZoom::ZoomBox(int c0, int r0, int c1, int r1) {
    const int left = c0 < c1 ? c0 : c1, right = c0 < c1 ? c1 : c0;
    const int top = r0 < r1 ? r0 : r1, bottom = r0 < r1 ? r1 : r0;
    if (left == right || top == bottom) return 0;
    GrfViewBlock v = c_.View;
    auto world = [&](int pixelValue, bool x) {
        // The mapping answers powers under log axes: the block keeps logarithms.
        BcdReal w = x ? c_.PixelToWorldX(pixelValue) : c_.PixelToWorldY(pixelValue);
        if (x ? (c_.Format & GrfFormat::kXLog) : (c_.Format & GrfFormat::kYLog)) w = GrfLog10(w);
        return w;
    };
    v[kGrfXMin] = world(left, true);
    v[kGrfXMax] = world(right, true);
    v[kGrfYMin] = world(bottom, false);
    v[kGrfYMax] = world(top, false);
    return TakeView(v);
}

int GrfZoom::PanView(int columns, int rows, bool replot) {
    GrfViewBlock v = c_.View;
    const BcdReal dx = num::Mul(GrfRealInt(columns), c_.View[kGrfXDot]);
    const BcdReal dy = num::Mul(GrfRealInt(rows), c_.View[kGrfYDot]);
    v[kGrfXMin] = num::Add(v[kGrfXMin], dx);
    v[kGrfXMax] = num::Add(v[kGrfXMax], dx);
    v[kGrfYMin] = num::Add(v[kGrfYMin], dy);
    v[kGrfYMax] = num::Add(v[kGrfYMax], dy);
    if (const int code = c_.CheckViewBlock(v)) {
        OsErrorBox(code, false);
        return 1;
    }
    GrfSetPreviousView(c_.View);
    c_.StoreView(v);
    return replot ? c_.PlotAll(true) : 0;
}

int GrfZoom::ScrollForTrace(int& column, int key) {
    const bool right = key == EditKey::kRight;
    column += right ? -7 : 7;
    if (PanView(right ? 8 : -8, 0, false) != 0) return 0;
    auto fail = [&](int code) {
        OsErrorBox(code, false);
        c_.ClearItemCache();
        c_.PrepareView(c_.View, false);
        return 3;
    };
    if (const int code = c_.PrepareView(c_.View, true)) return fail(code);
    GraphSubView* view = c_.SubView();
    if (view) view->ShiftLayersByByte(key);
    const std::uint16_t flags = c_.DrawFlags;
    c_.DrawFlags |= GrfDrawFlag::kStripLeft;
    if (right) c_.DrawFlags |= GrfDrawFlag::kStripRight;
    int code = c_.DrawAxesAndGrid();
    if (view) view->RedrawNow();
    c_.ShadeState = 0;
    if (code == 0) code = c_.PlotAllItems();
    c_.DrawFlags = flags;
    if (code != 0) return fail(code);
    c_.ClearFormulaLine();
    if (view) {
        view->InvalidateClient();
        view->RedrawNow();
    }
    c_.PrepareView(c_.View, false);
    return 0;
}

void GrfZoom::ResetViewToInitial() {
    GrfViewBlock v;
    GrfFillViewPreset(v, GrfPreset::kInitialize);
    GrfFillThetaPreset(v);
    c_.StoreView(v);
}

}  // namespace tl
