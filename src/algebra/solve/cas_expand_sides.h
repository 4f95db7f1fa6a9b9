// The expand command and the two side selectors of relations.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Handler of kind 61, expand(e) or expand(e, v): strings give Invalid
// Syntax, errors pass, lists, matrices and relations are mapped; otherwise e
// multiplied out in full, or with a variable its quotients in v written as
// partial fractions. A second argument that is not a name gives Wrong
// Argument Type.
ExprNode* CasFnExpand(ExprNode* node);
// Handlers of kinds 47 and 48: the left or right side of an equation,
// inequality or not-equal relation; lists and matrices are mapped; any other
// argument gives Wrong Argument Type.
ExprNode* CasFnGetLeft(ExprNode* node);
ExprNode* CasFnGetRight(ExprNode* node);

}  // namespace tl
