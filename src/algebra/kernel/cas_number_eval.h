// The handlers of the two number kinds built of other numbers: fractions
// (kind 5) and complex numbers (kind 6).
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// A fraction of two integers in lowest terms: a denominator of 1 gives the
// integer; 0/n gives 0, n/0 the unsigned infinity and 0/0 the error node 201.
// A fraction of anything else comes back unchanged.
ExprNode* CasEvalRational(ExprNode* node);
// CasEvalRational of the fraction num/den (both taken over).
ExprNode* CasRationalNodeEval(ExprNode* num, ExprNode* den);
// re + im i: a zero imaginary part gives the real part; when exactly one part
// is a decimal real, the other is made decimal too.
ExprNode* CasEvalComplexNumber(ExprNode* node);

}  // namespace tl
