// The display form of results: the pipelines of display steps
// (cas_display_steps.h) that turn an evaluated result, in the kernel's
// canonical form, into the form that is written as text or built into 2D
// boxes, and the result text in one call.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// The full preparation of an evaluated result; `sort` set orders it for
// display and normalises its signs. Takes the tree over.
ExprNode* CasPrepareForOutput(ExprNode* tree, int sort);
// The same without rounding, merging and ordering, for commands that rebuild
// an expression.
ExprNode* CasPrepareForOutputPlain(ExprNode* tree);
// The lighter form that keeps the user's structure; sets the
// Assistant-display word to 1, which stays set after the call.
ExprNode* CasAssistantDisplayForm(ExprNode* tree);
// CasInsertDisplayParens of CasAssistantDisplayForm.
ExprNode* CasHeldDisplayForm(ExprNode* tree);
// Explicit parenthesis nodes (kind 125) around the arguments that precedence
// asks to enclose, bottom up.
ExprNode* CasInsertDisplayParens(ExprNode* tree);

// Writes the text of the result in *tree into `buffer` (at least 15360
// bytes) and leaves the prepared tree, which the caller frees, in *tree.
// With complex results off, a result that may be complex becomes the error
// node 17 and the buffer gets its error text. A text past 15359 bytes raises
// 4 (Insufficient Memory).
void CasResultToText(ExprNode** tree, char* buffer, int sort);
// The same with CasPrepareForOutputPlain.
void CasResultToTextPlain(ExprNode** tree, char* buffer);
// An error node gives the text of its first code; any other tree
// CasResultToText.
void CasResultToTextOrError(ExprNode** tree, char* buffer, int sort);

}  // namespace tl
