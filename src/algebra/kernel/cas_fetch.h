// Names replaced by the values of their variables: the handler of name
// leaves, the value of the last answer, and the release of bindings with
// substitution (kind 117).
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Replaces the name node in the slot by its variable's value, prepared and
// evaluated: 1 when replaced (an error node counts), 0 when the name stays
// (bound, apply active, no such variable, or a one-letter name already known
// to name none).
int CasFetchVariable(ExprNode** slot);
// The stored value of a name leaf (not taken over), prepared as for
// evaluation but not evaluated; null when the name has none to give (bound,
// ans, no such variable), an error node when the variable cannot be read.
ExprNode* CasStoredValueOfName(const ExprNode* name);
// Handler of kind 3: CasFetchVariable; a name that stays a name is marked
// evaluated.
ExprNode* CasEvalName(ExprNode* node);

// The last answer, read from the Answer text, parsed, prepared and evaluated;
// the integer 0 when there is none, an error node when it cannot be read
// (33 when it refers to ans itself).
ExprNode* CasAnsValue();
// Handler of the function ans (kind 43): frees the node, gives CasAnsValue.
ExprNode* CasFnAns(ExprNode* node);

// Handler of kind 117 (expression, names): each name's binding is released,
// from the last to the first; a name whose binding ends is replaced in the
// expression by its stored value, and the expression evaluated again.
ExprNode* CasEvalSubstList(ExprNode* node);

}  // namespace tl
