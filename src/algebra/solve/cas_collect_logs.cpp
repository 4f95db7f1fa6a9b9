#include "algebra/solve/cas_collect_logs.h"

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

namespace {

bool IsLogOf(const ExprNode* n, int kind) {
    return n->kind == kind && n->argc == 1 && CasHasArgs(n);
}

// The logarithm factor of c log(u) with a rational c, or null.
const ExprNode* LogFactor(const ExprNode* term, int kind) {
    if (IsLogOf(term, kind)) return term;
    if (term->kind != kExprTimes || term->argc != 2 || !CasHasArgs(term)) return nullptr;
    const ExprNode* c = term->args.first;
    const ExprNode* f = term->args.rest->node;
    return CasIsIntegerOrRational(c) && IsLogOf(f, kind) ? f : nullptr;
}

// u^c of a term c log(u), which it consumes.
ExprNode* PowerOfTerm(ExprNode* term, int kind) {
    if (term->kind == kind) return CasTakeFirstArgAndFree(term);
    ExprNode* c = CasPopFirstArg(term);
    ExprNode* log = CasPopFirstArg(term);
    CasFreeTree(term);
    return CasPow(CasTakeFirstArgAndFree(log), c);
}

ExprNode* CollectInSum(ExprNode* sum, int kind) {
    int count = LogFactor(sum->args.first, kind) != nullptr;
    for (const ArgCell* c = sum->args.rest; c; c = c->next)
        count += LogFactor(c->node, kind) != nullptr;
    if (count < 2) return sum;
    ExprNode* product = nullptr;
    ExprNode* rest = CasNewLeaf(kExprPlus, 0);
    while (CasHasArgs(sum)) {
        ExprNode* term = CasPopFirstArg(sum);
        if (LogFactor(term, kind)) {
            ExprNode* power = PowerOfTerm(term, kind);
            product = product ? CasMul(product, power) : power;
        } else {
            CasAppendArg(rest, term);
        }
    }
    CasFreeTree(sum);
    ExprNode* log = CasNewNode1Eval(kind, product);
    if (!CasHasArgs(rest)) {
        CasFreeTree(rest);
        return log;
    }
    return CasAdd(CasNormalizeSum(rest), log);
}

ExprNode* Collect(ExprNode* tree, int kind) {
    if (!tree || !CasHasArgs(tree)) return tree;
    CasVisitArgSlots(tree, [kind](ExprNode** slot) {
        *slot = Collect(*slot, kind);
        return false;
    });
    return tree->kind == kExprPlus ? CollectInSum(tree, kind) : tree;
}

}  // namespace

ExprNode* CasCollectLnTerms(ExprNode* tree) {
    return Collect(tree, kExprLn);
}

ExprNode* CasCollectLogTerms(ExprNode* tree) {
    return Collect(tree, kExprLog);
}

}  // namespace tl
