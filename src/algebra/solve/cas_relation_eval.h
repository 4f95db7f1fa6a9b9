// The handlers of the relations (=, <, >, <=, >=, not equal) and the
// negation of conditions.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Handlers of kinds 70 (=), 174 (not equal) and 71 to 74 (<, >, <=, >=), on
// nodes whose sides are evaluated: equal sides or a decided comparison give
// TRUE or FALSE; otherwise the relation comes back marked evaluated. While
// the arguments of solve, fMin or fMax are evaluated the relation stays as it
// is, so that solve still sees x = x, and so does a relation carrying the
// keep-order bit. A string side attaches 43.
ExprNode* CasFnEquation(ExprNode* eq);
ExprNode* CasFnNotEqual(ExprNode* rel);
ExprNode* CasFnRelation(ExprNode* rel);

// The kind of not(a rel b) as a relation: < and >=, > and <=, = and not
// equal; 0 for kinds that are no relation.
int CasNegatedRelationKind(int kind);

// Takes a condition over and gives its negation: not(c) gives c, a decided
// condition the opposite truth value, a relation the negated relation, a
// list its elements negated; anything else is wrapped in not.
ExprNode* CasNegateCondition(ExprNode* cond);

}  // namespace tl
