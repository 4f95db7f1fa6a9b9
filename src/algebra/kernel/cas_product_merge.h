// The steps of the product handler: folding the leading numbers, and merging
// factors with equal bases into powers. `reeval` is the handler's flag: a
// step sets it when what it built needs the whole product evaluated again.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {


// The fold step of products: numbers, infinities and errors (both consumed).
ExprNode* CasProductCombineNumbers(ExprNode* a, ExprNode* b);
// Multiplies the leading arguments of a chain that are numbers, complex
// numbers, infinities or error nodes together with `mul` (both operands
// consumed): `first` and the cells in *rest are consumed; returns the new
// first argument, *rest the remaining cells.
ExprNode* CasMergeLeadingNumbers(ExprNode* first, ArgCell** rest,
                                 ExprNode* (*mul)(ExprNode*, ExprNode*));
// Merges adjacent combinable factors of a sorted chain (consumed); the new
// chain, null when everything cancelled.
ArgCell* CasMergeFactors(ArgCell* cells, bool* reeval);
// Two factors the factor order found combinable (both consumed); null when
// they cancel to 1.
ExprNode* CasCombineFactors(ExprNode* a, ExprNode* b, bool* reeval);
// The largest multiplicity above 1 in a factor list (a copy), or null.
ExprNode* CasLargestExponentAboveOne(const ExprNode* list);
// signum(f) evaluated (f consumed), with the square and fourth roots of
// negative numbers it may give written as re + im i.
ExprNode* CasSignumOfFactor(ExprNode* f);

}  // namespace tl
