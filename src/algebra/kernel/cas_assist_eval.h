// Evaluation in Assistant mode: the tree keeps its structure, and only the
// operations the user asks for change it. The walk is bottom up like the
// evaluator's, but each node goes to a per-kind action that keeps it, marks
// it, evaluates it normally, or hands it to the Assistant variant of its
// operation (a solve-library service; until one is installed the node is
// kept as it is).
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl {

// Takes the tree over and returns its Assistant value.
ExprNode* CasAssistEvalTree(ExprNode* tree);
// The action of one node (taken over) whose arguments are done.
ExprNode* CasAssistEvalNode(ExprNode* node);

// The name-resolution word: while it is non-zero, name leaves are resolved
// to their values during Assistant evaluation.
std::uint32_t CasAssistResolveNames();
void CasSetAssistResolveNames(std::uint32_t word);

}  // namespace tl
