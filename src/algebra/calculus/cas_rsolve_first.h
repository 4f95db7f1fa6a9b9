// First-order recurrences a_(n+1) = R: the shapes of R (a_n plus a function
// of n, a function of n times a_n, affine with constant, exponential or
// linear forcing, Moebius maps and power maps) and the closed form of a_n
// for each. Every solver answers the list {a_n = X}; the start flag is 1
// when the initial value is a_0 and 0 when it is a_1.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Classification codes.
inline constexpr int kCasRsAdditive = 1;
inline constexpr int kCasRsMultiplicative = 2;
inline constexpr int kCasRsAffine = 3;
inline constexpr int kCasRsExpForced = 4;
inline constexpr int kCasRsPolyForced = 5;
inline constexpr int kCasRsMobius = 8;
inline constexpr int kCasRsPowerMap = 9;

// R borrowed; the outputs are new trees (null when unused).
int CasRsClassifySum(const ExprNode* r, ExprNode** out1, ExprNode** out2, ExprNode** out3);
int CasRsClassifyProduct(const ExprNode* r, ExprNode** out1, ExprNode** out2, ExprNode** out3,
                         ExprNode** out4);
int CasRsClassifyPower(const ExprNode* r, ExprNode** out1, ExprNode** out2);

// The solvers consume their arguments.
ExprNode* CasRsSolveAdditive(ExprNode* f, ExprNode* c, int start);
ExprNode* CasRsSolveMultiplicative(ExprNode* f, ExprNode* c, int start);
ExprNode* CasRsSolveAffine(ExprNode* p, ExprNode* q, ExprNode* c, int start);
ExprNode* CasRsSolveExpForced(ExprNode* p, ExprNode* d, ExprNode* b, ExprNode* c, int start);
ExprNode* CasRsSolvePolyForced(ExprNode* p, ExprNode* r, ExprNode* q, ExprNode* c, int start);
ExprNode* CasRsSolveMobius(ExprNode* p, ExprNode* q, ExprNode* r, ExprNode* s, ExprNode* c, int start);
ExprNode* CasRsSolvePowerMap(ExprNode* r, ExprNode* s, ExprNode* c, int start);

// R (consumed, the right side of a_(n+1) = R) classified and solved; the
// answer list, the empty list when unsolvable, or null for a shape no
// solver takes.
ExprNode* CasRsSolveFirstOrder(ExprNode* r, ExprNode* c, int start);

// A power (k a_n)^e (k > 0, not 1) written a_n^e k^e, once; consumed.
ExprNode* CasRsSplitConstantFromPower(ExprNode* expr);
// Powers b^e with n in e written b^(e - n) b^n, the b^n factors last.
ExprNode* CasRsTidyNPowers(ExprNode* expr);
// In the fraction *x, the first power with n in its exponent and a base
// with a denominator d: numerator and denominator multiplied by d to that
// exponent. False when there is none.
bool CasRsClearPowerDenominators(ExprNode** x);
// N: n for start flag 1, n - 1 for start flag 0.
ExprNode* CasRsShiftedIndex(int start);
// {a_n = x}; x consumed.
ExprNode* CasRsAnswer(ExprNode* x);

}  // namespace tl
