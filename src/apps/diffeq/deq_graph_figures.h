// The function graphs the DiffEq document shows beside its solutions are
// Geometry's curve figures (f(x), polar, parametric). The document only asks
// them three things; the curve figures answer through these queries once
// their library registers them. Until then no figure counts as a valid graph
// and every figure counts as empty, so nothing unverified is plotted.
#pragma once

#include "algebra/text/expr_ref.h"
#include "numbers/bcd_real.h"
#include "plot/real_range.h"

namespace tl {

class GeoFigure;

// Type codes of the graph figures.
inline constexpr int kDeqGraphFunction = 17;
inline constexpr int kDeqGraphPolar = 19;
inline constexpr int kDeqGraphParametric = 20;

bool DeqIsGraphType(int code);

struct DeqGraphQueries {
    // The parameter range into out; false when the figure has none.
    bool (*range)(const GeoFigure& figure, RealRange& out) = nullptr;
    // Expression k (0, or 1 for a parametric's y) carries no error mark.
    bool (*expressionValid)(const GeoFigure& figure, int k) = nullptr;
    // The text of expression k is empty.
    bool (*textEmpty)(const GeoFigure& figure, int k) = nullptr;
};

// The curve figures' library registers its answers; a null member keeps the
// default answer.
void DeqRegisterGraphQueries(const DeqGraphQueries& queries);
const DeqGraphQueries& DeqGraphQueriesInUse();

// Type 17: its expression is valid; 19: its range is numeric and its
// expression valid; 20: the range is numeric and both expressions valid.
bool DeqIsGraphFigureValid(const GeoFigure* figure);
// None, a non-graph figure, or a graph whose expression texts are all empty.
bool DeqIsGraphFigureEmpty(const GeoFigure* figure);

// A new handle holding abs of the handle's expression (empty when the
// algebra fails).
ExprRef DeqAbsHandle(const ExprRef& handle);

// Halves away from zero, saturating at the ends of a 32-bit integer.
int DeqRoundToInt(const BcdReal& v);

// The sector of a direction in whole degrees, (angle + 22) / 45 after a
// negative angle gets 360 added; -1 outside 0 .. 8.
int DeqDirectionSector(int angleDegrees);

}  // namespace tl
