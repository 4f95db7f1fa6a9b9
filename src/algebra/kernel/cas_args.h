// Operations on the argument list of a function node: the first argument,
// then the cell chain of the others. Indexes are 0-based; nothing here
// evaluates anything.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Adds a at the end (as the first argument of an empty node) and counts it.
void CasAppendArg(ExprNode* node, ExprNode* a);
// Inserts a before the first argument and counts it.
void CasPrependArg(ExprNode* node, ExprNode* a);
// Inserts a after `cell`, or as the second argument when cell is null (the
// first of an empty node), and counts it.
void CasInsertArgAfter(ExprNode* node, ArgCell* cell, ExprNode* a);
// Removes and returns the first argument; the next moves up.
ExprNode* CasPopFirstArg(ExprNode* node);
// Removes and returns the last argument.
ExprNode* CasPopLastArg(ExprNode* node);
// Frees the first argument, moves the next up and returns the new chain head.
ArgCell* CasDropFirstArg(ExprNode* node);
// Removes the argument held in `cell` (null: the first) and returns it.
ExprNode* CasRemoveArgAt(ExprNode* node, ArgCell* cell);
// Unlinks `cell`, frees its tree and the cell; returns the following cell.
ArgCell* CasRemoveArgCell(ExprNode* node, ArgCell* cell);

// The n-th argument; the node itself when n is past the end.
ExprNode* CasNthArg(ExprNode* node, int n);
// Replaces the n-th argument (the old one is not freed); nothing past the end.
void CasSetNthArg(ExprNode* node, int n, ExprNode* a);
// The last argument (the first when there is one); null when there is none.
ExprNode* CasLastArg(ExprNode* node);
// The last cell of the chain, or null.
ArgCell* CasLastArgOrNull(ExprNode* node);
// The argument at index 5 (the node itself when there are fewer than six).
ExprNode* CasSixthArg(ExprNode* node);

// Iteration: CasArgFirst yields the first argument and returns the chain;
// CasArgNext yields the cell's argument and returns the following cell (null
// ends). CasArgSet stores into the first argument when cell is null.
ArgCell* CasArgFirst(ExprNode* node, ExprNode** out);
ArgCell* CasArgNext(ArgCell* cell, ExprNode** out);
void CasArgSet(ExprNode* node, ArgCell* cell, ExprNode* a);

// argc = 1 + the length of the chain (0 when there is no first argument).
void CasRecountArgs(ExprNode* node);
// A new list (7) of copies of the first n arguments (all there are, when fewer).
ExprNode* CasCopyFirstArgs(const ExprNode* node, int n);
// Appends b's arguments to a and frees b's shell; returns a. An empty a is
// freed and b returned; an empty b is freed.
ExprNode* CasConcatArgs(ExprNode* a, ExprNode* b);
// A new node of the same kind whose arguments are arguments 2 to n of
// `node`, sharing its cells: free only the new node itself (CasFree), never
// its cells. The numeric bit comes from the new first argument.
ExprNode* CasShellWithoutFirst(const ExprNode* node);
// The cell before `cell` in the chain of a node of three or more arguments;
// null otherwise.
ArgCell* CasCellBefore(const ExprNode* node, const ArgCell* cell);

// Splices the arguments of every argument of the node's own kind into the
// node, in place (such an argument is flattened the same way first; one
// without arguments is freed and dropped), then recounts.
void CasFlattenSameKind(ExprNode* node);
// The splicing step for the cell that *link points to: when its tree is a
// function node of `kind`, it is flattened and its arguments replace it in
// the chain. Returns the link to go on from (after the spliced cells). The
// caller recounts.
ArgCell** CasFlattenCellSplice(ArgCell** link, int kind);
// CasFlattenSameKind for nodes of kind 5 and up other than powers.
void CasFlattenAssoc(ExprNode* node);

// Appends a unless an argument equal to it (CasTreeCompare 0) is there; then
// a is freed.
void CasAppendArgUnique(ExprNode* node, ExprNode* a);
// Appends every argument of `other` with CasAppendArgUnique and frees its
// shell; returns node. An empty node is freed and `other` returned.
ExprNode* CasUnionArgs(ExprNode* node, ExprNode* other);

// 1 when some argument holds a list or matrix outside every call (255).
int CasArgsHaveListOutsideCall(const ExprNode* node);

}  // namespace tl
