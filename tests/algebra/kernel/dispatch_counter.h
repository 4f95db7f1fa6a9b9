// A handler double that counts its dispatches by kind and finishes the node
// as it is, for tests that check which nodes are evaluated again.
#pragma once

#include <array>
#include <initializer_list>

#include "algebra/kernel/cas_dispatch.h"

namespace tl::test {

inline std::array<int, 256> g_dispatched;

inline ExprNode* CountAndFinish(ExprNode* node) {
    ++g_dispatched[node->kind];
    node->flags |= kExprFlagEvaluated;
    return node;
}

// Clears the counts and installs the double for each kind.
inline void CountDispatches(std::initializer_list<int> kinds) {
    g_dispatched.fill(0);
    for (int kind : kinds) CasSetKindHandler(kind, CountAndFinish);
}

}  // namespace tl::test
