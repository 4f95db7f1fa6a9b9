// collect: an expression written as a polynomial in a variable, like powers
// gathered with their coefficients, and in an expression that is not a name
// as quotient times that expression plus remainder.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// expr expanded and rebuilt from its term list in var, evaluated; both are
// consumed. An error node comes back as it is.
ExprNode* CasCollectInVar(ExprNode* expr, ExprNode* var);

// num = q * given + r with num and given polynomials in the first variable
// of given (names before other atoms), the degree of r in it below that of
// given; num is consumed. False (and *q, *r null) when given holds no
// variable.
bool CasQuotientRemainder(ExprNode* num, const ExprNode* given, ExprNode** q, ExprNode** r);

// Handler of kinds 57 "collect" and 58 (the same in the Assistant-display
// mode: the result is ordered and marked for display as built). Exactly two
// arguments; a relation as the variable gives Invalid Syntax; an infinity or
// a number other than i as the variable leaves the expression as it is.
ExprNode* CasFnCollect(ExprNode* node);

}  // namespace tl
