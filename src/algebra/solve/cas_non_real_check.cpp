#include "algebra/solve/cas_non_real_check.h"

#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_real_exact.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/solve/cas_compare.h"

namespace tl {

namespace {

// Kinds by number that only this check names.
constexpr std::uint8_t kSignum = 15;
constexpr std::uint8_t kExp = 18;
constexpr std::uint8_t kSin = 21;
constexpr std::uint8_t kCos = 22;
constexpr std::uint8_t kTan = 23;
constexpr std::uint8_t kArcSin = 24;
constexpr std::uint8_t kArcCos = 25;
constexpr std::uint8_t kArcTan = 26;
constexpr std::uint8_t kSinh = 27;
constexpr std::uint8_t kCosh = 28;
constexpr std::uint8_t kTanh = 29;
constexpr std::uint8_t kArSinh = 30;
constexpr std::uint8_t kArCosh = 31;
constexpr std::uint8_t kArTanh = 32;
constexpr std::uint8_t kFactorial = 33;
constexpr std::uint8_t kSqrt = 173;

constexpr std::uint8_t kSignedName = kExprAssumeReal | kExprAssumePositive | kExprAssumeNegative;

int Check(const ExprNode* x);

bool NamesReal() {
    return !CasComplexCalc() || CasGetVarsReal();
}

// Realness of all arguments: real when all are, undecided otherwise.
int ArgsReal(const ExprNode* x) {
    return CasForSomeArg(x, [](const ExprNode* a) { return Check(a) != kCasIsReal; })
               ? kCasRealnessUndecided
               : kCasIsReal;
}

// A sum with exactly one non-real term and real others is non-real; a
// product likewise when the real factors are known not to be zero.
int SumOrProduct(const ExprNode* x) {
    int nonReal = 0;
    bool undecided = false;
    bool zeroPossible = false;
    CasForSomeArg(x, [&](const ExprNode* part) {
        const int realness = Check(part);
        if (realness == kCasIsNonReal)
            ++nonReal;
        else if (realness == kCasRealnessUndecided)
            undecided = true;
        else if (x->kind == kExprTimes) {
            const int sign = CasSign(part);
            zeroPossible |= sign != kCasSignPositive && sign != kCasSignNegative;
        }
        return false;
    });
    if (undecided || nonReal > 1) return kCasRealnessUndecided;
    if (nonReal == 0) return kCasIsReal;
    return zeroPossible ? kCasRealnessUndecided : kCasIsNonReal;
}

bool OddDenominator(const ExprNode* rational) {
    const ExprNode* den = rational->args.rest->node;
    return den->kind == kExprInteger && CasBigTestBit(den->integer, 0) == 1;
}

// A real exponent of a negative base: integers keep the power real; in real
// calculation so do fractions (and decimals read as fractions) with an odd
// denominator, which take the real root. Other numbers leave the reals; any
// other exponent might be an integer, so it leaves the answer open.
int NegativeBaseExponent(const ExprNode* e) {
    if (CasIsIntegerValued(e)) return kCasIsReal;
    if (e->kind == kExprRational && CasIsWellFormedNumber(e))
        return !CasComplexCalc() && OddDenominator(e) ? kCasIsReal : kCasIsNonReal;
    if (e->kind == kExprReal) {
        if (CasComplexCalc()) return kCasIsNonReal;
        ExprNode* exact = CasRealNodeToExact(CasCopyTree(e));
        const int answer = exact->kind == kExprRational || exact->kind == kExprInteger
                               ? NegativeBaseExponent(exact)
                               : kCasRealnessUndecided;
        CasFreeTree(exact);
        return answer;
    }
    return kCasRealnessUndecided;
}

int Power(const ExprNode* base, const ExprNode* exponent) {
    if (Check(base) != kCasIsReal || Check(exponent) != kCasIsReal) return kCasRealnessUndecided;
    if (CasIsIntegerValued(exponent)) return kCasIsReal;
    switch (CasSign(base)) {
        case kCasSignPositive:
        case kCasSignZero:
            return kCasIsReal;
        case kCasSignNegative:
            return NegativeBaseExponent(exponent);
        default:
            return kCasRealnessUndecided;
    }
}

// ln or log: real for positive arguments, non-real when one is negative.
int Logarithm(const ExprNode* x) {
    if (ArgsReal(x) != kCasIsReal) return kCasRealnessUndecided;
    bool allPositive = true;
    bool negative = false;
    CasForSomeArg(x, [&](const ExprNode* arg) {
        const int sign = CasSign(arg);
        allPositive &= sign == kCasSignPositive;
        negative |= sign == kCasSignNegative;
        return false;
    });
    if (negative) return kCasIsNonReal;
    return allPositive ? kCasIsReal : kCasRealnessUndecided;
}

// An order of the argument against the end of the real domain: `outside` is
// the order that leaves it.
int Domain(int order, int outside) {
    if (order == kCasUndecided) return kCasRealnessUndecided;
    return order == outside ? kCasIsNonReal : kCasIsReal;
}

int InverseFunction(const ExprNode* x) {
    const ExprNode* a = x->args.first;
    if (x->args.rest || Check(a) != kCasIsReal) return kCasRealnessUndecided;
    if (x->kind == kArCosh) {
        ExprNode* one = CasOne();
        const int order = CasCompareValues(a, one);
        CasFreeTree(one);
        return Domain(order, kCasOrderLess);
    }
    return Domain(CasCompareWithOneApprox(a), kCasOrderGreater);
}

int Check(const ExprNode* x) {
    if (!x) return kCasRealnessUndecided;
    switch (x->kind) {
        case kExprInteger:
        case kExprReal:
        case kExprRational:
        case kExprPi:
        case kExprEuler:
        case kExprConstN:
            return kCasIsReal;
        case kExprName:
            return NamesReal() || (x->name.assume & kSignedName) ? kCasIsReal
                                                                 : kCasRealnessUndecided;
        case kExprConst:
            return NamesReal() ? kCasIsReal : kCasRealnessUndecided;
        case kExprComplex:
            return CasIsWellFormedNumber(x) && CasIsZero(x->args.rest->node) ? kCasIsReal
                                                                           : kCasIsNonReal;
        case kExprSymbolicComplex:
        case kExprImagSymbol:
            return kCasIsNonReal;
        default:
            break;
    }
    if (!CasHasArgs(x)) return kCasRealnessUndecided;
    switch (x->kind) {
        case kExprInfinity: {
            const int sign = CasSign(x->args.first);
            if (sign == kCasSignPositive || sign == kCasSignNegative) return kCasIsReal;
            return Check(x->args.first) == kCasIsNonReal ? kCasIsNonReal : kCasRealnessUndecided;
        }
        case kExprPlus:
        case kExprTimes:
            return SumOrProduct(x);
        case kExprPower:
            return x->args.rest ? Power(x->args.first, x->args.rest->node)
                                : kCasRealnessUndecided;
        case kSqrt: {
            ExprNode* half = CasHalf();
            const int answer = Power(x->args.first, half);
            CasFreeTree(half);
            return answer;
        }
        case kExprLn:
        case kExprLog:
            return Logarithm(x);
        case kArcSin:
        case kArcCos:
        case kArTanh:
        case kArCosh:
            return InverseFunction(x);
        // Real whatever their argument.
        case kExprAbs:
        case kExprArg:
        case kExprRe:
        case kExprIm:
            return kCasIsReal;
        // Real on real arguments.
        case kSignum:
        case kExp:
        case kSin:
        case kCos:
        case kTan:
        case kArcTan:
        case kSinh:
        case kCosh:
        case kTanh:
        case kArSinh:
        case kFactorial:
            return ArgsReal(x);
        default:
            return kCasRealnessUndecided;
    }
}

}  // namespace

int CasNonRealCheck(const ExprNode* x, int /*mode*/) {
    return Check(x);
}

}  // namespace tl
