// Assumption marks on names: every name leaf of a tree equal to the given
// 8-byte name (in the name order) gets its assumption byte changed.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// On: real. Off: not real.
void CasAssumeReal(ExprNode* tree, const char* name, int on);
// On: real and positive, not negative. Off: neither real nor positive.
void CasAssumePositive(ExprNode* tree, const char* name, int on);
// On: real and negative, not positive. Off: neither real nor negative.
void CasAssumeNegative(ExprNode* tree, const char* name, int on);

}  // namespace tl
