// Multiplying with distribution over sums: the arithmetic's way to multiply
// a factor into every term of a sum.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// The product of a and b, each distributed over the terms of a sum; both
// consumed. A sum a takes b into each of its terms, else a sum b takes a.
ExprNode* CasMulDistribute(ExprNode* a, ExprNode* b);
// The distributed product of the nodes of a cell chain, starting from 1;
// once the product is the integer 0 the rest of the chain is freed. The
// cells and their nodes are consumed.
ExprNode* CasMulDistributeList(ArgCell* cells);

}  // namespace tl
