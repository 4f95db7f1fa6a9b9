// Products: the handler of product nodes and the multiplication and division
// through which all algebra code multiplies trees.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// a * b evaluated; both consumed.
ExprNode* CasMul(ExprNode* a, ExprNode* b);

}  // namespace tl
