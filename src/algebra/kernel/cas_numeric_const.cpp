#include "algebra/kernel/cas_numeric_const.h"

#include "algebra/kernel/cas_approx_copy.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

namespace {

// Factorials are left to the matrix library, which knows their domain.
constexpr std::uint8_t kExprFactorial = 33;
constexpr int kMaxValueTreeSize = 200;

}  // namespace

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
        case kExprPi:
        case kExprEuler:
            return 1;
        case kExprName:
        case kExprString:
        case kExprImagSymbol:
        case kExprInfinity:
        case kExprError:
        case kExprConst:
        case kExprConstN:
        case kExprFactorial:
            return 0;
        default:
            return CasHasArgs(x) && CasAllArgs(x, CasPlainNumericConst) ? 1 : 0;
    }
}

int CasRealNumericValue(const ExprNode* x, ExprNode** value) {
    if (!CasIsNumericConst(x) || CasTreeSize(x) > kMaxValueTreeSize) return 0;
    ExprNode* out = CasApproxCopy(x);
    if (out->kind != kExprReal) {
        CasFreeTree(out);
        return 0;
    }
    *value = out;
    return 1;
}

}  // namespace tl
