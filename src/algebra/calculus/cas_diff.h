// The diff command: diff(f, x [, n [, p]]) checked, mapped over lists and
// one-row matrices, differentiated n times and evaluated at the point p.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Orders above this leave the command unevaluated.
inline constexpr int kCasMaxDiffOrder = 100;

// Evaluates a checked diff node of order n at the point p (null: none).
// Consumes the node.
ExprNode* CasDiffEval(ExprNode* node, const ExprNode* point, int order);
// Argument checks and evaluation of a diff node; errors come back attached
// as error nodes: 16 for a negative or non-integer order, 43 for matrix
// arguments and a relation as the point, 17 for a point where f may be
// non-real in real calculation. Consumes the node.
ExprNode* CasDiffCore(ExprNode* node);
// Handler of kind 34 "diff": CasDiffCore, and 27 when symbolic commands are
// blocked and a derivative stays unevaluated.
ExprNode* CasFnDiff(ExprNode* node);

}  // namespace tl
