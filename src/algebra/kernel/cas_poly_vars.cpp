#include "algebra/kernel/cas_poly_vars.h"

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_ordered_args.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

namespace {

bool IsNumberKind(int kind) {
    return kind == kExprInteger || kind == kExprReal || kind == kExprRational ||
           kind == kExprComplex;
}

bool NaturalExponent(const ExprNode* e) {
    return e->kind == kExprInteger && !CasBigIsNegative(e->integer);
}

// Calls add(atom) for every variable met, in order, duplicates included.
template <typename Add>
void WalkAtoms(const ExprNode* expr, Add&& add) {
    if (!expr || IsNumberKind(expr->kind)) return;
    if (expr->kind == kExprPlus || expr->kind == kExprTimes) {
        CasForSomeArg(expr, [&add](const ExprNode* a) {
            WalkAtoms(a, add);
            return false;
        });
        return;
    }
    if (expr->kind == kExprPower && CasHasArgs(expr) && expr->args.rest &&
        NaturalExponent(expr->args.rest->node)) {
        WalkAtoms(expr->args.first, add);
        return;
    }
    add(expr);
}

int IsNameLeaf(const ExprNode* n) {
    return n->kind == kExprName;
}

}  // namespace

ExprNode* CasCollectVars(const ExprNode* expr, ExprNode* list) {
    WalkAtoms(expr, [list](const ExprNode* atom) { CasMergeSortedArgs(list, CasCopyTree(atom)); });
    return list;
}

ExprNode* CasVarsOf(const ExprNode* expr) {
    return CasCollectVars(expr, CasNewLeaf(kExprList, 0));
}

ExprNode* CasCollectAtomsInOrder(const ExprNode* expr, ExprNode* list) {
    WalkAtoms(expr, [list](const ExprNode* atom) { CasAppendArg(list, CasCopyTree(atom)); });
    return list;
}

ExprNode* CasAtomsInOrder(const ExprNode* expr) {
    return CasCollectAtomsInOrder(expr, CasNewLeaf(kExprList, 0));
}

namespace {
template <typename Keep>
ExprNode* VarsWhere(const ExprNode* expr, Keep&& keep) {
    ExprNode* vars = CasVarsOf(expr);
    ExprNode* out = CasNewLeaf(kExprList, 0);
    while (CasHasArgs(vars)) {
        ExprNode* v = CasPopFirstArg(vars);
        if (keep(v))
            CasAppendArg(out, v);
        else
            CasFreeTree(v);
    }
    CasFreeTree(vars);
    return out;
}
}  // namespace

ExprNode* CasVarsOfIn(const ExprNode* expr, const ExprNode* other) {
    return VarsWhere(expr,
                     [other](const ExprNode* v) { return CasContainsSubexpr(v, other) != 0; });
}

ExprNode* CasVarsHolding(const ExprNode* expr, const ExprNode* var) {
    return VarsWhere(expr, [var](const ExprNode* v) { return CasContainsSubexpr(var, v) != 0; });
}

ExprNode* CasVarsWithNames(const ExprNode* expr) {
    return VarsWhere(expr, [](const ExprNode* v) { return CasTreeAny(v, IsNameLeaf) != 0; });
}

}  // namespace tl
