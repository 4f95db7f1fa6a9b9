// The bottom-up walk of the rewriting commands: every argument is rewritten
// before its node, and a node whose arguments changed loses its evaluated
// mark, so that evaluating the result afterwards redoes exactly the nodes
// above a change. Special forms (derivatives, integrals, limits, holds, ...)
// are not entered; the rule still sees them. And the first step of the
// rewriting commands' handlers.
#pragma once

#include <cstdint>

#include "algebra/kernel/cas_arg_checks.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/expr_node.h"

namespace tl {

// rule(node) takes the node over and returns it, or the tree that replaces
// it. Takes the tree over; *changed (when given) is set when anything was
// replaced.
template <typename Rule>
ExprNode* CasRewriteBottomUp(ExprNode* tree, Rule&& rule, bool* changed = nullptr) {
    if (!tree) return tree;
    bool below = false;
    if (CasHasArgs(tree) && !CasIsSpecialFormKind(tree)) {
        CasVisitArgSlots(tree, [&](ExprNode** slot) {
            *slot = CasRewriteBottomUp(*slot, rule, &below);
            return false;
        });
        if (below) {
            tree->flags &= static_cast<std::uint8_t>(~kExprFlagEvaluated);
            CasNodeNumericFlag(tree);
        }
    }
    ExprNode* result = rule(tree);
    if (changed && (below || result != tree)) *changed = true;
    return result;
}

// The handler of a rewriting command f(e): lists, matrices and relations
// element by element, otherwise core(e).
inline ExprNode* CasRewriteHandler(ExprNode* node, ExprNode* (*core)(ExprNode*)) {
    if (!node || !CasHasArgs(node)) return node;
    if (CasMapOverRelationArg(&node)) return node;
    return core(CasUnwrap(node));
}

}  // namespace tl
