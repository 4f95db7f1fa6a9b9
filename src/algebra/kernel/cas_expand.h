// Expansion: multiplying out products of sums and integer powers of sums.
// The expand command wants everything multiplied out (full expansion); the
// polynomial code wants a plain sum of terms it can split into a term list
// (expansion for terms), which leaves negative and fractional powers alone.
// The mode word says which one is running; other handlers read it.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

inline constexpr int kCasExpandNone = 0;
inline constexpr int kCasExpandFull = 1;
inline constexpr int kCasExpandForTerms = 2;

int CasGetExpandMode();
void CasSetExpandMode(int mode);

// base^n multiplied out for an integer node n, the base already expanded:
// products power each factor, sums to a power below 256 use the binomial
// (two terms) or repeated distribution. Both consumed.
ExprNode* CasExpandPower(ExprNode* base, ExprNode* n);
// The engine under the current mode; takes over the tree.
ExprNode* CasExpandCore(ExprNode* tree);
// The tree evaluated and expanded for term lists / in full; the mode is
// restored afterwards.
ExprNode* CasExpandForTerms(ExprNode* tree);
ExprNode* CasExpandFull(ExprNode* tree);
// Every product holding a sum distributed over it, bottom-up, in full mode;
// with keepSmaller a product is only replaced when its distributed form has
// no more nodes.
ExprNode* CasDistributeAll(ExprNode* tree, bool keepSmaller);
// The terms of a sum (the elements of a list, the sides of an equation) that
// are products or powers holding a sum, each expanded: small powers of sums
// for term lists, the rest in full; then the sum is evaluated again.
ExprNode* CasExpandSumTerms(ExprNode* tree);

}  // namespace tl
