#include "plot/bracket_tests.h"

#include "plot/plot_constants.h"

namespace tl {

namespace {

// The bisection's width test, on the midpoint and the low end before the step.
int BisectionWidth(const BisectionSearch& s, const BcdValue& tolerance) {
    return s.m - s.a < tolerance ? kSearchFound : kSearchGoOn;
}

// The golden-section choice: the upper part unless f·s is larger at c.
struct GoldenPick {
    bool keepUpper;
    BcdValue p;
    BcdValue fp;
    BcdValue keptWidth;
};

GoldenPick Pick(const GoldenSectionSearch& s, const BcdValue& sign) {
    if (s.fc * sign > s.fd * sign) return {false, s.c, s.fc, s.d - s.a};
    return {true, s.d, s.fd, s.b - s.c};
}

}  // namespace

int DomainEdgeTest::Decide(const BisectionSearch& s, bool& keepUpper) {
    keepUpper = PlotIsNumber(s.fm) == PlotIsNumber(s.fa);
    return BisectionWidth(s, xTolerance);
}

int DomainEdgePairTest::Decide(const BisectionSearch& s, bool& keepUpper) {
    const bool atM = PlotIsNumber(s.fm) && PlotIsNumber(s.gm);
    const bool atA = PlotIsNumber(s.fa) && PlotIsNumber(s.ga);
    keepUpper = atM == atA;
    return BisectionWidth(s, xTolerance);
}

int SignChangeTest::Decide(const BisectionSearch& s, bool& keepUpper) {
    if (!PlotIsFinite(s.fm)) return kSearchNothing;
    if (BcdValAbs(s.fm) < yTolerance) return kSearchFound;
    keepUpper = !(s.fa * s.fm < BcdValue());
    return BisectionWidth(s, xTolerance);
}

JumpTest::JumpTest(const BcdValue& lastJump, const BcdValue& xTolerance, int s)
    : BracketTest(xTolerance), lastJump(lastJump), sign(BcdValue::BcdValFromInt(s)) {}

int JumpTest::Decide(const BisectionSearch& s, bool& keepUpper) {
    if (s.fm.BcdValIsInf()) return kSearchFound;
    if (s.fm.BcdValIsNonNumber()) return kSearchNothing;
    const BcdValue d1 = s.fm - s.fa;
    const BcdValue d2 = s.fb - s.fm;
    BcdValue jump;
    if (d1 * sign > BcdValue()) {
        // A rise in both halves is a continuous climb, no jump.
        if (d2 * sign > BcdValue()) return kSearchNothing;
        keepUpper = false;
        jump = d1;
    } else {
        keepUpper = true;
        jump = d2;
    }
    if (jump * sign < lastJump * sign) return kSearchNothing;
    lastJump = jump;
    return BisectionWidth(s, xTolerance);
}

PeakTest::PeakTest(const BcdValue& curvatureRecord, const BcdValue& xTolerance, int s)
    : BracketTest(xTolerance), curvatureRecord(curvatureRecord), sign(BcdValue::BcdValFromInt(s)) {}

int PeakTest::Decide(const GoldenSectionSearch& s, bool& keepUpper) {
    const GoldenPick pick = Pick(s, sign);
    keepUpper = pick.keepUpper;
    if (pick.fp.BcdValIsInf()) return kSearchFound;
    const BcdValue left = (pick.fp - s.fa) / (pick.p - s.a);
    const BcdValue right = (s.fb - pick.fp) / (s.b - pick.p);
    const BcdValue k = sign * PlotVal(kPlotHalf) * (left - right) / (s.b - s.a);
    if (k < curvatureRecord) return kSearchNothing;
    curvatureRecord = k;
    return pick.keptWidth < xTolerance ? kSearchFound : kSearchGoOn;
}

ExtremumTest::ExtremumTest(const BcdValue& xTolerance, int s)
    : BracketTest(xTolerance), sign(BcdValue::BcdValFromInt(s)) {}

int ExtremumTest::Decide(const GoldenSectionSearch& s, bool& keepUpper) {
    const GoldenPick pick = Pick(s, sign);
    keepUpper = pick.keepUpper;
    if (pick.fp.BcdValIsInf()) return kSearchFound;
    return pick.keptWidth < xTolerance ? kSearchFound : kSearchGoOn;
}

ZeroTouchTest::ZeroTouchTest(const BcdValue& xTolerance, int s)
    : BracketTest(xTolerance), sign(BcdValue::BcdValFromInt(s)) {}

int ZeroTouchTest::Decide(const GoldenSectionSearch& s, bool& keepUpper) {
    const GoldenPick pick = Pick(s, sign);
    keepUpper = pick.keepUpper;
    if (pick.fp * sign > -PlotVal(kPlotTiny)) return kSearchFound;
    return pick.keptWidth < xTolerance ? kSearchNothing : kSearchGoOn;
}

}  // namespace tl
