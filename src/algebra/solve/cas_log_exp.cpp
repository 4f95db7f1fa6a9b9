#include "algebra/solve/cas_log_exp.h"

#include <vector>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_arg_checks.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_complex_parts.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_distribute.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_factor.h"
#include "algebra/kernel/cas_matrix_function.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_numeric_const.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_sign_tests.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_complex_angle.h"
#include "algebra/solve/cas_complex_expand.h"
#include "algebra/solve/cas_complex_value.h"
#include "algebra/solve/cas_non_real_check.h"
#include "algebra/solve/cas_signum_abs.h"

namespace tl {

namespace {

// Above this many nodes a power is only cancelled when the complex rewriting
// can take it whole.
constexpr int kCancelNodeLimit = 50;

ExprNode* Replace(ExprNode* node, ExprNode* value) {
    CasFreeTree(node);
    return value;
}

ExprNode* Arg(ExprNode* node) {
    return node->args.first;
}

ExprNode* Log(int kind, ExprNode* a) {
    return CasNewNode1Eval(kind, a);
}

ExprNode* Unchanged(ExprNode* node) {
    node->flags |= kExprFlagEvaluated;
    return node;
}

// ln(10) as it stays, not expanded into ln(2) + ln(5).
ExprNode* LnTen() {
    ExprNode* ln = CasNewNode1(kExprLn, CasTen());
    ln->flags |= kExprFlagEvaluated;
    return ln;
}

// i pi, divided by ln 10 for the common logarithm.
ExprNode* ImaginaryPiFor(int kind) {
    ExprNode* ipi = CasImaginaryPi();
    if (kind == kExprLog) ipi = CasDiv(ipi, LnTen());
    return ipi;
}

// ln or log of an infinity: plus infinity, or 17 in real calculation for the
// minus and the unsigned infinity.
ExprNode* LogOfInfinity(ExprNode* node) {
    const ExprNode* a = Arg(node);
    if (CasComplexCalc() || CasIsPlusInfinity(a)) return Replace(node, CasPlusInfinity());
    if (!CasIsUnsignedInfinity(a) && !CasIsMinusInfinity(a) &&
        !CasIsNegativeConstant(a->args.first))
        return Replace(node, CasPlusInfinity());
    return CasAttachError(node, kCasNonReal);
}

ExprNode* ExponentOf(ExprNode* power) {
    ExprNode* p = CasPopLastArg(power);
    CasFreeTree(power);
    return p;
}

// The numeric complex number of two parts that approximate to reals; an
// error part is the result.
ExprNode* ComplexOfParts(ExprNode* re, ExprNode* im) {
    re = CasNumberToReal(re);
    im = CasNumberToReal(im);
    if (re->kind != kExprReal) {
        CasFreeTree(im);
        return re->kind == kExprError ? re : CasFreeAndError(re, kCasUndefined);
    }
    if (im->kind != kExprReal) {
        CasFreeTree(re);
        return im->kind == kExprError ? im : CasFreeAndError(im, kCasUndefined);
    }
    ExprNode* z = CasBcdComplexToNode(re->real, im->real);
    CasFreeTree(re);
    CasFreeTree(im);
    return z;
}

ExprNode* Approximated(ExprNode* x) {
    if (x->kind == kExprReal || x->kind == kExprError) return x;
    return CasApproximate(x);
}

// The real routine's value as a node, or the error node of its status.
ExprNode* RealResult(BcdReal value, int status) {
    if (status) return CasError(status);
    return CasBcdToNode(value);
}

int IsStoredE(const ExprNode* x) {
    return x->kind == kExprReal && CasRealEqual(x->real, CasRealEuler());
}

// Shared by the two cancelling tests once the base is known.
int ExponentCancels(const ExprNode* power) {
    const ExprNode* p = power->args.rest->node;
    if (CasNonRealCheck(p, 0) == 0) return 1;
    if (!CasIsNumericConst(p)) return 0;
    if (CasTreeSize(power) > kCancelNodeLimit && !CasIsComplexExpandable(power)) return 0;
    ExprNode* z = CasComplexExpandTree(CasCopyTree(p));
    if (z->kind != kExprComplex && z->kind != kExprSymbolicComplex) {
        CasFreeTree(z);
        return 1;
    }
    ExprNode* re = nullptr;
    ExprNode* im = nullptr;
    CasSplitComplex(z, &re, &im);
    CasFreeTree(re);
    const int order = CasCompareNumeric(im, CasPi(), 1);
    return order == 0 || order == 2;
}

// The logarithm of a complex number or symbolic complex value written back
// as a sum.
bool IsComplexArg(const ExprNode* a) {
    return a->kind == kExprComplex || CasIsComplexValue(a);
}

}  // namespace

int CasLnOfExpCancels(const ExprNode* power) {
    if (power->kind != kExprPower || power->args.first->kind != kExprEuler) return 0;
    return ExponentCancels(power);
}

int CasLogOfPowerOfTenCancels(const ExprNode* power) {
    if (power->kind != kExprPower || !CasIsIntegerN(power->args.first, 10)) return 0;
    return ExponentCancels(power);
}

ExprNode* CasFnExp(ExprNode* node) {
    return CasPow(CasEuler(), CasTakeFirstArgAndFree(node));
}

ExprNode* CasFnLn(ExprNode* node) {
    if (Arg(node)->kind == kExprMatrix) return CasMatrixFunction(node);
    if (CasArgOverRelation2(&node)) return node;
    ExprNode* a = Arg(node);
    if (a->kind == kExprInfinity) return LogOfInfinity(node);
    if (a->kind == kExprEuler) return Replace(node, CasOne());
    if (CasLnOfExpCancels(a)) return ExponentOf(CasTakeFirstArgAndFree(node));
    if (CasIsNegativeConstant(a)) {
        if (!CasComplexCalc()) return CasAttachError(node, kCasNonReal);
        ExprNode* magnitude = CasAbsCoefficient(CasTakeFirstArgAndFree(node));
        return CasAdd(Log(kExprLn, magnitude), CasImaginaryPi());
    }
    if (CasComplexCalc() || CasSign(a) != 2) {
        if (a->kind == kExprReal) return CasLnNumeric(CasTakeFirstArgAndFree(node));
        if (IsComplexArg(a)) return CasComplexToSumEval(CasLnComplexArg(node));
        return CasExpandLog(node, kExprLn);
    }
    return CasAttachError(node, kCasNonReal);
}

ExprNode* CasFnLog(ExprNode* node) {
    if (node->argc == 2) {
        ExprNode* base = CasPopFirstArg(node);
        ExprNode* x = CasTakeFirstArgAndFree(node);
        if (CasIsIntegerN(base, 10)) {
            CasFreeTree(base);
            return Log(kExprLog, x);
        }
        return CasDiv(Log(kExprLn, x), Log(kExprLn, base));
    }
    if (Arg(node)->kind == kExprMatrix) return CasMatrixFunction(node);
    if (CasArgOverRelation2(&node)) return node;
    ExprNode* a = Arg(node);
    if (a->kind == kExprInfinity) return LogOfInfinity(node);
    if (CasIsZero(a) && a->kind == kExprInteger) return CasFreeAndError(node, kCasUndefined);
    if (a->kind == kExprEuler) return Replace(node, CasPow(LnTen(), CasMinusOne()));
    if (a->kind == kExprInteger && !CasIsZero(a)) {
        ExprNode* tenth = CasDiv(CasCopyTree(a), CasTen());
        if (tenth->kind == kExprInteger)
            return Replace(node, CasAdd(CasOne(), Log(kExprLog, tenth)));
        CasFreeTree(tenth);
    }
    if (CasLogOfPowerOfTenCancels(a)) return ExponentOf(CasTakeFirstArgAndFree(node));
    if (a->kind == kExprReal) return CasLogNumeric(CasTakeFirstArgAndFree(node));
    if (IsComplexArg(a)) return CasComplexToSumEval(CasLogComplexArg(node));
    if (!CasIsNegativeConstant(a)) {
        if (CasSign(a) != 2) return CasExpandLog(node, kExprLog);
        if (!CasComplexCalc()) return CasAttachError(node, kCasNonReal);
        ExprNode* negated = CasMulDistribute(CasMinusOne(), CasTakeFirstArgAndFree(node));
        return CasAdd(Log(kExprLog, CasEvaluate(negated)), ImaginaryPiFor(kExprLog));
    }
    if (!CasComplexCalc()) return CasAttachError(node, kCasNonReal);
    ExprNode* magnitude = CasAbsCoefficient(CasTakeFirstArgAndFree(node));
    return CasAdd(Log(kExprLog, magnitude), ImaginaryPiFor(kExprLog));
}

namespace {

constexpr int kExprGcd = 59;

bool IsLogOfKind(const ExprNode* x, int kind) {
    return x->kind == kind;
}

// Numerator and denominator logarithms of a product that give a difference
// worth taking: neither an error, and not (an unevaluated logarithm over a
// zero or unevaluated logarithm).
ExprNode* LogDifference(const ExprNode* product, int kind, bool allowZeroDen) {
    ExprNode* num = nullptr;
    ExprNode* den = nullptr;
    CasGetServices().solve.splitNumDen(CasCopyTree(product), &num, &den);
    if (CasIsOne(den)) {
        CasFreeTree(num);
        CasFreeTree(den);
        return nullptr;
    }
    ExprNode* ln = Log(kind, num);
    ExprNode* ld = Log(kind, den);
    const bool stays =
        IsLogOfKind(ln, kind) && (IsLogOfKind(ld, kind) || (allowZeroDen && CasIsZero(ld)));
    if (stays || ln->kind == kExprError || ld->kind == kExprError) {
        CasFreeTree(ln);
        CasFreeTree(ld);
        return nullptr;
    }
    return CasSub(ln, ld);
}

ExprNode* ExpandProduct(ExprNode* node, int kind) {
    ExprNode* product = Arg(node);
    ExprNode* sum = CasNewLeaf(kExprPlus, 0);
    bool split = false;
    ExprNode** slot = &product->args.first;
    ArgCell* next = product->args.rest;
    while (slot) {
        ExprNode* f = *slot;
        if (CasSign(f) == 1 || f->kind == kExprAbs) {
            CasAppendArg(sum, Log(kind, f));
            *slot = CasOne();
            split = true;
        } else if (CasIsIntegerOrRational(f) && CasIsNegativeSign(f) && !CasIsMinusOne(f)) {
            CasAppendArg(sum, Log(kind, CasNumberNegate(f)));
            *slot = CasMinusOne();
            split = true;
        } else if (f->kind == kExprComplex) {
            ExprNode* m =
                CasNewNode2(kExprGcd, CasCopyTree(f->args.first), CasCopyTree(f->args.rest->node));
            m = CasDispatch(m);
            if (CasIsNumber(m) && CasIsNegativeSign(m)) m = CasNumberNegate(m);
            if (CasIsNumber(m) && !CasIsOne(m) && !CasIsZero(m)) {
                *slot = CasDiv(f, CasCopyTree(m));
                CasAppendArg(sum, Log(kind, m));
                split = true;
            } else {
                CasFreeTree(m);
            }
        }
        if (!next) break;
        slot = &next->node;
        next = next->next;
    }
    if (!split) {
        CasFreeTree(sum);
        if (!CasComplexCalc()) {
            if (ExprNode* diff = LogDifference(product, kind, false)) return Replace(node, diff);
        }
        return Unchanged(node);
    }
    product->flags &= static_cast<std::uint8_t>(~kExprFlagEvaluated);
    ExprNode* rest = CasEvaluate(CasTakeFirstArgAndFree(node));
    if (CasIsOne(rest)) {
        CasFreeTree(rest);
    } else if (CasIsMinusOne(rest)) {
        CasFreeTree(rest);
        CasAppendArg(sum, ImaginaryPiFor(kind));
    } else if (rest->kind == kExprComplex) {
        CasAppendArg(sum, Log(kind, rest));
    } else {
        ExprNode* diff = CasComplexCalc() ? nullptr : LogDifference(rest, kind, true);
        if (diff) {
            CasFreeTree(rest);
            CasAppendArg(sum, diff);
        } else {
            ExprNode* log = CasNewNode1(kind, rest);
            log->flags |= kExprFlagEvaluated;
            CasAppendArg(sum, log);
        }
    }
    return CasNormalizeSum(sum);
}

ExprNode* ExpandPower(ExprNode* node, int kind) {
    ExprNode* power = Arg(node);
    const ExprNode* b = power->args.first;
    const ExprNode* e = power->args.rest->node;
    bool take = false;
    if (CasSign(b) == 1 || b->kind == kExprAbs) {
        const int es = CasSign(e);
        take = es == 1 || es == 2 || !CasComplexCalc() || e->kind == kExprAbs;
    }
    if (!take && (e->kind == kExprRational || e->kind == kExprReal) && !CasNumberAbsAboveOne(e)) {
        take = e->kind == kExprReal || CasBigTestBit(e->args.first->integer, 0);
    }
    if (!take) return Unchanged(node);
    power = CasTakeFirstArgAndFree(node);
    ExprNode* exponent = CasPopLastArg(power);
    ExprNode* base = CasTakeFirstArgAndFree(power);
    return CasMul(exponent, Log(kind, base));
}

}  // namespace

ExprNode* CasLogOfPrimePower(ExprNode* pair, int kind) {
    ExprNode* p = CasPopFirstArg(pair);
    ExprNode* e = CasTakeFirstArgAndFree(pair);
    if (kind == kExprLog && CasIsIntegerN(p, 10)) {
        CasFreeTree(p);
        return e;
    }
    ExprNode* log = CasNewNode1(kind, p);
    log->flags |= kExprFlagEvaluated;  // ln(2) stays ln(2)
    if (CasIsOne(e)) {
        CasFreeTree(e);
        return log;
    }
    return CasMul(e, log);
}

ExprNode* CasLogOfInteger(ExprNode* n, int kind) {
    ExprNode* factors = CasFactorInteger(CasBigCopy(n->integer));
    CasFreeTree(n);
    std::vector<ExprNode*> pairs;
    while (factors->argc > 0) pairs.push_back(CasPopFirstArg(factors));
    CasFreeTree(factors);
    if (kind == kExprLog) {
        // 2^k 5^k is 10^k, whose common logarithm is k.
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            ExprNode* pi = pairs[i];
            if (!pi || !(CasIsIntegerN(pi->args.first, 2) || CasIsIntegerN(pi->args.first, 5)))
                continue;
            const int other = CasIsIntegerN(pi->args.first, 2) ? 5 : 2;
            for (std::size_t j = i + 1; j < pairs.size(); ++j) {
                ExprNode* pj = pairs[j];
                if (pj && CasIsIntegerN(pj->args.first, other) &&
                    CasTreeEqual(pi->args.rest->node, pj->args.rest->node)) {
                    CasFreeTree(pi->args.first);
                    pi->args.first = CasTen();
                    CasFreeTree(pj);
                    pairs[j] = nullptr;
                    break;
                }
            }
        }
    }
    ExprNode* sum = CasNewLeaf(kExprPlus, 0);
    for (ExprNode* pair : pairs)
        if (pair) CasAppendArg(sum, CasLogOfPrimePower(pair, kind));
    return CasNormalizeSum(sum);
}

ExprNode* CasExpandLog(ExprNode* node, int kind) {
    ExprNode* a = Arg(node);
    switch (a->kind) {
        case kExprInteger:
            if (CasIsNegativeSign(a)) return Unchanged(node);
            if (CasIsZero(a)) return CasFreeAndError(node, kCasUndefined);
            if (CasIsOne(a)) return Replace(node, CasZero());
            return CasLogOfInteger(CasTakeFirstArgAndFree(node), kind);
        case kExprRational: {
            if (CasIsNegativeSign(a)) return Unchanged(node);
            ExprNode* r = CasTakeFirstArgAndFree(node);
            ExprNode* p = CasPopFirstArg(r);
            ExprNode* q = CasTakeFirstArgAndFree(r);
            if (CasIsNegativeSign(q)) {  // a sign kept on the denominator
                p = CasNumberNegate(p);
                q = CasNumberNegate(q);
            }
            ExprNode* lp = CasIsOne(p) ? Replace(p, CasZero()) : CasLogOfInteger(p, kind);
            return CasSub(lp, CasLogOfInteger(q, kind));
        }
        case kExprTimes:
            return ExpandProduct(node, kind);
        case kExprPower:
            return ExpandPower(node, kind);
        default:
            return Unchanged(node);
    }
}

ExprNode* CasLnNumeric(ExprNode* x) {
    if (x->kind == kExprComplex) return CasLnComplexNumeric(x);
    if (x->kind != kExprReal) return x;
    if (IsStoredE(x)) return Replace(x, CasOne());
    if (CasRealIsZero(x->real)) return CasFreeAndError(x, kCasUndefined);
    if (CasRealSignShort(x->real) == -1) {
        if (!CasComplexCalc()) return CasFreeAndError(x, kCasNonReal);
        return CasLnComplexNumeric(CasNumberToComplex(x));
    }
    int status = 0;
    const BcdReal value = CasRealLn(x->real, &status);
    return Replace(x, RealResult(value, status));
}

ExprNode* CasLnComplexNumeric(ExprNode* z) {
    ExprNode* re = CasLnNumeric(CasNumberToReal(CasNumberModulus(CasCopyTree(z))));
    if (re->kind == kExprError) return Replace(z, re);
    ExprNode* im = Approximated(CasArgOfNumber(z));
    if (im->kind == kExprError) {
        CasFreeTree(re);
        return im;
    }
    return ComplexOfParts(re, im);
}

ExprNode* CasLogNumeric(ExprNode* x) {
    if (x->kind == kExprComplex) return CasLogComplexNumeric(x);
    if (x->kind != kExprReal) return x;
    int status = 0;
    if (IsStoredE(x)) {
        const BcdReal ln10 = CasRealLn(CasRealPowerOfTen(1), &status);
        if (status) return CasFreeAndError(x, status);
        const BcdReal inverse = CasRealInverse(ln10, &status);
        return Replace(x, RealResult(inverse, status));
    }
    if (CasRealIsZero(x->real)) return CasFreeAndError(x, kCasUndefined);
    if (CasRealSignShort(x->real) == -1) {
        if (!CasComplexCalc()) return CasFreeAndError(x, kCasNonReal);
        return CasLogComplexNumeric(CasNumberToComplex(x));
    }
    const BcdReal value = CasRealLog10(x->real, &status);
    return Replace(x, RealResult(value, status));
}

ExprNode* CasLogComplexNumeric(ExprNode* z) {
    ExprNode* modulus = CasNumberToReal(CasNumberModulus(CasCopyTree(z)));
    ExprNode* re = CasLogNumeric(modulus);
    if (re->kind == kExprError) return Replace(z, re);
    ExprNode* im = Approximated(CasArgOfNumber(z));
    if (im->kind == kExprError) {
        CasFreeTree(re);
        return im;
    }
    ExprNode* ln10 = CasLnNumeric(CasNumberToReal(CasTen()));
    return ComplexOfParts(re, Approximated(CasDiv(im, ln10)));
}

ExprNode* CasExpNumeric(ExprNode* x) {
    if (x->kind == kExprError) return x;
    if (x->kind == kExprReal) return CasPow(CasEuler(), x);
    if (x->kind != kExprComplex) return x;
    ExprNode* reNode = CasNumberToReal(CasCopyTree(x->args.first));
    ExprNode* imNode = CasNumberToReal(CasCopyTree(x->args.rest->node));
    CasFreeTree(x);
    if (reNode->kind != kExprReal || imNode->kind != kExprReal) {
        CasFreeTree(reNode);
        CasFreeTree(imNode);
        return CasError(kCasUndefined);
    }
    const BcdReal a = reNode->real;
    const BcdReal b = imNode->real;
    CasFreeTree(reNode);
    CasFreeTree(imNode);
    int status = 0;
    const BcdReal m = CasRealExp(a, &status);
    if (status) return CasError(status);
    const BcdReal s = CasRealSin(b, &status);
    if (status) return CasError(status);
    const BcdReal c = CasRealCos(b, &status);
    if (status) return CasError(status);
    BcdReal re;
    if (CasRealTiny18(c)) {
        CasRealZero(re);
    } else {
        re = CasRealMul(m, c, &status);
        if (status) return CasError(status);
    }
    if (CasRealTiny18(s)) return CasBcdToNode(re);
    const BcdReal im = CasRealMul(m, s, &status);
    if (status) return CasError(status);
    if (CasRealIsZero(im)) return CasBcdToNode(re);
    return CasBcdComplexToNode(re, im);
}

}  // namespace tl
