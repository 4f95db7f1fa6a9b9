// The conjunction of conditions: the logical and of two conditions merged
// into one interval condition per name, and the test for equal conditions.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Pairwise merges one conjunction may take; after that the remaining
// conditions stay joined by and.
inline constexpr int kCasMaxMergeSteps = 50;

// Takes a and b over and gives a and b. Each is judged first: an error node
// other than true (246), false (247), Identity (241) and Undefined (201) is
// the result; a false one gives the error node 247; a true one gives the
// other; equal conditions give the first. Otherwise both are normalised and
// merged: the bounds on one name intersect (greater lower bound, smaller
// upper bound, the strict one on ties; equal closed bounds make an equation),
// an equation or an empty intersection decides the rest, a not-equal outside
// the interval vanishes and on a closed end opens it, and an and holding an
// or is distributed over it. Conditions on different names, or not in the
// normal form, stay joined by and: undecided, never false. A true result is
// the error node 246.
ExprNode* CasConjoinConditions(ExprNode* a, ExprNode* b);

// 1 when two conditions are the same: equal trees or truth values, and, or
// and xor nodes with their operands in either order, or conditions that are
// equal in the normal form of the inequality code up to the order of the
// members of an and. Neither is consumed.
int CasConditionsEqual(const ExprNode* a, const ExprNode* b);

}  // namespace tl
