// Complex values as pairs of parts: the symbolic complex value (kind 118,
// real part and imaginary part) beside the complex number (kind 6), and their
// rewriting as sums real part + i times imaginary part.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// re + i im as a value; consumes both. An imaginary part of 0 gives re. When
// one part is a decimal real and the other numeric, the other is approximated.
// Two numbers or complex numbers (kinds 1, 2, 5, 6) give a complex number
// (kind 6) or a real number when the imaginary parts cancel; anything else a
// symbolic complex value (kind 118, evaluated).
ExprNode* CasMakeComplex(ExprNode* re, ExprNode* im);

// Takes z apart: a complex number or a symbolic complex value gives its two
// parts, anything else is its own real part with imaginary part 0. Consumes
// z; both outputs are new trees.
void CasSplitComplex(ExprNode* z, ExprNode** re, ExprNode** im);

// 1 for a complex number or a symbolic complex value of two parts.
int CasIsComplexValue(const ExprNode* z);

// Kind-118 values rewritten as re + im i (evaluated), b 0 giving a alone and
// a 0 giving b i alone; lists are mapped; other trees come back unchanged.
// Two infinite parts give the infinity whose direction is the complex number
// of their directions, or the unsigned infinity when a direction is not a
// plain number. Consumes its argument.
ExprNode* CasComplexToSum(ExprNode* expr);

// As CasComplexToSum, also through relations and for kind-118 values below
// the top: every node above a rewritten value is dispatched again. Consumes
// its argument.
ExprNode* CasComplexToSumEval(ExprNode* expr);

}  // namespace tl
