#include "algebra/kernel/cas_tree_walk.h"

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/cas_break.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_tree_order.h"

namespace tl {

namespace {

bool EnteredByTreeAny(const ExprNode* node) {
    switch (node->kind) {
        case kExprPiecewise:
        case kExprIFunc:
        case kExprFinCalc:
        case kExprCall:
            return false;
        default:
            return CasHasArgs(node);
    }
}

}  // namespace

// --- mapping -----------------------------------------------------------------------

void CasMapArgs(ExprNode** slot, CasTreeFn fn) {
    CasPollBreak();
    ExprNode* node = *slot;
    ExprNode** failing = CasVisitArgSlots(node, [fn](ExprNode** arg) {
        *arg = fn(*arg);
        return CasFindErrorCode(*arg) != 0;
    });
    if (failing) {
        ExprNode* copy = CasCopyTree(*failing);
        CasFreeTree(node);
        *slot = copy;
    }
}

void CasMapArgsSkipHold(ExprNode* node, CasTreeFn fn) {
    CasVisitArgSlots(node, [fn](ExprNode** arg) {
        if (!*arg || (*arg)->kind != kExprHold) *arg = fn(*arg);
        return false;
    });
}

void CasMapArgsWith(ExprNode* node, ExprNode* extra, CasTreeFnWith fn) {
    CasVisitArgSlots(node, [fn, extra](ExprNode** arg) {
        *arg = fn(*arg, extra);
        return false;
    });
}

void CasMapArgsWithCopy(ExprNode* node, ExprNode* extra, CasTreeFnWith fn) {
    CasPollBreak();
    CasVisitArgSlots(node, [fn, extra](ExprNode** arg) {
        *arg = fn(*arg, CasCopyTree(extra));
        return false;
    });
    CasFreeTree(extra);
}

void CasMapMatrix(ExprNode** slot, CasTreeFn fn) {
    ExprNode* matrix = *slot;
    ExprNode** failing = CasVisitArgSlots(matrix, [fn](ExprNode** row) {
        CasMapArgs(row, fn);
        return CasFindErrorCode(*row) != 0;
    });
    if (failing) {
        ExprNode* copy = CasCopyTree(*failing);
        CasFreeTree(matrix);
        *slot = copy;
    }
}

// --- searching ------------------------------------------------------------------------

int CasTreeAny(const ExprNode* tree, CasTreePred pred) {
    if (!tree) return 0;
    if (pred(tree)) return 1;
    if (!EnteredByTreeAny(tree)) return 0;
    return CasForSomeArg(tree, [pred](const ExprNode* a) { return CasTreeAny(a, pred) != 0; });
}

int CasAnyArg(const ExprNode* node, CasTreePred pred) {
    if (!node) return 0;
    if (CasIsLeafKind(node->kind)) return pred(node) ? 1 : 0;
    return CasForSomeArg(node, [pred](const ExprNode* a) { return pred(a) != 0; });
}

int CasAllArgs(const ExprNode* node, CasTreePred pred) {
    if (!node) return 1;
    if (CasIsLeafKind(node->kind)) return pred(node) ? 1 : 0;
    return CasForSomeArg(node, [pred](const ExprNode* a) { return pred(a) == 0; }) ? 0 : 1;
}

int CasContainsSubexpr(const ExprNode* pattern, const ExprNode* tree) {
    if (!tree) return 0;
    if (CasTreeEqual(pattern, tree)) return 1;
    return CasForSomeArg(tree,
                         [pattern](const ExprNode* a) { return CasContainsSubexpr(pattern, a); });
}

int CasTreeSize(const ExprNode* tree) {
    if (!tree) return 0;
    int size = 1;
    CasForSomeArg(tree, [&size](const ExprNode* a) {
        size += CasTreeSize(a);
        return false;
    });
    return size;
}

// --- tests ----------------------------------------------------------------------------

int CasIsExpandedFactor(const ExprNode* node) {
    if (!node || CasIsLeafKind(node->kind)) return 1;
    if (node->kind == kExprRational || node->kind == kExprPlus) return 0;
    if (node->kind != kExprPower || !CasHasArgs(node) || node->argc < 2) return 1;
    const ExprNode* base = node->args.first;
    const ExprNode* exponent = node->args.rest->node;
    if (!exponent || exponent->kind != kExprInteger) return 1;
    if (CasBigIsNegative(exponent->integer)) return 0;
    return base->kind == kExprPlus || base->kind == kExprTimes ? 0 : 1;
}

int CasHasSmallPowerOfSum(const ExprNode* tree) {
    return CasTreeAny(tree, [](const ExprNode* n) {
        if (n->kind != kExprPower || n->argc < 2 || !CasHasArgs(n)) return 0;
        const ExprNode* base = n->args.first;
        const ExprNode* exponent = n->args.rest->node;
        if (!CasHasArgs(base) || base->argc < 2 || base->argc > 5) return 0;
        if (!exponent || exponent->kind != kExprInteger) return 0;
        const int limit = base->argc == 2 ? 15 : base->argc == 3 ? 5 : 3;
        // Below the limit and not negative.
        return CasBigCompareSmall(exponent->integer, static_cast<std::uint8_t>(limit)) == 2 &&
                       !CasBigIsNegative(exponent->integer)
                   ? 1
                   : 0;
    });
}

}  // namespace tl
