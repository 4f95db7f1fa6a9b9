// The natural and common logarithms and the exponential: their exact values,
// the branch rules of real and complex calculation, the expansion of
// logarithms of integers, products and powers into sums, and the numeric
// routines for decimal and complex arguments. Every function consumes what it
// is given.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Handlers of exp (18), ln (19) and log (20).
ExprNode* CasFnExp(ExprNode* node);
ExprNode* CasFnLn(ExprNode* node);
ExprNode* CasFnLog(ExprNode* node);

// ln (kind 19) or log (kind 20) of integers, rationals, products and powers
// as sums of logarithms; the node unchanged when no rule applies.
ExprNode* CasExpandLog(ExprNode* node, int kind);
// ln or log of a positive integer leaf through its prime factors.
ExprNode* CasLogOfInteger(ExprNode* n, int kind);
// One term of that sum from the pair {p, e}.
ExprNode* CasLogOfPrimePower(ExprNode* pair, int kind);

// 1 when ln(e^p) (log(10^p)) may be replaced by p; the power stays the
// caller's.
int CasLnOfExpCancels(const ExprNode* power);
int CasLogOfPowerOfTenCancels(const ExprNode* power);

// Numeric logarithms and exponential of real and complex numbers; other
// nodes come back unchanged.
ExprNode* CasLnNumeric(ExprNode* x);
ExprNode* CasLnComplexNumeric(ExprNode* z);
ExprNode* CasLogNumeric(ExprNode* x);
ExprNode* CasLogComplexNumeric(ExprNode* z);
ExprNode* CasExpNumeric(ExprNode* x);

}  // namespace tl
