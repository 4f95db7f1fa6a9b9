#include "algebra/solve/cas_exp_rewrite.h"

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/solve/cas_rewrite_walk.h"
#include "algebra/solve/cas_trig_kinds.h"

namespace tl {

namespace {

ExprNode* Fn(int kind, ExprNode* arg) {
    return CasNewNode1Eval(kind, arg);
}

ExprNode* Exp(ExprNode* u) {
    return CasPow(CasEuler(), u);
}

ExprNode* Sqrt(ExprNode* u) {
    return CasPow(u, CasHalf());
}

ExprNode* Square(const ExprNode* u) {
    return CasPow(CasCopyTree(u), CasTwo());
}

ExprNode* TimesI(const ExprNode* u) {
    return CasMul(CasImaginaryUnit(), CasCopyTree(u));
}

ExprNode* TimesMinusI(const ExprNode* u) {
    return CasMul(CasMinusImaginaryUnit(), CasCopyTree(u));
}

bool IsCall(const ExprNode* t) {
    return t->argc == 1 && CasHasArgs(t);
}

// --- trigonometric and hyperbolic functions as exponentials ----------------------------

ExprNode* TrigAsExp(int kind, const ExprNode* u) {
    const bool circular = kind <= kExprTan;
    ExprNode* up = Exp(circular ? TimesI(u) : CasCopyTree(u));
    ExprNode* down = Exp(circular ? TimesMinusI(u) : CasMul(CasMinusOne(), CasCopyTree(u)));
    switch (kind) {
        case kExprSin:
            return CasDiv(CasSub(up, down), CasMul(CasTwo(), CasImaginaryUnit()));
        case kExprCos:
        case kExprCosh:
            return CasDiv(CasAdd(up, down), CasTwo());
        case kExprSinh:
            return CasDiv(CasSub(up, down), CasTwo());
        case kExprTan: {
            ExprNode* sum = CasAdd(CasCopyTree(up), CasCopyTree(down));
            return CasDiv(CasSub(up, down), CasMul(CasImaginaryUnit(), sum));
        }
        default: {  // tanh
            ExprNode* sum = CasAdd(CasCopyTree(up), CasCopyTree(down));
            return CasDiv(CasSub(up, down), sum);
        }
    }
}

bool Converts(int kind, int withTan, int withHyperbolic) {
    switch (kind) {
        case kExprSin:
        case kExprCos:
            return true;
        case kExprTan:
            return withTan != 0;
        case kExprSinh:
        case kExprCosh:
            return withHyperbolic != 0;
        case kExprTanh:
            return withTan && withHyperbolic;
        default:
            return false;
    }
}

// --- exponentials as trigonometric functions ----------------------------------------------

// u = re + im i, reading names as real: complex numbers and complex leading
// factors of the terms give the imaginary part.
void SplitExponent(const ExprNode* u, ExprNode** re, ExprNode** im) {
    *re = CasZero();
    *im = CasZero();
    auto term = [re, im](const ExprNode* t) {
        const ExprNode* c = t->kind == kExprComplex ? t : nullptr;
        ExprNode* rest = nullptr;
        if (!c && t->kind == kExprTimes && CasHasArgs(t) && t->args.first->kind == kExprComplex) {
            c = t->args.first;
            ExprNode* others = CasCopyTree(t);
            CasFreeTree(CasPopFirstArg(others));
            rest = CasNormalizeProduct(others);
        }
        if (!c || !CasHasArgs(c) || !c->args.rest) {
            *re = CasAdd(*re, CasCopyTree(t));
            return false;
        }
        ExprNode* a = CasCopyTree(c->args.first);
        ExprNode* b = CasCopyTree(c->args.rest->node);
        if (rest) {
            a = CasMul(a, CasCopyTree(rest));
            b = CasMul(b, rest);
        }
        *re = CasAdd(*re, a);
        *im = CasAdd(*im, b);
        return false;
    };
    if (u->kind == kExprPlus && CasHasArgs(u))
        CasForSomeArg(u, term);
    else
        term(u);
}

bool IsPowerOfE(const ExprNode* t) {
    return t->kind == kExprPower && CasHasArgs(t) && t->args.rest &&
           t->args.first->kind == kExprEuler;
}

// cos b + i sin b.
ExprNode* Circle(ExprNode* b) {
    ExprNode* sin = Fn(kExprSin, CasCopyTree(b));
    return CasAdd(Fn(kExprCos, b), CasMul(CasImaginaryUnit(), sin));
}

// e^(a + b i) as e^a (cos b + i sin b) when b is not 0.
ExprNode* ImaginaryPowerAsTrig(ExprNode* node) {
    if (!IsPowerOfE(node)) return node;
    ExprNode* re = nullptr;
    ExprNode* im = nullptr;
    SplitExponent(node->args.rest->node, &re, &im);
    if (CasIsZero(im)) {
        CasFreeTree(re);
        CasFreeTree(im);
        return node;
    }
    CasFreeTree(node);
    if (CasIsZero(re)) {
        CasFreeTree(re);
        return Circle(im);
    }
    return CasMul(Exp(re), Circle(im));
}

// e^(a + b i) as (cosh a + sinh a)(cos b + i sin b), either factor left out
// for a part that is 0.
ExprNode* PowerAsTrig(ExprNode* node) {
    if (!IsPowerOfE(node)) return node;
    ExprNode* re = nullptr;
    ExprNode* im = nullptr;
    SplitExponent(node->args.rest->node, &re, &im);
    CasFreeTree(node);
    ExprNode* result = nullptr;
    if (!CasIsZero(re))
        result = CasAdd(Fn(kExprCosh, CasCopyTree(re)), Fn(kExprSinh, CasCopyTree(re)));
    CasFreeTree(re);
    if (!CasIsZero(im)) {
        ExprNode* circle = Circle(im);
        result = result ? CasMul(result, circle) : circle;
    } else {
        CasFreeTree(im);
    }
    return result ? result : CasOne();
}

ExprNode* EulerAsTrig(ExprNode* node) {
    if (node->kind != kExprEuler) return node;
    CasFreeTree(node);
    return CasAdd(Fn(kExprSinh, CasOne()), Fn(kExprCosh, CasOne()));
}

// --- inverse functions as logarithms --------------------------------------------------

ExprNode* Ln(ExprNode* u) {
    return Fn(kExprLn, u);
}

// i u + sqrt(1 - u^2), the argument of the logarithms of arcsin and arccos.
ExprNode* ArcSinArgument(const ExprNode* u) {
    return CasAdd(TimesI(u), Sqrt(CasSub(CasOne(), Square(u))));
}

ExprNode* ArcAsLn(ExprNode* node) {
    if (!IsCall(node)) return node;
    const ExprNode* u = node->args.first;
    ExprNode* result = nullptr;
    switch (node->kind) {
        case kExprArcSin:
            result = CasMul(CasMinusImaginaryUnit(), Ln(ArcSinArgument(u)));
            break;
        case kExprArcCos:
            result = CasAdd(CasDiv(CasPi(), CasTwo()),
                            CasMul(CasImaginaryUnit(), Ln(ArcSinArgument(u))));
            break;
        case kExprArcTan: {
            ExprNode* difference =
                CasSub(Ln(CasSub(CasOne(), TimesI(u))), Ln(CasAdd(CasOne(), TimesI(u))));
            result = CasMul(CasDiv(CasImaginaryUnit(), CasTwo()), difference);
            break;
        }
        case kExprArSinh:
            result = Ln(CasAdd(CasCopyTree(u), Sqrt(CasAdd(Square(u), CasOne()))));
            break;
        case kExprArCosh:
            result = Ln(CasAdd(CasCopyTree(u), Sqrt(CasSub(Square(u), CasOne()))));
            break;
        case kExprArTanh: {
            ExprNode* difference =
                CasSub(Ln(CasAdd(CasOne(), CasCopyTree(u))), Ln(CasSub(CasOne(), CasCopyTree(u))));
            result = CasDiv(difference, CasTwo());
            break;
        }
        default:
            return node;
    }
    CasFreeTree(node);
    return result;
}

}  // namespace

ExprNode* CasTrigToExpNode(ExprNode* node, int withTan, int withHyperbolic) {
    if (!node || !IsCall(node) || !Converts(node->kind, withTan, withHyperbolic)) return node;
    ExprNode* result = TrigAsExp(node->kind, node->args.first);
    CasFreeTree(node);
    return result;
}

ExprNode* CasTrigToExpCore(ExprNode* tree) {
    return CasEvaluate(
        CasRewriteBottomUp(tree, [](ExprNode* n) { return CasTrigToExpNode(n, 1, 1); }));
}

ExprNode* CasToExpFormEval(ExprNode* e) {
    return CasTrigToExpCore(e);
}

ExprNode* CasExpToTrigTree(ExprNode* e) {
    return CasRewriteBottomUp(e, ImaginaryPowerAsTrig);
}

ExprNode* CasExpToTrigCore(ExprNode* tree) {
    tree = CasRewriteBottomUp(tree, PowerAsTrig);
    return CasEvaluate(CasRewriteBottomUp(tree, EulerAsTrig));
}

ExprNode* CasArcToLnCore(ExprNode* tree) {
    return CasEvaluate(CasRewriteBottomUp(tree, ArcAsLn));
}

ExprNode* CasFnExpToTrig(ExprNode* node) {
    return CasRewriteHandler(node, CasExpToTrigCore);
}

ExprNode* CasFnTrigToExp(ExprNode* node) {
    return CasRewriteHandler(node, CasTrigToExpCore);
}

}  // namespace tl
