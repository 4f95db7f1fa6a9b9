#include "algebra/kernel/cas_approx_copy.h"

#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_node.h"

namespace tl {

ExprNode* CasApproxCopy(const ExprNode* x) {
    ExprNode* value = CasDispatch(CasNewNode1(kExprApprox, CasCopyTree(x)));
    // Not approximated: the copy as it was, never a node standing for a value.
    if (value && value->kind == kExprApprox && value->argc == 1)
        return CasTakeFirstArgAndFree(value);
    return value;
}

}  // namespace tl
