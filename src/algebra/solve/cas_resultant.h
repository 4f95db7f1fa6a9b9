// The resultant of two polynomials in one variable by the subresultant
// remainder sequence on term lists. The flag reports what the elimination
// solver reads: a coefficient turned into an error node on the way, or the
// shortcut of a constant second polynomial matching the first's tail.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Res_x(a, b); a, b and x consumed.
ExprNode* CasResultant(ExprNode* a, ExprNode* b, ExprNode* x);
ExprNode* CasResultantFlag(ExprNode* a, ExprNode* b, ExprNode* x, int* flag);
// a and b each over one denominator: Res of the numerators divided by the
// product of the denominators (no division when that is 1); all consumed.
ExprNode* CasResultantOfFractions(ExprNode* a, ExprNode* b, ExprNode* x, int* flag);
// Non-polynomial parts held for the computation and released after.
ExprNode* CasResultantIn(ExprNode* a, ExprNode* b, ExprNode* x, int* flag);
ExprNode* CasResultantInPlain(ExprNode* a, ExprNode* b, ExprNode* x);
// On term lists (consumed): the term list {{0, r}}, the empty list for 0, or
// a plain expression for the constant cases.
ExprNode* CasTermListResultant(ExprNode* a, ExprNode* b, int* flag);
ExprNode* CasTermListResultantPlain(ExprNode* a, ExprNode* b);

}  // namespace tl
