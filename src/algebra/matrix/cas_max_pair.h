// The order of two values as the extremum functions see it, and the pairwise
// maximum and minimum that max, min and the numeric eigenvalue code share.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// The code of the max function node (99) and of the min function node (102).
inline constexpr std::uint8_t kExprMax = 99;
inline constexpr std::uint8_t kExprMin = 102;

// 1 when a - b, approximated, is a real >= 0 or +infinity; -1 when it is a
// negative real or -infinity; 0 when the order cannot be told. Consumes a
// and b.
int CasOrderPair(ExprNode* a, ExprNode* b);
// Each of *a and *b that is the unsigned infinity, Undefined or an error
// node becomes the unsigned infinity.
void CasTidyExtremumPair(ExprNode** a, ExprNode** b);
// a when a >= b (a tie keeps a), b when a < b, else the node max(a, b).
// Consumes a and b.
ExprNode* CasMaxPair(ExprNode* a, ExprNode* b);
// b when a >= b (a tie gives b), a when a < b, else the node min(a, b).
// Consumes a and b.
ExprNode* CasMinPair(ExprNode* a, ExprNode* b);

}  // namespace tl
