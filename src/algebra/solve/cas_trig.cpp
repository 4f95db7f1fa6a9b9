#include "algebra/solve/cas_trig.h"

#include "algebra/kernel/cas_arg_checks.h"
#include "algebra/kernel/cas_complex_parts.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_matrix_function.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_sign_tests.h"
#include "algebra/solve/cas_pi_multiple.h"
#include "algebra/solve/cas_trig_kinds.h"
#include "algebra/solve/cas_trig_numeric.h"

namespace tl {

namespace {

bool IsForwardTrig(int kind) {
    return kind >= kExprSin && kind <= kExprTan;
}
bool IsInverse(int kind) {
    return (kind >= kExprArcSin && kind <= kExprArcTan) || kind >= kExprArSinh;
}
bool IsOdd(int kind) {
    return kind != kExprCos && kind != kExprCosh && kind != kExprArcCos && kind != kExprArCosh;
}
bool IsEven(int kind) {
    return kind == kExprCos || kind == kExprCosh;
}

ExprNode* Replace(ExprNode* node, ExprNode* value) {
    CasFreeTree(node);
    return value;
}

ExprNode* Undefined(ExprNode* node) {
    return Replace(node, CasError(kCasUndefined));
}

ExprNode* Apply(int kind, ExprNode* arg) {
    return CasEvaluate(CasNewNode1(kind, arg));
}

// Values at an infinity; null where the function has no limit there.
ExprNode* AtInfinity(int kind, const ExprNode* inf) {
    const int sign = CasIsPlusInfinity(inf) ? 1 : CasIsMinusInfinity(inf) ? -1 : 0;
    if (sign == 0) return nullptr;
    switch (kind) {
        case kExprTanh:
            return sign > 0 ? CasOne() : CasMinusOne();
        case kExprArcTan:
            return sign > 0 ? CasDiv(CasPi(), CasTwo()) : CasDiv(CasPi(), CasMinusTwo());
        case kExprSinh:
        case kExprArSinh:
            return sign > 0 ? CasPlusInfinity() : CasMinusInfinity();
        case kExprCosh:
            return CasPlusInfinity();
        case kExprArCosh:
            return sign > 0 ? CasPlusInfinity() : nullptr;
        default:
            return nullptr;
    }
}

// Exact integer or rational x against -1 and 1: -2 below -1, 2 above 1, 0
// inside, 3 unknown.
int AgainstUnitInterval(const ExprNode* x) {
    if (!CasIsIntegerOrRational(x)) return 3;
    ExprNode* one = CasOne();
    ExprNode* minusOne = CasMinusOne();
    int answer = 0;
    if (CasNumberCompare(x, one) == 1) answer = 2;
    if (CasNumberCompare(x, minusOne) == 2) answer = -2;
    CasFreeTree(one);
    CasFreeTree(minusOne);
    return answer;
}

// An exact integer or rational outside the real domain of an inverse: error 17
// in real mode; in complex mode the decimal complex value, as a decimal
// argument gets (there is no exact form to give). Null when the number has no
// decimal value.
ExprNode* OutsideRealDomain(int kind, const ExprNode* x) {
    if (!CasComplexCalc()) return CasError(kCasNonReal);
    ExprNode* real = CasNumberToReal(CasCopyTree(x));
    ExprNode* value = real->kind == kExprReal ? CasTrigNumeric(kind, real) : nullptr;
    CasFreeTree(real);
    return value;
}

// Exact values: the pi table for sin, cos and tan (other rational multiples
// of pi brought into [0, pi/2]), the matching table values
// for their inverses, and the points the hyperbolic functions are known at.
// Null when there is none; an error node for an argument outside the real
// domain in real mode, the complex value in complex mode.
ExprNode* ExactValue(int kind, const ExprNode* x) {
    if (IsForwardTrig(kind)) return CasTrigOfPiMultiple(kind, x);
    if (kind >= kExprArcSin && kind <= kExprArcTan) {
        if (ExprNode* angle = CasInverseTrigOfTable(kind, x)) return angle;
        const int range = AgainstUnitInterval(x);
        if (kind != kExprArcTan && (range == 2 || range == -2)) return OutsideRealDomain(kind, x);
        return nullptr;
    }
    const int range = AgainstUnitInterval(x);
    switch (kind) {
        case kExprSinh:
        case kExprTanh:
        case kExprArSinh:
            return CasIsZero(x) ? CasZero() : nullptr;
        case kExprCosh:
            return CasIsZero(x) ? CasOne() : nullptr;
        case kExprArCosh:
            if (CasIsOne(x)) return CasZero();
            if (range == 0 || range == -2) return OutsideRealDomain(kind, x);
            return nullptr;
        default:  // artanh
            if (CasIsZero(x)) return CasZero();
            if (CasIsOne(x)) return CasPlusInfinity();
            if (CasIsMinusOne(x)) return CasMinusInfinity();
            if (range == 2 || range == -2) return OutsideRealDomain(kind, x);
            return nullptr;
    }
}

// f(i u) for the forward functions: sin(i u) = i sinh u, cos(i u) = cosh u,
// tan(i u) = i tanh u, and the same the other way round.
ExprNode* OfImaginary(int kind, const ExprNode* x) {
    if (IsInverse(kind)) return nullptr;
    ExprNode* u = CasCopyTree(x);
    if (!CasDropImagUnit(&u)) {
        CasFreeTree(u);
        return nullptr;
    }
    const int other = IsForwardTrig(kind) ? kind + 6 : kind - 6;
    ExprNode* value = Apply(other, u);
    return kind == kExprCos || kind == kExprCosh ? value : CasMul(CasImaginaryUnit(), value);
}

// f(-x) = -f(x) for the odd functions, f(x) for the even ones, when x looks
// negative and -x does not (so that the rewriting cannot turn back).
ExprNode* BySymmetry(int kind, const ExprNode* x) {
    if ((!IsOdd(kind) && !IsEven(kind)) || !CasIsNegativeNumber(x)) return nullptr;
    ExprNode* negated = CasMul(CasMinusOne(), CasCopyTree(x));
    if (CasIsNegativeNumber(negated) || negated->kind == kExprError) {
        CasFreeTree(negated);
        return nullptr;
    }
    ExprNode* value = Apply(kind, negated);
    return IsEven(kind) ? value : CasMul(CasMinusOne(), value);
}

ExprNode* Evaluate(ExprNode* node, int kind) {
    if (!node || node->argc != 1 || !CasHasArgs(node)) return node;
    // A function of a matrix is not the matrix of the function's values.
    if (node->args.first->kind == kExprMatrix) return CasMatrixFunction(node);
    if (IsInverse(kind) ? CasArgOverRelation(&node)
                        : CasCancelInverse(&node, CasTrigInverseKind(kind)))
        return node;
    const ExprNode* x = node->args.first;
    if (x->kind == kExprInfinity) {
        ExprNode* value = AtInfinity(kind, x);
        return value ? Replace(node, value) : Undefined(node);
    }
    if (ExprNode* value = CasTrigNumeric(kind, x)) return Replace(node, value);
    if (ExprNode* value = ExactValue(kind, x)) return Replace(node, value);
    if (ExprNode* value = BySymmetry(kind, x)) return Replace(node, value);
    if (ExprNode* value = OfImaginary(kind, x)) return Replace(node, value);
    node->flags |= kExprFlagEvaluated;
    return node;
}

}  // namespace

ExprNode* CasFnSin(ExprNode* node) {
    return Evaluate(node, kExprSin);
}
ExprNode* CasFnCos(ExprNode* node) {
    return Evaluate(node, kExprCos);
}
ExprNode* CasFnTan(ExprNode* node) {
    return Evaluate(node, kExprTan);
}
ExprNode* CasFnInvSin(ExprNode* node) {
    return Evaluate(node, kExprArcSin);
}
ExprNode* CasFnInvCos(ExprNode* node) {
    return Evaluate(node, kExprArcCos);
}
ExprNode* CasFnInvTan(ExprNode* node) {
    return Evaluate(node, kExprArcTan);
}
ExprNode* CasFnSinh(ExprNode* node) {
    return Evaluate(node, kExprSinh);
}
ExprNode* CasFnCosh(ExprNode* node) {
    return Evaluate(node, kExprCosh);
}
ExprNode* CasFnTanh(ExprNode* node) {
    return Evaluate(node, kExprTanh);
}
ExprNode* CasFnInvSinh(ExprNode* node) {
    return Evaluate(node, kExprArSinh);
}
ExprNode* CasFnInvCosh(ExprNode* node) {
    return Evaluate(node, kExprArCosh);
}
ExprNode* CasFnInvTanh(ExprNode* node) {
    return Evaluate(node, kExprArTanh);
}

}  // namespace tl
