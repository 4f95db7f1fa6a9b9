#include "algebra/kernel/cas_approx.h"

#include <optional>

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_break.h"
#include "algebra/kernel/cas_decimal_mode.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_marks.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "numbers/bcd_backend.h"

namespace tl {

namespace {

constexpr auto kNotEvaluated = static_cast<std::uint8_t>(~kExprFlagEvaluated);

// Kinds the walk treats by name.
constexpr int kKindSin = 21;
constexpr int kKindCos = 22;
constexpr int kKindTan = 23;
constexpr int kKindSumSign = 40;
constexpr int kKindHeldFactor = 90;
constexpr int kKindUnmergedProduct = 91;
constexpr int kKindMax = 99;
constexpr int kKindMin = 102;
constexpr int kKindDivision = 122;
constexpr int kKindReevaluated124 = 124;
constexpr int kKindCompToPol = 169;
constexpr int kKindAngleSign = 188;
constexpr int kKindDms = 189;
constexpr int kKindDelta = 227;

bool IsFailure(const ExprNode* node) {
    return node && node->kind == kExprError && CasErrorCodeOf(node) != 0;
}

// The node's first argument takes its place.
ExprNode* Unwrap(ExprNode* node) {
    ExprNode* first = CasPopFirstArg(node);
    CasFreeTree(node);
    return first;
}

// Every argument approximated in order by approx(argument, changed); an
// argument that comes back failing ends the walk, and a copy of it replaces
// the node.
template <typename Approx>
ExprNode* ApproxArgsWith(ExprNode* node, int* changed, Approx&& approx) {
    ExprNode** failing = CasVisitArgSlots(node, [&](ExprNode** arg) {
        int argChanged = 0;
        *arg = approx(*arg, &argChanged);
        *changed |= argChanged;
        return IsFailure(*arg);
    });
    if (!failing) return node;
    ExprNode* copy = CasCopyTree(*failing);
    CasFreeTree(node);
    return copy;
}

ExprNode* ApproxArgs(ExprNode* node, int* changed, int mode) {
    return ApproxArgsWith(node, changed, [mode](ExprNode* arg, int* argChanged) {
        return CasApproxNode(arg, argChanged, mode);
    });
}

// Only the first argument approximated; failing, it replaces the node.
ExprNode* ApproxFirstArg(ExprNode* node, int* changed, int mode) {
    if (!CasHasArgs(node)) return node;
    node->args.first = CasApproxNode(node->args.first, changed, mode);
    return IsFailure(node->args.first) ? Unwrap(node) : node;
}

bool ReevaluatedKind(int kind) {
    return (kind >= kExprList && kind <= 32) || (kind >= kExprNegate && kind <= kKindDivision) ||
           kind == kKindReevaluated124 || kind == kExprMatrix;
}

bool IsLogic(int kind) {
    return kind == kExprAnd || kind == kExprOr || kind == kExprNot || kind == kExprXor;
}

bool MayReevaluate(int changed, int mode) {
    return !CasApplyActive() && changed &&
           (mode == kCasApproxFull || (mode == kCasApproxDisplay && CasAssistantOff()));
}

// A changed node evaluated again, so that functions of decimal arguments give
// decimal values. Lists, and nodes holding min, max or an integral, are left
// as they are; ln and log are left while their argument still holds a name.
ExprNode* Reevaluate(ExprNode* node) {
    if (!ReevaluatedKind(node->kind) || node->kind == kExprList) return node;
    if ((node->kind == kExprLn || node->kind == kExprLog) && CasHasArgs(node)) {
        node->args.first = CasEvaluate(node->args.first);
        if (CasContainsKind(node->args.first, kExprName)) return node;
    }
    if (CasContainsKind3(node, kKindMin, kKindMax, kExprIntegral)) return node;
    node->flags &= kNotEvaluated;
    return CasEvaluate(node);
}

ExprNode* Generic(ExprNode* node, int* changed, int mode) {
    if (mode == kCasApproxFull && node->kind == kExprReal) *changed = 1;
    if (node->kind >= kExprRational && CasHasArgs(node)) {
        node = ApproxArgs(node, changed, mode);
        if (IsFailure(node)) return node;
    }
    if (MayReevaluate(*changed, mode)) node = Reevaluate(node);
    if (mode == kCasApproxDisplay && IsLogic(node->kind)) CasMarkEvaluated(node);
    return node;
}

ExprNode* ApproxPower(ExprNode* node, int* changed, int mode) {
    if (node->argc != 2 || !CasHasArgs(node) || !node->args.rest) return Generic(node, changed, mode);
    ExprNode* base = node->args.first;
    ExprNode* exponent = node->args.rest->node;
    CasFreeShell(node);
    const bool exactExponent = exponent->kind == kExprInteger || exponent->kind == kExprRational;
    const bool half = exponent->kind == kExprRational && CasIsHalf(exponent);
    std::optional<BcdBackendScope> handheld;
    if (!exactExponent) handheld.emplace();

    base = CasApproxNode(base, changed, mode);
    int exponentChanged = 0;
    // In mode 1 an integer exponent stays exact.
    if (exponent->kind != kExprInteger || (mode != kCasApproxDisplay && base->kind == kExprReal))
        exponent = CasApproxNode(exponent, &exponentChanged, mode);
    if (IsFailure(base) || IsFailure(exponent)) {
        const bool baseFails = IsFailure(base);
        CasFreeTree(baseFails ? exponent : base);
        return baseFails ? base : exponent;
    }
    ExprNode* power = CasNewPower(base, exponent);
    *changed |= exponentChanged;
    if (half || (!CasApplyActive() && *changed &&
                 !(mode == kCasApproxDisplay && !CasAssistantOff()))) {
        power->flags &= kNotEvaluated;
        power = CasDispatch(power);
    }
    return power;
}

ExprNode* ApproxAbs(ExprNode* node, int* changed, int mode) {
    node = ApproxFirstArg(node, changed, mode);
    if (node->kind != kExprAbs || !CasHasArgs(node)) return node;
    const int kind = node->args.first->kind;
    if (kind == kExprError) return Unwrap(node);
    if (kind != kExprInteger && kind != kExprReal && kind != kExprRational) return node;
    if (!CasIsWellFormedNumber(node->args.first)) return node;
    int sign = 1;
    return CasNumberAbsSign(Unwrap(node), &sign);
}

// Derivatives, integrals, limits, series and sums: the variable stays a
// symbol while the rest is approximated.
ExprNode* ApproxBinder(ExprNode* node, int* changed, int mode) {
    if (mode == kCasApproxInput) return ApproxFirstArg(node, changed, mode);
    if (node->argc >= 2 && node->args.rest) {
        const ExprNode* variable = node->args.rest->node;
        if (variable->kind == kExprName && CasNameIsFree(variable))
            if (ExprNode* error = CasBindNameNode(variable)) {
                CasFreeTree(node);
                return error;
            }
    }
    return Generic(node, changed, mode);
}

ExprNode* ApproxHold(ExprNode* node, int* changed, int mode) {
    if (mode == kCasApproxDisplay) return Generic(node, changed, kCasApproxNoReeval);
    if (!CasHasArgs(node)) return node;
    ExprNode* held = node->args.first;
    if (held->kind != kKindSin && held->kind != kKindCos) return CasApproxNode(Unwrap(node), changed, mode);
    node->args.first = ApproxFirstArg(held, changed, mode);
    return IsFailure(node->args.first) ? Unwrap(node) : node;
}

ExprNode* ApproxMatrix(ExprNode* node, int* changed, int mode) {
    if (mode != kCasApproxDisplay || !CasContainsKind(node, kKindAngleSign))
        return Generic(node, changed, mode);
    // Every element in mode 1, with no row evaluated again.
    return ApproxArgsWith(node, changed, [mode](ExprNode* row, int* rowChanged) {
        return row->kind == kExprMatrix ? ApproxArgs(row, rowChanged, mode)
                                        : CasApproxNode(row, rowChanged, mode);
    });
}

ExprNode* ApproxByKind(ExprNode* node, int* changed, int mode) {
    switch (node->kind) {
        case kExprInteger:
            *changed = 1;
            return CasNumberToReal(node);
        case kExprName:
        case kExprString:
            return mode == kCasApproxDisplay ? CasMarkEvaluated(node) : node;
        case kExprRational: {
            *changed = 1;
            BcdBackendScope handheld;
            return CasNumberToReal(node);
        }
        case kExprPi:
        case kExprEuler:
            if (mode == kCasApproxInput || !CasHasArgs(node)) return node;
            *changed = 1;
            return Unwrap(node);
        case kExprImagSymbol:
        case kExprConst:
        case kExprConstN:
            return node;
        case kExprInfinity:
            if (CasHasArgs(node) && node->args.first->kind == kExprComplex)
                return ApproxFirstArg(node, changed, mode);
            return node;
        case kExprPower:
            return ApproxPower(node, changed, mode);
        case kExprAbs:
            return ApproxAbs(node, changed, mode);
        case kKindSin:
        case kKindCos:
        case kKindTan:
            if (mode == kCasApproxInput && CasHasArgs(node) && CasContainsKind(node->args.first, kExprPi))
                return node;
            return Generic(node, changed, mode);
        case kExprDiff:
        case kExprIntegral:
        case kExprLim:
        case kExprTaylor:
        case kKindSumSign:
            return ApproxBinder(node, changed, mode);
        case kExprHold:
        case kKindHeldFactor:
            return ApproxHold(node, changed, mode);
        case kKindUnmergedProduct:
            if (mode == kCasApproxDisplay) return Generic(node, changed, kCasApproxNoReeval);
            node->kind = kExprTimes;
            return CasApproxNode(node, changed, mode);
        case kExprMatrix:
            return ApproxMatrix(node, changed, mode);
        case kKindCompToPol:
            if (mode != kCasApproxDisplay || !CasHasArgs(node)) return node;
            CasSetToFracRequested(1);
            return CasMarkEvaluated(Unwrap(node));
        case kKindDms:
            if (mode != kCasApproxDisplay) return node;
            node = ApproxArgs(node, changed, mode);
            return IsFailure(node) ? node : CasMarkEvaluated(node);
        case kKindDelta:
            return ApproxFirstArg(node, changed, mode);
        case kExprIFunc:
        case kExprFinCalc:
            if (mode != kCasApproxDisplay) return Generic(node, changed, mode);
            CasSetToFracRequested(1);
            return CasMarkEvaluated(node);
        default:
            // Kinds 82 to 88 (markers, error nodes) are kept.
            if (node->kind >= 82 && node->kind <= kExprNoResult) return node;
            return Generic(node, changed, mode);
    }
}

}  // namespace

ExprNode* CasApproxNode(ExprNode* tree, int* changed, int mode) {
    *changed = 0;
    if (!tree) return nullptr;
    CasPollBreak();
    return ApproxByKind(tree, changed, mode);
}

ExprNode* CasApproximate(ExprNode* tree) {
    int changed = 0;
    return CasApproxNode(tree, &changed, kCasApproxFull);
}

ExprNode* CasFnApprox(ExprNode* node) {
    if (!CasHasArgs(node)) return node;
    return CasApproximate(Unwrap(node));
}

ExprNode* CasApproxKeepMode(ExprNode* tree) {
    BcdBackendScope handheld;
    int changed = 0;
    return CasApproxNode(tree, &changed, kCasApproxDisplay);
}

ExprNode* CasApproxFloor(ExprNode* tree) {
    ExprNode* value = CasRealZerosToExact(CasApproximate(tree));
    if (!value) return value;
    if (value->kind == kExprComplex && CasHasArgs(value)) value = Unwrap(value);
    if (value->kind == kExprInteger) value = CasNumberToReal(value);
    if (value->kind == kExprError) return value;
    if ((value->kind != kExprRational && value->kind != kExprReal) || !CasIsWellFormedNumber(value)) {
        CasFreeTree(value);
        CasRaise(kCasOverflow);
    }
    value = CasNumberFloor(value);
    if (value->kind == kExprReal && CasRealStatusCode(value->real) != 0) {
        const BcdReal failed = value->real;
        CasFreeTree(value);
        CasRealCheck(failed);
    }
    return value;
}

}  // namespace tl
