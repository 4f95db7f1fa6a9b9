#include "algebra/matrix/cas_factorial.h"

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/big_int_power.h"
#include "algebra/kernel/big_int_real.h"
#include "algebra/kernel/cas_arg_checks.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_assist_eval.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/kernel/cas_real_exact.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/matrix/cas_mat_elements.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

constexpr std::uint8_t kExprDifference = 121;
constexpr std::uint8_t kExprDivision = 122;

// n! of an integer beyond the exact limit: a decimal while approximating
// (computed on the handheld's own routines), else the node unevaluated.
ExprNode* LargeFactorial(ExprNode* node) {
    if (!CasApproxRequested() && !CasGetDecimalMode()) return node;
    ExprNode* n = node->args.first;
    if (CasBigCompareWord(n->integer, kCasDecimalFactorialLimit) == 1) {
        // Held, with its argument as the decimal an approximate computation shows.
        int status = 0;
        const BcdReal value = CasBigToReal(CasBigCopy(n->integer), &status);
        node->args.first = CasBcdToNode(value);
        CasFreeTree(n);
        return node;
    }
    BcdReal value{};
    BcdFromInt(CasBigToInt32(n->integer), value);
    const int previous = BcdGetBackend();
    BcdSetBackend(1);
    value = CasRealFactorial(value);
    BcdSetBackend(previous);
    if (BcdClassify(value) != kBcdClassFinite) CasRaise(kCasOverflow);
    CasFreeTree(node);
    return CasBcdToNode(value);
}

ExprNode* FactorialOf(ExprNode* n) {
    return CasDispatch(CasNewNode1(kExprFactorial, n));
}

// The factorials of a counting function in the order (n - r)!, n!, r!; the
// first error among them is returned (the others freed), else null.
ExprNode* Factorials(ExprNode* n, ExprNode* r, ExprNode** f, int count) {
    f[0] = FactorialOf(CasSub(CasCopyTree(n), CasCopyTree(r)));
    f[1] = FactorialOf(CasCopyTree(n));
    if (count == 3) f[2] = FactorialOf(CasCopyTree(r));
    for (int i = 0; i < count; ++i) {
        if (f[i]->kind != kExprError) continue;
        ExprNode* error = f[i];
        for (int j = 0; j < count; ++j)
            if (j != i) CasFreeTree(f[j]);
        return error;
    }
    return nullptr;
}

ExprNode* Counting(ExprNode* node, bool combinations) {
    if (CasCheckBinaryArgs(&node)) return node;
    ExprNode* n = CasRealsToExact(CasCopyTree(node->args.first));
    ExprNode* r = CasRealsToExact(CasCopyTree(CasNthArg(node, 1)));
    CasFreeTree(node);
    if (CasGetAssistantMode()) {
        ExprNode* nf = CasNewNode1(kExprFactorial, CasCopyTree(n));
        ExprNode* rest = CasNewNode1(kExprFactorial, CasNewNode2(kExprDifference, n, CasCopyTree(r)));
        ExprNode* den = combinations ? CasNewNode2(kExprTimes, CasNewNode1(kExprFactorial, r), rest)
                                     : (CasFreeTree(r), rest);
        return CasNewNode2(kExprDivision, nf, CasAssistEvalTree(den));
    }
    ExprNode* f[3] = {};
    ExprNode* error = Factorials(n, r, f, combinations ? 3 : 2);
    CasFreeTree(n);
    CasFreeTree(r);
    if (error) return error;
    if (!combinations) return CasDiv(f[1], f[0]);
    return CasDiv(f[1], CasMul(f[2], f[0]));
}

}  // namespace

ExprNode* CasFnFactorial(ExprNode* node) {
    if (!CasHasArgs(node)) return CasFreeAndError(node, kCasArgumentCount);
    if (CasIsMatrix(node->args.first)) return CasFreeAndError(node, kCasWrongArgumentType);
    if (CasArgOverRelation(&node)) return node;
    ExprNode* n = node->args.first;
    if (CasIsPlusInfinity(n)) {
        CasFreeTree(node);
        return CasPlusInfinity();
    }
    if (n->kind == kExprInfinity) return CasAttachError(node, kCasUndefined);
    if (n->kind == kExprReal) {
        if (BcdHasFraction(n->real)) return node;
        node->args.first = CasRealToIntegerNode(n->real);
        CasFreeTree(n);
        n = node->args.first;
    }
    if (n->kind != kExprInteger || CasBigIsSpecial(n->integer)) return node;
    if (CasBigIsNegative(n->integer)) return CasAttachError(node, kCasDomain);
    if (CasBigCompareWord(n->integer, kCasExactFactorialLimit) == 1) return LargeFactorial(node);
    ExprNode* result = CasBigIntToNode(CasBigFactorialSmall(CasBigCopy(n->integer)));
    CasFreeTree(node);
    return result;
}

ExprNode* CasFnNCr(ExprNode* node) {
    return Counting(node, true);
}

ExprNode* CasFnNPr(ExprNode* node) {
    return Counting(node, false);
}

}  // namespace tl
