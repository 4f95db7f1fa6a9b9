// The common walks over trees: mapping a function over a node's arguments in
// place (with the error rule the evaluator relies on), searching and counting,
// and a few small structural tests the arithmetic shares.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Takes over its argument and returns its replacement.
using CasTreeFn = ExprNode* (*)(ExprNode* tree);
using CasTreeFnWith = ExprNode* (*)(ExprNode* tree, ExprNode* extra);
using CasTreePred = int (*)(const ExprNode* node);

// Visits the slot of every argument in order (the first-argument field, then
// each cell's node field) until `visit` answers true, and returns that slot;
// null when it never does. `visit` may replace the tree in a slot.
template <typename Visit>
ExprNode** CasVisitArgSlots(ExprNode* node, Visit&& visit) {
    if (!CasHasArgs(node)) return nullptr;
    if (visit(&node->args.first)) return &node->args.first;
    for (ArgCell* cell = node->args.rest; cell; cell = cell->next)
        if (visit(&cell->node)) return &cell->node;
    return nullptr;
}

// True when `visit` answers true for some argument of the node (read only).
template <typename Visit>
bool CasForSomeArg(const ExprNode* node, Visit&& visit) {
    if (!CasHasArgs(node)) return false;
    if (visit(node->args.first)) return true;
    for (const ArgCell* cell = node->args.rest; cell; cell = cell->next)
        if (visit(cell->node)) return true;
    return false;
}

// --- mapping -----------------------------------------------------------------------

// Polls the break key; replaces each argument of the node in the slot by
// fn(argument), in order. As soon as a new argument holds a real error code
// the rest are not visited: the node is freed and the slot gets a copy of
// that argument. Leaves and nodes without arguments are left alone.
void CasMapArgs(ExprNode** slot, CasTreeFn fn);
// fn on every argument that is not a hold node; no error rule, no break poll.
void CasMapArgsSkipHold(ExprNode* node, CasTreeFn fn);
// fn(argument, extra) on every argument; extra stays the caller's.
void CasMapArgsWith(ExprNode* node, ExprNode* extra, CasTreeFnWith fn);
// Polls the break key; fn(argument, copy of extra) on every argument, then
// frees extra.
void CasMapArgsWithCopy(ExprNode* node, ExprNode* extra, CasTreeFnWith fn);
// CasMapArgs with fn on every row of the matrix in the slot; a row that comes
// back holding a real error ends the walk, and the slot gets a copy of it.
void CasMapMatrix(ExprNode** slot, CasTreeFn fn);

// --- searching ------------------------------------------------------------------------

// pred holds for the node or any node below; leaves, piecewise, iFunc,
// finCalc and call nodes are not entered. Null gives 0.
int CasTreeAny(const ExprNode* tree, CasTreePred pred);
// pred holds for some argument (a leaf is tested itself; no arguments: 0).
int CasAnyArg(const ExprNode* node, CasTreePred pred);
// pred holds for every argument (a leaf is tested itself; null or no
// arguments: 1).
int CasAllArgs(const ExprNode* node, CasTreePred pred);
// The tree equals the pattern or some node below it does; leaves are not
// entered.
int CasContainsSubexpr(const ExprNode* pattern, const ExprNode* tree);
// Nodes in the tree: a leaf counts 1, null 0.
int CasTreeSize(const ExprNode* tree);

// --- tests ----------------------------------------------------------------------------

// A factor that expansion would leave as it is: leaves, powers with a
// non-integer exponent, powers with a non-negative integer exponent of a base
// that is neither a sum nor a product, and other nodes except rationals and
// sums.
int CasIsExpandedFactor(const ExprNode* node);
// The tree holds a power of a base of 2 to 5 arguments whose exponent is a
// non-negative integer below 15 (2 arguments), 5 (3) or 3 (4 or 5).
int CasHasSmallPowerOfSum(const ExprNode* tree);

}  // namespace tl
