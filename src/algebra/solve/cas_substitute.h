// Stored variables put into a tree by value, before it is evaluated, for the
// applications that need a formula in its own variable only.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// How many stored names may be open inside one another while their values
// are put in; a name met deeper than this stays a name.
inline constexpr int kCasSubstituteDepth = 32;

// Takes the tree over. Every name with a stored value is replaced by that
// value (prepared, not evaluated), and the names inside the value in turn; a
// name met again inside its own value stays a name, so values that refer to
// each other end. The variable of a command that binds one (diff, integral,
// lim, sums and products, solve, seq, fMin, fMax) stays a name inside that
// command. The callee of a call is never replaced; in Assistant mode
// calls of user functions are expanded (evaluated with the mode off). Nodes
// above a replacement lose their evaluated mark.
ExprNode* CasSubstituteVariables(ExprNode* tree);

}  // namespace tl
