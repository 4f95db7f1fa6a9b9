#include "apps/graph/shared/controller/graph_controller.h"

#include <algorithm>
#include <limits>

#include "apps/graph/shared/controller/grf_item.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_session.h"
#include "apps/graph/shared/window/graph_window_link.h"
#include "base/setup_flags.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_rounding.h"
#include "os/os_shared_functions.h"

namespace tl {

namespace {

// Two bounds this far above their difference in decimal exponent lose the
// difference to rounding.
constexpr int kPrecisionDigits = 12;
// A pixel back to world snaps to 0 below this fraction of a dot (in decimal
// exponents).
constexpr int kSnapDigits = 8;

// A real rounded to the nearest integer; false when that is no 32-bit integer.
bool RoundToInt(BcdReal v, std::int32_t& out) {
    BcdRoundInt(v);
    return BcdToIntChecked(v, out) == 0;
}

int ClampToInt(long long n) {
    return static_cast<int>(
        std::clamp<long long>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The precision test of one axis: 28 when the bounds are so far above their
// range that min + scale rounds back to max.
bool LostToRounding(const BcdReal& min, const BcdReal& max, const BcdReal& range,
                    const BcdReal& scale) {
    const int e = BcdGetExponent(range);
    if (BcdGetExponent(max) - e <= kPrecisionDigits || BcdGetExponent(min) - e <= kPrecisionDigits)
        return false;
    return GrfEqual(num::Add(min, scale), max);
}

// The scale of a log axis: a tick per decade below 20 decades, -1 below half
// the pixels, else no ticks.
BcdReal LogScale(const BcdReal& min, const BcdReal& max, int pixels) {
    const BcdReal decades = num::Sub(max, min);
    if (GrfLess(decades, GrfRealInt(20))) return GrfRealInt(1);
    if (GrfLess(decades, GrfRealInt(pixels / 2))) return GrfRealInt(-1);
    BcdReal none{};
    BcdMakeError(3, none);
    return none;
}

BcdReal CheckedStep(BcdReal v) {
    BcdCheck(v);
    return v;
}

}  // namespace

GraphController::GraphController(GraphWindowLink* owner) : Owner(owner) {
    AngleUnit = static_cast<std::int16_t>(OsGetSetupFlag(kFlagAngleUnit));
    Format = GrfReadFormatBits();
    PenColour = 1;
    if (PrepareView(View, false) != 0) {
        // A view that cannot be used must not become the current view.
        GrfViewBlock initial;
        GrfFillViewPreset(initial, GrfPreset::kInitialize);
        GrfFillThetaPreset(initial);
        SetPixelExtents(false);
        if (OwnerFullScreen()) GrfFitViewToPlotHeight(initial, false, false);
        View = initial;
    }
    GrfSetCurrentView(View, false);
    TraceValue = BcdReal{};
    StateWord2 = 0;
    StateWord = 1;
}

GraphController::~GraphController() {
    for (int i = 0; i < ItemCount; ++i) delete Items[i];
}

bool GraphController::OwnerFullScreen() const {
    return Owner != nullptr && Owner->GraphFullScreen();
}

void GraphController::SetPixelExtents(bool fullHeight) {
    int w = 0;
    int h = 0;
    OsScreenSize(&w, &h);
    PixLeft = static_cast<std::int16_t>((w - 5) & 1);
    PixRight = static_cast<std::int16_t>(w - 5);
    PixTop = static_cast<std::int16_t>((h - 64) & 1);
    PixBottom = static_cast<std::int16_t>(
        fullHeight || OwnerFullScreen() ? h - 64 : ((h - 50) / 2 - 18) & ~1);
    PixWidth = static_cast<std::int16_t>(PixRight - PixLeft);
    PixHeight = static_cast<std::int16_t>(PixBottom - PixTop);
}

int GraphController::PrepareView(GrfViewBlock& out, bool fullHeight) {
    GrfViewBlock v;
    if (const int code = GrfReadViewVariables(v)) return code;
    const bool xLog = (Format & GrfFormat::kXLog) != 0;
    const bool yLog = (Format & GrfFormat::kYLog) != 0;
    if (xLog && !(GrfIsPositive(v[kGrfXMin]) && GrfIsPositive(v[kGrfXMax])))
        return GrfViewError::kLogNotPositive;
    if (yLog && !(GrfIsPositive(v[kGrfYMin]) && GrfIsPositive(v[kGrfYMax])))
        return GrfViewError::kLogNotPositive;
    if (!xLog && GrfIsNegative(v[kGrfXScl])) return GrfViewError::kNegativeScale;
    if (!yLog && GrfIsNegative(v[kGrfYScl])) return GrfViewError::kNegativeScale;
    if (GrfIsZero(v[kGrfTStep])) return GrfViewError::kInvalidValue;
    SetPixelExtents(fullHeight);

    if (xLog) {
        v[kGrfXMin] = GrfLog10(v[kGrfXMin]);
        v[kGrfXMax] = GrfLog10(v[kGrfXMax]);
    }
    BcdReal range = num::Sub(v[kGrfXMax], v[kGrfXMin]);
    v[kGrfXDot] = num::Div(range, GrfRealInt(GrfPlotWidth()));
    if (!GrfIsPositive(v[kGrfXDot]))
        return GrfLess(v[kGrfXMin], v[kGrfXMax]) ? GrfViewError::kOutOfRange
                                                 : GrfViewError::kMinAboveMax;
    if (LostToRounding(v[kGrfXMin], v[kGrfXMax], range, v[kGrfXScl]))
        return GrfViewError::kInvalidRange;

    if (yLog) {
        v[kGrfYMin] = GrfLog10(v[kGrfYMin]);
        v[kGrfYMax] = GrfLog10(v[kGrfYMax]);
    }
    range = num::Sub(v[kGrfYMax], v[kGrfYMin]);
    // The half-screen height, also in the full-screen window: the widening
    // below keeps the row height.
    v[kGrfYDot] = num::Div(range, GrfRealInt(GrfHalfPlotHeight()));
    if (!GrfIsPositive(v[kGrfYDot]))
        return GrfLess(v[kGrfYMin], v[kGrfYMax]) ? GrfViewError::kOutOfRange
                                                 : GrfViewError::kMinAboveMax;
    if (LostToRounding(v[kGrfYMin], v[kGrfYMax], range, v[kGrfYScl]))
        return GrfViewError::kInvalidRange;

    if (fullHeight || OwnerFullScreen()) GrfFitViewToPlotHeight(v, false, false);
    if (xLog) v[kGrfXScl] = LogScale(v[kGrfXMin], v[kGrfXMax], PixWidth);
    if (yLog) {
        v[kGrfYScl] = LogScale(v[kGrfYMin], v[kGrfYMax], PixHeight);
        if (!GrfIsPositive(GrfPow10(v[kGrfYMin])) || !GrfIsPositive(GrfPow10(v[kGrfYMax])))
            return GrfViewError::kInvalidValue;
    }
    if (!GrfIsPositive(v[kGrfXDot]))
        return GrfLess(v[kGrfXMin], v[kGrfXMax]) ? GrfViewError::kInvalidValue
                                                 : GrfViewError::kMinAboveMax;
    if (!GrfIsPositive(v[kGrfYDot]))
        return GrfLess(v[kGrfYMin], v[kGrfYMax]) ? GrfViewError::kInvalidValue
                                                 : GrfViewError::kMinAboveMax;

    const bool down = GrfGreater(v[kGrfTMin], v[kGrfTMax]);
    const bool up = GrfLess(v[kGrfTMin], v[kGrfTMax]);
    if ((down && GrfIsPositive(v[kGrfTStep])) || (up && GrfIsNegative(v[kGrfTStep])))
        BcdNegate(v[kGrfTStep]);
    out = v;
    return 0;
}

int GraphController::ToColumn(int& column, const BcdReal& x, int margin) const {
    BcdReal v = (Format & GrfFormat::kXLog) ? GrfLog10(x) : x;
    v = CheckedStep(num::Div(num::Sub(v, View[kGrfXMin]), View[kGrfXDot]));
    if (!GrfIsFinite(v)) return GrfOutCode::kXNotNumber;
    std::int32_t n = 0;
    if (!RoundToInt(v, n)) return GrfIsPositive(v) ? GrfOutCode::kRight : GrfOutCode::kLeft;
    const long long c = static_cast<long long>(PixLeft) + n;
    column = ClampToInt(c);
    if (c > PixRight + margin) return GrfOutCode::kRight;
    if (c < PixLeft - margin) return GrfOutCode::kLeft;
    return 0;
}

int GraphController::ToRow(int& row, const BcdReal& y, int margin) const {
    BcdReal v = (Format & GrfFormat::kYLog) ? GrfLog10(y) : y;
    v = CheckedStep(num::Div(num::Sub(v, View[kGrfYMin]), View[kGrfYDot]));
    if (!GrfIsFinite(v)) return GrfOutCode::kYNotNumber;
    std::int32_t n = 0;
    if (!RoundToInt(v, n)) return GrfIsNegative(v) ? GrfOutCode::kBelow : GrfOutCode::kAbove;
    const long long r = static_cast<long long>(PixBottom) - n;
    row = ClampToInt(r);
    if (r < PixTop - margin) return GrfOutCode::kAbove;
    if (r > PixBottom + margin) return GrfOutCode::kBelow;
    return 0;
}

int GraphController::WorldXToPixel(int& column, const BcdReal& x) const {
    return ToColumn(column, x, 0);
}

int GraphController::WorldYToPixel(int& row, const BcdReal& y) const {
    return ToRow(row, y, 0);
}

int GraphController::WorldXToPixelWide(int& column, const BcdReal& x) const {
    return ToColumn(column, x, kWideMargin);
}

int GraphController::WorldYToPixelWide(int& row, const BcdReal& y) const {
    return ToRow(row, y, kWideMargin);
}

namespace {

// steps x dot + min, each step checked, snapped to 0 near it; a power of ten
// on a log axis.
BcdReal PixelToWorld(int steps, const BcdReal& dot, const BcdReal& min, bool log) {
    BcdReal v = CheckedStep(num::Mul(GrfRealInt(static_cast<std::int16_t>(steps)), dot));
    v = CheckedStep(num::Add(v, min));
    if (BcdGetExponent(v) < BcdGetExponent(dot) - kSnapDigits) BcdMakeZero(v);
    return log ? GrfPow10(v) : v;
}

}  // namespace

BcdReal GraphController::PixelToWorldX(int column) const {
    return PixelToWorld(column - PixLeft, View[kGrfXDot], View[kGrfXMin],
                        (Format & GrfFormat::kXLog) != 0);
}

BcdReal GraphController::PixelToWorldY(int row) const {
    return PixelToWorld(PixBottom - row, View[kGrfYDot], View[kGrfYMin],
                        (Format & GrfFormat::kYLog) != 0);
}

int GraphController::StoreView(GrfViewBlock block) const {
    if (OwnerFullScreen()) GrfFitViewToPlotHeight(block, false, true);
    if (Format & GrfFormat::kXLog) {
        block[kGrfXMin] = GrfPow10(block[kGrfXMin]);
        block[kGrfXMax] = GrfPow10(block[kGrfXMax]);
        GrfReadCodeNumber(kGrfViewCodes[kGrfXScl], &block[kGrfXScl]);
        GrfReadCodeNumber(kGrfViewCodes[kGrfXDot], &block[kGrfXDot]);
    }
    if (Format & GrfFormat::kYLog) {
        block[kGrfYMin] = GrfPow10(block[kGrfYMin]);
        block[kGrfYMax] = GrfPow10(block[kGrfYMax]);
        GrfReadCodeNumber(kGrfViewCodes[kGrfYScl], &block[kGrfYScl]);
        GrfReadCodeNumber(kGrfViewCodes[kGrfYDot], &block[kGrfYDot]);
    }
    GrfWriteViewVariables(block);
    return 0;
}

int GraphController::CheckViewBlock(const GrfViewBlock& v) const {
    constexpr int kOut = GrfViewError::kOutOfRange;
    for (const int i : {kGrfTMax, kGrfTMin, kGrfTStep, kGrfXDot})
        if (BcdGetExponent(v[i]) > 997) return kOut;
    for (const int i : {kGrfXMax, kGrfXMin, kGrfYDot, kGrfYMax, kGrfYMin})
        if (GrfCheckRealMagnitude(v[i]) != 0) return kOut;
    const bool xLog = (Format & GrfFormat::kXLog) != 0;
    const bool yLog = (Format & GrfFormat::kYLog) != 0;
    if (!xLog && GrfCheckRealMagnitude(v[kGrfXScl]) != 0) return kOut;
    if (!yLog && GrfCheckRealMagnitude(v[kGrfYScl]) != 0) return kOut;
    if (!GrfIsPositive(v[kGrfXDot]) || !GrfIsPositive(v[kGrfYDot]) || GrfIsZero(v[kGrfTStep]))
        return GrfViewError::kMinAboveMax;
    if (xLog && (GrfCheckRealMagnitude(GrfPow10(v[kGrfXMin])) != 0 ||
                 GrfCheckRealMagnitude(GrfPow10(v[kGrfXMax])) != 0))
        return kOut;
    if (yLog && (GrfCheckRealMagnitude(GrfPow10(v[kGrfYMin])) != 0 ||
                 GrfCheckRealMagnitude(GrfPow10(v[kGrfYMax])) != 0))
        return kOut;
    return 0;
}

}  // namespace tl
