#include "algebra/kernel/cas_numeric_const.h"

#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

void CasSetNumericStrict(int on) {
    CasGlobals().numericStrict = on != 0;
}

int CasGetNumericStrict() {
    return CasGlobals().numericStrict ? 1 : 0;
}

int CasIsNumericConst(const ExprNode* x) {
    return CasGetServices().matrix.isNumericConst(x);
}

int CasTryNumericValue(const ExprNode* x, ExprNode** value) {
    return CasGetServices().matrix.tryNumericValue(x, value);
}

int CasPlainNumericConst(const ExprNode* x) {
    if (!x) return 0;
    switch (x->kind) {
        case kExprInteger:
        case kExprReal:
        case kExprRational:
            return 1;
        case kExprList:
        case kExprMatrix:
            return CasHasArgs(x) && CasAllArgs(x, CasPlainNumericConst) ? 1 : 0;
        default:
            return 0;
    }
}

int CasNoNumericValue(const ExprNode*, ExprNode**) {
    return 0;
}

}  // namespace tl
