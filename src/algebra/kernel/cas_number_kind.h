// Numbers inside trees: the numeric kinds (integer, rational, real, complex)
// brought to a common kind, compared and asked for their signs. The kinds rank
// integer below rational below real below complex; an operation on two
// numbers of different kinds first converts the lower-ranked one.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// 1 for an integer or real leaf, a fraction of two integer leaves, or a
// complex number of two of these: the forms the number arithmetic takes apart.
int CasIsWellFormedNumber(const ExprNode* n);

// Converts the lower-ranked of *a and *b in place (the slot gets the new
// node); other kinds are left alone.
void CasNumbersToCommonKind(ExprNode** a, ExprNode** b);
// Integers and rationals as real leaves (a rational n/0 with n nonzero gives
// the unsigned infinity); a failing conversion gives the error node of its
// status. Other kinds come back unchanged. Consumes the node.
ExprNode* CasNumberToReal(ExprNode* node);
// A complex node of the number and a zero imaginary part (the real 0 beside
// a real, the integer 0 otherwise); complex nodes come back unchanged.
ExprNode* CasNumberToComplex(ExprNode* node);

// Integers, rationals and reals, read only: 0 equal, 1 first greater, 2 first
// smaller, 3 when a conversion failed or a kind has no order (complex).
int CasNumberCompare(const ExprNode* a, const ExprNode* b);
// The same comparison of |a| and |b|.
int CasNumberCompareAbs(const ExprNode* a, const ExprNode* b);
// 1 when |x| is above, resp. below, 1.
int CasNumberAbsAboveOne(const ExprNode* x);
int CasNumberAbsBelowOne(const ExprNode* x);

// -1, 0 or 1 for integers, rationals and reals; 1 for pi and e; 0 for every
// other kind.
int CasNumberSign(const ExprNode* node);
// 1 when an integer, rational or real carries a negative sign. In Assistant
// mode a rational may keep its sign on the denominator, and the two signs
// cancel. Pi and e answer 0.
int CasIsNegativeSign(const ExprNode* node);

}  // namespace tl
