// The with operator, expression | condition: an equation substitutes, an
// inequality marks its name positive or negative inside the expression, and
// several conditions may be joined by and or given as a list. Preparation
// runs before the node's arguments are evaluated, so that substitutions and
// marks reach the expression while it is still unevaluated; the handler of
// kind 79 runs afterwards.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// 1 while a with step has substituted something since the handler began.
int CasWithChanged();
void CasSetWithChanged(int on);

// The with node prepared; may return another node (the node is taken over).
ExprNode* CasWithPrepare(ExprNode* node);
// Handler of kind 79.
ExprNode* CasEvalWith(ExprNode* node);
// expr with the equation cond applied; consumes both.
ExprNode* CasWithEquation(ExprNode* expr, ExprNode* cond);
// expr under a relation other than an equation; consumes both.
ExprNode* CasWithRelation(ExprNode* expr, ExprNode* cond);
// Marks the name of one inequality positive or negative inside expr.
void CasMarkAssumptions(ExprNode* expr, const ExprNode* rel);
// Appends cond (taken over) to the list node, flattening and-nodes and lists;
// a relation with a name or user call on the right only is turned around.
void CasCollectConditions(ExprNode* cond, ExprNode* list);
// 1 or -1 for signum(r) when the condition fixes the sign of r, else null.
// Both stay the caller's.
ExprNode* CasWithSignum(const ExprNode* expr, const ExprNode* cond);
// The constant value of int(u) or intg(u) over a two-sided range, else null.
// Both stay the caller's.
ExprNode* CasWithIntRange(const ExprNode* expr, const ExprNode* cond);
// An integer bound (taken over) moved a tenth into a strict range: b - 1/10
// when rel has kind downKind, b + 1/10 when it has kind upKind.
ExprNode* CasNudgeBound(ExprNode* b, const ExprNode* rel, int downKind, int upKind);

}  // namespace tl
