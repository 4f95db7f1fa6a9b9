// Questions asked of a subexpression under a condition v rel c: does the
// condition imply its sign, is it real-valued, may it become non-real. The
// implication test conjoins the candidate relation with the condition and
// looks whether that narrowed anything; realness is decided structurally and
// asks the implication test about power bases and logarithm arguments.
// Undecided questions answer 0.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// 1 when cond implies x rel 0 (rel one of 71 to 74). Neither is consumed.
int CasConditionImplies(const ExprNode* x, const ExprNode* cond, int rel);
// 1 when x is real-valued under cond. Neither is consumed.
int CasIsRealUnder(const ExprNode* x, const ExprNode* cond);
// 1 when x may take non-real values under cond. Neither is consumed.
int CasMayBeNonRealUnder(const ExprNode* x, const ExprNode* cond);
// x (taken over) with error 17 attached when it may be non-real under cond,
// else x.
ExprNode* CasRejectNonRealUnder(ExprNode* x, const ExprNode* cond);
// Takes the relation over: (lhs - rhs) rel 0 for =, >, >= and not-equal,
// (rhs - lhs) > 0 for < and (rhs - lhs) >= 0 for <=. Other trees come back
// as they are.
ExprNode* CasRelationZeroForm(ExprNode* rel);
// 1 when a and b are equal trees or have equal zero forms. Neither is
// consumed.
int CasRelationsEquivalent(const ExprNode* a, const ExprNode* b);

}  // namespace tl
