#include "algebra/matrix/cas_numeric_value.h"

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/big_int_real.h"
#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_numeric_const.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/matrix/cas_mat_kinds.h"
#include "algebra/solve/cas_simplify_factorials.h"

namespace tl {

namespace {

constexpr std::uint8_t kExprMax = 99;
constexpr std::uint8_t kExprMin = 102;
constexpr int kMaxValueTreeSize = 200;

}  // namespace

int CasMatIsNumericConst(const ExprNode* x) {
    if (!x) return 0;
    const bool strict = CasGetNumericStrict() != 0;
    switch (x->kind) {
        case kExprInteger:
        case kExprReal:
        case kExprRational:
            return 1;
        case kExprPi:
        case kExprEuler:
            return strict ? 0 : 1;
        case kExprFactorial: {
            const ExprNode* n = CasHasArgs(x) ? x->args.first : nullptr;
            return !strict && n && n->kind == kExprInteger && CasNumberSign(n) >= 0 ? 1 : 0;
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
            if (!CasHasArgs(x) || (strict && x->kind != kExprMatrix)) return 0;
            return CasAllArgs(x, CasMatIsNumericConst);
    }
}

int CasMatTryNumericValue(const ExprNode* x, ExprNode** value) {
    if (!CasMatIsNumericConst(x) || CasTreeSize(x) > kMaxValueTreeSize) return 0;
    ExprNode* out = CasApproximate(CasCopyTree(x));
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

void CasNodeToBcd(const ExprNode* node, BcdReal* out) {
    if (node->kind == kExprReal) {
        *out = node->real;
        return;
    }
    int status = 0;
    *out = CasBigToReal(CasBigCopy(node->integer), &status);
}

}  // namespace tl
