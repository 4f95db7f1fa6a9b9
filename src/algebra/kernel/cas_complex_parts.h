// Real and imaginary parts of expressions, and the modulus and signum of
// numbers. Each consumes what it is given.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// The parts, after the holds are removed and cExpand has written the value
// as a real part plus i times an imaginary part.
ExprNode* CasRealPart(ExprNode* x);
ExprNode* CasImagPart(ExprNode* x);
// |x| of a number; (a^2 + b^2)^(1/2) for a + bi. An error node passes.
ExprNode* CasNumberModulus(ExprNode* x);
// x / |x| for a complex number (snapped to 1, -1, i or -i when it is one of
// them), the integer sign of another number; 0 gives the error node 201, or
// the unevaluated signum(0) while the keep-signum-zero switch is set.
ExprNode* CasNumberSignum(ExprNode* x);
// Set for one substitution by the derivative at a point; cleared when a
// computation starts.
void CasSetKeepSignumZero(int on);
int CasKeepSignumZero();
// Removes the imaginary unit from a purely imaginary value (b i becomes b;
// an infinity in direction b i gets direction sign(b); a product led by b i
// gets b, or loses the factor when b is 1): 1 when it did, else 0.
int CasDropImagUnit(ExprNode** x);
// The product without its sign: a leading -1 is dropped, another leading
// number made positive; any other number made positive.
ExprNode* CasAbsCoefficient(ExprNode* x);

}  // namespace tl
