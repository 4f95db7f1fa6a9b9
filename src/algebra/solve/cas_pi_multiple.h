// Rational multiples of pi and the exact sine, cosine and tangent at those
// whose denominator divides 12 (values with square roots only). Other
// denominators have no entry, and the functions there stay unevaluated.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// *x of the form 0, pi, n pi or (n/m) pi (integers of any size) is replaced by
// the same multiple reduced into 0 <= r < 2 pi, and the answer is 1; any
// other *x is left alone, answer 0.
int CasReducePiMultiple(ExprNode** x);
// The position of x on the circle in twelfths of pi, 0 to 23, when x is a
// rational multiple of pi with a denominator dividing 12; -1 otherwise.
int CasPiTwelfths(const ExprNode* x);
// sin, cos or tan (kind 21, 22, 23) of k pi / 12 (any integer k), evaluated;
// null for the tangent at an odd multiple of pi/2.
ExprNode* CasTrigOfTwelfths(int kind, int k);
// The table entry of sin(x) for a sine node: its exact value, the node freed;
// any other node comes back as it is.
ExprNode* CasSinOfPiMultiple(ExprNode* sinNode);
// The principal value of arcsin, arccos or arctan (kind 24, 25, 26) at u (read
// only) when u is one of the table's values, as k pi / 12; null otherwise.
ExprNode* CasInverseTrigOfTable(int kind, const ExprNode* u);

}  // namespace tl
