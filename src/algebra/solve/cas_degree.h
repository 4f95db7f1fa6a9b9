// Degrees of expressions in a variable: the signed degree that also sees
// negative powers, the polynomial degree in a variable or in any of a list
// of variables, and two choosers of a variable by degree for factoring.
// Nothing here consumes its expression.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl {

// The degree no expression reaches; CasDegreeIn of 0.
inline constexpr int kCasDegreeOfZero = -32767;
inline constexpr int kCasDegreeMax = 32767;

// Sums take the largest degree of their terms, products the sum of their
// factors' (stopping at 32767), powers with an exponent of one byte the
// base's degree times it (x^-2 has degree -2); any other power, and every
// other node, has degree 1 when it equals var (in approximate calculation
// also when it equals var approximated), else 0. Null and 0 give -32767.
int CasDegreeIn(const ExprNode* expr, const ExprNode* var);

// The degree as a polynomial in v, a variable or a list of variables
// (matching any of them): negative and non-integer powers count 0. An
// exponent above 32767 raises 4.
int CasPolyDegree(const ExprNode* expr, const ExprNode* v);
inline int CasPolyDegreeCore(const ExprNode* expr, const ExprNode* v) {
    return CasPolyDegree(expr, v);
}
// The largest CasPolyDegree of expr in the variables of a list of pairs
// {var, value}; 0 for an empty list.
std::int16_t CasMaxDegreeOverPairs(const ExprNode* expr, const ExprNode* pairs);
// Removes from the list `vars` and returns the variable in which expr has the
// lowest degree (the earliest on ties).
ExprNode* CasTakeLowestDegreeVar(const ExprNode* expr, ExprNode* vars);
// Removes and returns the main variable of multivariate factoring: the first
// of degree 1, else the one of highest degree (the earliest on ties).
ExprNode* CasTakeMainVar(const ExprNode* expr, ExprNode* vars);

}  // namespace tl
