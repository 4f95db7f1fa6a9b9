#include "algebra/solve/cas_pi_multiple.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/big_int_arith.h"
#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/big_int_mod.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_result_codes.h"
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

// The denominators of the table: the angles are whole multiples of pi/120.
constexpr int kUnitsInPi = 120;
constexpr int kQuarterTurn = kUnitsInPi / 2;

bool TableDenominator(const BigInt* den) {
    if (CasBigCompareShort(den, 12) == 1) return false;
    switch (CasBigToShort(den)) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 8:
        case 10:
        case 12:
            return true;
        default:
            return false;
    }
}

ExprNode* Sqrt(ExprNode* n) {
    return CasPow(n, CasHalf());
}

ExprNode* Sqrt(int n) {
    return Sqrt(CasInteger(static_cast<std::int16_t>(n)));
}

// a + b sqrt(c).
ExprNode* WithRoot(int a, int b, int c) {
    return CasAdd(CasInteger(static_cast<std::int16_t>(a)),
                  CasMul(CasInteger(static_cast<std::int16_t>(b)), Sqrt(c)));
}

ExprNode* Over(ExprNode* x, int d) {
    return CasDiv(x, CasInteger(static_cast<std::int16_t>(d)));
}

// sin(j pi/120) for the table's angles j in [0, 60]; null for any other j.
ExprNode* FirstQuadrantSine(int j) {
    switch (j) {
        case 0:
            return CasZero();
        case 10:  // pi/12
            return Over(CasSub(Sqrt(6), Sqrt(2)), 4);
        case 12:  // pi/10
            return Over(WithRoot(-1, 1, 5), 4);
        case 15:  // pi/8
            return Over(Sqrt(WithRoot(2, -1, 2)), 2);
        case 20:  // pi/6
            return CasHalf();
        case 24:  // pi/5
            return Over(Sqrt(WithRoot(10, -2, 5)), 4);
        case 30:  // pi/4
            return Over(Sqrt(2), 2);
        case 36:  // 3pi/10
            return Over(WithRoot(1, 1, 5), 4);
        case 40:  // pi/3
            return Over(Sqrt(3), 2);
        case 45:  // 3pi/8
            return Over(Sqrt(WithRoot(2, 1, 2)), 2);
        case 48:  // 2pi/5
            return Over(Sqrt(WithRoot(10, 2, 5)), 4);
        case 50:  // 5pi/12
            return Over(CasAdd(Sqrt(6), Sqrt(2)), 4);
        case 60:
            return CasOne();
        default:
            return nullptr;
    }
}

// tan(j pi/120) for the table's angles j in [0, 60); null for any other j.
ExprNode* FirstQuadrantTangent(int j) {
    switch (j) {
        case 0:
            return CasZero();
        case 10:  // pi/12
            return WithRoot(2, -1, 3);
        case 12:  // pi/10
            return Over(Sqrt(WithRoot(25, -10, 5)), 5);
        case 15:  // pi/8
            return WithRoot(-1, 1, 2);
        case 20:  // pi/6
            return Over(Sqrt(3), 3);
        case 24:  // pi/5
            return Sqrt(WithRoot(5, -2, 5));
        case 30:  // pi/4
            return CasOne();
        case 36:  // 3pi/10
            return Over(Sqrt(WithRoot(25, 10, 5)), 5);
        case 40:  // pi/3
            return Sqrt(3);
        case 45:  // 3pi/8
            return WithRoot(1, 1, 2);
        case 48:  // 2pi/5
            return Sqrt(WithRoot(5, 2, 5));
        case 50:  // 5pi/12
            return WithRoot(2, 1, 3);
        default:
            return nullptr;
    }
}

ExprNode* Negated(ExprNode* x) {
    return CasMul(CasMinusOne(), x);
}

// f(num/den pi) = sign f(m/den pi) with m/den in [0, 1/2], by the period
// and the symmetries of f: sin(pi - t) = sin t, sin(t + pi) = -sin t,
// cos(2pi - t) = cos t, cos(pi - t) = -cos t, tan(t + pi) = tan t,
// tan(pi - t) = -tan t. num is taken over; m is returned.
BigInt* FirstQuadrant(int kind, BigInt* num, const BigInt* den, int* sign) {
    *sign = 1;
    auto above = [den](const BigInt* m, int times) {  // m > den * times / 2
        BigInt* twice = CasBigMul(CasBigCopy(m), CasBigFromShort(2));
        BigInt* bound = CasBigMul(CasBigCopy(den), CasBigFromShort(static_cast<std::int16_t>(times)));
        const bool greater = CasBigCompare(twice, bound) == 1;
        CasBigFree(twice);
        CasBigFree(bound);
        return greater;
    };
    auto reflect = [den](BigInt* m, int times) {  // den * times - m
        return CasBigSub(CasBigMul(CasBigCopy(den), CasBigFromShort(static_cast<std::int16_t>(times))), m);
    };
    if (kind == kExprTan) {
        BigInt* m = CasBigModP(num, CasBigCopy(den));
        if (above(m, 1)) {
            *sign = -1;
            m = reflect(m, 1);
        }
        return m;
    }
    BigInt* m = ReduceNumerator(num, den);
    if (kind == kExprSin) {
        if (above(m, 2) || CasBigCompare(m, den) == 0) {  // t >= pi
            *sign = -1;
            m = CasBigSub(m, CasBigCopy(den));
        }
        if (above(m, 1)) m = reflect(m, 1);
        return m;
    }
    if (above(m, 2)) m = reflect(m, 2);
    if (above(m, 1)) {
        *sign = -1;
        m = reflect(m, 1);
    }
    return m;
}

// The table's value of f(j pi/120), j in [0, 60]; null for tan(pi/2).
ExprNode* FirstQuadrantValue(int kind, int j) {
    switch (kind) {
        case kExprSin:
            return FirstQuadrantSine(j);
        case kExprCos:
            return FirstQuadrantSine(kQuarterTurn - j);
        default:
            return j == kQuarterTurn ? nullptr : FirstQuadrantTangent(j);
    }
}

enum class PiValue { kNone, kTable, kUndefined, kReduced };

// f(x) for x a rational multiple of pi: the table's value, or f at the
// angle brought into [0, pi/2] when the table has no entry.
PiValue TrigOfPi(int kind, const ExprNode* x, ExprNode** value) {
    *value = nullptr;
    BigInt* num = nullptr;
    BigInt* den = nullptr;
    if (!PiCoefficient(x, &num, &den)) return PiValue::kNone;
    BigInt* original = CasBigCopy(num);
    int sign = 1;
    BigInt* m = FirstQuadrant(kind, num, den, &sign);
    PiValue answer = PiValue::kNone;
    if (TableDenominator(den)) {
        const int j = CasBigToShort(m) * (kUnitsInPi / CasBigToShort(den));
        *value = FirstQuadrantValue(kind, j);
        answer = *value ? PiValue::kTable : PiValue::kUndefined;
        CasBigFree(m);
        CasBigFree(den);
    } else if (sign < 0 || CasBigCompare(m, original) != 0) {
        ExprNode* angle = CasMul(CasMakeRational(m, den), CasPi());
        *value = CasEvaluate(CasNewNode1(kind, angle));
        answer = PiValue::kReduced;
    } else {
        CasBigFree(m);
        CasBigFree(den);
    }
    CasBigFree(original);
    if (*value && sign < 0) *value = Negated(*value);
    return answer;
}

ExprNode* TwelfthsOfPi(int k) {
    return CasDiv(CasMul(CasInteger(static_cast<std::int16_t>(k)), CasPi()), CasInteger(12));
}

// A double near the value of a numeric tree of small integers and
// fractions, sums, products and powers; false for any other tree.
bool NearValue(const ExprNode* t, double* out) {
    constexpr int kSmallBytes = 3;
    switch (t->kind) {
        case kExprInteger:
            if (CasBigIsSpecial(t->integer) || t->integer->length > kSmallBytes) return false;
            *out = CasBigToInt32(t->integer);
            return true;
        case kExprRational: {
            double num = 0, den = 0;
            if (!CasHasArgs(t) || !t->args.rest || !NearValue(t->args.first, &num) ||
                !NearValue(t->args.rest->node, &den) || den == 0)
                return false;
            *out = num / den;
            return true;
        }
        case kExprPlus:
        case kExprTimes: {
            if (!CasHasArgs(t) || !NearValue(t->args.first, out)) return false;
            for (const ArgCell* c = t->args.rest; c; c = c->next) {
                double v = 0;
                if (!NearValue(c->node, &v)) return false;
                *out = t->kind == kExprPlus ? *out + v : *out * v;
            }
            return true;
        }
        case kExprPower: {
            double base = 0, exponent = 0;
            if (t->argc != 2 || !CasHasArgs(t) || !t->args.rest ||
                !NearValue(t->args.first, &base) || !NearValue(t->args.rest->node, &exponent) ||
                base < 0)
                return false;
            *out = std::pow(base, exponent);
            return std::isfinite(*out);
        }
        default:
            return false;
    }
}

// Whether f(k pi/12) can be v: their doubles agree far beyond what separates
// two entries of the table.
bool NearTableValue(int forward, int k, double v) {
    const double angle = k * std::numbers::pi / 12;
    const double value = forward == kExprSin   ? std::sin(angle)
                         : forward == kExprCos ? std::cos(angle)
                                               : std::tan(angle);
    return std::fabs(value - v) <= 1e-9 * std::max(1.0, std::fabs(v));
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

ExprNode* CasTrigOfPiMultiple(int kind, const ExprNode* x) {
    ExprNode* value = nullptr;
    switch (TrigOfPi(kind, x, &value)) {
        case PiValue::kUndefined:
            return CasError(kCasUndefined);
        default:
            return value;
    }
}

ExprNode* CasSinOfPiMultiple(ExprNode* sinNode) {
    if (!sinNode || sinNode->kind != kExprSin || sinNode->argc != 1 || !CasHasArgs(sinNode))
        return sinNode;
    ExprNode* value = nullptr;
    if (TrigOfPi(kExprSin, sinNode->args.first, &value) != PiValue::kTable) {
        CasFreeTree(value);
        return sinNode;
    }
    CasFreeTree(sinNode);
    return value;
}

ExprNode* CasInverseTrigOfTable(int kind, const ExprNode* u) {
    // The principal ranges: arcsin and arctan in [-pi/2, pi/2], arccos in [0, pi].
    const int from = kind == kExprArcCos ? 0 : -6;
    const int to = kind == kExprArcCos ? 12 : 6;
    const int forward = CasTrigInverseKind(kind);
    double near = 0;
    const bool known = NearValue(u, &near);
    for (int k = from; k <= to; ++k) {
        // Building and comparing an exact table value is costly: only angles
        // whose value is near u's are tried.
        if (known && !NearTableValue(forward, k, near)) continue;
        ExprNode* angle = TwelfthsOfPi(k);
        ExprNode* value = nullptr;
        TrigOfPi(forward, angle, &value);
        CasFreeTree(angle);
        const bool found = value && CasTreeEqual(value, u);
        CasFreeTree(value);
        if (found) return TwelfthsOfPi(k);
    }
    return nullptr;
}

}  // namespace tl
