// fMin and fMax: the minimum or maximum of an expression in one variable on
// the real line or an interval, and where it is attained. An exact case
// analysis (constant expressions, absolute values, poles, domain edges, the
// derivative's zeros, the ends) decides where it can; the numeric search
// answers the rest.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// The analysis of a call node of kind 199 or 200 (consumed): the list
// {MinValue = v, x = p, ...} (MaxValue for fMax), the list holding only the
// expression when nothing is found, or an error node. The constn counter
// and the complex-calculation switch are as they were afterwards, the
// counter advanced by the families in the result.
ExprNode* CasExtremumCore(ExprNode* node, int isMin);
ExprNode* CasFnFMinMax(ExprNode* node, int isMin);

// Handlers of kinds 199 "fMin" and 200 "fMax".
ExprNode* CasFnFMin(ExprNode* node);
ExprNode* CasFnFMax(ExprNode* node);

}  // namespace tl
