#include "algebra/solve/cas_simplify_cost.h"

#include "algebra/kernel/cas_held_factors.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

namespace {

bool IsIntegerMinusOne(const ExprNode* n) {
    return n->kind == kExprInteger && CasIsMinusOne(n);
}

}  // namespace

int CasSimplifyCost(const ExprNode* e) {
    if (!e) return 0;
    if (CasIsLeafKind(e->kind)) return 1;
    int cost = 1;
    if (!CasHasArgs(e)) return cost;
    CasForSomeArg(e, [&cost](const ExprNode* a) {
        cost += CasSimplifyCost(a);
        return false;
    });
    switch (e->kind) {
        case kExprTimes:
            if (IsIntegerMinusOne(e->args.first)) cost -= e->argc == 2 ? 2 : 1;
            break;
        case kExprPlus:
            cost += e->argc - 1;
            break;
        case kExprPower:
            if (IsIntegerMinusOne(e->args.first)) --cost;
            break;
        case kExprComplex:
            if (e->args.rest && CasIsZero(e->args.first)) {
                --cost;
                if (CasIsOne(e->args.rest->node)) --cost;
            }
            break;
        case kExprPi:
        case kExprEuler:
        case kExprHeldFactor:
            --cost;
            break;
        default:
            break;
    }
    return cost;
}

}  // namespace tl
