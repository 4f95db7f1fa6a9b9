#include "algebra/kernel/cas_power.h"

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/cas_arg_checks.h"
#include "algebra/kernel/cas_arg_mapping.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_break.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_distribute.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_held_factors.h"
#include "algebra/kernel/cas_matrix_binary.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_number_root.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/kernel/cas_relation_arith.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_sign_tests.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_sum_steps.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

constexpr int kSignumKind = 15;
constexpr int kSignNegative = 2;  // the sign service's answer for "negative"

ExprNode* Base(const ExprNode* node) {
    return node->args.first;
}
ExprNode* Exponent(const ExprNode* node) {
    return node->args.rest->node;
}

// A matrix cannot meet a relation (or a No Solution or Identity result) or a
// list in a power, on either side.
bool MatrixWithRelationOrList(const ExprNode* matrix, const ExprNode* other) {
    return matrix->kind == kExprMatrix && (CasIsRelationOrError(other) || other->kind == kExprList);
}

ExprNode* Kept(ExprNode* node) {
    CasNodeNumericFlag(node);
    node->flags |= kExprFlagEvaluated;
    return node;
}

ExprNode* KeptPower(ExprNode* base, ExprNode* exponent) {
    return Kept(CasNewNode2(kExprPower, base, exponent));
}

ExprNode* Replace(ExprNode* node, ExprNode* result) {
    CasFreeTree(node);
    return result;
}

ExprNode* Times(ExprNode* a, ExprNode* b) {
    return CasTimesNumbersOrProduct(a, b);
}

// The absolute value evaluates through its handler once it is registered.
ExprNode* Abs(ExprNode* x) {
    return CasDispatch(CasNewNode1(kExprAbs, x));
}

void SetIndeterminate() {
    CasGlobals().modes.indeterminatePower = true;
}

ExprNode* IndeterminateOne(ExprNode* node) {
    SetIndeterminate();
    return Replace(node, CasOne());
}

bool HasNameOrString(const ExprNode* t) {
    return CasContainsKind2(t, kExprName, kExprString) != 0;
}

// 1 or -1 when the sign tests know the sign of a tree with names (from
// their assumptions), else 2. Strictly: a^2 may be 0, and infinity^0 is no
// infinity.
int SymbolicSign(ExprNode* x) {
    if (CasIsStrictlyPositive(x)) return 1;
    return CasIsNegative(x) ? -1 : 2;
}

int InfinityDirection(const ExprNode* inf) {
    if (CasIsPlusInfinity(inf)) return 1;
    if (CasIsMinusInfinity(inf)) return -1;
    if (CasIsUnsignedInfinity(inf)) return 0;
    return 2;  // a complex direction
}

// The decimal value of a numeric tree of numbers, pi, e, sums, products and
// powers; false when some part has none.
bool DecimalValue(const ExprNode* t, BcdReal* out) {
    int status = 0;
    switch (t->kind) {
        case kExprInteger:
        case kExprRational:
        case kExprReal: {
            ExprNode* r = CasNumberToReal(CasCopyTree(t));
            const bool ok = r->kind == kExprReal;
            if (ok) *out = r->real;
            CasFreeTree(r);
            return ok;
        }
        case kExprPi:
        case kExprEuler:
            if (!CasHasArgs(t) || t->args.first->kind != kExprReal) return false;
            *out = t->args.first->real;
            return true;
        case kExprPlus:
        case kExprTimes: {
            if (!CasHasArgs(t) || !DecimalValue(t->args.first, out)) return false;
            for (const ArgCell* c = t->args.rest; c; c = c->next) {
                BcdReal v{};
                if (!DecimalValue(c->node, &v)) return false;
                *out = t->kind == kExprPlus ? CasRealAdd(*out, v, &status)
                                            : CasRealMul(*out, v, &status);
                if (status != 0) return false;
            }
            return true;
        }
        case kExprPower: {
            BcdReal b{}, e{};
            if (t->argc != 2 || !DecimalValue(Base(t), &b) || !DecimalValue(Exponent(t), &e))
                return false;
            if (BcdSignFlags(b) == kBcdSignNegative) return false;
            // A square root, the commonest power here, costs a fraction of a
            // general power's logarithm and exponential.
            *out = CasIsHalf(Exponent(t)) ? CasRealSqrt(b, &status) : CasRealPower(b, e, &status);
            return status == 0;
        }
        default:
            return false;
    }
}

// -1, 0, 1 for a numeric tree's sign; 2 when undecided.
int NumericSign(const ExprNode* t) {
    // An integer's sign needs no decimal value of its hundreds of digits.
    if (t->kind == kExprInteger && !CasBigIsSpecial(t->integer)) return CasNumberSign(t);
    BcdReal v{};
    if (!DecimalValue(t, &v)) return 2;
    if (CasRealIsZero(v)) return 0;
    return BcdSignFlags(v) == kBcdSignNegative ? -1 : 1;
}

bool IsRational(const ExprNode* e) {
    return e->kind == kExprRational && CasIsWellFormedNumber(e);
}
bool OddBig(const BigInt* b) {
    return CasBigTestBit(b, 0) == 1;
}
bool OddNumerator(const ExprNode* r) {
    return OddBig(r->args.first->integer);
}
bool OddDenominator(const ExprNode* r) {
    return OddBig(r->args.rest->node->integer);
}

// The realness test of the equation library: 0 is real.
bool CertainlyReal(const ExprNode* x) {
    return CasGetServices().solve.nonRealCheck(x, 0) == 0;
}

bool IsNumberOrConstant(const ExprNode* t) {
    return CasIsIntegerOrRational(t) || t->kind == kExprPi || t->kind == kExprEuler;
}
bool IsConstant(const ExprNode* t) {
    return t->kind == kExprPi || t->kind == kExprEuler;
}

// The exponents whose power of a negative number is never real: a power of
// a number to a rational or a constant, a power of pi or e, and products of
// numbers and such powers holding at least one of them or a constant.
bool NonRealExponentPower(const ExprNode* p) {
    if (p->kind != kExprPower || p->argc != 2) return false;
    const ExprNode* b = Base(p);
    const ExprNode* e = Exponent(p);
    if (CasIsIntegerOrRational(b)) return IsRational(e) || IsConstant(e);
    return IsConstant(b) && IsNumberOrConstant(e);
}

bool NonRealExponentProduct(const ExprNode* t) {
    if (t->kind != kExprTimes || !CasHasArgs(t)) return false;
    bool telling = false;
    const ExprNode* f = t->args.first;
    for (const ArgCell* c = t->args.rest;; c = c->next) {
        const bool plain = CasIsNumber(f) || IsConstant(f) ||
                           (f->kind == kExprPower && f->argc == 2 &&
                            (IsNumberOrConstant(Base(f)) && (IsNumberOrConstant(Exponent(f)))));
        if (!plain) return false;
        telling =
            telling || IsConstant(f) || NonRealExponentPower(f) ||
            (f->kind == kExprPower && IsConstant(Base(f)) && Exponent(f)->kind == kExprInteger);
        if (!c) return telling;
        f = c->node;
    }
}

// Negative bases in real calculation: an answer, or null for no decision.
ExprNode* NegativeBaseInRealCalc(ExprNode* node) {
    const ExprNode* e = Exponent(node);
    if (IsRational(e)) {
        if (!OddDenominator(e)) return Replace(node, CasError(kCasNonReal));
        const bool odd = OddNumerator(e);
        ExprNode* base = nullptr;
        ExprNode* exponent = nullptr;
        CasSplitBinary(node, &base, &exponent);
        ExprNode* magnitude = CasPow(
            CasIsNumber(base) ? CasNumberNegate(base) : Times(CasMinusOne(), base), exponent);
        return odd ? Times(CasMinusOne(), magnitude) : magnitude;
    }
    if (IsConstant(e) || NonRealExponentPower(e) || NonRealExponentProduct(e))
        return Replace(node, CasError(kCasNonReal));
    return nullptr;
}

ExprNode* MinusOneInRealCalc(ExprNode* node) {
    const ExprNode* e = Exponent(node);
    if (e->kind == kExprInteger)
        return Replace(node, OddBig(e->integer) ? CasMinusOne() : CasOne());
    if (IsRational(e) && OddDenominator(e))
        return Replace(node, OddNumerator(e) ? CasMinusOne() : CasOne());
    return nullptr;
}

// ln(y) or log(y) as a factor of a product: y^(the other factors), the
// other factors divided by ln(10) for log when `logFactor` says so.
ExprNode* LogFactorPower(ExprNode* product, int logKind) {
    for (ArgCell* c = nullptr;;) {
        ExprNode* factor = c ? c->node : product->args.first;
        if (factor->kind == logKind && factor->argc == 1) {
            ExprNode* taken = c ? CasRemoveArgAt(product, c) : CasPopFirstArg(product);
            ExprNode* rest = product->argc == 1 ? CasUnwrap(product) : product;
            if (rest->kind == kExprTimes)
                rest->flags &= static_cast<std::uint8_t>(~kExprFlagEvaluated);
            if (rest->kind == kExprTimes) rest = CasDispatch(rest);
            return CasPow(CasTakeFirstArgAndFree(taken), rest);
        }
        c = c ? c->next : product->args.rest;
        if (!c) return nullptr;
    }
}

// sqrt(N / D) for N = u^(2k): abs(u^k) / D^(1/2) with an integer D, or
// abs(u^k / v^m) with D = v^(2m); null otherwise. N and D consumed.
ExprNode* HalfOfSquares(ExprNode* num, ExprNode* den) {
    const auto evenPower = [](const ExprNode* t) {
        return t->kind == kExprPower && CasHasArgs(t) && t->args.rest &&
               Exponent(t)->kind == kExprInteger && !OddBig(Exponent(t)->integer);
    };
    const auto halfPower = [](ExprNode* p) {
        ExprNode* b = nullptr;
        ExprNode* e = nullptr;
        CasSplitBinary(p, &b, &e);
        return CasPow(b, CasNumberMul(e, CasHalf()));
    };
    if (!evenPower(num) || (den->kind != kExprInteger && !evenPower(den))) {
        CasFreeTree(num);
        CasFreeTree(den);
        return nullptr;
    }
    if (den->kind == kExprInteger) {
        ExprNode* top = Abs(halfPower(num));
        return CasDiv(top, CasPow(den, CasHalf()));
    }
    ExprNode* top = halfPower(num);
    return Abs(CasDiv(top, halfPower(den)));
}

// The rules for sums among base and exponent; null when none applies.
ExprNode* PowerOfSum(ExprNode* node) {
    const ExprNode* b = Base(node);
    const ExprNode* x = Exponent(node);
    const bool assistant = CasGetAssistantMode() != 0;
    const bool expanding = CasGetExpandMode() != kCasExpandNone;
    ExprNode* base = nullptr;
    ExprNode* exponent = nullptr;
    if (b->kind == kExprPlus && x->kind == kExprInteger && CasIsNegativeNumber(b)) {
        // (-s)^n = (-1)^n s^n for a sum that looks negative.
        CasSplitBinary(node, &base, &exponent);
        CasNegateNegativeSum(&base);
        ExprNode* sign = CasPow(CasMinusOne(), CasCopyTree(exponent));
        ExprNode* power =
            CasIsNumberOrComplex(base) ? CasNumberPow(base, exponent) : KeptPower(base, exponent);
        return CasMul(sign, power);
    }
    if (CasGetCallContext() == 2 && (b->kind == kExprPlus || b->kind == kExprTimes)) {
        CasSplitBinary(node, &base, &exponent);
        if (base->kind == kExprPlus) base = CasGetServices().solve.factorExpr(base);
        if (base->kind == kExprTimes) return CasPowerOfProductAbs(CasNewPower(base, exponent));
        return KeptPower(base, exponent);
    }
    if (!assistant && !expanding && b->kind == kExprPlus && IsRational(x) && CasIsHalf(x)) {
        // The square root of a sum that factors into a square.
        CasSplitBinary(node, &base, &exponent);
        CasSetExpandMode(kCasExpandFull);
        base = CasGetServices().solve.factorNumDen(CasEvaluate(base));
        ExprNode* result = base->kind == kExprTimes ? CasPowerOfProduct(CasNewPower(base, exponent))
                                                    : KeptPower(base, exponent);
        CasSetExpandMode(kCasExpandNone);
        return result;
    }
    if (CasIntegrateMark() && !assistant && !expanding && NumericSign(b) == 1 &&
        x->kind == kExprPlus && x->argc == 2 && x->args.first->kind == kExprInteger) {
        // b^(n + u) = b^n b^u, left as a product for the integrator.
        CasSplitBinary(node, &base, &exponent);
        ExprNode* n = CasPopFirstArg(exponent);
        ExprNode* u = CasUnwrap(exponent);
        ExprNode* whole = CasPow(CasCopyTree(base), n);
        return Kept(CasNewNode2(kExprTimes, whole, CasPow(base, u)));
    }
    return nullptr;
}

// (infinity in direction d)^(infinity in the complex direction c), by the
// quadrant of c; null where the power is undefined.
ExprNode* InfinityToComplexInfinity(const ExprNode* base, const ExprNode* c) {
    if (c->kind != kExprComplex || !CasHasArgs(c) || !c->args.rest) return nullptr;
    const ExprNode* d = base->args.first;
    const bool dMinusI =
        d->kind == kExprComplex && CasIsZero(d->args.first) && CasIsMinusOne(d->args.rest->node);
    const bool dMinusOneOrI =
        CasIsMinusOne(d) ||
        (d->kind == kExprComplex && CasIsZero(d->args.first) && CasIsOne(d->args.rest->node));
    if (!dMinusI && !dMinusOneOrI) return nullptr;
    const ExprNode* im = c->args.rest->node;
    const int re = CasNumberSign(c->args.first);
    const int imSign = CasNumberSign(im);
    bool unsignedInfinity = false;
    if (CasIsOne(im) || CasIsMinusOne(im)) {
        unsignedInfinity = CasIsOne(im) == dMinusI;
    } else if (dMinusOneOrI && re != 0 && imSign != 0 && re != imSign) {
        unsignedInfinity = re > 0;
    } else if (dMinusI && re != 0 && re == imSign) {
        unsignedInfinity = re > 0;
    } else {
        return nullptr;
    }
    return unsignedInfinity ? CasInfinity() : CasZero();
}

}  // namespace

ExprNode* CasAbsToZero(ExprNode* tree) {
    if (tree->kind == kExprAbs) return Replace(tree, CasZero());
    if (!CasHasArgs(tree) || tree->kind == kExprCall) return tree;
    bool changed = false;
    CasVisitArgSlots(tree, [&changed](ExprNode** slot) {
        ExprNode* before = *slot;
        *slot = CasAbsToZero(before);
        changed = changed || *slot != before || !((*slot)->flags & kExprFlagEvaluated);
        return false;
    });
    // A node above a replaced abs is evaluated afresh when asked.
    if (changed) tree->flags &= static_cast<std::uint8_t>(~(kExprFlagEvaluated | kExprFlagTouched));
    return tree;
}

int CasNegateNegativeSum(ExprNode** sum) {
    if (!CasIsNegativeNumber(*sum)) return 1;
    *sum = CasMulDistribute(CasMinusOne(), *sum);
    return -1;
}

bool CasNonNegativeAbsForm(const ExprNode* p) {
    if (!CasContainsKind(p, kExprAbs)) return false;
    ExprNode* zeroed = CasEvaluate(CasAbsToZero(CasCopyTree(p)));
    const bool negative = CasIsNegative(zeroed) == 1;
    CasFreeTree(zeroed);
    return !negative;
}

bool CasIndeterminatePower() {
    return CasGlobals().modes.indeterminatePower;
}

ExprNode* CasPow(ExprNode* base, ExprNode* exponent) {
    return CasEvalPower(CasNewPower(base, exponent));
}

ExprNode* CasPowerOfInfinity(ExprNode* node) {
    const int d = InfinityDirection(Base(node));
    const ExprNode* x = Exponent(node);
    if (x->kind == kExprComplex && CasHasArgs(x)) {
        const int re = CasNumberSign(x->args.first);
        if (re == 0) return Replace(node, CasError(kCasUndefined));
        return Replace(node, re > 0 ? CasInfinity() : CasZero());
    }
    if (CasIsZero(x)) return IndeterminateOne(node);
    if (x->kind == kExprInfinity) {
        const int xd = InfinityDirection(x);
        if (xd == -1) return Replace(node, CasZero());
        if (xd == 1) return Replace(node, d == 1 ? CasPlusInfinity() : CasInfinity());
        if (xd == 2) {
            if (ExprNode* result = InfinityToComplexInfinity(Base(node), x->args.first))
                return Replace(node, result);
        }
        return Replace(node, CasError(kCasUndefined));
    }
    const int sign = HasNameOrString(x) ? SymbolicSign(Exponent(node)) : NumericSign(x);
    if (sign == -1) return Replace(node, CasZero());
    if (sign == 1) {
        if (d == 0) return Replace(node, CasInfinity());
        if (d == 1) return Replace(node, CasPlusInfinity());
        // (d infinity)^x = infinity d^x
        ExprNode* power = CasPow(CasCopyTree(Base(node)->args.first), CasCopyTree(x));
        return Replace(node, Times(power, CasPlusInfinity()));
    }
    return Kept(node);
}

ExprNode* CasPowerToInfinity(ExprNode* node) {
    const ExprNode* b = Base(node);
    const int xd = InfinityDirection(Exponent(node));
    if (CasIsOne(b)) return IndeterminateOne(node);
    const int column = xd == 1 ? 0 : xd == -1 ? 1 : 2;
    ExprNode* result = nullptr;
    BcdReal v{};
    if (xd != 2 && !HasNameOrString(b) && DecimalValue(b, &v)) {
        const bool negative = BcdSignFlags(v) == kBcdSignNegative;
        BcdReal one{};
        CasRealOne(one);
        const BcdReal magnitude = CasRealAbs(v);
        if (CasRealIsZero(v)) {
            const int kZero[] = {0, 1, 2};  // 0, unsigned infinity, undefined
            result = kZero[column] == 0 ? CasZero() : kZero[column] == 1 ? CasInfinity() : nullptr;
        } else if (CasRealGreater(magnitude, one)) {
            if (column == 0) result = negative ? CasInfinity() : CasPlusInfinity();
            if (column == 1) result = CasZero();
        } else if (CasRealLess(magnitude, one)) {
            if (column == 0) result = CasZero();
            if (column == 1) result = negative ? CasInfinity() : CasPlusInfinity();
        }
    }
    if (result) return Replace(node, result);
    if (xd != 2 && CasGetAssistantMode() && HasNameOrString(b)) return Kept(node);
    return Replace(node, CasError(kCasUndefined));
}

ExprNode* CasPowerOfZero(ExprNode* node) {
    ExprNode* x = Exponent(node);
    if (x->kind == kExprComplex && CasHasArgs(x)) {
        ExprNode* re = CasCopyTree(x->args.first);
        node->args.rest->node = re;
        CasFreeTree(x);
        x = re;
    }
    if (CasIsZero(x)) return Replace(node, CasError(kCasUndefined));
    if (CasIsNumber(x)) {
        if (!CasIsNegativeSign(x)) return Replace(node, CasZero());
        ExprNode* inf = CasInfinity();
        inf->flags |= kExprFlagEvaluated;
        return Replace(node, inf);
    }
    if (!(x->flags & kExprFlagNumeric) || CasIsLeafKind(x->kind)) return Kept(node);
    const int sign = NumericSign(x);
    if (sign == 1) return Replace(node, CasZero());
    if (sign == -1) return Replace(node, CasInfinity());
    return Kept(node);
}

ExprNode* CasPowerOfPower(ExprNode* inner, ExprNode* r) {
    ExprNode* b = nullptr;
    ExprNode* e = nullptr;
    const auto combined = [&](ExprNode* base, ExprNode* exponent) {
        ExprNode* product = Times(exponent, CasCopyTree(r));
        CasFreeTree(r);
        if (CasIsOne(product) && product->kind == kExprInteger) {
            CasFreeTree(product);
            return base;
        }
        return CasPow(base, product);
    };
    const auto unevaluated = [&]() { return KeptPower(inner, r); };
    const ExprNode* ie = Exponent(inner);
    if (r->kind == kExprInteger) {
        CasSplitBinary(inner, &b, &e);
        return combined(b, e);
    }
    const bool realCalc = !CasComplexCalc();
    if (IsRational(ie) && CasNumberAbsBelowOne(ie)) {
        if (!realCalc) {
            CasSplitBinary(inner, &b, &e);
            return combined(b, e);
        }
        if (!HasNameOrString(r)) {
            bool keepBase = false;
            if (IsRational(r) || r->kind == kExprInteger) {
                ExprNode* er = CasNumberMul(CasCopyTree(ie), CasCopyTree(r));
                const bool evenInteger = er->kind == kExprInteger && !OddBig(er->integer);
                const bool evenNumerator = IsRational(er) && !OddNumerator(er);
                keepBase = OddNumerator(ie) || evenInteger || evenNumerator;
                CasFreeTree(er);
            }
            CasSplitBinary(inner, &b, &e);
            return combined(keepBase ? b : Abs(b), e);
        }
    }
    if (CasIsPositive(Base(inner)) == 1 && CertainlyReal(ie)) {
        // A positive base: the exponents multiply, and the result stays as built.
        CasSplitBinary(inner, &b, &e);
        ExprNode* product = Times(e, r);
        if (CasIsOne(product) && product->kind == kExprInteger) {
            CasFreeTree(product);
            return b;
        }
        return KeptPower(b, product);
    }
    const bool holdsComplex =
        CasContainsKind(inner, kExprComplex) || CasContainsKind(r, kExprComplex);
    if ((!realCalc && !CasGetVarsReal()) || !IsRational(r) || holdsComplex) return unevaluated();
    const bool qEven = !OddDenominator(r);
    // The simplifier reads an absolute value it cannot make negative as
    // non-negative: the exponents multiply directly.
    if ((ie->kind == kExprInteger || IsRational(ie)) && CasGetCallContext() == 2 &&
        CasNonNegativeAbsForm(Base(inner))) {
        CasSplitBinary(inner, &b, &e);
        return combined(b, e);
    }
    if (ie->kind == kExprInteger) {
        if (!realCalc && !qEven) return unevaluated();
        if (OddBig(ie->integer) && qEven) return unevaluated();
        CasSplitBinary(inner, &b, &e);
        return combined(qEven ? Abs(b) : b, e);
    }
    if (IsRational(ie)) {
        const bool dOdd = OddDenominator(ie);
        if (!realCalc && (dOdd || !qEven)) return unevaluated();
        if (dOdd && OddNumerator(ie) && qEven) return unevaluated();
        CasSplitBinary(inner, &b, &e);
        return combined(dOdd && qEven ? Abs(b) : b, e);
    }
    return unevaluated();
}

ExprNode* CasPowerOfSignum(ExprNode* signum, ExprNode* r) {
    if (r->kind != kExprInteger || !CertainlyReal(signum->args.first)) return KeptPower(signum, r);
    const bool odd = OddBig(r->integer);
    CasFreeTree(r);
    if (odd) return signum;
    CasFreeTree(signum);
    return CasOne();
}

ExprNode* CasPowerOfAbs(ExprNode* abs, ExprNode* r) {
    if (CasGetCallContext() == 2 || CasInLogArg() || !CertainlyReal(abs->args.first))
        return KeptPower(abs, r);
    if (r->kind == kExprInteger && !CasBigIsNegative(r->integer)) {
        if (!OddBig(r->integer)) return CasPow(CasTakeFirstArgAndFree(abs), r);
        ExprNode* lower = CasPow(CasCopyTree(abs->args.first), CasNumberAdd(r, CasMinusOne()));
        return Times(lower, abs);
    }
    if (IsRational(r) && OddNumerator(r) && !CasIsIntegerN(r->args.first, 1) &&
        !CasIsIntegerMinusN(r->args.first, 1)) {
        ExprNode* n = CasCopyTree(r->args.first);
        ExprNode* root = CasNumberReciprocal(CasCopyTree(r->args.rest->node));
        CasFreeTree(r);
        return CasPow(CasPow(abs, n), root);
    }
    return KeptPower(abs, r);
}

ExprNode* CasPowerOfProduct(ExprNode* node) {
    const ExprNode* product = Base(node);
    const ExprNode* r = Exponent(node);
    const ExprNode* c = product->args.first;
    if (product->argc < 2) return Kept(node);
    const int cSign = CasIsNumber(c) ? CasNumberSign(c) : 0;
    const bool peel = r->kind == kExprInteger || (IsRational(r) && cSign > 0);
    if (peel || (IsRational(r) && cSign < 0 && !CasIsMinusOne(c))) {
        ExprNode* base = nullptr;
        ExprNode* exponent = nullptr;
        CasSplitBinary(node, &base, &exponent);
        ExprNode* first = CasPopFirstArg(base);
        ExprNode* rest = base->argc == 1 ? CasUnwrap(base) : base;
        if (!peel) {
            // A negative c: (c X)^r is c^r X^r only for a positive X; otherwise
            // both signs move: (-c)^r (-X)^r.
            bool positive = false;
            {
                CasSignTestModeScope strict(kCasSignStrict);
                positive = CasIsPositive(rest) == 1;
            }
            if (!positive) {
                first = CasNumberNegate(first);
                rest = CasMul(CasMinusOne(), rest);
            }
        }
        // The copy is taken before the exponent is consumed (argument order
        // is not fixed).
        ExprNode* head = CasPow(first, CasCopyTree(exponent));
        return Times(head, CasPow(rest, exponent));
    }
    const bool half = IsRational(r) && CasIsHalf(r);
    if (CasComplexCalc() || (!half && CasGetCallContext() != 2)) return Kept(node);
    // Square roots of a square over a number or over a square come out as
    // absolute values.
    ExprNode* num = nullptr;
    ExprNode* den = nullptr;
    CasGetServices().solve.splitNumDen(CasCopyTree(product), &num, &den);
    num = CasGetServices().solve.factorNumDen(num);
    if (ExprNode* root = HalfOfSquares(num, den); root) {
        CasFreeTree(node);
        return root;
    }
    return CasPowerOfProductAbs(node);
}

ExprNode* CasPowerOfProductAbs(ExprNode* node) {
    const bool simplifier = CasGetCallContext() == 2;
    ExprNode* product = nullptr;
    ExprNode* r = nullptr;
    CasSplitBinary(node, &product, &r);
    ExprNode* treated = nullptr;
    ExprNode* rest = nullptr;
    auto collect = [](ExprNode*& into, ExprNode* f) {
        into = into ? CasNewNode2(kExprTimes, into, f) : f;
    };
    for (ArgCell* cells = CasDetachArgs(product); cells;) {
        ArgCell* next = cells->next;
        ExprNode* f = cells->node;
        CasFree(cells);
        cells = next;
        if (f->kind != kExprPower || !CasHasArgs(f) || !f->args.rest) {
            collect(rest, f);
            continue;
        }
        const ExprNode* fb = Base(f);
        const ExprNode* fe = Exponent(f);
        if (simplifier && ((CasContainsKind(fb, kExprAbs) && CasNonNegativeAbsForm(fb)) ||
                           CasIsNegativeNumber(fe))) {
            ExprNode* b = nullptr;
            ExprNode* e = nullptr;
            CasSplitBinary(f, &b, &e);
            collect(treated, CasNewPower(b, Times(e, CasCopyTree(r))));
        } else if (fe->kind == kExprInteger && !OddBig(fe->integer)) {
            collect(treated, CasPowerOfPower(f, CasCopyTree(r)));
        } else {
            collect(rest, f);
        }
    }
    treated = treated ? CasEvaluate(treated) : CasOne();
    rest = rest ? CasEvaluate(rest) : CasOne();
    if (CasIsOne(rest)) {
        CasFreeTree(rest);
        CasFreeTree(r);
        return treated;
    }
    if (IsRational(r) && CasIsHalf(r) && CasGetServices().solve.sign(rest) == kSignNegative) {
        // Unchanged: put the product back together.
        return KeptPower(CasMul(treated, rest), r);
    }
    // The rest keeps the power as a node: raising it again would come back here.
    return CasMul(treated, KeptPower(rest, r));
}

namespace {

// The logarithm terms of the exponent's sums gathered into one logarithm
// (log read as ln when both occur), so that e^(2 ln x + ln 3) cancels whole.
// A rewrite that fails gives the simplifier's form of the exponent instead.
ExprNode* GatherLogTerms(ExprNode* x, int kind) {
    const bool ln = CasContainsKind(x, kExprLn) != 0;
    const bool log = CasContainsKind(x, kExprLog) != 0;
    if (x->kind == kind || !(kind == kExprLn ? ln || log : log)) return x;
    const auto& solve = CasGetServices().solve;
    ExprNode* before = CasCopyTree(x);
    if (kind == kExprLn && ln) {
        if (log) x = solve.logToLn(x);
        x = solve.collectLnTerms(x);
    } else {
        x = solve.collectLogTerms(x);
    }
    x = CasResolveImplicitTimes(CasEvaluate(x));
    if (x->kind != kExprError) {
        CasFreeTree(before);
        return x;
    }
    CasFreeTree(x);
    return solve.simplifyExpr(before);
}

constexpr int kSinKind = 21;
constexpr int kCosKind = 22;

// cos(b) + i sin(b) for e^(b i), when both functions give a value; null
// when one of them stays a function node (or nothing evaluates them yet).
// A rational multiple of pi goes through the exact table of sines.
ExprNode* PowerOfImaginary(const ExprNode* x) {
    const auto& solve = CasGetServices().solve;
    ExprNode* b = nullptr;
    if (CasIsPureImaginary(x)) {
        b = CasCopyTree(x->args.rest->node);
    } else if (x->kind == kExprTimes && x->argc == 2 && CasHasArgs(x) && x->args.rest &&
               CasIsPureImaginary(x->args.first) && x->args.rest->node->kind == kExprPi) {
        b = CasMul(CasCopyTree(x->args.first->args.rest->node), CasPi());
        if (!solve.reducePiMultiple(&b)) {
            CasFreeTree(b);
            return nullptr;
        }
    } else {
        return nullptr;
    }
    ExprNode* sine = CasEvaluate(solve.sinOfPiMultiple(CasNewNode1(kSinKind, CasCopyTree(b))));
    ExprNode* cosine = CasEvaluate(CasNewNode1(kCosKind, b));
    if (CasContainsKind2(sine, kSinKind, kCosKind) ||
        CasContainsKind2(cosine, kSinKind, kCosKind) || sine->kind == kExprError ||
        cosine->kind == kExprError) {
        CasFreeTree(sine);
        CasFreeTree(cosine);
        return nullptr;
    }
    return CasAdd(cosine, CasMul(CasImaginaryUnit(), sine));
}

}  // namespace

ExprNode* CasPowerOfE(ExprNode* base, ExprNode* x) {
    x = GatherLogTerms(x, kExprLn);
    if (x->kind == kExprLn && x->argc == 1) {
        CasFreeTree(base);
        return CasTakeFirstArgAndFree(x);
    }
    if (ExprNode* value = PowerOfImaginary(x)) {
        CasFreeTree(base);
        CasFreeTree(x);
        return value;
    }
    if (x->kind == kExprTimes && CasHasArgs(x)) {
        ExprNode* copy = CasCopyTree(x);
        if (ExprNode* result = LogFactorPower(copy, kExprLn)) {
            CasFreeTree(base);
            CasFreeTree(x);
            return result;
        }
        CasFreeTree(copy);
    }
    if (x->kind == kExprPlus && CasHasArgs(x)) {
        ExprNode* moved = nullptr;
        ExprNode* remaining = CasNewLeaf(kExprPlus, 0);
        ExprNode* term = nullptr;
        while (CasHasArgs(x) && (term = CasPopFirstArg(x))) {
            ExprNode* value =
                CasIsOne(term) ? nullptr : CasPow(CasCopyTree(base), CasCopyTree(term));
            if (value && !(value->kind == kExprPower && Base(value)->kind == kExprEuler)) {
                moved = moved ? Times(moved, value) : value;
                CasFreeTree(term);
            } else {
                CasFreeTree(value);
                CasAppendArg(remaining, term);
            }
        }
        CasFreeTree(x);
        if (!moved) return KeptPower(base, CasNormalizeSum(remaining));
        if (!CasHasArgs(remaining)) {
            CasFreeTree(base);
            CasFreeTree(remaining);
            return moved;
        }
        return Times(moved, KeptPower(base, CasNormalizeSum(remaining)));
    }
    return KeptPower(base, x);
}

ExprNode* CasPowerOfTen(ExprNode* base, ExprNode* x) {
    x = GatherLogTerms(x, kExprLog);
    if (x->kind == kExprLog && x->argc == 1) {
        CasFreeTree(base);
        return CasTakeFirstArgAndFree(x);
    }
    if (x->kind == kExprTimes && CasHasArgs(x)) {
        ExprNode* copy = CasCopyTree(x);
        if (ExprNode* result = LogFactorPower(copy, kExprLog)) {
            CasFreeTree(base);
            CasFreeTree(x);
            return result;
        }
        CasFreeTree(copy);
    }
    if (x->kind == kExprPlus && CasHasArgs(x)) {
        const ExprNode* log = nullptr;
        if (x->args.first->kind == kExprLog) log = x->args.first;
        for (const ArgCell* c = x->args.rest; c && !log; c = c->next)
            if (c->node->kind == kExprLog && c->node->argc == 1) log = c->node;
        if (log && log->argc == 1) {
            ExprNode* y = CasCopyTree(log->args.first);
            ExprNode* rest = CasSub(x, CasCopyTree(log));
            return Times(y, CasPow(base, rest));
        }
    }
    return KeptPower(base, x);
}

ExprNode* CasEvalPower(ExprNode* node) {
    CasPollBreak();
    if (!node || node->kind != kExprPower) return node;
    if (node->argc != 2 || !CasHasArgs(node) || !node->args.rest) return node;
    if (MatrixWithRelationOrList(Base(node), Exponent(node)) ||
        MatrixWithRelationOrList(Exponent(node), Base(node)))
        return CasAttachError(node, kCasWrongArgumentType);
    if (CasCheckArgKinds(&node)) return node;
    if (CasHasArgOfKind(node, kExprMatrix)) return CasMapNaryOverMatrices(node, kExprMatrix);
    if (CasHasArgOfKind(node, kExprList)) return CasMapNaryOverLists(node, kExprList);
    if (CasIsRelation(Exponent(node)) && Exponent(node)->kind != kExprEqual)
        return CasAttachError(node, kCasWrongArgumentType);
    if (CasIsInequalityKind(Base(node)->kind)) return CasPowerOfInequality(node);
    if (Base(node)->kind == kExprNotEqual) return CasPowerOfNotEqual(node);
    if (CasHasArgOfKind(node, kExprEqual)) {
        ExprNode* result = CasMapNaryOverLists(node, kExprEqual);
        return result->kind == kExprEqual ? CasGetServices().solve.fnEquation(result) : result;
    }
    if (Exponent(node)->kind == kExprReal) CasArgToExact(node, 2);
    if (CasHasDecimalArg(node) && !CasIsIntegerOrRational(Exponent(node)))
        CasApproximateNumericArgs(node);

    const ExprNode* b = Base(node);
    const ExprNode* x = Exponent(node);
    if (b->kind == kExprInfinity) return CasPowerOfInfinity(node);
    if (x->kind == kExprInfinity) return CasPowerToInfinity(node);
    if (CasContainsKind(x, kExprInfinity)) return Replace(node, CasError(kCasUndefined));
    if (CasIsZero(b)) return CasPowerOfZero(node);
    if (CasIsZero(x)) return Replace(node, CasOne());
    if (CasIsOne(b) || CasIsOne(x)) return CasUnwrap(node);

    const bool symbolic = HasNameOrString(b) || HasNameOrString(x);
    const bool realCalc = !CasComplexCalc();
    if (!symbolic && CasIsMinusOne(b) && realCalc)
        if (ExprNode* result = MinusOneInRealCalc(node)) return result;
    if (!symbolic && realCalc && !CasIsManifestlyNonNegative(b) && NumericSign(b) == -1)
        if (ExprNode* result = NegativeBaseInRealCalc(node)) return result;
    if (b->kind == kExprTimes && CasIsNumber(x)) return CasPowerOfProduct(node);
    if (CasIsNumberOrComplex(b) && CasIsNumberOrComplex(x)) {
        ExprNode* base = nullptr;
        ExprNode* exponent = nullptr;
        CasSplitBinary(node, &base, &exponent);
        return CasNumberPow(base, exponent);
    }
    if (b->kind == kExprEuler || b->kind == kExprPower || CasIsIntegerN(b, 10) ||
        b->kind == kExprAbs || b->kind == kSignumKind) {
        const int kind = b->kind;
        ExprNode* base = nullptr;
        ExprNode* exponent = nullptr;
        CasSplitBinary(node, &base, &exponent);
        if (kind == kExprEuler) return CasPowerOfE(base, exponent);
        if (kind == kExprPower) return CasPowerOfPower(base, exponent);
        if (kind == kExprAbs) return CasPowerOfAbs(base, exponent);
        if (kind == kSignumKind) return CasPowerOfSignum(base, exponent);
        return CasPowerOfTen(base, exponent);
    }
    if (ExprNode* result = PowerOfSum(node)) return result;
    return Kept(node);
}

}  // namespace tl
