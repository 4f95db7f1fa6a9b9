// Division and greatest common divisors of polynomials given as trees. Two
// polynomials are read in the first variable their sorted variable lists
// share; coefficients may be polynomials in the other variables. A numeric
// gcd is non-negative and a polynomial gcd has a leading coefficient that is
// not a negative number. Everything here consumes its operands.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// a / b when b divides a as a polynomial (exact division).
ExprNode* CasPolyDivide(ExprNode* a, ExprNode* b);
// gcd of two expressions: infinities give 1, a zero gives the other only
// when that is a number (else 1); products and powers go factor by factor.
ExprNode* CasPolyGcd(ExprNode* a, ExprNode* b);
// gcd of two expanded expressions.
ExprNode* CasPolyGcdCore(ExprNode* a, ExprNode* b);
// gcd of two term lists by the subresultant remainder sequence: a term list,
// or a tree (the gcd of the contents) when one operand is a constant.
ExprNode* CasTermListGcd(ExprNode* a, ExprNode* b);

// gcd of two products or powers taken factor by factor; *a and *b become
// the cofactors a/g and b/g.
ExprNode* CasGcdFactorwise(ExprNode** a, ExprNode** b);
// The same on protected copies of the non-polynomial parts, with the
// cofactors and the gcd given back evaluated.
ExprNode* CasGcdWithCofactors(ExprNode** a, ExprNode** b);
// *a and *b replaced by a/gcd and b/gcd (decimals made exact first). An error
// in *a makes *b 1; an error in *b moves into *a and makes *b 1.
void CasCancelCommonFactors(ExprNode** a, ExprNode** b);
// gcd with the special values first: Undefined (85) for an unsigned
// infinity, an error or Undefined; 1 for operands that may be complex; plus
// infinity when both hold an infinity, 1 when one does; a zero gives the other.
ExprNode* CasGcdSpecial(ExprNode* a, ExprNode* b);

// The tree holds an infinity node.
int CasContainsInfinity(const ExprNode* tree);

}  // namespace tl
