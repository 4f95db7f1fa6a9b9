// Building blocks of the extremum search and of keeping solutions in a range:
// the helpers that take apart the constn families of periodic solutions.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Replaces the first constn node met (depth first, first argument before the
// others) by a copy of `replacement`; 1 when one was replaced. The replaced
// node is freed.
int CasReplaceFirstConstn(ExprNode** slot, const ExprNode* replacement);
// The same, handing the replaced node back in *taken (null when none).
int CasTakeFirstConstn(ExprNode** slot, ExprNode** taken, const ExprNode* replacement);
// 1 when the tree holds constn nodes and all of them are equal.
int CasConstnAllSame(const ExprNode* tree);

}  // namespace tl
