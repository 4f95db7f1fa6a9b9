// signum, abs and arg, with the small routines they share: the sign-based
// signum steps, the argument of a real or complex number, the reduction of
// an angle into (-pi, pi] and sin(u)^2 + cos(u)^2 = 1 for tidying moduli.
// Every function consumes what it is given. Angles are computed in radians
// and the handlers convert their results to the angle unit.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Handlers of signum (15), abs (16) and arg (17).
ExprNode* CasFnSignum(ExprNode* node);
ExprNode* CasFnAbs(ExprNode* node);
ExprNode* CasFnArg(ExprNode* node);

// signum(a) as 1 or -1 when the sign of a is known; otherwise the node.
ExprNode* CasSignumBySign(ExprNode* node);
ExprNode* CasSignumByTest(ExprNode* node);

// (pi/2)(1 - signum(x)), radians.
ExprNode* CasArgOfReal(ExprNode* x);
// The angle of a real or complex number, radians.
ExprNode* CasArgOfNumber(ExprNode* x);

// t reduced into (-pi, pi].
ExprNode* CasReduceAngle(ExprNode* t);
// sin(u)^2 + cos(u)^2 replaced by 1 in every sum of the tree.
ExprNode* CasPythagoreanSimplify(ExprNode* t);

}  // namespace tl
