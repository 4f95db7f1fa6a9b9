// GrfNumericSolver: the numeric engines of G-Solve on a graph controller's
// session and view: the root scan with its Newton refinement (Root,
// Intersect, x-Cal) and the extremum scan (Max, Min), on decimal reals, with
// the formulas compiled once per search.
#pragma once

#include <cstdint>

#include "numbers/bcd_types.h"

namespace tl {

class GraphController;

class GrfNumericSolver {
public:
    explicit GrfNumericSolver(GraphController& controller) : c_(controller) {}
    GrfNumericSolver(const GrfNumericSolver&) = delete;
    GrfNumericSolver& operator=(const GrfNumericSolver&) = delete;

    // The end of the scan: towards the right key xmax (graphs in x) or
    // tmax, towards the left key xmin or tmin; Intersect's bound kept inside
    // xmin..xmax.
    BcdReal SearchBound(int command, int direction) const;
    // |(a - b) / a| < 1E-6.
    static bool SameResult(const BcdReal& a, const BcdReal& b);
    // The root scan of Root, Intersect and x-Cal on the session's graphs
    // from cursor towards the bound: 0 (the root in lastX), 21 when none
    // lies before the bound, or an evaluation's code; cursor moves on.
    int SolveRootScan(int direction, const BcdReal& target, BcdReal& cursor, BcdReal& lastX,
                      int command);
    // The extremum scan of Max and Min by half dots from cursor: 0 (the x
    // in lastX), 21, or a code; cursor moves on.
    int ScanExtremum(int command, int direction, BcdReal& cursor, BcdReal& lastX);

    // Newton's method from x inside lo..hi on the session's graph (the
    // difference of its two graphs for Intersect, the graph minus target for
    // x-Cal) compiled in compiled1 (and compiled2): 0 with the root in x, 21
    // when it leaves the bracket or settles on no root, 27 when it cannot
    // solve, or an evaluation's code.
    int NewtonSolve(const BcdReal& lo, const BcdReal& hi, BcdReal& x, const BcdReal& target,
                    int command, const std::uint8_t* compiled1, const std::uint8_t* compiled2);

private:
    // Newton from three starts in the one-step bracket beside start: 0 (the
    // root, strictly beyond lastX and not the same result, in lastX), 21,
    // or a code.
    int RefineRoot(int direction, const BcdReal& start, const BcdReal& target, BcdReal& lastX,
                   int command, const std::uint8_t* compiled1, const std::uint8_t* compiled2);
    // The slope of the difference of the session's two graphs at x.
    int IntersectSlope(BcdReal& out, const BcdReal& x, const std::uint8_t* compiled1,
                       const std::uint8_t* compiled2);

    GraphController& c_;
};

}  // namespace tl
