// Angles as values: the angle marks, the angle sign of vectors written in
// polar, cylindrical or spherical form, and the conversions between such
// forms and rectangular components. Results follow the current angle unit.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Handlers of the marks: degrees (184) and radians (185) to the current
// unit, the current unit to radians (186), the value itself (187), and the
// angle sign (188), which stays as it is.
ExprNode* CasFnDegreeMark(ExprNode* node);
ExprNode* CasFnRadianMark(ExprNode* node);
ExprNode* CasFnToRadianMark(ExprNode* node);
ExprNode* CasFnPlainAngleMark(ExprNode* node);
ExprNode* CasFnAngleSign(ExprNode* node);

// The tree (consumed), or the error node 43 when an angle sign stands where
// no conversion can use it; an error found inside is returned instead.
ExprNode* CasCheckAngleSigns(ExprNode* tree);
// The same for one matrix.
ExprNode* CasCheckAngleVector(ExprNode* m);

// Polar [r, angle t] (or cylindrical, spherical) components made
// rectangular in place: 0 converted or unchanged, 1 an angle sign in a
// place where none may stand, 2 non-real components.
int CasPolarToRect2(ExprNode** x, ExprNode** y);
int CasPolarToRect3(ExprNode** a, ExprNode** b, ExprNode** c);
// The angle of the point (x, y) in the current unit (x, y consumed); the
// origin gives const(n).
ExprNode* CasPolarAngle(ExprNode* x, ExprNode* y);
// Error 17 in real mode, 16 in complex mode: alone when a selector was
// given, else as a vector of `size` such errors (a row when rowForm).
ExprNode* CasNonRealCoordResult(int selectorGiven, int size, int rowForm);

// toPol (193), toCyl (192), toSph (195), toRect (194).
ExprNode* CasFnToPol(ExprNode* node);
ExprNode* CasFnToCyl(ExprNode* node);
ExprNode* CasFnToSph(ExprNode* node);
ExprNode* CasFnToRect(ExprNode* node);

}  // namespace tl
