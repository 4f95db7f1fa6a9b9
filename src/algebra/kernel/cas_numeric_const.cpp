#include "algebra/kernel/cas_numeric_const.h"

#include "algebra/kernel/cas_approx_copy.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

namespace {

constexpr std::uint8_t kExprFactorial = 33;
constexpr std::uint8_t kExprMax = 99;
constexpr std::uint8_t kExprMin = 102;
constexpr std::uint8_t kExprDms = 189;
constexpr int kMaxValueTreeSize = 200;

bool Strict() {
    return CasGlobals().numericStrict;
}

}  // namespace

void CasSetNumericStrict(int on) {
    CasGlobals().numericStrict = on != 0;
}

int CasGetNumericStrict() {
    return Strict() ? 1 : 0;
}

int CasIsNumericConst(const ExprNode* x) {
    if (!x) return 0;
    switch (x->kind) {
        case kExprInteger:
        case kExprReal:
        case kExprRational:
            return 1;
        case kExprPi:
        case kExprEuler:
            return Strict() ? 0 : 1;
        case kExprFactorial: {
            const ExprNode* n = CasHasArgs(x) ? x->args.first : nullptr;
            return !Strict() && n && n->kind == kExprInteger && CasNumberSign(n) >= 0 ? 1 : 0;
        }
        case 0:
        case kExprName:
        case kExprString:
        case kExprImagSymbol:
        case kExprInfinity:
        case kExprError:
        case kExprConst:
        case kExprConstN:
        case kExprMax:
        case kExprMin:
        case kExprMod:
        case kExprDms:
            return 0;
        default:
            if (!CasHasArgs(x) || (Strict() && x->kind != kExprMatrix)) return 0;
            return CasAllArgs(x, CasIsNumericConst);
    }
}

int CasTryNumericValue(const ExprNode* x, ExprNode** value) {
    if (!CasIsNumericConst(x) || CasTreeSize(x) > kMaxValueTreeSize) return 0;
    ExprNode* out = CasApproxCopy(x);
    if (out->kind == kExprReal || !CasTreeEqual(out, x)) {
        *value = out;
        return 1;
    }
    out = CasEvaluate(out);
    if (!CasTreeEqual(out, x)) {
        *value = out;
        return 1;
    }
    CasFreeTree(out);
    return 0;
}

}  // namespace tl
