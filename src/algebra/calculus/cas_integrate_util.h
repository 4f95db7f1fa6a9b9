// Small pieces the integration stages share.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// x occurs in tree.
bool CasIntegHolds(const ExprNode* tree, const ExprNode* x);
bool CasIsIntegerZeroLeaf(const ExprNode* t);
// u = a*x + b with a, b free of x (b 0 when absent): copies in *a and *b.
bool CasLinearIn(const ExprNode* u, const ExprNode* x, ExprNode** a, ExprNode** b);
// ln(|u|) in real calculation, ln(u) in complex calculation; unevaluated,
// u consumed.
ExprNode* CasLnAbsNode(ExprNode* u);

}  // namespace tl
