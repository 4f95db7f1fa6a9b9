// Powers taken apart so that their exponents become plain: used where terms
// of a variable exponent must be compared factor by factor.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Bottom up, each power b^v by the first of these rules that applies: b a
// power p^k (k >= 2) of a prime gives p^(k v); b a positive rational n/d gives
// n^v d^-v; v a product with a number c first gives (b^c)^rest; v a sum gives
// the product of b^t over its terms. Products are flattened. The rewritten
// nodes are not evaluated, which would join the powers again. Takes the tree
// over.
ExprNode* CasSplitPowers(ExprNode* expr);

}  // namespace tl
