// Short forms that the dSolve and transform rules use on every line: copies,
// argument access, the test for a name inside a tree, small integers,
// evaluated one-argument functions and sign tests on borrowed trees.
#pragma once

#include <cstdint>

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_sign_tests.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl::calc {

inline ExprNode* Copy(const ExprNode* t) {
    return CasCopyTree(t);
}

inline const ExprNode* Arg(const ExprNode* t, int i) {
    return CasNthArg(const_cast<ExprNode*>(t), i);
}

// The name (or any subtree) occurs in the tree.
inline bool Holds(const ExprNode* tree, const ExprNode* name) {
    return CasContainsSubexpr(name, tree) != 0;
}

inline ExprNode* Int(int v) {
    return CasInteger(static_cast<std::int16_t>(v));
}

// kind(a), evaluated; a consumed.
inline ExprNode* Fn(int kind, ExprNode* a) {
    return CasEvaluate(CasNewNode1(kind, a));
}

// The sign tests on a copy, the tree left as it is.
inline bool Positive(const ExprNode* e) {
    ExprNode* c = CasCopyTree(e);
    const bool r = CasIsPositive(c) != 0;
    CasFreeTree(c);
    return r;
}

inline bool Negative(const ExprNode* e) {
    ExprNode* c = CasCopyTree(e);
    const bool r = CasIsNegative(c) != 0;
    CasFreeTree(c);
    return r;
}

}  // namespace tl::calc
