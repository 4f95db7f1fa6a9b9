#include "algebra/kernel/cas_distribute.h"

#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"

namespace tl {

namespace {

bool IsSum(const ExprNode* n) {
    return n && n->kind == kExprPlus;
}

// Every term t of the sum becomes t * factor (the first term takes factor
// itself, the others a copy), with the multiplier on the side it came from;
// then the sum is evaluated again.
ExprNode* DistributeOverSum(ExprNode* sum, ExprNode* factor, bool factorFirst) {
    if (!CasHasArgs(sum)) {
        CasFreeTree(factor);
        return CasDispatch(sum);
    }
    auto times = [&](ExprNode* term, ExprNode* f) {
        return factorFirst ? CasMulDistribute(f, term) : CasMulDistribute(term, f);
    };
    ExprNode* const keep = factor;
    sum->args.first = times(sum->args.first, CasCopyTree(keep));
    for (ArgCell* c = sum->args.rest; c; c = c->next)
        c->node = times(c->node, c->next ? CasCopyTree(keep) : keep);
    if (!sum->args.rest) CasFreeTree(keep);
    sum->flags &= static_cast<std::uint8_t>(~(kExprFlagEvaluated | kExprFlagTouched));
    return CasDispatch(CasNodeNumericFlag(sum));
}

}  // namespace

ExprNode* CasMulDistribute(ExprNode* a, ExprNode* b) {
    if (IsSum(a)) return DistributeOverSum(a, b, false);
    if (IsSum(b)) return DistributeOverSum(b, a, true);
    return CasMul(a, b);
}

ExprNode* CasMulDistributeList(ArgCell* cells) {
    ExprNode* product = CasOne();
    while (cells) {
        ArgCell* next = cells->next;
        ExprNode* node = cells->node;
        CasFree(cells);
        cells = next;
        product = CasMulDistribute(product, node);
        if (product->kind == kExprInteger && CasIsZero(product)) {
            CasFreeArgList(cells);
            break;
        }
    }
    return product;
}

}  // namespace tl
