// "apply": a part of a line evaluated on the spot, in the current result
// mode, and handed back prepared for output; and the preparation that the
// program interpreter and the command line run on every line before it is
// evaluated: apply parts resolved, local bindings released and the tree put
// in its display normal form.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

inline constexpr int kCasApplyKind = 179;

// Handler of apply (179). Raises 45 unless the node has exactly one
// argument; a "move" argument goes to the move handler, anything else to
// CasApplyEval. The node is taken over and its argument used as it stands
// (the line preparation hands it over unevaluated).
ExprNode* CasFnApply(ExprNode* node);

// The tree (taken over) evaluated in the current result mode and prepared
// for output. Raises 2 for LU or QR (or, while symbolic commands are held
// back, solve) anywhere but at the top, and 43 for a matrix of lists.
ExprNode* CasApplyEval(ExprNode* tree);

// A line before evaluation: ans replaced by its value, the apply parts
// evaluated (only the outermost apply of a nest), local bindings and their
// releases resolved and every node normalised for display. *relation becomes
// 1 when the result is a relation or a logic expression. Takes the tree
// over; an error node when ans cannot be read.
ExprNode* CasPrepareProgramLine(ExprNode* tree, int* relation);

// Local bindings (116), binding releases (117) and apply nodes resolved
// bottom up; a local binding also before its arguments. Takes the tree over.
ExprNode* CasResolveBindings(ExprNode* tree);

// The first apply node depth first; leaves, nodes without arguments, kinds
// up to 11 other than lists, hold nodes and user calls are not entered.
ExprNode* CasFindApply(ExprNode* tree);

// Every subtree equal to the pattern replaced by a copy of the replacement;
// leaves, nodes without arguments and held subtrees are not entered. 1 when
// something was replaced.
int CasReplaceNode(ExprNode** slot, const ExprNode* pattern, const ExprNode* replacement);

// The display normal form of one node (its arguments are not visited): a
// square root becomes a power of 1/2, a rational with a negative denominator
// a division, a subtraction the sum with a negation; then the operands of
// sums are grouped. Takes the node over.
ExprNode* CasNormalizeForOutput(ExprNode* node);

// In every sum, operands that are relations, logic or with nodes are wrapped
// in the grouping kind 125. The whole tree is walked; returns it.
ExprNode* CasGroupSumOperands(ExprNode* tree);

// The output-simplification word handed to the display preparation: 0 for
// collect, 1 otherwise.
int CasGetOutputSimplify();
void CasSetOutputSimplify(int word);

}  // namespace tl
