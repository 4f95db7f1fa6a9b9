// What the algebra makes of an expression typed into Geometry: a line, a
// second-degree curve, a function of x, a polar function of theta, a
// parametric curve in t, a point or a list of points. Registered at start-up
// as the figures' classification hook (GeoSetCasEvaluate).
#pragma once

#include "apps/geometry/figures/geo_curve_result.h"

namespace tl {

struct ExprNode;

// The expression is the caller's; the result's trees are heap copies with the
// user's variable names, the caller's to free (GeoCurveResult::Free). Every
// failure, an algebra error among them, is kind 0 (an error also travels on
// to an enclosing error level). The algebra's angle unit is always restored.
GeoCurveResult GeoCasEvaluate(const ExprNode* expression, int preferImplicit, int noForms);

// The classification in the variables u and w (x and y, or theta and r) of a
// tree in algebra memory; only for use inside an algebra error level. Trees
// of the result are in algebra memory.
GeoCurveResult GeoCurveClassify(const ExprNode* expression, const ExprNode* u, const ExprNode* w,
                                int preferImplicit, int noForms);

}  // namespace tl
