// Second-order recurrences a_(n+2) = R (linear with constant coefficients
// and a constant term, or a product of powers of a_(n+1) and a_n) and
// coupled systems of two first-order recurrences, linear in a_n and b_n.
// Answers are lists of equations with a_n (and b_n) on the left; the empty
// list when the initial values admit no solution.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

inline constexpr int kCasRsSecondLinear = 6;
inline constexpr int kCasRsSecondMultiplicative = 10;
inline constexpr int kCasRsSystemPlain = 7;
inline constexpr int kCasRsSystemForced = 11;

// R borrowed; the outputs new trees.
int CasRsClassifySecondOrder(const ExprNode* r, ExprNode** out1, ExprNode** out2, ExprNode** out3);
int CasRsClassifySystemRow(const ExprNode* r, ExprNode** alpha, ExprNode** beta, ExprNode** constant);

// a_(n+2) + P a_(n+1) + Q a_n + S = 0 with a_i = c1, a_(i+1) = c2; all
// consumed.
ExprNode* CasRsSolveSecondLinear(ExprNode* p, ExprNode* q, ExprNode* s, ExprNode* c1, ExprNode* c2,
                                 int start);
ExprNode* CasRsSolveSecondMultiplicative(ExprNode* u, ExprNode* v, ExprNode* q, ExprNode* c1,
                                         ExprNode* c2, int start);
ExprNode* CasRsSolveSystem(ExprNode* alpha, ExprNode* beta, ExprNode* gamma, ExprNode* delta,
                           ExprNode* ca, ExprNode* cb, int start);
ExprNode* CasRsSolveSystemForced(ExprNode* alpha, ExprNode* beta, ExprNode* s, ExprNode* gamma,
                                 ExprNode* delta, ExprNode* t, ExprNode* ca, ExprNode* cb, int start);

}  // namespace tl
