#include "apps/graph/shared/controller/grf_view.h"

#include "algebra/kernel/cas_angle_units.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "base/setup_flags.h"
#include "numbers/bcd_real.h"
#include "os/os_shared_functions.h"

namespace tl {

namespace {

constexpr int kMaxExponent = 997;

int EvenDown(int n) {
    return n & ~1;
}

struct Preset {
    int command;
    int unit;  // -1: every angle unit
    const char* values[8];
};

// xmin, xmax, xscl, xdot, ymin, ymax, yscl, ydot.
constexpr Preset kPresets[] = {
    {GrfPreset::kInitialize, -1, {"-7.7", "7.7", "1", "0.1", "-3.8", "3.8", "1", "0.1"}},
    {GrfPreset::kTrig,
     kCasAngleDegree,
     {"-693", "693", "90", "9", "-2.1", "2.1", "1", "0.0552631578947368"}},
    {GrfPreset::kTrig,
     kCasAngleRadian,
     {"-12.0951317163207", "12.0951317163207", "1.5707963267949", "0.15707963267949", "-2.1", "2.1",
      "1", "0.0552631578947368"}},
    {GrfPreset::kTrig,
     kCasAngleGrad,
     {"-770", "770", "100", "10", "-2.1", "2.1", "1", "0.0552631578947368"}},
    {GrfPreset::kLog, -1, {"-2", "13.4", "2", "0.1", "-3.8", "3.8", "1", "0.1"}},
    {GrfPreset::kExp,
     -1,
     {"-2.2", "2.2", "1", "0.0285714285714285", "-1.4", "9", "1", "0.136842105263157"}},
    {GrfPreset::kSquare, -1, {"-7.7", "7.7", "2", "0.1", "-10", "66", "5", "1"}},
    {GrfPreset::kMinusSquare, -1, {"-7.7", "7.7", "2", "0.1", "-66", "10", "5", "1"}},
    {GrfPreset::kStandard,
     -1,
     {"-10", "10", "1", "0.129870129870129", "-10", "10", "1", "0.263157894736842"}},
    {GrfPreset::kStatistics, -1, {"-4", "4", "1", "1", "-0.15", "0.5", "0.1", "0.1"}},
};

// tmin, tmax, tstep by angle unit.
constexpr const char* kThetaPresets[3][3] = {
    {"0", "360", "3"},
    {"0", "6.28318530717960", "0.05235987755983"},
    {"0", "400", "3.33333333333333"},
};

int AngleUnit() {
    const int unit = OsGetSetupFlag(kFlagAngleUnit);
    return unit >= kCasAngleDegree && unit <= kCasAngleGrad ? unit : kCasAngleRadian;
}

bool Flag(int flag) {
    return OsGetSetupFlag(flag) == 1;
}

// The largest magnitude the view check lets through, with the value's sign
// (a value without one goes to the side of the range it bounds).
BcdReal LargestOfSign(const BcdReal& value, bool low) {
    const int c = BcdClassify(value);
    bool negative = low;
    if (c == kBcdClassPosInf || c == kBcdClassNegInf) negative = c == kBcdClassNegInf;
    if (c == kBcdClassFinite) negative = GrfIsNegative(value);
    // Token form: E404 is the exponent.
    return GrfReal(negative ? "-9.99999999999999\xE4\x04"
                              "997"
                            : "9.99999999999999\xE4\x04"
                              "997");
}

}  // namespace

int GrfPlotWidth() {
    int w = 0;
    OsScreenSize(&w, nullptr);
    return EvenDown(w - 5);
}

int GrfFullPlotHeight() {
    int h = 0;
    OsScreenSize(nullptr, &h);
    return EvenDown(h - 64);
}

int GrfHalfPlotHeight() {
    int h = 0;
    OsScreenSize(nullptr, &h);
    return EvenDown((h - 50) / 2 - 18) - ((h - 64) & 1);
}

int GrfCheckRealMagnitude(const BcdReal& value) {
    if (!GrfIsFinite(value) || BcdGetExponent(value) > kMaxExponent)
        return GrfViewError::kOutOfRange;
    return 0;
}

int GrfReadViewVariables(GrfViewBlock& out) {
    CasAngleUnitChanged();
    for (int i = 0; i < kGrfViewValues; ++i) GrfReadCodeNumber(kGrfViewCodes[i], &out[i]);
    for (int i = 0; i < kGrfViewValues; ++i)
        if (!GrfIsFinite(out[i])) return GrfViewError::kInvalidValue;
    // xmin and xmax are left to the range checks of their users.
    if (BcdGetExponent(out[kGrfYMin]) > kMaxExponent ||
        BcdGetExponent(out[kGrfYMax]) > kMaxExponent)
        return GrfViewError::kOutOfRange;
    if (GrfIsZero(out[kGrfTStep])) return GrfViewError::kInvalidValue;
    return 0;
}

int GrfWriteViewVariables(const GrfViewBlock& block) {
    for (int i = 0; i < kGrfViewValues; ++i) GrfWriteCodeNumber(kGrfViewCodes[i], block[i]);
    return GrfWriteCodeNumber(kGrfViewUnitCode, GrfRealInt(OsGetSetupFlag(kFlagAngleUnit)));
}

std::uint16_t GrfReadFormatBits() {
    std::uint16_t bits = 0;
    if (OsGetSetupFlag(kFlagDrawPlot) == 0) bits |= GrfFormat::kConnect;
    if (Flag(kFlagDerivative)) bits |= GrfFormat::kDerivative;
    if (Flag(kFlagCoordinates)) bits |= GrfFormat::kCoordinates;
    if (Flag(kFlagLabels)) bits |= GrfFormat::kLabels;
    if (Flag(kFlagGraphFunction)) bits |= GrfFormat::kGraphFunction;
    if (Flag(kFlagSimulGraph)) bits |= GrfFormat::kSimulGraph;
    if (OsGetSetupFlag(kFlagAxes) != 0) bits |= GrfFormat::kAxes;
    if (Flag(kFlagGridPoints)) bits |= GrfFormat::kGridPoints;
    if (Flag(kFlagLeadingCursor)) bits |= GrfFormat::kLeadingCursor;
    if (GrfGetViewXLog() != 0) bits |= GrfFormat::kXLog;
    if (GrfGetViewYLog() != 0) bits |= GrfFormat::kYLog;
    return bits;
}

void GrfFillViewPreset(GrfViewBlock& block, int command) {
    const int unit = AngleUnit();
    for (const Preset& p : kPresets) {
        if (p.command != command || (p.unit >= 0 && p.unit != unit)) continue;
        for (int i = 0; i < 8; ++i) block[i] = GrfReal(p.values[i]);
        return;
    }
}

void GrfFillThetaPreset(GrfViewBlock& block) {
    const auto& texts = kThetaPresets[AngleUnit()];
    block[kGrfTMin] = GrfReal(texts[0]);
    block[kGrfTMax] = GrfReal(texts[1]);
    block[kGrfTStep] = GrfReal(texts[2]);
}

void GrfFitViewToPlotHeight(GrfViewBlock& block, bool logFlag, bool toHalf) {
    const int full = GrfFullPlotHeight();
    const int half = GrfHalfPlotHeight();
    BcdReal low = block[kGrfYMin];
    BcdReal high = block[kGrfYMax];
    BcdReal dot = block[kGrfYDot];
    if (logFlag) {
        low = GrfLog10(low);
        high = GrfLog10(high);
        // A stored ydot is no logarithm: the row height comes from the range.
        dot = num::Div(num::Sub(high, low), GrfRealInt(toHalf ? full : half));
    }
    const BcdReal two = GrfRealInt(2);
    const BcdReal centre = num::Div(num::Add(low, high), two);
    const BcdReal reach = num::Div(num::Mul(GrfRealInt(toHalf ? half : full), dot), two);
    low = num::Sub(centre, reach);
    high = num::Add(centre, reach);
    if (logFlag) {
        low = GrfPow10(low);
        high = GrfPow10(high);
    }
    if (toHalf) {
        if (GrfCheckRealMagnitude(low) != 0) low = LargestOfSign(low, true);
        if (GrfCheckRealMagnitude(high) != 0) high = LargestOfSign(high, false);
    }
    block[kGrfYMin] = low;
    block[kGrfYMax] = high;
}

void GrfResetViewWindow() {
    GrfViewBlock block;
    GrfFillViewPreset(block, GrfPreset::kInitialize);
    GrfFillThetaPreset(block);
    GrfWriteViewVariables(block);
    GrfSetViewXLog(0);
    GrfSetViewYLog(0);
}

namespace {

void Store(GrfStoredView& view, const GrfViewBlock& block) {
    view.block = block;
    view.xLog = GrfGetViewXLog();
    view.yLog = GrfGetViewYLog();
    view.valid = true;
}

int Fetch(const GrfStoredView& view, GrfViewBlock& out) {
    if (!view.valid) return 1;
    out = view.block;
    GrfSetViewXLog(view.xLog);
    GrfSetViewYLog(view.yLog);
    return 0;
}

}  // namespace

void GrfSetCurrentView(const GrfViewBlock& block, bool fromUserForm) {
    GrfGraphState& state = GrfGlobals();
    Store(state.current, block);
    GrfViewBlock& v = state.current.block;
    if (fromUserForm && state.current.xLog) {
        v[kGrfXMin] = GrfLog10(v[kGrfXMin]);
        v[kGrfXMax] = GrfLog10(v[kGrfXMax]);
    }
    if (fromUserForm && state.current.yLog) {
        v[kGrfYMin] = GrfLog10(v[kGrfYMin]);
        v[kGrfYMax] = GrfLog10(v[kGrfYMax]);
    }
    state.previous.valid = false;
}

int GrfGetCurrentView(GrfViewBlock& out) {
    return Fetch(GrfGlobals().current, out);
}

void GrfSetPreviousView(const GrfViewBlock& block) {
    Store(GrfGlobals().previous, block);
}

int GrfGetPreviousView(GrfViewBlock& out) {
    return Fetch(GrfGlobals().previous, out);
}

GrfGraphState& GrfGlobals() {
    static GrfGraphState state;
    return state;
}

void GrfResetState() {
    GrfGlobals() = GrfGraphState{};
}

}  // namespace tl
