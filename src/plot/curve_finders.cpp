#include "plot/curve_finders.h"

#include "plot/bracket_search.h"
#include "plot/bracket_tests.h"
#include "plot/plot_constants.h"

namespace tl {

namespace {

constexpr BcdReal kTwoHundredths{{0x02}, 0x0998};  // 0.02

}  // namespace

ScanStepper::ScanStepper(const RealFunction& f, const BcdValue& lo, const BcdValue& hi,
                         const BcdValue& step, bool startFlag, const BcdValue& xTolerance,
                         const BcdValue& growThreshold, const BcdValue& shrinkThreshold)
    : FunctionStepper(f, lo, hi, step, startFlag),
      xTolerance_(xTolerance),
      growThreshold_(growThreshold),
      shrinkThreshold_(shrinkThreshold) {}

int ScanStepper::CompareStep() {
    BcdValue r;
    if (PlotIsTiny(Y(1))) {
        r.BcdValSetKind(kBcdClassPosInf);
    } else {
        r = BcdValAbs(Y(1) - PlotVal(kPlotHalf) * (Y(0) + Y(2))) / BcdValAbs(Y(1));
    }
    if (r < growThreshold_) return 1;
    if (r > shrinkThreshold_) return -1;
    return 0;
}

ExtremumScanner::ExtremumScanner(const RealFunction& f, const BcdValue& lo, const BcdValue& hi,
                                 const BcdValue& step, bool startFlag, const BcdValue& xTolerance,
                                 const BcdValue& growThreshold, const BcdValue& shrinkThreshold,
                                 std::int32_t n)
    : ScanStepper(f, lo, hi, step, startFlag, xTolerance, growThreshold, shrinkThreshold), n_(n) {}

int ExtremumScanner::CompareStep() {
    const int verdict = ScanStepper::CompareStep();
    // Widening drops the middle sample; a candidate must stay to be seen.
    if (verdict == 1 && IsCandidate() == kSearchFound) return 0;
    return verdict;
}

int ExtremumScanner::IsCandidate() const {
    const BcdValue middle = Y(1) * n_;
    // An extremum that falls midway between two samples leaves them equal;
    // the window ending on the pair holds it (the next one starts on it and
    // does not count it again).
    return middle > Y(0) * n_ && middle >= Y(2) * n_ ? kSearchFound : kSearchNothing;
}

int RootScanner::CheckWindow(RealRange& bracket) const {
    const BcdValue zero;
    const BcdValue tiny = PlotVal(kPlotTiny);
    // A sample that is exactly zero belongs to neither sign; the window that
    // starts on it holds the root (its predecessor could not see it).
    const bool startsOnRoot = BcdValIsZero(Y(0)) && PlotIsFinite(Y(0));
    int s = 0;
    if (Y(0) > zero) {
        if (Y(1) < zero) {
            bracket.Set(T(0), T(1));
            return kSearchFound;
        }
        if (Y(2) < zero) {
            bracket.Set(T(1), T(2));
            return kSearchFound;
        }
        if (Y(1) < Y(0) - tiny && Y(1) < Y(2) - tiny) s = -1;
    } else if (Y(0) <= zero) {
        if (startsOnRoot || Y(1) > zero) {
            bracket.Set(T(0), T(1));
            return kSearchFound;
        }
        if (Y(2) > zero) {
            bracket.Set(T(1), T(2));
            return kSearchFound;
        }
        if (Y(1) > Y(0) - tiny && Y(1) > Y(2) - tiny) s = 1;
    }
    if (s == 0) return kSearchNothing;
    // A dip that stays positive (a hump that stays negative) may touch zero.
    ZeroTouchTest test(XTolerance(), s);
    GoldenSectionSearch search(T(0), T(2), Function(), test);
    if (search.Run() != kSearchFound) return kSearchNothing;
    bracket.Set(T(0), search.c);
    return kSearchFound;
}

CurveExtremumFinder::CurveExtremumFinder(const RealFunction& f, const BcdValue& lo,
                                         const BcdValue& hi, std::int32_t n,
                                         const BcdValue& xTolerance)
    : f_(f), xTolerance_(xTolerance), interval_(lo, hi), n_(n) {}

int CurveExtremumFinder::Run() {
    const RealRange part = f_.DefinedPart(interval_.lo, interval_.hi, xTolerance_);
    // Built from its first real sample, and moved on by one sample after
    // every window, so that every inner sample is once a middle one.
    ExtremumScanner scanner(f_, part.lo, part.hi, (part.hi - part.lo) * PlotVal(kPlotHundredth),
                            true, xTolerance_, PlotVal(kPlotThousandth), PlotVal(kPlotHundredth),
                            n_);
    bool found = false;
    while (scanner.Next()) {
        BcdValue t, value;
        if (scanner.IsCandidate() == kSearchFound &&
            Refine(scanner.T(0), scanner.T(1), scanner.T(2), t, value) == kSearchFound) {
            // Equal values keep the first.
            if (!found || value * n_ > resultValue_ * n_) {
                resultT_ = t;
                resultValue_ = value;
                found = true;
            }
        }
        scanner.SetState(AdaptiveStepper::kWalking);
    }
    if (found) return kSearchFound;
    // No interior extremum: the better end.
    resultT_ = part.lo;
    resultValue_ = f_.Eval(part.lo);
    const BcdValue atHi = f_.Eval(part.hi);
    if (atHi * n_ > resultValue_ * n_) {
        resultT_ = part.hi;
        resultValue_ = atHi;
    }
    return kSearchNothing;
}

int CurveExtremumFinder::Refine(const BcdValue& t0, const BcdValue& t1, const BcdValue& t2,
                                BcdValue& t, BcdValue& value) {
    ExtremumTest test(xTolerance_, n_);
    GoldenSectionSearch search(t0, t1, t2, f_, test);
    const int r = search.Run();
    if (r == kSearchFound) {
        t = search.c;
        value = search.fc;
    }
    return r;
}

CurveRootFinder::CurveRootFinder(const RealFunction& f, const BcdValue& lo, const BcdValue& hi,
                                 const BcdValue& xTolerance, const BcdValue& yTolerance)
    : f_(f), xTolerance_(xTolerance), yTolerance_(yTolerance), interval_(lo, hi) {}

int CurveRootFinder::FindBracket(RealRange& bracket) {
    const RealRange part = f_.DefinedPart(interval_.lo, interval_.hi, xTolerance_);
    RootScanner scanner(f_, part.lo, part.hi, (part.hi - part.lo) * PlotVal(kTwoHundredths), true,
                        xTolerance_, PlotVal(kPlotHundredth), PlotVal(kPlotTenth));
    while (scanner.Next()) {
        if (scanner.CheckWindow(bracket) == kSearchFound) return kSearchFound;
        // On by one sample, so that a root that only touches zero is the
        // middle of some window.
        scanner.SetState(AdaptiveStepper::kWalking);
    }
    return kSearchNothing;
}

int CurveRootFinder::Run() {
    RealRange bracket;
    if (FindBracket(bracket) != kSearchFound) return kSearchNothing;
    return Refine(bracket, root_);
}

int CurveRootFinder::Refine(const RealRange& bracket, BcdValue& root) {
    SignChangeTest test(xTolerance_, yTolerance_);
    BisectionSearch search(bracket.lo, bracket.hi, f_, test);
    // A bracket that starts on a root: the search would only keep moving
    // away from it, a zero having no sign.
    if (PlotIsFinite(search.fa) && BcdValAbs(search.fa) < yTolerance_) {
        root = bracket.lo;
        return kSearchFound;
    }
    const int r = search.Run();
    if (r == kSearchFound) root = search.m;
    return r;
}

RangeWideningSolver::RangeWideningSolver(const RealFunction& f, const BcdValue& lo,
                                         const BcdValue& hi, const BcdValue& xTolerance,
                                         const BcdValue& yTolerance, std::int32_t tries,
                                         const BcdValue& factor)
    : f_(f),
      xTolerance_(xTolerance),
      yTolerance_(yTolerance),
      range_(lo, hi),
      tries_(tries),
      factor_(factor) {}

int RangeWideningSolver::Run() {
    int r = kSearchNothing;
    for (std::int32_t i = 0; i < tries_; ++i) {
        r = Solve(range_.lo, range_.hi, xTolerance_, yTolerance_, root_);
        range_ = range_.ScaledAboutCentre(factor_);
        xTolerance_ = xTolerance_ * factor_;
        yTolerance_ = yTolerance_ * factor_;
        if (r == kSearchFound) break;
    }
    return r;
}

RootWideningSolver::RootWideningSolver(const RealFunction& f, const BcdValue& lo,
                                       const BcdValue& hi, const BcdValue& xTolerance,
                                       const BcdValue& yTolerance, std::int32_t tries,
                                       const BcdValue& factor)
    : RangeWideningSolver(f, lo, hi, xTolerance, yTolerance, tries, factor),
      finder_(f, lo, hi, xTolerance, yTolerance) {}

int RootWideningSolver::Solve(const BcdValue& lo, const BcdValue& hi, const BcdValue& xTolerance,
                              const BcdValue& yTolerance, BcdValue& root) {
    finder_.SetInterval(lo, hi);
    finder_.SetTolerances(xTolerance, yTolerance);
    const int r = finder_.Run();
    if (r == kSearchFound) root = finder_.Root();
    return r;
}

}  // namespace tl
