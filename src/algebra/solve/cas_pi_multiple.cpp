#include "algebra/solve/cas_pi_multiple.h"

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/big_int_arith.h"
#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/big_int_mod.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/solve/cas_trig_kinds.h"

namespace tl {

namespace {

// x = c pi with c an integer or a rational: copies of c's numerator and
// (positive) denominator.
bool PiCoefficient(const ExprNode* x, BigInt** num, BigInt** den) {
    if (!x) return false;
    if (x->kind == kExprInteger && CasBigIsZero(x->integer)) {
        *num = CasBigFromShort(0);
        *den = CasBigFromShort(1);
        return true;
    }
    if (x->kind == kExprPi) {
        *num = CasBigFromShort(1);
        *den = CasBigFromShort(1);
        return true;
    }
    if (x->kind != kExprTimes || x->argc != 2 || !CasHasArgs(x) || !x->args.rest) return false;
    const ExprNode* c = x->args.first;
    if (x->args.rest->node->kind != kExprPi) return false;
    if (c->kind == kExprInteger && !CasBigIsSpecial(c->integer)) {
        *num = CasBigCopy(c->integer);
        *den = CasBigFromShort(1);
        return true;
    }
    if (c->kind != kExprRational || c->argc != 2 || !CasHasArgs(c) || !c->args.rest) return false;
    const ExprNode* n = c->args.first;
    const ExprNode* d = c->args.rest->node;
    if (n->kind != kExprInteger || d->kind != kExprInteger || CasBigIsSpecial(n->integer) ||
        CasBigIsSpecial(d->integer) || CasBigIsZero(d->integer))
        return false;
    *num = CasBigCopy(n->integer);
    *den = CasBigCopy(d->integer);
    if (CasBigIsNegative(*den)) {
        *num = CasBigNegate(*num);
        *den = CasBigNegate(*den);
    }
    return true;
}

// num mod 2 den, so that num/den pi lies in [0, 2 pi).
BigInt* ReduceNumerator(BigInt* num, const BigInt* den) {
    return CasBigModP(num, CasBigMul(CasBigCopy(den), CasBigFromShort(2)));
}

ExprNode* Sqrt(int n) {
    return CasPow(CasInteger(static_cast<std::int16_t>(n)), CasHalf());
}

// sin(k pi/12) for k from 0 to 6.
ExprNode* FirstQuadrantSine(int k) {
    switch (k) {
        case 0:
            return CasZero();
        case 1:
            return CasDiv(CasSub(Sqrt(6), Sqrt(2)), CasInteger(4));
        case 2:
            return CasHalf();
        case 3:
            return CasDiv(Sqrt(2), CasTwo());
        case 4:
            return CasDiv(Sqrt(3), CasTwo());
        case 5:
            return CasDiv(CasAdd(Sqrt(6), Sqrt(2)), CasInteger(4));
        default:
            return CasOne();
    }
}

// tan(k pi/12) for k from 0 to 5.
ExprNode* FirstQuadrantTangent(int k) {
    switch (k) {
        case 0:
            return CasZero();
        case 1:
            return CasSub(CasTwo(), Sqrt(3));
        case 2:
            return CasDiv(Sqrt(3), CasThree());
        case 3:
            return CasOne();
        case 4:
            return Sqrt(3);
        default:
            return CasAdd(CasTwo(), Sqrt(3));
    }
}

ExprNode* Negated(ExprNode* x) {
    return CasMul(CasMinusOne(), x);
}

ExprNode* Sine(int k) {  // k in 0 .. 23
    if (k <= 6) return FirstQuadrantSine(k);
    if (k <= 12) return FirstQuadrantSine(12 - k);
    return Negated(Sine(k - 12));
}

ExprNode* Tangent(int k) {  // k in 0 .. 11
    if (k == 6) return nullptr;
    if (k < 6) return FirstQuadrantTangent(k);
    return Negated(FirstQuadrantTangent(12 - k));
}

ExprNode* TwelfthsOfPi(int k) {
    return CasDiv(CasMul(CasInteger(static_cast<std::int16_t>(k)), CasPi()), CasInteger(12));
}

}  // namespace

int CasReducePiMultiple(ExprNode** x) {
    BigInt* num = nullptr;
    BigInt* den = nullptr;
    if (!x || !PiCoefficient(*x, &num, &den)) return 0;
    num = ReduceNumerator(num, den);
    ExprNode* c = CasMakeRational(num, den);
    ExprNode* reduced = CasMul(c, CasPi());
    CasFreeTree(*x);
    *x = reduced;
    return 1;
}

int CasPiTwelfths(const ExprNode* x) {
    BigInt* num = nullptr;
    BigInt* den = nullptr;
    if (!PiCoefficient(x, &num, &den)) return -1;
    int k = -1;
    if (CasBigCompareShort(den, 12) != 1) {  // den <= 12
        const int d = CasBigToShort(den);
        if (12 % d == 0) {
            BigInt* r = ReduceNumerator(num, den);
            num = nullptr;
            k = CasBigToShort(r) * (12 / d);
            CasBigFree(r);
        }
    }
    if (num) CasBigFree(num);
    CasBigFree(den);
    return k;
}

ExprNode* CasTrigOfTwelfths(int kind, int k) {
    k %= 24;
    if (k < 0) k += 24;
    switch (kind) {
        case kExprSin:
            return Sine(k);
        case kExprCos:
            return Sine((k + 6) % 24);
        default:
            return Tangent(k % 12);
    }
}

ExprNode* CasSinOfPiMultiple(ExprNode* sinNode) {
    if (!sinNode || sinNode->kind != kExprSin || sinNode->argc != 1 || !CasHasArgs(sinNode))
        return sinNode;
    const int k = CasPiTwelfths(sinNode->args.first);
    if (k < 0) return sinNode;
    CasFreeTree(sinNode);
    return CasTrigOfTwelfths(kExprSin, k);
}

ExprNode* CasInverseTrigOfTable(int kind, const ExprNode* u) {
    // The principal ranges: arcsin and arctan in [-pi/2, pi/2], arccos in [0, pi].
    const int from = kind == kExprArcCos ? 0 : -6;
    const int to = kind == kExprArcCos ? 12 : 6;
    const int forward = CasTrigInverseKind(kind);
    for (int k = from; k <= to; ++k) {
        ExprNode* value = CasTrigOfTwelfths(forward, k);
        const bool found = value && CasTreeEqual(value, u);
        CasFreeTree(value);
        if (found) return TwelfthsOfPi(k);
    }
    return nullptr;
}

}  // namespace tl
