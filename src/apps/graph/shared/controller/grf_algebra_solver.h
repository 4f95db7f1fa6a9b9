// GrfAlgebraSolver: the G-Solve commands the algebra answers on a graph
// controller's session: Inflection, fMax and fMin, and the integrals
// (shaded between their bounds and evaluated).
#pragma once

#include <string>

#include "numbers/bcd_types.h"

namespace tl {

class GraphController;

class GrfAlgebraSolver {
public:
    explicit GrfAlgebraSolver(GraphController& controller) : c_(controller) {}
    GrfAlgebraSolver(const GrfAlgebraSolver&) = delete;
    GrfAlgebraSolver& operator=(const GrfAlgebraSolver&) = delete;

    // Inflection: 0 (a point's x in result, or no move), 1 break, 21, 27,
    // or kGrfAlreadyShown.
    int SolveInflection(int direction, BcdReal& result, bool firstSearch);
    // fMax and fMin over the whole view: 0 or 21 (kGrfAlreadyShown after
    // the Unavailable box when the algebra leaves the command unevaluated).
    int SolveExtremum(int command, int direction, BcdReal& cursor, BcdReal& result);
    // The integral between the session's LastX and CursorX shaded and
    // evaluated: 5 done, 3 failed (the error shown).
    int IntegralShade(int item, int subItem);
    // A key that starts a value while an integral's bound is chosen: the
    // bounds typed in a dialog (both while the lower bound is chosen, the
    // upper one after it), checked against the view, then the shading and
    // the value: IntegralShade's result, 0 (cancelled) or 2 (an evaluation
    // error shown).
    int IntegralValueKey(int key);

private:
    // The integral's value (0, a code, or kGrfAlreadyShown) and its display.
    int IntegralValue(const BcdReal& lower, const BcdReal& upper, const std::string& formula,
                      BcdReal& value);
    void ShowIntegral(const BcdReal& lower, const BcdReal& upper, const BcdReal& value);

    GraphController& c_;
};

}  // namespace tl
