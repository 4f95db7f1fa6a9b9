// The complex expansion: an expression rewritten as real part plus i times
// imaginary part, bottom up. The result is a symbolic complex value (kind 118,
// see cas_complex_value.h), a complex number, or the plain tree when the
// imaginary part is 0. Names are real in real calculation, when assumed real
// and under the variables-real switch; any other name x becomes
// re(x) + i im(x) with both parts left unevaluated, and so does any part the
// expansion has no rule for.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// One node whose arguments are already expanded (each a symbolic complex
// value, a complex number or a real tree). Rules: numbers, pi, e, i (also
// the imaginary unit symbol, kind 10); names;
// sums; products; integer powers (repeated products; negative exponents
// through the conjugate); e^(a + b i) = e^a (cos b + i sin b) and the same
// through ln for other positive bases; square roots of numeric values;
// ln and log through CasLnComplexArg; abs, arg, re and im; sin, cos, tan,
// sinh, cosh and tanh of a + b i. Lists, matrices and relations keep their
// expanded elements. Consumes the node.
ExprNode* CasComplexExpandNode(ExprNode* node);

// The whole tree, arguments first (hold nodes and special forms are not
// entered). Consumes the tree.
ExprNode* CasComplexExpandTree(ExprNode* expr);

// 1 when every part of the tree has a rule above, so that the expansion
// leaves no re or im of a compound part unevaluated; 0 otherwise. Not
// consumed.
int CasIsComplexExpandable(const ExprNode* expr);

// The expansion written back as a sum (CasComplexToSum): real part + i times
// imaginary part, or the real part alone. Consumes its argument.
ExprNode* CasComplexToRealImag(ExprNode* expr);

}  // namespace tl
