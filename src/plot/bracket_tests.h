// The tests that turn the two bracketing searches into the searches of the
// plotting code. s is a sign (+1 or -1) so that one test serves both
// directions. A number is a finite value or an infinity; a non-number is
// Undefined, TRUE, FALSE or an error value.
#pragma once

#include "numbers/bcd_value.h"
#include "plot/bracket_search.h"

namespace tl {

// The edge between the part of the interval where the function has values
// and the part where it has none; it lies between the final a and b, and a
// keeps the status of the low end.
class DomainEdgeTest : public BracketTest<BisectionSearch> {
public:
    using BracketTest::BracketTest;
    int Decide(const BisectionSearch& s, bool& keepUpper) override;
};

// The same for a pair of functions: a point has values only when both do, so
// the edge found is the first place where one of them stops.
class DomainEdgePairTest : public BracketTest<BisectionSearch> {
public:
    using BracketTest::BracketTest;
    int Decide(const BisectionSearch& s, bool& keepUpper) override;
};

// A root between ends of opposite sign; stops at once when the midpoint's
// value is within the y tolerance of zero, gives up on a midpoint that is not
// finite.
class SignChangeTest : public BracketTest<BisectionSearch> {
public:
    SignChangeTest(const BcdValue& xTolerance, const BcdValue& yTolerance)
        : BracketTest(xTolerance), yTolerance(yTolerance) {}
    int Decide(const BisectionSearch& s, bool& keepUpper) override;

    BcdValue yTolerance;
};

// A jump of the function in direction s: the rise must stay in one half and
// must not shrink as the interval shrinks (a continuous function's does, and
// the test gives up).
class JumpTest : public BracketTest<BisectionSearch> {
public:
    JumpTest(const BcdValue& lastJump, const BcdValue& xTolerance, int s);
    int Decide(const BisectionSearch& s, bool& keepUpper) override;

    BcdValue lastJump;
    BcdValue sign;
};

// Keeps the larger of f·s at the two interior points; requires that the
// discrete curvature does not fall as the interval shrinks (a cusp or a
// pole), so a smooth maximum makes it give up.
class PeakTest : public BracketTest<GoldenSectionSearch> {
public:
    PeakTest(const BcdValue& curvatureRecord, const BcdValue& xTolerance, int s);
    int Decide(const GoldenSectionSearch& s, bool& keepUpper) override;

    BcdValue curvatureRecord;
    BcdValue sign;
};

// The plain search for the largest f·s (s = -1: the smallest f).
class ExtremumTest : public BracketTest<GoldenSectionSearch> {
public:
    ExtremumTest(const BcdValue& xTolerance, int s);
    int Decide(const GoldenSectionSearch& s, bool& keepUpper) override;

    BcdValue sign;
};

// The point where the largest f·s reaches zero from below (within 1e-10): a
// root where the function touches zero without changing sign. Narrowing
// down without reaching zero finds nothing.
class ZeroTouchTest : public BracketTest<GoldenSectionSearch> {
public:
    ZeroTouchTest(const BcdValue& xTolerance, int s);
    int Decide(const GoldenSectionSearch& s, bool& keepUpper) override;
    int NarrowResult() const override { return kSearchNothing; }

    BcdValue sign;
};

}  // namespace tl
