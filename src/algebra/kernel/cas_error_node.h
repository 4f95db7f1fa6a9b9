// Error nodes: the way a routine that can go on reports trouble. An error
// node (kind 87, evaluated) holds result codes as integer leaves and travels
// inside the result, so one element of a list or an equation can fail while
// the others stay good. Codes 1 to 199 other than 18 and 106 are real
// errors; the rest are results (No Solution, Done, Undefined, true, ...).
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// 1 for a real error code.
int CasIsRealErrorCode(int code);

// A new error node holding `code`.
ExprNode* CasError(int code);
// Free the given trees, then CasError(code).
ExprNode* CasFreeAndError(ExprNode* t, int code);
ExprNode* CasFreeAndError2(ExprNode* t, ExprNode* u, int code);
ExprNode* CasFreeAndError3(ExprNode* t, ExprNode* u, ExprNode* v, int code);

// 1 when `node` is an error node holding `code`.
int CasErrorHasCode(const ExprNode* node, int code);
// The first real error code in a tree: lists, matrices and relations are
// searched argument by argument, an error node code by code; 0 when none.
int CasFindErrorCode(const ExprNode* tree);
// The first code of the error node reached by following first arguments down
// through lists, matrices and relations; 0 when there is none.
int CasErrorCodeOf(const ExprNode* tree);

// Takes over `tree` and the error node `err`: the codes of every argument of
// `tree` that is an error node join err (no code twice); everything else is
// freed. When err then holds a real error, it becomes an error node of that
// one code. A null tree, a leaf or a node without arguments is just freed.
ExprNode* CasCollectErrors(ExprNode* tree, ExprNode* err);
// CasCollectErrors(tree, CasError(code)): the error node of `code` when it is
// a real error, else of the first real error among the arguments, else one
// holding every code met.
ExprNode* CasAttachError(ExprNode* tree, int code);
// 1 when *tree is an error node, or was a node with an error node among its
// arguments and has been replaced by the collected error node; else 0.
int CasHoistErrors(ExprNode** tree);

}  // namespace tl
