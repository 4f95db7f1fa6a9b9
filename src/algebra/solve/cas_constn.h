// The counter that numbers the constn(n) constants of periodic solutions, and
// their maker. The counter lives in the kernel's computation modes, so every
// computation starts it at 1.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

inline constexpr int kCasMaxConstIndex = 256;

int CasGetConstnCounter();
// Any value is brought into 1..256 by steps of 256 (300 gives 44, 513 gives 1).
void CasSetConstnCounter(int n);
// constn(counter), evaluated so that the evaluator leaves it alone; the
// counter moves on to the next index.
ExprNode* CasNewConstn();

}  // namespace tl
