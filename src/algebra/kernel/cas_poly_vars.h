// The "variables" of an expression seen as a polynomial: the atoms that sums,
// products and powers to non-negative integer exponents are built from.
// Numbers contribute nothing; every other node (a name, pi, a function call,
// a power to any other exponent) is itself one variable. So the variables of
// x^2 + sin(x)*y^(1/2) are x, sin(x) and y^(1/2).
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Copies of the variables of expr (read only) merged into the list, which
// stays sorted by the tree order without duplicates; returns the list.
ExprNode* CasCollectVars(const ExprNode* expr, ExprNode* list);
// The sorted variables in a new list (kind 7).
ExprNode* CasVarsOf(const ExprNode* expr);
// The same walk, every atom appended as met, duplicates included.
ExprNode* CasCollectAtomsInOrder(const ExprNode* expr, ExprNode* list);
ExprNode* CasAtomsInOrder(const ExprNode* expr);
// The variables of expr (in CasVarsOf order) that occur in `other`.
ExprNode* CasVarsOfIn(const ExprNode* expr, const ExprNode* other);
// The variables of expr that hold `var` (equal it or contain it).
ExprNode* CasVarsHolding(const ExprNode* expr, const ExprNode* var);
// The variables of expr that hold a name leaf.
ExprNode* CasVarsWithNames(const ExprNode* expr);

}  // namespace tl
