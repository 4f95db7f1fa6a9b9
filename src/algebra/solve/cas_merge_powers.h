// Roots with the same exponent joined under one radical for display:
// 2^(1/2) 3^(1/2) as 6^(1/2), 2^(1/2) x^(1/2) as (2x)^(1/2).
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Takes the tree over. In every product of two or more factors (not inside a
// hold), each power with a rational exponent absorbs the later powers with
// an equal exponent: their bases are multiplied into its base and they
// become 1, as long as at most one of the bases so joined is not provably
// positive (joining two bases of unknown sign could change the value). A
// product that changed is evaluated again.
ExprNode* CasMergeEqualRationalPowers(ExprNode* tree);

}  // namespace tl
