#include "algebra/solve/cas_normal_relations.h"

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_numeric_const.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/cas_work_names.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_tree_utils.h"

namespace tl {

namespace {

bool IsConstantBound(const ExprNode* c) {
    return c && !CasHasUndefined(c) &&
           !CasTreeAny(
               c, [](const ExprNode* n) { return static_cast<int>(n->kind == kExprInfinity); }) &&
           c->kind != kExprInfinity && CasIsNumericConst(c);
}

bool Mentions(const ExprNode* tree, const ExprNode* v) {
    return CasTreeEqual(tree, v) || CasContainsSubexpr(v, tree);
}

// a * v + b = term, for one term of a sum; false when v appears other than as
// a factor of its own.
bool LinearTerm(const ExprNode* term, const ExprNode* v, ExprNode** a, ExprNode** b) {
    if (!Mentions(term, v)) {
        *a = CasInteger(0);
        *b = CasCopyTree(term);
        return true;
    }
    if (CasTreeEqual(term, v)) {
        *a = CasInteger(1);
        *b = CasInteger(0);
        return true;
    }
    if (term->kind != kExprTimes) return false;
    ExprNode* coef = CasInteger(1);
    int seen = 0;
    const bool bad = CasForSomeArg(term, [&](const ExprNode* f) {
        if (CasTreeEqual(f, v)) return ++seen > 1;
        if (Mentions(f, v)) return true;
        coef = CasMul(coef, CasCopyTree(f));
        return false;
    });
    if (bad || seen != 1) {
        CasFreeTree(coef);
        return false;
    }
    *a = coef;
    *b = CasInteger(0);
    return true;
}

// diff = a * v + b with a and b free of v.
bool LinearParts(const ExprNode* diff, const ExprNode* v, ExprNode** a, ExprNode** b) {
    if (diff->kind != kExprPlus) return LinearTerm(diff, v, a, b);
    ExprNode* sa = CasInteger(0);
    ExprNode* sb = CasInteger(0);
    const bool bad = CasForSomeArg(diff, [&](const ExprNode* term) {
        ExprNode* ta = nullptr;
        ExprNode* tb = nullptr;
        if (!LinearTerm(term, v, &ta, &tb)) return true;
        sa = CasAdd(sa, ta);
        sb = CasAdd(sb, tb);
        return false;
    });
    if (bad) {
        CasFreeTree(sa);
        CasFreeTree(sb);
        return false;
    }
    *a = sa;
    *b = sb;
    return true;
}

// The single name of the relation, or null.
ExprNode* OnlyName(const ExprNode* rel) {
    ExprNode* names = CasListVariables(rel);
    ExprNode* v = nullptr;
    if (names->argc == 1) v = CasPopFirstArg(names);
    CasFreeTree(names);
    return v;
}

ExprNode* MakeRelation(int kind, ExprNode* left, ExprNode* right) {
    ExprNode* rel = CasNewNode2(kind, left, right);
    rel->flags |= kExprFlagEvaluated;
    return rel;
}

// A polynomial relation in one name as the conditions of its solution set
// (joined by or), so that conjunctions merge them; the relation itself when
// the set is every value, none, or beyond the solver.
ExprNode* SolvedRelation(ExprNode* rel, const ExprNode* v) {
    ExprNode* sols = CasGetServices().solve.solveInequality(CasCopyTree(rel), v);
    if (!sols || sols->kind != kExprList || sols->argc == 0) {
        CasFreeTree(sols);
        return rel;
    }
    ExprNode* joined = nullptr;
    bool plain = true;
    for (ExprNode* c : CasTakeArgs(sols)) {
        plain = plain && c->kind != kExprEqual;
        joined = joined ? MakeRelation(kExprOr, joined, c) : c;
    }
    if (!plain) {
        CasFreeTree(joined);
        return rel;
    }
    CasFreeTree(rel);
    return joined;
}

ExprNode* NormalizeRelation(ExprNode* rel) {
    if (rel->argc != 2 || !rel->args.rest) return rel;
    if (CasIsNormalRelation(rel)) return rel;
    const ExprNode* left = rel->args.first;
    const ExprNode* right = rel->args.rest->node;
    if (left->kind != kExprName && right->kind == kExprName && IsConstantBound(left))
        return CasSwapRelationSides(rel);
    if (CasHasUndefined(rel) || CasIsNotPlainValue(left) || CasIsNotPlainValue(right)) return rel;
    ExprNode* v = OnlyName(rel);
    if (!v) return rel;
    ExprNode* diff = CasSub(CasCopyTree(left), CasCopyTree(right));
    ExprNode* a = nullptr;
    ExprNode* b = nullptr;
    const bool linear = diff->kind != kExprError && LinearParts(diff, v, &a, &b);
    const bool poly = !linear && diff->kind != kExprError && CasIsPolyInVar(diff, v);
    CasFreeTree(diff);
    if (!linear) {
        ExprNode* solved = poly && rel->kind != kExprEqual ? SolvedRelation(rel, v) : rel;
        CasFreeTree(v);
        return solved;
    }
    const int sign = CasSign(a);
    if (sign != kCasSignPositive && sign != kCasSignNegative) {
        CasFreeTree(a);
        CasFreeTree(b);
        CasFreeTree(v);
        return rel;
    }
    // a v + b rel 0 gives v rel -b/a, mirrored when a is negative.
    ExprNode* c = CasDiv(CasMul(CasInteger(-1), b), a);
    if (!IsConstantBound(c)) {
        CasFreeTree(c);
        CasFreeTree(v);
        return rel;
    }
    const int kind = rel->kind;
    CasFreeTree(rel);
    if (sign == kCasSignNegative) return CasSwapRelationSides(MakeRelation(kind, c, v));
    return MakeRelation(kind, v, c);
}

}  // namespace

int CasIsNormalRelation(const ExprNode* rel) {
    return rel && CasIsRelation(rel) && rel->argc == 2 && rel->args.rest &&
           rel->args.first->kind == kExprName && IsConstantBound(rel->args.rest->node);
}

ExprNode* CasNormalizeRelations(ExprNode* tree) {
    if (!tree || !CasHasArgs(tree) || tree->kind == kExprHold) return tree;
    CasVisitArgSlots(tree, [](ExprNode** slot) {
        *slot = CasNormalizeRelations(*slot);
        return false;
    });
    return CasIsRelation(tree) ? NormalizeRelation(tree) : tree;
}

}  // namespace tl
