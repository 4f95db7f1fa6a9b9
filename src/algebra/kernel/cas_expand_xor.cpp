#include "algebra/kernel/cas_expand_xor.h"

#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"

namespace tl {

namespace {

ExprNode* Rewrite(ExprNode* t) {
    if (!CasHasArgs(t)) return t;
    t->args.first = Rewrite(t->args.first);
    for (ArgCell* c = t->args.rest; c; c = c->next) c->node = Rewrite(c->node);
    if (t->kind != kExprXor || t->argc != 2 || !t->args.rest) return t;
    ExprNode* a = nullptr;
    ExprNode* b = nullptr;
    CasSplitBinary(t, &a, &b);
    ExprNode* left = CasNewNode2(kExprAnd, CasNewNode1Raw(kExprNot, CasCopyTree(a)), CasCopyTree(b));
    ExprNode* right = CasNewNode2(kExprAnd, a, CasNewNode1Raw(kExprNot, b));
    return CasNewNode2(kExprOr, left, right);
}

}  // namespace

ExprNode* CasExpandXor(ExprNode* tree) {
    return CasEvaluate(Rewrite(tree));
}

}  // namespace tl
