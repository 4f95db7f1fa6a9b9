#include "algebra/kernel/cas_sign_tests.h"

#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/cas_approx_copy.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_distribute.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_numeric_const.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

namespace {

constexpr std::uint8_t kExprSin = 21;
constexpr std::uint8_t kExprCos = 22;
// The sign marks of the limit code's bounded-oscillation markers.
constexpr int kMarkPositive = 1;
constexpr int kMarkNegative = 2;

int& Mode() {
    return CasGlobals().modes.signTestMode;
}

bool Loose() {
    return Mode() != kCasSignStrict;
}

bool IsNumberKind(const ExprNode* n) {
    return n->kind == kExprInteger || n->kind == kExprReal || n->kind == kExprRational;
}

bool IsNumeric(const ExprNode* n) {
    return (n->flags & kExprFlagNumeric) != 0;
}

bool IsNumberOrConstKind(const ExprNode* n) {
    return CasIsNumberOrConst(n) != 0;
}

bool IsIntegerOfParity(const ExprNode* n, int parity) {
    return n->kind == kExprInteger && n->integer && CasBigTestBit(n->integer, 0) == parity;
}

// Visits the arguments until f answers true; whether it did.
template <class F>
bool SomeArg(ExprNode* n, F&& f) {
    return CasVisitArgSlots(n, [&](ExprNode** slot) { return f(*slot); }) != nullptr;
}

int Mark(const ExprNode* n) {
    return (n->flags & kExprFlagMarkField) >> 4;
}

bool HoldsInfinity(const ExprNode* n) {
    return CasTreeAny(n, [](const ExprNode* m) { return m->kind == kExprInfinity ? 1 : 0; }) != 0;
}

// A plain number that is not zero, with the sign asked for.
bool NumberHasSign(const ExprNode* n, bool negative) {
    if (!CasIsWellFormedNumber(n) || n->kind == kExprComplex || CasIsZero(n)) return false;
    return (CasIsNegativeSign(n) != 0) == negative;
}

// The value of a numeric tree decides: its approximation must be a
// non-zero real of the sign asked for.
int NumericTest(const ExprNode* x, bool negative) {
    ExprNode* value = CasApproxCopy(x);
    const bool yes = NumberHasSign(value, negative);
    CasFreeTree(value);
    return yes ? 1 : 0;
}

int PositiveProduct(ExprNode* x) {
    if (IsNumeric(x)) return NumericTest(x, false);
    if (!CasHasArgs(x)) return 0;
    int negatives = 0;
    bool known = true;
    SomeArg(x, [&](ExprNode* f) {
        if (CasIsPositive(f)) return false;
        if (!CasIsNegative(f)) return known = false, true;
        ++negatives;
        return false;
    });
    return known && negatives % 2 == 0 ? 1 : 0;
}

int PositivePower(ExprNode* x) {
    ExprNode* base = x->args.first;
    ExprNode* exponent = x->args.rest ? x->args.rest->node : nullptr;
    if (!base || !exponent) return 0;
    if (IsNumeric(x) && !HoldsInfinity(x)) return NumericTest(x, false);
    if (IsNumberOrConstKind(exponent)) {
        if (CasIsPositive(base)) return 1;
        if (IsIntegerOfParity(exponent, 0)) {
            if (IsNumberOrConstKind(base) && !CasIsZero(base)) return 1;
            if (CasIsNegative(base)) return 1;
            if (Loose() && (!CasComplexCalc() || (base->kind == kExprName && CasGetVarsReal())))
                return 1;
        }
    }
    return CasComplexCalc() ? 0 : CasIsPositive(base);
}

int NegativeProduct(ExprNode* x) {
    if (IsNumeric(x)) return NumericTest(x, true);
    if (!CasHasArgs(x)) return 0;
    // Outside a sum the factors are read strictly: -abs(x) and -x^2 may be 0.
    // The mode found is put back afterwards, so that a strict test around
    // this one stays strict.
    CasSignTestModeScope scope(Mode() == kCasSignLoose ? kCasSignStrict : Mode());
    int negatives = 0;
    bool known = true;
    SomeArg(x, [&](ExprNode* f) {
        if (CasIsNegative(f)) return ++negatives, false;
        if (!CasIsPositive(f)) return known = false, true;
        return false;
    });
    return known && negatives % 2 == 1 ? 1 : 0;
}

int NegativeSum(ExprNode* x) {
    if (IsNumeric(x)) return NumericTest(x, true);
    if (!CasHasArgs(x)) return 0;
    CasSignTestModeScope scope(Mode());
    return SomeArg(x,
                   [](ExprNode* t) {
                       CasSetSignTestMode(kCasSignLooseInSum);
                       return !CasIsNegative(t);
                   })
               ? 0
               : 1;
}

int NegativePower(ExprNode* x) {
    ExprNode* base = x->args.first;
    ExprNode* exponent = x->args.rest ? x->args.rest->node : nullptr;
    if (!base || !exponent) return 0;
    if (IsNumeric(x) && !HoldsInfinity(x)) return NumericTest(x, true);
    return IsNumberOrConstKind(exponent) && !CasIsPositive(base) &&
                   IsIntegerOfParity(exponent, 1) && CasIsNegative(base)
               ? 1
               : 0;
}

// The numbers against 1: -1 the test fails, else CasNumberCompare's order.
int NumberAgainstOne(const ExprNode* n) {
    if (!CasIsWellFormedNumber(n) || n->kind == kExprComplex || CasIsZero(n) ||
        CasIsNegativeSign(n))
        return -1;
    ExprNode* one = CasOne();
    const int order = CasNumberCompare(n, one);
    CasFreeTree(one);
    return order;
}

// The order of a numeric x against 1 (1 greater, 2 smaller), -1 when it is
// not a positive real; constants give `constants`.
int NumericAgainstOne(const ExprNode* x, int constants) {
    if (!x || !IsNumeric(x) || x->kind == kExprComplex) return -1;
    if (x->kind == kExprPi || x->kind == kExprEuler) return constants;
    if (IsNumberKind(x)) return NumberAgainstOne(x);
    ExprNode* value = CasApproxCopy(x);
    const int order = IsNumberKind(value) ? NumberAgainstOne(value) : -1;
    CasFreeTree(value);
    return order;
}

// A numeric exponent below 1/2, decided exactly for numbers.
bool BelowHalf(const ExprNode* e) {
    ExprNode* half = CasHalf();
    const int order = CasIsWellFormedNumber(e) && e->kind != kExprComplex
                          ? CasNumberCompare(e, half)
                          : CasGetServices().solve.compare(e, half);
    CasFreeTree(half);
    return order == 2;
}

int PowerHasPositiveRealPart(ExprNode* x) {
    ExprNode* base = x->args.first;
    ExprNode* exponent = x->args.rest ? x->args.rest->node : nullptr;
    if (!base || !exponent || !CasIsPositive(exponent)) return 0;
    if (CasIsPositive(base)) return 1;
    if (CasIsHalf(exponent)) {
        ExprNode* negated = CasMul(CasMinusOne(), CasCopyTree(base));
        const int positive = CasIsPositive(negated);
        CasFreeTree(negated);
        return positive ? 0 : 1;
    }
    return IsNumeric(exponent) && BelowHalf(exponent) ? 1 : 0;
}

int ProductHasPositiveRealPart(ExprNode* x) {
    if (!CasHasArgs(x)) return 0;
    int others = 0;
    const bool failed = SomeArg(x, [&](ExprNode* f) {
        if (CasIsPositive(f)) return false;
        return !CasHasPositiveRealPart(f) || ++others > 1;
    });
    return failed ? 0 : 1;
}

}  // namespace

int CasGetSignTestMode() {
    return Mode();
}

void CasSetSignTestMode(int mode) {
    Mode() = mode;
}

CasSignTestModeScope::CasSignTestModeScope(int mode) : saved_(Mode()) {
    Mode() = mode;
}

CasSignTestModeScope::~CasSignTestModeScope() {
    Mode() = saved_;
}

int CasIsPositive(ExprNode* x) {
    if (!x) return 0;
    CasNodeNumericFlag(x);
    switch (x->kind) {
        case kExprInteger:
        case kExprReal:
        case kExprRational:
            return NumberHasSign(x, false) ? 1 : 0;
        case kExprName:
            return (x->name.assume & kExprAssumePositive) ? 1 : 0;
        case kExprComplex:
            return 0;
        case kExprPi:
        case kExprEuler:
            return 1;
        case kExprInfinity:
            return CasIsPositive(x->args.first);
        case kExprTimes:
            return PositiveProduct(x);
        case kExprPlus:
            if (IsNumeric(x)) return NumericTest(x, false);
            if (!CasHasArgs(x)) return 0;
            return SomeArg(x, [](ExprNode* t) { return !CasIsPositive(t); }) ? 0 : 1;
        case kExprPower:
            return CasHasArgs(x) ? PositivePower(x) : 0;
        case kExprAbs:
            return Loose() ? 1 : 0;
        case kExprSin:
        case kExprCos:
            if (Mark(x) == kMarkPositive) return 1;
            return IsNumeric(x) ? NumericTest(x, false) : 0;
        default:
            return IsNumeric(x) ? NumericTest(x, false) : 0;
    }
}

int CasIsNegative(ExprNode* x) {
    if (!x) return 0;
    switch (x->kind) {
        case kExprInteger:
        case kExprReal:
        case kExprRational:
            return NumberHasSign(x, true) ? 1 : 0;
        case kExprName:
            return (x->name.assume & kExprAssumeNegative) ? 1 : 0;
        case kExprComplex:
        case kExprPi:
        case kExprEuler:
        case kExprAbs:
            return 0;
        case kExprInfinity:
            return CasIsNegative(x->args.first);
        case kExprTimes:
            return NegativeProduct(x);
        case kExprPlus:
            return NegativeSum(x);
        case kExprPower:
            return CasHasArgs(x) ? NegativePower(x) : 0;
        case kExprSin:
        case kExprCos:
            if (Mark(x) == kMarkNegative) return 1;
            return IsNumeric(x) ? NumericTest(x, true) : 0;
        default:
            return IsNumeric(x) ? NumericTest(x, true) : 0;
    }
}

int CasIsStrictlyPositive(ExprNode* x) {
    CasSignTestModeScope scope(kCasSignStrict);
    return CasIsPositive(x);
}

int CasIsBetweenZeroAndOne(const ExprNode* x) {
    return NumericAgainstOne(x, -1) == 2 ? 1 : 0;
}

int CasIsGreaterThanOne(const ExprNode* x) {
    return NumericAgainstOne(x, 1) == 1 ? 1 : 0;
}

int CasHasPositiveRealPart(ExprNode* x) {
    if (!x) return 0;
    if (CasIsPositive(x)) return 1;
    switch (x->kind) {
        case kExprComplex:
            return CasHasArgs(x) ? CasIsPositive(x->args.first) : 0;
        case kExprPower:
            return CasHasArgs(x) ? PowerHasPositiveRealPart(x) : 0;
        case kExprTimes:
            return ProductHasPositiveRealPart(x);
        default:
            return 0;
    }
}

int CasHasNegativeRealPart(const ExprNode* x) {
    if (!x) return 0;
    ExprNode* negated = CasMulDistribute(CasMinusOne(), CasCopyTree(x));
    const int answer = CasHasPositiveRealPart(negated);
    CasFreeTree(negated);
    return answer;
}

int CasIsNegativeNumber(const ExprNode* x) {
    if (!x) return 0;
    switch (x->kind) {
        case kExprInteger:
        case kExprReal:
        case kExprRational:
            return CasIsWellFormedNumber(x) && CasIsNegativeSign(x) ? 1 : 0;
        case kExprComplex: {
            if (!CasIsWellFormedNumber(x)) return 0;
            const ExprNode* re = x->args.first;
            return CasIsZero(re) ? CasIsNegativeNumber(x->args.rest->node)
                                 : CasIsNegativeNumber(re);
        }
        case kExprTimes: {
            if (!CasHasArgs(x)) return 0;
            const ExprNode* first = x->args.first;
            if (first->kind == kExprPlus)
                return CasHasArgs(first) && CasAllArgsNegativeNumbers(first);
            return CasIsNegativeNumber(first);
        }
        case kExprPlus: {
            if (!CasHasArgs(x) || CasIsManifestlyNonNegative(x)) return 0;
            ExprNode* value = nullptr;
            if (CasTryNumericValue(x, &value)) {
                const int negative = CasIsNegativeNumber(value);
                CasFreeTree(value);
                return negative;
            }
            const ArgCell* last = x->args.rest;
            while (last && last->next) last = last->next;
            return CasIsNegativeNumber(last ? last->node : x->args.first);
        }
        default:
            return 0;
    }
}

int CasIsManifestlyNonNegative(const ExprNode* x) {
    if (!x) return 0;
    switch (x->kind) {
        case kExprInteger:
        case kExprReal:
        case kExprRational:
            return CasIsWellFormedNumber(x) && !CasIsNegativeSign(x) ? 1 : 0;
        case kExprPi:
        case kExprEuler:
            return 1;
        case kExprPlus:
        case kExprTimes:
            return CasHasArgs(x) && CasAllArgs(x, CasIsManifestlyNonNegative) ? 1 : 0;
        case kExprPower: {
            if (x->argc != 2 || !CasHasArgs(x) || !x->args.rest) return 0;
            const ExprNode* e = x->args.rest->node;
            const bool realExponent =
                (e->kind == kExprInteger || e->kind == kExprRational || e->kind == kExprReal) &&
                CasIsWellFormedNumber(e);
            return realExponent && CasIsManifestlyNonNegative(x->args.first) ? 1 : 0;
        }
        default:
            return 0;
    }
}

int CasAllArgsNegativeNumbers(const ExprNode* node) {
    return CasAllArgs(node, CasIsNegativeNumber);
}

int CasIsNegativeConstant(const ExprNode* x) {
    if (!x) return 0;
    if (x->kind == kExprInteger || x->kind == kExprRational)
        return CasIsWellFormedNumber(x) && CasIsNegativeSign(x) ? 1 : 0;
    if (x->kind != kExprTimes || x->argc != 2 || !CasHasArgs(x) || !x->args.rest) return 0;
    const ExprNode* second = x->args.rest->node;
    return CasIsNegativeConstant(x->args.first) &&
                   (second->kind == kExprPi || second->kind == kExprEuler)
               ? 1
               : 0;
}

ExprNode* CasFactorOutMinusOne(ExprNode* x) {
    if (!CasIsNegativeNumber(x)) return x;
    switch (x->kind) {
        case kExprTimes:
            x = CasPullOutSigns(x);
            [[fallthrough]];
        case kExprInteger:
        case kExprRational:
        case kExprPlus:
            return CasNewNode2Flags(kExprTimes, CasMinusOne(), CasMulDistribute(CasMinusOne(), x));
        default:
            return x;
    }
}

std::int16_t CasKnownSign(ExprNode* x, int* nonreal) {
    *nonreal = CasGetServices().solve.nonRealCheck(x, 0);
    if (!x) return 0;
    if (x->kind == kExprName) {
        if (x->name.assume & kExprAssumePositive) return 1;
        return (x->name.assume & kExprAssumeNegative) ? -1 : 0;
    }
    if (*nonreal != 0 || !IsNumeric(x)) return 0;
    if (CasIsPositive(x)) return 1;
    if (CasIsNegative(x)) return -1;
    const int order = CasGetServices().solve.compareNumeric(CasCopyTree(x), CasZero(), 0);
    return order == 1 ? 1 : order == 2 ? -1 : 0;
}

int CasIsNumericComplex(const ExprNode* x) {
    const auto complexNode = [](const ExprNode* n) { return n->kind == kExprComplex ? 1 : 0; };
    const auto symbolic = [](const ExprNode* n) {
        return n->kind == kExprName || n->kind == kExprString || n->kind == kExprConst ||
                       n->kind == kExprConstN
                   ? 1
                   : 0;
    };
    return CasTreeAny(x, complexNode) && !CasTreeAny(x, symbolic) ? 1 : 0;
}

}  // namespace tl
