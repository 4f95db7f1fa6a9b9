// Indefinite summation: an antidifference F of a term, F(k) - F(k - 1) =
// term(k), for polynomial terms (partial sums), hypergeometric terms
// (Gosper's algorithm) and two-term sums that telescope. Every routine owns
// what it is given (the variable excepted) and sets *fail to 1 when it gives
// up; what a failed routine returns is the caller's to free.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl {

ExprNode* CasAntidifference(ExprNode* term, const ExprNode* var, std::int32_t* fail);
ExprNode* CasGosperTerm(ExprNode* term, const ExprNode* var, std::int32_t* fail);
ExprNode* CasAntidifferenceTermwise(ExprNode* sum, const ExprNode* var, std::int32_t* fail);
ExprNode* CasTelescopePair(ExprNode* sum, const ExprNode* var, std::int32_t* fail);

// The ratio A/B rewritten as p(k)/p(k-1) A'(k)/B'(k) with A'(k) and B'(k+j)
// coprime for every j >= 0; *p is set (an error node with code 1 when the
// equation solver failed), *a and *b replaced.
void CasGosperPqr(ExprNode** p, ExprNode** a, ExprNode** b, const ExprNode* var);
// The degree bound of f; nothing consumed.
std::int16_t CasGosperDegreeBound(const ExprNode* p, const ExprNode* q1, const ExprNode* r,
                                  const ExprNode* var);
// f of degree d with q1(k) f(k) - r(k) f(k-1) = p(k); nothing consumed;
// *status non-zero when there is none.
ExprNode* CasGosperSolve(const ExprNode* p, const ExprNode* q1, const ExprNode* r, const ExprNode* var,
                         std::int16_t d, std::int32_t* status);
// The sum over i = 0..d of the work name of i times var^i; the names (each
// reserved) listed in *names.
ExprNode* CasAnsatzPolynomial(std::int16_t d, const ExprNode* var, ExprNode** names);
// The integer roots >= 0 of expr in the name: a list, or the solver's error
// node. Both consumed (the name released).
ExprNode* CasNonNegIntegerRoots(ExprNode* expr, ExprNode* name);
// expr with var replaced by value (consumed) and expanded.
ExprNode* CasSubstituteExpand(ExprNode* expr, const ExprNode* var, ExprNode* value);
ExprNode* CasExpandProductsDeep(ExprNode* expr);
// (x + n)! with an integer n below 16 in magnitude written through x!.
ExprNode* CasExpandFactorialShifts(ExprNode* expr);
// Powers free of var, decimals and complex numbers put inside hold nodes.
ExprNode* CasHoldConstantPowers(ExprNode* expr, const ExprNode* var);

}  // namespace tl
