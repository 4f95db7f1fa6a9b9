// The names bound during a computation (the variables of derivatives,
// integrals, limits and local declarations), which stay symbols instead of
// being replaced by stored values, and the cache of one-letter names known to
// name no variable. Both belong to the computation in progress and are
// cleared at its start and end.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Adds the name or counts its entry up: 0, or 4 when the table is full, the
// count would pass 255 or the text is longer than an entry holds.
int CasBindName(const char* text);
// Counts the entry down: 1 when that removed it (later entries move up), 0
// otherwise (also for a name that is not bound).
int CasUnbindName(const char* text);
int CasNameIsBound(const char* text);

// A name node is bound: null on success, the error node 35 for a reserved
// system variable name, 4 when the table cannot take it. Other nodes: null,
// nothing bound. The node stays the caller's.
ExprNode* CasBindNameNode(const ExprNode* node);
// CasUnbindName of a name node's text; 0 for other nodes.
int CasUnbindNameNode(const ExprNode* node);
// 1 when the name node's text is not bound.
int CasNameIsFree(const ExprNode* node);
// Unbinds a name node's text, then frees the node (any node).
void CasUnbindAndFree(ExprNode* node);

// The letter cache: c is "A"-"Z" or "a"-"z" (other characters are never
// cached).
int CasLetterMissing(char c);
void CasSetLetterMissing(char c);

// Clears the letter cache and the bound-names table.
void CasClearWorkState();

// Handler of kind 116 (body, names): binds a name or each name of a list and
// returns the body; a reserved name or a full table gives its error node in
// place of the body.
ExprNode* CasEvalLocalBinding(ExprNode* node);

}  // namespace tl
