// The extremum and root questions that plot objects and Geometry ask of a
// function of one parameter over an interval: a scan with an adaptive walker
// over the part where the function is defined, then a bracketing search in
// each window that may hold the answer. Searches report kSearchFound (2) or
// kSearchNothing (1). The functions are not owned.
#pragma once

#include <cstdint>

#include "numbers/bcd_value.h"
#include "plot/adaptive_stepper.h"
#include "plot/real_function.h"
#include "plot/real_range.h"

namespace tl {

// The scanners' walker: the step grows while the middle sample lies within
// the grow threshold of the chord, relative to its own size, and shrinks
// above the shrink threshold. A middle value within 1e-10 of zero counts as
// far off.
class ScanStepper : public FunctionStepper {
public:
    ScanStepper(const RealFunction& f, const BcdValue& lo, const BcdValue& hi, const BcdValue& step,
                bool startFlag, const BcdValue& xTolerance, const BcdValue& growThreshold,
                const BcdValue& shrinkThreshold);

    int CompareStep() override;

    const BcdValue& XTolerance() const { return xTolerance_; }

private:
    BcdValue xTolerance_;
    BcdValue growThreshold_;
    BcdValue shrinkThreshold_;
};

class ExtremumScanner : public ScanStepper {
public:
    // n = +1 looks for maxima, -1 for minima.
    ExtremumScanner(const RealFunction& f, const BcdValue& lo, const BcdValue& hi,
                    const BcdValue& step, bool startFlag, const BcdValue& xTolerance,
                    const BcdValue& growThreshold, const BcdValue& shrinkThreshold, std::int32_t n);

    // The scanners' verdict, except that a window whose middle sample is a
    // candidate is not widened (which would drop that sample).
    int CompareStep() override;
    // 2 when the middle sample is an interior maximum of value·n (or ties
    // the last sample), else 1.
    int IsCandidate() const;

private:
    std::int32_t n_;
};

class RootScanner : public ScanStepper {
public:
    using ScanStepper::ScanStepper;

    // 2 with a bracket of the window's first root: a change of sign between
    // neighbouring samples, a dip that touches zero from above or a hump that
    // touches it from below (found by a golden-section search), or a first
    // sample that is exactly zero. Else 1.
    int CheckWindow(RealRange& bracket) const;
};

class CurveExtremumFinder {
public:
    // n = +1 for the largest value, -1 for the smallest.
    CurveExtremumFinder(const RealFunction& f, const BcdValue& lo, const BcdValue& hi,
                        std::int32_t n, const BcdValue& xTolerance);
    virtual ~CurveExtremumFinder() = default;

    // The best interior extremum over the defined part (the first of equal
    // ones) with 2; with none, the end of the defined part with the better
    // value, and 1.
    int Run();
    // A golden-section search about a candidate window: 2 with the point and
    // its value.
    virtual int Refine(const BcdValue& t0, const BcdValue& t1, const BcdValue& t2, BcdValue& t,
                       BcdValue& value);

    const BcdValue& ResultT() const { return resultT_; }
    const BcdValue& ResultValue() const { return resultValue_; }

private:
    const RealFunction& f_;
    BcdValue xTolerance_;
    RealRange interval_;
    std::int32_t n_;
    BcdValue resultT_;
    BcdValue resultValue_;
};

class CurveRootFinder {
public:
    CurveRootFinder(const RealFunction& f, const BcdValue& lo, const BcdValue& hi,
                    const BcdValue& xTolerance, const BcdValue& yTolerance);
    virtual ~CurveRootFinder() = default;

    // 2 with a bracket of the first root in the direction of increasing t
    // within the defined part, else 1.
    int FindBracket(RealRange& bracket);
    // 2 with the first root in Root(), else 1 (Root() unchanged).
    int Run();
    // A bisection of the bracket: 2 with the root.
    virtual int Refine(const RealRange& bracket, BcdValue& root);

    const BcdValue& Root() const { return root_; }
    void SetInterval(const BcdValue& lo, const BcdValue& hi) { interval_.Set(lo, hi); }
    void SetTolerances(const BcdValue& xTolerance, const BcdValue& yTolerance) {
        xTolerance_ = xTolerance;
        yTolerance_ = yTolerance;
    }

private:
    const RealFunction& f_;
    BcdValue xTolerance_;
    BcdValue yTolerance_;
    RealRange interval_;
    BcdValue root_;
};

// Solves over a range, and while nothing is found over the range scaled
// about its centre by a factor, with both tolerances scaled alike, for a
// given number of tries. What one try does is the derived class's Solve.
class RangeWideningSolver {
public:
    RangeWideningSolver(const RealFunction& f, const BcdValue& lo, const BcdValue& hi,
                        const BcdValue& xTolerance, const BcdValue& yTolerance, std::int32_t tries,
                        const BcdValue& factor);
    virtual ~RangeWideningSolver() = default;

    // 2 with the root, else 1.
    virtual int Solve(const BcdValue& lo, const BcdValue& hi, const BcdValue& xTolerance,
                      const BcdValue& yTolerance, BcdValue& root) = 0;
    // 2 with Root() from the first try that finds one, else 1; no tries: 1.
    int Run();

    const RealFunction& Function() const { return f_; }
    const BcdValue& Root() const { return root_; }

private:
    const RealFunction& f_;
    BcdValue xTolerance_;
    BcdValue yTolerance_;
    RealRange range_;
    std::int32_t tries_;
    BcdValue factor_;
    BcdValue root_;
};

// The widening solve that Geometry runs: each try is a root search of the
// function over the try's range with its tolerances.
class RootWideningSolver : public RangeWideningSolver {
public:
    RootWideningSolver(const RealFunction& f, const BcdValue& lo, const BcdValue& hi,
                       const BcdValue& xTolerance, const BcdValue& yTolerance, std::int32_t tries,
                       const BcdValue& factor);

    int Solve(const BcdValue& lo, const BcdValue& hi, const BcdValue& xTolerance,
              const BcdValue& yTolerance, BcdValue& root) override;

private:
    CurveRootFinder finder_;
};

}  // namespace tl
