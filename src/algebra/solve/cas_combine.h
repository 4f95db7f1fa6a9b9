// combine: an expression brought over common denominators from the bottom
// up, inside sums, products, integer powers, lists and relations, but not
// inside the arguments of other functions.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Takes e over. An error node met stops the work and is the result.
ExprNode* CasCombineExpr(ExprNode* e);
// A product, sum or power combined, then split into numerator and
// denominator (CasSplitNumDen); an error node met gives (error, 1).
void CasCombineSplit(ExprNode* e, ExprNode** num, ExprNode** den);
// Handler of kind 60 "combine": lists, matrices and relations element by
// element; a leaf as it is; a held complex fraction keeps its form.
ExprNode* CasFnCombine(ExprNode* node);

}  // namespace tl
