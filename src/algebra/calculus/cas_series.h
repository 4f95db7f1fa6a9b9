// Truncated power series about a point: {exponent, coefficient} pairs in
// powers of (x - a), highest exponent first, for taylor and the limit
// engine.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Arguments of a series request (a taylor node): the order field, the
// variable, the point, the term list, the expression and, when one-sided,
// the direction.
inline constexpr int kSeriesOrderArg = 0;
inline constexpr int kSeriesVarArg = 1;
inline constexpr int kSeriesPointArg = 2;
inline constexpr int kSeriesTermsArg = 3;
inline constexpr int kSeriesExprArg = 4;
inline constexpr int kSeriesDirArg = 5;

// A fresh request: order field minus infinity, an empty term list, and the
// direction appended when it is not 0. Consumes its trees.
ExprNode* CasNewSeriesRequest(ExprNode* var, ExprNode* point, ExprNode* expr, int direction);

// Expands the request through exponent n. The request (consumed) comes back
// with its term list and order field filled (n + 1 for transcendental
// results, n for polynomials, plus infinity for constants), or the
// undetermined marker when the expression cannot be expanded. *sumFlag is
// set once a sum was taken apart.
ExprNode* CasSeriesCore(ExprNode* request, int n, int* sumFlag);

// e is a Laurent polynomial in (x - a): sums and products of such, integer
// powers of polynomials, negative powers only of x - a itself; at an
// infinite point integer powers of x only.
bool CasIsLaurentPoly(const ExprNode* e, const ExprNode* x, const ExprNode* a);

}  // namespace tl
