#include "algebra/text/txt_local_binding.h"

#include "algebra/kernel/cas_node.h"
#include "algebra/text/txt_state.h"

namespace tl {

ExprNode* CasBindCalculusVar(ExprNode* node, ExprNode* variables) {
    if (TxtGetParseMode() != kTxtParseEvaluate) return node;
    if (!node || !variables || !CasHasArgs(node)) return node;
    variables->flags |= kExprFlagEvaluated;
    node->args.first =
        CasNewNode2(kExprLocalBinding, node->args.first, CasCopyTree(variables));
    return CasNewNode2(kExprSubstitution, node, CasCopyTree(variables));
}

}  // namespace tl
