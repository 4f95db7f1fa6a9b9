// The real and imaginary parts of expressions and the handlers of re (kind
// 171), im (172) and cExpand (81).
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// The real (imaginary) part of the complex expansion of expr; lists and the
// sides of an equation are mapped. A part the expansion cannot compute comes
// back as an unevaluated re (im) node carrying the evaluated bit. Consumes
// expr.
ExprNode* CasReCore(ExprNode* expr);
ExprNode* CasImCore(ExprNode* expr);

// Handlers: re(a), im(a), and cExpand(a) = real part + i times imaginary
// part, evaluated. Each takes over its node.
ExprNode* CasFnRe(ExprNode* node);
ExprNode* CasFnIm(ExprNode* node);
ExprNode* CasFnCExpand(ExprNode* node);

}  // namespace tl
