// Two one-dimensional searches that narrow an interval of the parameter t
// around a point of interest: bisection halves it, golden section keeps two
// interior points at the ratios 0.38197 and 0.61803. A test object decides at
// every step which part to keep and when to stop, so the same two searches
// find domain edges, roots, extrema, jumps and peaks.
//
// Every search ends: besides its test it stops when the interval no longer
// shrinks at 15 digits, when the test's tolerance is not positive, and when
// the break poll reports a key.
#pragma once

#include "numbers/bcd_value.h"
#include "plot/real_function.h"

namespace tl {

// What a numeric search reports.
inline constexpr int kSearchGoOn = 0;
inline constexpr int kSearchNothing = 1;
inline constexpr int kSearchFound = 2;

// The test of a search of kind Search.
template <class Search>
class BracketTest {
public:
    explicit BracketTest(const BcdValue& xTolerance) : xTolerance(xTolerance) {}
    virtual ~BracketTest() = default;
    BracketTest(const BracketTest&) = delete;
    BracketTest& operator=(const BracketTest&) = delete;

    // kSearchGoOn, kSearchNothing (give up) or kSearchFound, looking at the
    // search's points and values; sets keepUpper to keep the upper part.
    virtual int Decide(const Search& search, bool& keepUpper) = 0;
    // The answer when the interval is as narrow as 15 digits allow: what the
    // test answers once its width test is met.
    virtual int NarrowResult() const { return kSearchFound; }

    // The width below which the test stops.
    BcdValue xTolerance;
};

// Bisection over one function, or two (a point then counts with both values).
class BisectionSearch {
public:
    using Test = BracketTest<BisectionSearch>;

    // Values at the ends given.
    BisectionSearch(const BcdValue& lo, const BcdValue& hi, const BcdValue& flo,
                    const BcdValue& fhi, const RealFunction& f, Test& test);
    BisectionSearch(const BcdValue& lo, const BcdValue& hi, const BcdValue& flo,
                    const BcdValue& fhi, const BcdValue& glo, const BcdValue& ghi,
                    const RealFunction& f, const RealFunction& g, Test& test);
    // The ends evaluated.
    BisectionSearch(const BcdValue& lo, const BcdValue& hi, const RealFunction& f, Test& test);

    // Evaluates the midpoint and keeps the half the test chooses: the test's
    // answer, or kSearchGoOn.
    int Step();
    // Steps until one answers; the points then hold the last bracket.
    int Run();

    bool TwoFunctions() const { return g_ != nullptr; }

    // Low end, midpoint, high end and the values there (g only with two
    // functions). Before the first step the midpoint is the low end.
    BcdValue a, m, b;
    BcdValue fa, fm, fb;
    BcdValue ga, gm, gb;

private:
    const RealFunction& f_;
    const RealFunction* g_ = nullptr;
    Test& test_;
};

// Golden-section search over one function: a < c < d < b.
class GoldenSectionSearch {
public:
    using Test = BracketTest<GoldenSectionSearch>;

    // c and d at the ratios between a and b; all four points evaluated.
    GoldenSectionSearch(const BcdValue& lo, const BcdValue& hi, const RealFunction& f, Test& test);
    // c = mid given, d between c and b; all four points evaluated.
    GoldenSectionSearch(const BcdValue& lo, const BcdValue& mid, const BcdValue& hi,
                        const RealFunction& f, Test& test);
    // The same with the values at a, c and b given: only d is evaluated.
    GoldenSectionSearch(const BcdValue& lo, const BcdValue& mid, const BcdValue& hi,
                        const BcdValue& flo, const BcdValue& fmid, const BcdValue& fhi,
                        const RealFunction& f, Test& test);

    // Asks the test, then drops the outer part it does not keep and
    // evaluates one new interior point.
    int Step();
    int Run();

    BcdValue a, c, d, b;
    BcdValue fa, fc, fd, fb;

private:
    const RealFunction& f_;
    Test& test_;
};

}  // namespace tl
