// Logarithm terms of sums gathered into one logarithm: 2 ln(x) + ln(y) + 1
// becomes ln(x^2 y) + 1, so that e^(...) of it can cancel the logarithm.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Inside every sum of the tree, the terms c ln(u) with a rational (or
// integer) c become one ln of the product of the u^c, evaluated; other
// terms stay. Takes the tree over and returns it.
ExprNode* CasCollectLnTerms(ExprNode* tree);
// The same for log.
ExprNode* CasCollectLogTerms(ExprNode* tree);

}  // namespace tl
