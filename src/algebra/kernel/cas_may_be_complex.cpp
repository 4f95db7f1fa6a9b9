#include "algebra/kernel/cas_may_be_complex.h"

#include "algebra/kernel/cas_complex_parts.h"

#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/cas_approx_copy.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

namespace {

constexpr std::uint8_t kExprArcSin = 24;
constexpr std::uint8_t kExprArcCos = 25;
constexpr std::uint8_t kExprArCosh = 31;
constexpr std::uint8_t kExprArTanh = 32;
constexpr std::uint8_t kExprAssistWrap = 125;
constexpr std::uint8_t kExprSqrt = 173;
constexpr std::uint8_t kExprFrac = 183;
constexpr int kNonRealInCalculation = 17;
// Larger sums and products are not worth an imaginary-part computation.
constexpr int kImagPartTreeLimit = 120;

constexpr int kSignNegative = 2;

bool NegativeSign(const ExprNode* n) {
    return CasGetServices().solve.sign(n) == kSignNegative;
}

bool IsNegativePlainNumber(const ExprNode* n) {
    return n->kind != kExprComplex && CasIsWellFormedNumber(n) && CasNumberSign(n) < 0;
}

bool OddDenominator(const ExprNode* rational) {
    const ExprNode* den = rational->args.rest->node;
    return den->kind == kExprInteger && CasBigTestBit(den->integer, 0) == 1;
}

// A rational exponent of a negative base keeps the power real only in real
// mode and with an odd denominator.
int RationalExponentMayBeComplex(const ExprNode* rational) {
    return CasComplexCalc() || !OddDenominator(rational) ? 1 : 0;
}

bool IsNegatedInfinity(const ExprNode* n) {
    if (CasIsMinusInfinity(n)) return true;
    return n->kind == kExprTimes && n->argc == 2 && CasHasArgs(n) && n->args.rest &&
           CasIsMinusOne(n->args.first) && n->args.rest->node->kind == kExprInfinity;
}

// -1, 0 or 1: the exponent of a power of a negative base decides (0 real,
// 1 may be complex), or -1 when it does not.
int NegativeBaseExponent(const ExprNode* exponent) {
    switch (exponent->kind) {
        case kExprInteger:
            return 0;
        case kExprRational:
            return CasIsWellFormedNumber(exponent) ? RationalExponentMayBeComplex(exponent) : 1;
        case kExprReal: {
            if (CasComplexCalc()) return 1;
            // Only integral reals are made exact here; any other decimal
            // exponent is taken to possibly leave the reals.
            ExprNode* exact = CasIntegralRealsToExact(CasCopyTree(exponent));
            const int answer = exact->kind == kExprInteger ? 0 : 1;
            CasFreeTree(exact);
            return answer;
        }
        default:
            break;
    }
    ExprNode* e = CasCopyTree(exponent);
    if (e->kind == kExprAssistWrap && e->argc == 1) e = CasTakeFirstArgAndFree(e);
    ExprNode* frac = CasNewNode1Eval(kExprFrac, CasEvaluate(e));
    int answer = -1;
    if (frac->kind == kExprInteger)
        answer = 0;
    else if (frac->kind == kExprRational && CasIsWellFormedNumber(frac))
        answer = RationalExponentMayBeComplex(frac);
    else if (frac->flags & kExprFlagNumeric)
        answer = 1;
    CasFreeTree(frac);
    return answer;
}

// Sets the complex-calculation word for its lifetime.
class ComplexCalcScope {
public:
    explicit ComplexCalcScope(int on) : saved_(CasComplexCalc()) { CasSetComplexCalc(on); }
    ~ComplexCalcScope() { CasSetComplexCalc(saved_); }
    ComplexCalcScope(const ComplexCalcScope&) = delete;
    ComplexCalcScope& operator=(const ComplexCalcScope&) = delete;

private:
    int saved_;
};

bool HoldsKind(const ExprNode* tree, int kind) {
    switch (kind) {
        case kExprComplex:
            return CasTreeAny(tree,
                              [](const ExprNode* n) { return n->kind == kExprComplex ? 1 : 0; });
        case kExprImagSymbol:
            return CasTreeAny(tree,
                              [](const ExprNode* n) { return n->kind == kExprImagSymbol ? 1 : 0; });
        default:
            return CasTreeAny(tree,
                              [](const ExprNode* n) { return n->kind == kExprIntegral ? 1 : 0; });
    }
}

// A small sum or product whose imaginary part is zero is real.
bool RealByImaginaryPart(const ExprNode* x) {
    if (CasTreeSize(x) >= kImagPartTreeLimit || HoldsKind(x, kExprIntegral)) return false;
    const int complexCalc = CasComplexCalc();
    ExprNode* im = nullptr;
    {
        ComplexCalcScope scope(1);
        im = CasImagPart(CasCopyTree(x));
    }
    const bool zero = CasIsZero(im) != 0;
    CasFreeTree(im);
    return zero && (complexCalc || (!HoldsKind(x, kExprComplex) && !HoldsKind(x, kExprImagSymbol)));
}

bool AbsAboveOneApprox(const ExprNode* x) {
    if (x->kind == kExprInfinity) return true;
    ExprNode* value = CasApproxCopy(x);
    const bool above = CasIsNumber(value) && CasNumberAbsAboveOne(value);
    CasFreeTree(value);
    return above;
}

}  // namespace

int CasMayBeComplex(const ExprNode* x) {
    if (!x) return 0;
    if (CasErrorHasCode(x, kNonRealInCalculation) || x->kind == kExprComplex ||
        x->kind == kExprSymbolicComplex)
        return 1;
    if (!CasHasArgs(x)) return 0;
    if (x->kind == kExprPower && x->args.rest && NegativeSign(x->args.first)) {
        const int answer = NegativeBaseExponent(x->args.rest->node);
        if (answer >= 0) return answer;
    }
    if (x->kind == kExprSqrt) {
        ExprNode* value = CasApproxCopy(x->args.first);
        const bool negative = NegativeSign(value);
        CasFreeTree(value);
        if (negative) return 1;
    }
    // A zero imaginary part can only turn a "may be complex" into "real", so
    // the parts come first and the imaginary part is computed only when they
    // flag something: with names taken as complex it is costly (the parts of
    // x^21 alone run to hundreds of nodes) and may not fit in algebra memory.
    const bool flagged =
        CasForSomeArg(x, [](const ExprNode* a) { return CasMayBeComplex(a) != 0; }) ||
        CasNodeMayBeComplex(x) != 0;
    if (!flagged) return 0;
    if ((x->kind == kExprTimes || x->kind == kExprPlus) && RealByImaginaryPart(x)) return 0;
    return 1;
}

int CasNodeMayBeComplex(const ExprNode* node) {
    if (!node) return 0;
    if (node->kind == kExprComplex || node->kind == kExprSymbolicComplex) return 1;
    if (!CasHasArgs(node)) return 0;
    const ExprNode* a = node->args.first;
    const ExprNode* b = node->args.rest ? node->args.rest->node : nullptr;
    switch (node->kind) {
        case kExprPower:
            if (!b || !IsNegativePlainNumber(a) || b->kind != kExprRational ||
                !CasIsWellFormedNumber(b))
                return 0;
            return RationalExponentMayBeComplex(b);
        case kExprLn:
        case kExprLog:
            if (b) return NegativeSign(b) ? 1 : 0;
            return IsNegatedInfinity(a) || CasIsInfiniteInAssistant(a) || NegativeSign(a) ? 1 : 0;
        case kExprArcSin:
        case kExprArcCos:
        case kExprArTanh:
            return IsNegatedInfinity(a) || AbsAboveOneApprox(a) ? 1 : 0;
        case kExprArCosh:
            return IsNegatedInfinity(a) || CasIsInfiniteInAssistant(a) ||
                           CasGetServices().solve.compareWithOne(a) == 2
                       ? 1
                       : 0;
        default:
            return 0;
    }
}

int CasIsInfiniteInAssistant(const ExprNode* x) {
    if (!x || !CasGetAssistantMode()) return 0;
    ExprNode* value = CasEvaluate(CasCopyTree(x));
    const int answer = CasIsUnsignedInfinity(value);
    CasFreeTree(value);
    return answer;
}

int CasApproximatesToReal(const ExprNode* node) {
    if (!node || !(node->flags & kExprFlagNumeric)) return 0;
    ExprNode* value = CasApproxCopy(node);
    const int answer = value->kind == kExprReal ? 1 : 0;
    CasFreeTree(value);
    return answer;
}

}  // namespace tl
