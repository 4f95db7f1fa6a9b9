// Extended gcds and pseudo-division of polynomials in a given variable, for
// the rational-function code (partial fractions, integration). All results
// satisfy an identity the caller can rely on: S*A + T*B = D*G for the
// extended gcds, m*p = q*quotient + remainder for the pseudo-division.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Term lists a and b consumed; returns the last non-zero remainder G of their
// pseudo-remainder sequence (contents taken out at each step), with term
// lists *s, *t and the tree *d such that s*a + t*b = d*G.
ExprNode* CasTermListExtGcd(ExprNode* a, ExprNode* b, ExprNode** s, ExprNode** t, ExprNode** d);
// p and q (consumed) read in var (borrowed): returns g with s*p + t*q = d*g,
// all as trees. A zero p gives s = 0, t = 1, d = 1 and q; a zero q the same
// the other way round. Operands that are not polynomials in var give the
// error node 43 with s = t = 0, d = 1.
ExprNode* CasPolyExtGcd(ExprNode* p, ExprNode* q, const ExprNode* var, ExprNode** s, ExprNode** t,
                        ExprNode** d);
// The pseudo-quotient of p by q in var (borrowed), both consumed, with the
// remainder and the multiplier m: m*p = quotient*q + remainder, a common
// factor of the three divided out. A zero or error p, or an error q, gives
// 0 with remainder 0 and multiplier 1; deg q > deg p, or operands that are
// not polynomials in var, give 0 with remainder p and multiplier 1.
ExprNode* CasPolyPseudoDivide(ExprNode* p, ExprNode* q, const ExprNode* var, ExprNode** rem,
                              ExprNode** mult);

}  // namespace tl
