// Replacing subtrees: plainly (every subtree equal to a pattern), and through
// the substitution engine, which in its mode 1 also finds the pattern inside
// products, as a reciprocal power, at a derivative's point and under the
// commands that bind a variable. A slot is where a tree is held (a variable,
// a node's first-argument field, an argument cell's node field), so the tree
// can be replaced in place.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// 1 when something was replaced; each copy of repl is marked touched.
int CasReplaceAll(ExprNode** slot, const ExprNode* pattern, const ExprNode* repl);
// Entering only sums, products and the bases of powers.
int CasReplaceInTerms(ExprNode** slot, const ExprNode* pattern, const ExprNode* repl);
// CasReplaceAll, then the touched parts evaluated again: the new tree, or
// null when nothing was replaced.
ExprNode* CasReplaceEvaluate(ExprNode** slot, const ExprNode* pattern, const ExprNode* repl);
// Nothing where name is bound inside the tree.
int CasReplaceUnlessBound(ExprNode** slot, const ExprNode* name, const ExprNode* repl);
// The engine; mode 0 replaces plainly, any other mode substitutes too.
int CasReplaceEx(ExprNode** slot, const ExprNode* pattern, const ExprNode* repl, int mode);
// The engine on a tree (taken over) in mode 0 / 1, evaluated again where it
// replaced; the (new) tree.
ExprNode* CasSubstituteEvaluate(ExprNode* tree, const ExprNode* pattern, const ExprNode* repl);
ExprNode* CasReplaceExEvaluate(ExprNode* tree, const ExprNode* pattern, const ExprNode* repl);

}  // namespace tl
