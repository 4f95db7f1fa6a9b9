// Editing a node's argument list by position (0-based). Every operation keeps
// the node and returns it; n within the list is the caller's duty.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Argument n freed and replaced by `arg`, which the node then owns.
ExprNode* CasSetArg(ExprNode* node, ExprNode* arg, int n);
// The last argument removed and freed.
ExprNode* CasDropLastArg(ExprNode* node);
// Argument n removed and freed.
ExprNode* CasDeleteArgAt(ExprNode* node, int n);
// `arg` inserted so that it becomes argument n: 0 in front, the count at the
// end.
ExprNode* CasInsertArgAt(ExprNode* node, ExprNode* arg, int n);

// A chain of two-argument nodes of `kind` over copies of the terms, grouped
// from the left: ((t1 + t2) + t3) + ...; the terms stay the caller's. Null
// for no terms; one term gives its copy.
ExprNode* CasChainOfCopies(int kind, const ExprNode* const* terms, int count);

}  // namespace tl
