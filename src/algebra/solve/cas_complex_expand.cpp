#include "algebra/solve/cas_complex_expand.h"

#include <utility>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_numeric_const.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_complex_angle.h"
#include "algebra/solve/cas_complex_value.h"
#include "algebra/solve/cas_non_real_check.h"
#include "algebra/solve/cas_trig_kinds.h"

namespace tl {

namespace {

constexpr std::uint8_t kExpKind = 18;
// Repeated products beyond this exponent grow past any use; such powers keep
// their unevaluated parts.
constexpr std::uint8_t kMaxExpandedExponent = 64;
constexpr std::uint8_t kRealAssumptions =
    kExprAssumeReal | kExprAssumePositive | kExprAssumeNegative;

// A value as its two parts, both owned; im is a tree equal to 0 for a real
// value.
struct Parts {
    ExprNode* re;
    ExprNode* im;
};

Parts Take(ExprNode* t) {
    Parts p;
    CasSplitComplex(t, &p.re, &p.im);
    return p;
}

bool IsReal(const Parts& p) {
    return CasIsZero(p.im) != 0;
}

Parts Copy(const Parts& p) {
    return {CasCopyTree(p.re), CasCopyTree(p.im)};
}

ExprNode* Join(Parts p) {
    return CasMakeComplex(p.re, p.im);
}

ExprNode* Neg(ExprNode* t) {
    return CasMul(CasMinusOne(), t);
}

ExprNode* Apply(int kind, ExprNode* a) {
    return CasNewNode1Eval(kind, a);
}

// re(x) or im(x), kept as it is.
ExprNode* Unevaluated(int kind, ExprNode* x) {
    ExprNode* n = CasNewNode1(kind, x);
    n->flags |= kExprFlagEvaluated;
    return n;
}

ExprNode* UnevaluatedParts(ExprNode* x) {
    return Join({Unevaluated(kExprRe, CasCopyTree(x)), Unevaluated(kExprIm, x)});
}

Parts Mul(Parts a, Parts b) {
    if (IsReal(b)) {
        CasFreeTree(b.im);
        if (IsReal(a)) return {CasMul(a.re, b.re), a.im};
        return {CasMul(a.re, CasCopyTree(b.re)), CasMul(a.im, b.re)};
    }
    if (IsReal(a)) {
        CasFreeTree(a.im);
        return {CasMul(CasCopyTree(a.re), b.re), CasMul(a.re, b.im)};
    }
    ExprNode* re = CasSub(CasMul(CasCopyTree(a.re), CasCopyTree(b.re)),
                          CasMul(CasCopyTree(a.im), CasCopyTree(b.im)));
    ExprNode* im = CasAdd(CasMul(a.re, b.im), CasMul(a.im, b.re));
    return {re, im};
}

// z^n for n >= 0 by repeated squaring.
Parts PowerOf(Parts z, int n) {
    Parts result{CasOne(), CasZero()};
    while (n > 0) {
        if (n & 1) result = Mul(result, Copy(z));
        n >>= 1;
        if (n > 0) z = Mul(Copy(z), z);
    }
    CasFreeTree(z.re);
    CasFreeTree(z.im);
    return result;
}

ExprNode* Squares(ExprNode* a, ExprNode* b) {
    return CasAdd(CasPow(a, CasTwo()), CasPow(b, CasTwo()));
}

// The integer exponent in [-64, 64], or false.
bool SmallExponent(const ExprNode* e, int* n) {
    if (e->kind != kExprInteger) return false;
    ExprNode* limit = CasIntegerFromByte(kMaxExpandedExponent);
    const bool small = CasNumberCompareAbs(e, limit) != kCasOrderGreater;
    CasFreeTree(limit);
    if (small) *n = static_cast<int>(CasBigToInt32(e->integer));
    return small;
}

bool NamesAreReal() {
    return !CasComplexCalc() || CasGetVarsReal();
}

bool IsRealName(const ExprNode* x) {
    return NamesAreReal() || (x->name.assume & kRealAssumptions);
}

bool IsRealTree(const ExprNode* t) {
    return CasNonRealCheck(t, 0) == kCasIsReal;
}

bool IsNumericValue(const ExprNode* t) {
    return CasIsNumericConst(t) != 0;
}

// A node without a rule: its arguments written back as values, the node
// dispatched again when one of them was complex, and the result real when it
// is known to be, else re(node) + i im(node) left unevaluated.
ExprNode* WithoutRule(ExprNode* node) {
    bool hadComplex = false;
    CasVisitArgSlots(node, [&hadComplex](ExprNode** slot) {
        if (CasIsComplexValue(*slot) && (*slot)->kind == kExprSymbolicComplex) {
            hadComplex = true;
            *slot = CasComplexToSum(*slot);
        } else if ((*slot)->kind == kExprComplex) {
            hadComplex = true;
        }
        return false;
    });
    if (hadComplex) {
        node->flags &= static_cast<std::uint8_t>(~kExprFlagEvaluated);
        node = CasDispatch(CasNodeNumericFlag(node));
    }
    if (node->kind == kExprError || CasIsComplexValue(node)) return node;
    if ((!hadComplex && !CasComplexCalc()) || IsRealTree(node)) return node;
    return UnevaluatedParts(node);
}

// The node again with its (real) argument, dispatched.
ExprNode* Redispatch(ExprNode* node) {
    node->flags &= static_cast<std::uint8_t>(~kExprFlagEvaluated);
    return CasDispatch(CasNodeNumericFlag(node));
}

ExprNode* OfName(ExprNode* x) {
    return IsRealName(x) ? x : UnevaluatedParts(x);
}

ExprNode* OfSum(ExprNode* node) {
    ExprNode* re = CasZero();
    ExprNode* im = CasZero();
    CasVisitArgSlots(node, [&](ExprNode** slot) {
        Parts p = Take(*slot);
        *slot = nullptr;
        re = CasAdd(re, p.re);
        im = CasAdd(im, p.im);
        return false;
    });
    CasFreeTree(node);
    return Join({re, im});
}

ExprNode* OfProduct(ExprNode* node) {
    Parts total{CasOne(), CasZero()};
    CasVisitArgSlots(node, [&](ExprNode** slot) {
        total = Mul(total, Take(*slot));
        *slot = nullptr;
        return false;
    });
    CasFreeTree(node);
    return Join(total);
}

// b^(c + d i) for b = e or a positive base: b^c (cos(d ln b) + i sin(d ln b)).
ExprNode* PositiveBaseToComplex(ExprNode* base, Parts e) {
    ExprNode* angle = e.im;
    if (base->kind != kExprEuler) angle = CasMul(angle, Apply(kExprLn, CasCopyTree(base)));
    ExprNode* m = CasPow(base, e.re);
    ExprNode* re = CasMul(CasCopyTree(m), Apply(kExprCos, CasCopyTree(angle)));
    return Join({re, CasMul(m, Apply(kExprSin, angle))});
}

// The principal square root of a numeric value re + im i.
Parts NumericSquareRoot(Parts z) {
    if (IsReal(z)) {
        CasFreeTree(z.im);
        if (CasSign(z.re) != kCasSignNegative) return {CasPow(z.re, CasHalf()), CasZero()};
        return {CasZero(), CasPow(Neg(z.re), CasHalf())};
    }
    const int sign = CasSign(z.im);
    ExprNode* modulus = CasPow(Squares(CasCopyTree(z.re), z.im), CasHalf());
    ExprNode* re =
        CasPow(CasDiv(CasAdd(CasCopyTree(modulus), CasCopyTree(z.re)), CasTwo()), CasHalf());
    ExprNode* im = CasPow(CasDiv(CasSub(modulus, z.re), CasTwo()), CasHalf());
    return {re, sign == kCasSignNegative ? Neg(im) : im};
}

// z^n for an integer n; negative powers through the conjugate:
// z^-n = conj(z)^n / (re^2 + im^2)^n.
ExprNode* IntegerPower(Parts z, int n) {
    if (n >= 0) return Join(PowerOf(z, n));
    ExprNode* denominator = CasPow(Squares(CasCopyTree(z.re), CasCopyTree(z.im)),
                                   CasIntegerFromByte(static_cast<std::uint8_t>(-n)));
    Parts w = PowerOf({z.re, Neg(z.im)}, -n);
    return Join({CasDiv(w.re, CasCopyTree(denominator)), CasDiv(w.im, denominator)});
}

// The numerator of an exponent p/2 with |p| <= 64.
bool HalfIntegerExponent(const ExprNode* e, int* p) {
    if (e->kind != kExprRational || !CasHasArgs(e) || !e->args.rest) return false;
    if (!CasIsIntegerN(e->args.rest->node, 2)) return false;
    return SmallExponent(e->args.first, p);
}

ExprNode* OfPower(ExprNode* node) {
    if (node->argc != 2 || !node->args.rest) return WithoutRule(node);
    ExprNode* base = node->args.first;
    ExprNode* exponent = node->args.rest->node;
    const bool realBase = !CasIsComplexValue(base);
    const bool realExponent = !CasIsComplexValue(exponent);
    auto takeBase = [node, base] {
        node->args.first = nullptr;
        CasFreeTree(node);
        return Take(base);
    };
    int n = 0;
    if (realExponent && SmallExponent(exponent, &n)) {
        if (realBase) return Redispatch(node);
        return IntegerPower(takeBase(), n);
    }
    const int baseSign = realBase ? CasSign(base) : kCasUndecided;
    const bool positiveBase = base->kind == kExprEuler || baseSign == kCasSignPositive;
    // Square roots of numeric values, and their integer powers.
    const bool numericRoot =
        realExponent && HalfIntegerExponent(exponent, &n) && IsNumericValue(base) &&
        (realBase ? baseSign == kCasSignNegative && CasComplexCalc() : base->kind == kExprComplex);
    if (numericRoot) return IntegerPower(NumericSquareRoot(takeBase()), n);
    if (realBase && realExponent) {
        if (!CasComplexCalc() || positiveBase || baseSign == kCasSignZero) return Redispatch(node);
        return WithoutRule(node);
    }
    if (realBase && positiveBase) {
        node->args.first = nullptr;
        node->args.rest->node = nullptr;
        CasFreeTree(node);
        return PositiveBaseToComplex(base, Take(exponent));
    }
    return WithoutRule(node);
}

ExprNode* OfExp(ExprNode* node) {
    if (node->argc != 1) return WithoutRule(node);
    ExprNode* a = CasTakeFirstArgAndFree(node);
    if (!CasIsComplexValue(a)) return CasPow(CasEuler(), a);
    return PositiveBaseToComplex(CasEuler(), Take(a));
}

ExprNode* OfLogarithm(ExprNode* node) {
    if (node->argc != 1) return WithoutRule(node);
    const ExprNode* z = node->args.first;
    if (CasIsComplexValue(z) || CasSign(z) == kCasSignNegative)
        return node->kind == kExprLn ? CasLnComplexArg(node) : CasLogComplexArg(node);
    if (!CasComplexCalc() || CasSign(z) == kCasSignPositive) return Redispatch(node);
    return WithoutRule(node);
}

ExprNode* OfAbs(ExprNode* node) {
    if (node->argc != 1) return WithoutRule(node);
    if (CasIsComplexValue(node->args.first)) return CasAbsComplex(node);
    return Redispatch(node);
}

ExprNode* OfArg(ExprNode* node) {
    if (node->argc != 1) return WithoutRule(node);
    if (CasIsComplexValue(node->args.first)) return CasArgOfComplex(node);
    return WithoutRule(node);
}

// sin, cos, tan and their hyperbolic twins of a + b i.
ExprNode* OfTrig(ExprNode* node) {
    if (node->argc != 1) return WithoutRule(node);
    if (!CasIsComplexValue(node->args.first)) return Redispatch(node);
    const int kind = node->kind;
    Parts z = Take(CasTakeFirstArgAndFree(node));
    ExprNode* a = z.re;
    ExprNode* b = z.im;
    auto f = [](int k, ExprNode* x) { return Apply(k, CasCopyTree(x)); };
    ExprNode* re = nullptr;
    ExprNode* im = nullptr;
    switch (kind) {
        case kExprSin:
            re = CasMul(f(kExprSin, a), f(kExprCosh, b));
            im = CasMul(f(kExprCos, a), f(kExprSinh, b));
            break;
        case kExprCos:
            re = CasMul(f(kExprCos, a), f(kExprCosh, b));
            im = Neg(CasMul(f(kExprSin, a), f(kExprSinh, b)));
            break;
        case kExprSinh:
            re = CasMul(f(kExprSinh, a), f(kExprCos, b));
            im = CasMul(f(kExprCosh, a), f(kExprSin, b));
            break;
        case kExprCosh:
            re = CasMul(f(kExprCosh, a), f(kExprCos, b));
            im = CasMul(f(kExprSinh, a), f(kExprSin, b));
            break;
        default: {
            // tan(a + b i) = (sin 2a + i sinh 2b) / (cos 2a + cosh 2b), and
            // tanh with the circular and hyperbolic functions exchanged.
            const bool circular = kind == kExprTan;
            ExprNode* a2 = CasMul(CasTwo(), CasCopyTree(a));
            ExprNode* b2 = CasMul(CasTwo(), CasCopyTree(b));
            const int reNum = circular ? kExprSin : kExprSinh;
            const int reDen = circular ? kExprCos : kExprCosh;
            const int imNum = circular ? kExprSinh : kExprSin;
            const int imDen = circular ? kExprCosh : kExprCos;
            ExprNode* den = CasAdd(f(reDen, a2), f(imDen, b2));
            re = CasDiv(f(reNum, a2), CasCopyTree(den));
            im = CasDiv(f(imNum, b2), den);
            CasFreeTree(a2);
            CasFreeTree(b2);
            break;
        }
    }
    CasFreeTree(a);
    CasFreeTree(b);
    return Join({re, im});
}

bool IsTrigKind(int kind) {
    return (kind >= kExprSin && kind <= kExprTan) || (kind >= kExprSinh && kind <= kExprTanh);
}

bool IsAtom(int kind) {
    switch (kind) {
        case kExprInteger:
        case kExprReal:
        case kExprRational:
        case kExprComplex:
        case kExprPi:
        case kExprEuler:
        case kExprSymbolicComplex:
            return true;
        default:
            return false;
    }
}

// Nodes whose value is not a number the expansion could split: they keep
// their (expanded) elements or stay as they are.
bool IsContainerOrResult(const ExprNode* t) {
    switch (t->kind) {
        case kExprString:
        case kExprInfinity:
        case kExprUndefined:
        case kExprError:
        case kExprNoResult:
        case kExprTrue:
        case kExprFalse:
        case kExprText:
            return true;
        default:
            return CasIsListLike(t) != 0;
    }
}

// Kinds the expansion has a rule for (names and atoms aside).
bool HasRule(const ExprNode* t) {
    switch (t->kind) {
        case kExprPlus:
        case kExprTimes:
        case kExprPower:
        case kExpKind:
        case kExprLn:
        case kExprLog:
        case kExprAbs:
        case kExprArg:
        case kExprRe:
        case kExprIm:
            return true;
        default:
            return IsTrigKind(t->kind) || IsContainerOrResult(t);
    }
}

}  // namespace

ExprNode* CasComplexExpandNode(ExprNode* node) {
    if (!node) return node;
    if (node->kind == kExprName) return OfName(node);
    if (node->kind == kExprImagSymbol) {
        CasFreeTree(node);
        return Join({CasZero(), CasOne()});
    }
    if (IsAtom(node->kind) || IsContainerOrResult(node) || CasIsLeafKind(node->kind)) return node;
    if (!CasHasArgs(node)) return node;
    switch (node->kind) {
        case kExprPlus:
            return OfSum(node);
        case kExprTimes:
            return OfProduct(node);
        case kExprPower:
            return OfPower(node);
        case kExpKind:
            return OfExp(node);
        case kExprLn:
        case kExprLog:
            return OfLogarithm(node);
        case kExprAbs:
            return OfAbs(node);
        case kExprArg:
            return OfArg(node);
        case kExprRe:
        case kExprIm: {
            if (node->argc != 1) return WithoutRule(node);
            const bool imaginary = node->kind == kExprIm;
            Parts p = Take(CasTakeFirstArgAndFree(node));
            CasFreeTree(imaginary ? p.re : p.im);
            return imaginary ? p.im : p.re;
        }
        default:
            break;
    }
    if (IsTrigKind(node->kind)) return OfTrig(node);
    return WithoutRule(node);
}

ExprNode* CasComplexExpandTree(ExprNode* expr) {
    if (!expr) return expr;
    // A node without a rule is taken whole, so that its parts read re(f(x))
    // rather than re(f(re(x) + i im(x))).
    if (CasHasArgs(expr) && HasRule(expr))
        CasVisitArgSlots(expr, [](ExprNode** slot) {
            *slot = CasComplexExpandTree(*slot);
            return false;
        });
    return CasComplexExpandNode(expr);
}

int CasIsComplexExpandable(const ExprNode* expr) {
    if (!expr) return 0;
    if (expr->kind == kExprName || expr->kind == kExprImagSymbol || IsAtom(expr->kind)) return 1;
    if (CasIsLeafKind(expr->kind) || !CasHasArgs(expr)) return 0;
    auto allArgs = [](const ExprNode* t) {
        return !CasForSomeArg(t, [](const ExprNode* a) { return !CasIsComplexExpandable(a); });
    };
    switch (expr->kind) {
        case kExprPlus:
        case kExprTimes:
            return allArgs(expr) ? 1 : 0;
        case kExprPower: {
            if (expr->argc != 2 || !allArgs(expr)) return 0;
            const ExprNode* base = expr->args.first;
            const ExprNode* exponent = expr->args.rest->node;
            int n = 0;
            if (SmallExponent(exponent, &n) || base->kind == kExprEuler) return 1;
            return HalfIntegerExponent(exponent, &n) && IsNumericValue(base) ? 1 : 0;
        }
        case kExpKind:
        case kExprLn:
        case kExprAbs:
        case kExprArg:
        case kExprRe:
        case kExprIm:
            return expr->argc == 1 && allArgs(expr) ? 1 : 0;
        case kExprLog:
            return expr->argc == 1 && allArgs(expr) ? 1 : 0;
        default:
            return IsTrigKind(expr->kind) && expr->argc == 1 && allArgs(expr) ? 1 : 0;
    }
}

ExprNode* CasComplexToRealImag(ExprNode* expr) {
    return CasComplexToSum(CasComplexExpandTree(expr));
}

}  // namespace tl
