#include "algebra/kernel/cas_ordered_args.h"

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_term_order.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"

namespace tl {

namespace {

// Calls visit(element, cell) for each element (cell null for the first)
// until it answers false.
template <typename Visit>
void Walk(const ExprNode* list, Visit visit) {
    if (!CasHasArgs(list)) return;
    if (!visit(list->args.first, static_cast<ArgCell*>(nullptr))) return;
    for (ArgCell* c = list->args.rest; c; c = c->next)
        if (!visit(c->node, c)) return;
}

bool HoldsEqual(const ExprNode* list, const ExprNode* x) {
    bool found = false;
    Walk(list, [&](const ExprNode* e, ArgCell*) {
        found = CasTreeEqual(e, x) != 0;
        return !found;
    });
    return found;
}

const ExprNode* SecondArg(const ExprNode* n) {
    return n->args.rest ? n->args.rest->node : nullptr;
}

// x = y against y <= x-like relations of the same two sides.
bool SameSidesAsBound(const ExprNode* element, const ExprNode* x) {
    if (x->kind != kExprEqual || x->argc != 2) return false;
    if (element->kind != kExprLessEqual && element->kind != kExprGreaterEqual) return false;
    if (element->argc != 2) return false;
    return CasTreeEqual(element->args.first, x->args.first) &&
           CasTreeEqual(SecondArg(element), SecondArg(x));
}

bool IsEquation(const ExprNode* n) {
    return n->kind == kExprEqual && n->argc == 2 && CasHasArgs(n) && n->args.rest;
}

// The structural order, except that solutions x = a and x = b of one name
// order real right sides before complex ones, then by the term order.
int SolutionOrder(const ExprNode* e, const ExprNode* x) {
    if (!IsEquation(e) || !IsEquation(x) || !CasTreeEqual(e->args.first, x->args.first))
        return CasTreeCompare(e, x);
    const ExprNode* re = SecondArg(e);
    const ExprNode* rx = SecondArg(x);
    const bool complexE = CasContainsKind(re, kExprComplex) != 0;
    const bool complexX = CasContainsKind(rx, kExprComplex) != 0;
    if (complexE != complexX) return complexX ? -1 : 1;
    if (const int order = CasTermOrder(re, rx)) return order;
    return CasTreeEqual(re, rx) ? 0 : CasTreeCompare(e, x);
}

}  // namespace

int CasArgsContain(const ExprNode* list, const ExprNode* x) {
    bool found = false;
    Walk(list, [&](const ExprNode* e, ArgCell*) {
        const int order = CasTreeCompare(e, x);
        found = order == 0;
        return order < 0;
    });
    return found ? 1 : 0;
}

ExprNode* CasCommonArg(const ExprNode* a, const ExprNode* b) {
    const ExprNode* common = nullptr;
    Walk(a, [&](const ExprNode* e, ArgCell*) {
        if (CasArgsContain(b, e)) common = e;
        return !common;
    });
    return CasCopyTree(common);
}

ExprNode* CasIntersectArgs(ExprNode* a, ExprNode* b) {
    if (!CasHasArgs(a) || !CasHasArgs(b)) {
        ExprNode* empty = !CasHasArgs(a) ? a : b;
        CasFreeTree(empty == a ? b : a);
        return empty;
    }
    ExprNode* result = CasNewLeaf(kExprList, 0);
    Walk(a, [&](const ExprNode* e, ArgCell*) {
        if (CasArgsContain(b, e)) CasAppendArg(result, CasCopyTree(e));
        return true;
    });
    CasFreeTree(a);
    CasFreeTree(b);
    return result;
}

ExprNode* CasKeepArgsUpTo(ExprNode* list, ExprNode* bound) {
    ArgCell* cutAfter = nullptr;  // the last cell kept
    bool cut = false;
    bool firstGreater = false;
    Walk(list, [&](const ExprNode* e, ArgCell* cell) {
        if (CasTreeCompare(e, bound) > 0) {
            cut = true;
            firstGreater = cell == nullptr;
            return false;
        }
        cutAfter = cell;
        return true;
    });
    CasFreeTree(bound);
    if (firstGreater) {
        ExprNode* empty = CasNewLeaf(list->kind, 0);
        CasFreeTree(list);
        return empty;
    }
    if (cut) {
        ArgCell** link = cutAfter ? &cutAfter->next : &list->args.rest;
        CasFreeArgList(*link);
        *link = nullptr;
        CasRecountArgs(list);
    }
    return list;
}

ExprNode* CasMergeSortedArgs(ExprNode* list, ExprNode* x) {
    ArgCell* before = nullptr;  // the cell to insert after; null: at the front
    bool atFront = true;
    bool greaterFound = false;
    bool duplicate = false;
    Walk(list, [&](const ExprNode* e, ArgCell* cell) {
        const int order = SolutionOrder(e, x);
        if (order < 0) {
            before = cell;
            atFront = false;
            return true;
        }
        if (order == 0)
            duplicate = true;
        else
            greaterFound = true;
        duplicate = duplicate || SameSidesAsBound(e, x);
        return false;
    });
    if (duplicate || (greaterFound && HoldsEqual(list, x))) {
        CasFreeTree(x);
        return list;
    }
    if (!greaterFound)
        CasAppendArg(list, x);
    else if (atFront)
        CasPrependArg(list, x);
    else
        CasInsertArgAfter(list, before, x);
    return list;
}

}  // namespace tl
