// Marking a node evaluated: evaluation then leaves it as it stands, as the
// result of a command that cannot go further (an integral it cannot find, a
// limit it cannot decide).
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// The node, marked evaluated.
inline ExprNode* CasMarkEvaluated(ExprNode* node) {
    node->flags |= kExprFlagEvaluated;
    return node;
}

}  // namespace tl
