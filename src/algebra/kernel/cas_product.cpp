#include "algebra/kernel/cas_product.h"

#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_node.h"

namespace tl {

ExprNode* CasMul(ExprNode* a, ExprNode* b) {
    return CasDispatch(CasNewNode2Flags(kExprTimes, a, b));
}

}  // namespace tl
