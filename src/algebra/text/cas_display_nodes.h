// Small node tools shared by the display steps (cas_display_steps.h).
#pragma once

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/expr_node.h"

namespace tl::display {

inline bool Is(const ExprNode* n, int kind) {
    return n && n->kind == kind;
}

// Nodes whose arguments are parts of one value (numbers, constants,
// infinities) or result codes: the steps do not walk into them.
inline bool Opaque(const ExprNode* n) {
    if (!CasHasArgs(n)) return true;
    switch (n->kind) {
        case kExprRational:
        case kExprComplex:
        case kExprPi:
        case kExprEuler:
        case kExprInfinity:
        case kExprError:
            return true;
        default:
            return false;
    }
}

inline ExprNode* Second(const ExprNode* n) {
    return n->args.rest ? n->args.rest->node : nullptr;
}

inline ExprNode* Times(ExprNode* a, ExprNode* b) {
    return CasNewNode2Flags(kExprTimes, a, b);
}

inline ExprNode* Negation(ExprNode* x) {
    return CasNewNode1(kExprNegate, x);
}

// A node of `kind` without arguments yet, for CasAppendArg.
inline ExprNode* EmptyNode(int kind) {
    return CasNewLeaf(kind, 0);
}

// A product left with one factor is that factor; none gives null.
inline ExprNode* UnwrapSingle(ExprNode* n) {
    if (n->argc == 0) {
        CasFreeTree(n);
        return nullptr;
    }
    if (n->argc == 1) return CasTakeFirstArgAndFree(n);
    return n;
}

}  // namespace tl::display
