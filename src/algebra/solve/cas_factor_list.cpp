#include "algebra/solve/cas_factor_list.h"

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_predicates.h"

namespace tl {

bool CasLeadSignNegative(const ExprNode* x) {
    while (x) {
        if (CasIsNumber(x)) return CasIsNegativeSign(x) != 0;
        if (x->kind == kExprComplex && CasHasArgs(x) && x->args.rest) {
            const ExprNode* re = x->args.first;
            x = CasIsZero(re) ? x->args.rest->node : re;
            continue;
        }
        if (!CasHasArgs(x)) return false;
        if (x->kind == kExprTimes)
            x = x->args.first;
        else if (x->kind == kExprPlus)
            x = CasLastArg(const_cast<ExprNode*>(x));
        else
            return false;
    }
    return false;
}

void CasAppendFactor(ExprNode* f, ExprNode* list) {
    if (!f) return;
    if (list->argc > 1 && CasIsIntegerN(f, 1)) {
        CasFreeTree(f);
        return;
    }
    CasAppendArg(list, f);
}

}  // namespace tl
