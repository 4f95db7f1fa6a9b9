// The handlers of the logic operators and of piecewise.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Handler of kinds 75 (and), 76 (or), 77 (not) and 78 (xor) on evaluated
// operands: truth values combine, FALSE and p is FALSE, TRUE and p is p, TRUE
// or p is TRUE, FALSE or p is p, xor with a truth value is the other operand
// or its negation, not of a relation is the negated relation. What stays
// undecided is kept.
ExprNode* CasFnLogic(ExprNode* node);

// Handler of piecewise (kind 206): piecewise(cond, if true, if false[, if
// undecided]). The evaluator calls it before it evaluates the arguments, so
// the branch a decided condition rules out is never evaluated; the chosen
// branch comes back for the evaluator to finish. An undecided condition takes
// the fourth argument when there is one and the piecewise-keep word is off;
// otherwise the node comes back with its arguments evaluated and its
// evaluated bit set.
ExprNode* CasFnPiecewise(ExprNode* node);

}  // namespace tl
