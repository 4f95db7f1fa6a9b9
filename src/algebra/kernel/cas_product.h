// Products: the handler of product nodes, which brings them to their normal
// form (no nested products, one leading number, equal bases combined into
// powers, factors in the term order), and the multiplication and division
// through which all algebra code multiplies trees.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// The handler of kind 12: takes over a product whose arguments are
// evaluated; other kinds come back unchanged.
ExprNode* CasEvalTimes(ExprNode* node);
// a * b and a / b evaluated; both consumed.
ExprNode* CasMul(ExprNode* a, ExprNode* b);
ExprNode* CasDiv(ExprNode* a, ExprNode* b);
// A product that had factors taken out by hand: none gives 0, one is
// unwrapped, more are evaluated. Other kinds unchanged.
ExprNode* CasNormalizeProduct(ExprNode* node);
// The two-argument node of `kind`, flattened and sorted in the term order,
// not evaluated.
ExprNode* CasNewSortedAssoc(ExprNode* a, ExprNode* b, int kind);
// Splices nested products into the node and moves the sign of negative sums
// among its factors to the front as a factor -1 (in place).
ExprNode* CasPullOutSigns(ExprNode* node);

}  // namespace tl
