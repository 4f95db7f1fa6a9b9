// Rational multiples of pi and the exact sine, cosine and tangent at those
// with the denominators 1, 2, 3, 4, 5, 6, 8, 10 and 12 (values with square
// roots, nested for the fifths, eighths and tenths of pi). At other
// denominators the functions stay unevaluated, at an angle in [0, pi/2].
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// *x of the form 0, pi, n pi or (n/m) pi (integers of any size) is replaced by
// the same multiple reduced into 0 <= r < 2 pi, and the answer is 1; any
// other *x is left alone, answer 0.
int CasReducePiMultiple(ExprNode** x);
// sin, cos or tan (kind 21, 22, 23) of x when x is a rational multiple of pi:
// the table's exact value (the Undefined error node for tan at an odd
// multiple of pi/2); at another denominator, the function at the angle
// brought into [0, pi/2] by the period and the symmetries, evaluated
// (sin(8pi/7) = -sin(pi/7)); null when x is no rational multiple of pi or
// already such an angle.
ExprNode* CasTrigOfPiMultiple(int kind, const ExprNode* x);
// The table entry of sin(x) for a sine node: its exact value, the node freed;
// any other node comes back as it is.
ExprNode* CasSinOfPiMultiple(ExprNode* sinNode);
// The principal value of arcsin, arccos or arctan (kind 24, 25, 26) at u (read
// only) when u is the value at a multiple of pi/12, as k pi / 12; null otherwise.
ExprNode* CasInverseTrigOfTable(int kind, const ExprNode* u);

}  // namespace tl
