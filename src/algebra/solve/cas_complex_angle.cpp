#include "algebra/solve/cas_complex_angle.h"

#include "algebra/kernel/cas_complex_parts.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_complex_value.h"
#include "algebra/solve/cas_trig_kinds.h"

namespace tl {

namespace {

constexpr int kSignumKind = 15;

ExprNode* Undefined2(ExprNode* a, ExprNode* b) {
    return CasFreeAndError2(a, b, kCasUndefined);
}

ExprNode* Signum(ExprNode* x) {
    return CasNewNode1Eval(kSignumKind, x);
}

ExprNode* Atan(ExprNode* x) {
    return CasNewNode1Eval(kExprArcTan, x);
}

ExprNode* MinusHalfPi() {
    return CasMul(CasMinusOne(), CasHalfPi());
}

// (pi/2) signum(im) - atan(re/im): the angle whenever im is not 0.
ExprNode* AngleOffImaginaryAxis(ExprNode* re, ExprNode* im) {
    const int sign = CasSign(im);
    ExprNode* quarter = sign == kCasSignPositive   ? CasHalfPi()
                        : sign == kCasSignNegative ? MinusHalfPi()
                                                   : CasMul(CasHalfPi(), Signum(CasCopyTree(im)));
    return CasSub(quarter, Atan(CasDiv(re, im)));
}

// 2 atan(im / (|z| + re)) where nothing about the signs is known: unlike
// the form through atan(re/im) it keeps its value where im is 0 and re
// positive, and fails only on the negative real axis, where the angle jumps.
ExprNode* HalfAngle(ExprNode* re, ExprNode* im) {
    ExprNode* modulus = CasPow(
        CasAdd(CasPow(CasCopyTree(re), CasTwo()), CasPow(CasCopyTree(im), CasTwo())), CasHalf());
    return CasMul(CasTwo(), Atan(CasDiv(im, CasAdd(modulus, re))));
}

// 0 for positive x, pi for negative x, 201 for zero; otherwise
// (pi/2)(1 - signum(x)).
ExprNode* ArgOfReal(ExprNode* x) {
    switch (CasSign(x)) {
        case kCasSignPositive:
            CasFreeTree(x);
            return CasZero();
        case kCasSignNegative:
            CasFreeTree(x);
            return CasPi();
        case kCasSignZero:
            return CasFreeAndError(x, kCasUndefined);
        default:
            return CasMul(CasHalfPi(), CasSub(CasOne(), Signum(x)));
    }
}

// The direction of a signed infinity (a copy), or null for anything else.
ExprNode* DirectionOfInfinity(const ExprNode* x) {
    if (x->kind != kExprInfinity || !CasHasArgs(x)) return nullptr;
    return CasCopyTree(x->args.first);
}

ExprNode* AngleOfInfiniteParts(ExprNode* re, ExprNode* im) {
    ExprNode* dre = DirectionOfInfinity(re);
    ExprNode* dim = DirectionOfInfinity(im);
    // A finite part beside an infinite one only breaks the tie on the
    // negative real axis (the angle of (-inf, -1) is -pi).
    if (dre && !dim) {
        if (CasSign(dre) == kCasSignNegative && CasSign(im) == kCasSignNegative) {
            CasFreeTree(dre);
            CasFreeTree(re);
            CasFreeTree(im);
            return CasMul(CasMinusOne(), CasPi());
        }
        dim = CasZero();
    } else if (dim && !dre) {
        dre = CasZero();
    }
    CasFreeTree(re);
    CasFreeTree(im);
    return CasAngleOfParts(dre, dim);
}

}  // namespace

ExprNode* CasAngleOfParts(ExprNode* re, ExprNode* im) {
    if (CasIsUnsignedInfinity(re) || CasIsUnsignedInfinity(im)) return Undefined2(re, im);
    if (re->kind == kExprInfinity || im->kind == kExprInfinity) return AngleOfInfiniteParts(re, im);
    const int sr = CasSign(re);
    const int si = CasSign(im);
    if (sr == kCasSignZero) {
        CasFreeTree(re);
        switch (si) {
            case kCasSignZero:
                return CasFreeAndError(im, kCasUndefined);
            case kCasSignPositive:
                CasFreeTree(im);
                return CasHalfPi();
            case kCasSignNegative:
                CasFreeTree(im);
                return MinusHalfPi();
            default:
                return CasMul(CasHalfPi(), Signum(im));
        }
    }
    if (si == kCasSignZero) {
        CasFreeTree(im);
        return ArgOfReal(re);
    }
    if (sr == kCasSignPositive) return Atan(CasDiv(im, re));
    if (sr == kCasSignNegative && si == kCasSignPositive)
        return CasAdd(CasPi(), Atan(CasDiv(im, re)));
    if (sr == kCasSignNegative && si == kCasSignNegative)
        return CasSub(Atan(CasDiv(im, re)), CasPi());
    if (si == kCasSignPositive || si == kCasSignNegative || sr == kCasSignNegative)
        return AngleOffImaginaryAxis(re, im);
    return HalfAngle(re, im);
}

ExprNode* CasArgOfComplex(ExprNode* argNode) {
    if (!CasHasArgs(argNode)) return argNode;
    ExprNode* z = CasTakeFirstArgAndFree(argNode);
    if (CasSign(z) == kCasSignZero) return CasFreeAndError(z, kCasUndefined);
    if (!CasIsComplexValue(z)) return ArgOfReal(z);
    ExprNode *re, *im;
    CasSplitComplex(z, &re, &im);
    return CasAngleOfParts(re, im);
}

ExprNode* CasAbsComplex(ExprNode* absNode) {
    if (!CasHasArgs(absNode) || !CasIsComplexValue(absNode->args.first))
        return CasDispatch(absNode);
    ExprNode* z = CasTakeFirstArgAndFree(absNode);
    if (z->kind == kExprComplex) return CasNumberModulus(z);
    ExprNode *re, *im;
    CasSplitComplex(z, &re, &im);
    if (CasIsZero(re)) {
        CasFreeTree(re);
        return CasNewNode1Eval(kExprAbs, im);
    }
    if (CasIsZero(im)) {
        CasFreeTree(im);
        return CasNewNode1Eval(kExprAbs, re);
    }
    ExprNode* squares = CasAdd(CasPow(re, CasTwo()), CasPow(im, CasTwo()));
    return CasPow(squares, CasHalf());
}

ExprNode* CasLnComplexArg(ExprNode* lnNode) {
    if (!CasHasArgs(lnNode)) return lnNode;
    ExprNode* z = lnNode->args.first;
    if (CasIsComplexValue(z)) {
        z = CasTakeFirstArgAndFree(lnNode);
        ExprNode* angle = CasArgOfComplex(CasNewNode1(kExprArg, CasCopyTree(z)));
        ExprNode* modulus = CasAbsComplex(CasNewNode1(kExprAbs, z));
        return CasMakeComplex(CasNewNode1Eval(kExprLn, modulus), angle);
    }
    if (CasSign(z) != kCasSignNegative) return lnNode;
    z = CasTakeFirstArgAndFree(lnNode);
    ExprNode* minusZ = CasIsNumber(z) ? CasNumberNegate(z) : CasMul(CasMinusOne(), z);
    return CasMakeComplex(CasNewNode1Eval(kExprLn, minusZ), CasPi());
}

ExprNode* CasLogComplexArg(ExprNode* logNode) {
    if (!CasHasArgs(logNode) || logNode->argc != 1) return CasDispatch(logNode);
    const ExprNode* z = logNode->args.first;
    if (!CasIsComplexValue(z) && CasSign(z) != kCasSignNegative) return CasDispatch(logNode);
    logNode->kind = kExprLn;
    ExprNode *re, *im;
    CasSplitComplex(CasLnComplexArg(logNode), &re, &im);
    // The real part divides by the expanded ln(10) (ln 2 + ln 5), so that
    // ln|z| cancels with it; the imaginary part keeps ln(10) whole.
    ExprNode* inverse = CasPow(CasNewNode1Eval(kExprLn, CasTen()), CasMinusOne());
    ExprNode* lnTen = CasNewNode1(kExprLn, CasTen());
    lnTen->flags |= kExprFlagEvaluated;
    ExprNode* scaledIm = CasIsZero(im) ? im : CasMul(im, CasPow(lnTen, CasMinusOne()));
    if (CasIsZero(im)) CasFreeTree(lnTen);
    return CasMakeComplex(CasMul(re, inverse), scaledIm);
}

}  // namespace tl
