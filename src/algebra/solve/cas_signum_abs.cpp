#include "algebra/solve/cas_signum_abs.h"

#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_arg_checks.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_complex_parts.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_distribute.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_held_factors.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_numeric_const.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_protect.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_sign_tests.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_complex_angle.h"
#include "algebra/solve/cas_complex_expand.h"
#include "algebra/solve/cas_complex_fn.h"
#include "algebra/solve/cas_complex_value.h"
#include "algebra/solve/cas_non_real_check.h"
#include "algebra/solve/cas_tree_utils.h"
#include "algebra/solve/cas_trig_kinds.h"

namespace tl {

namespace {

constexpr int kExprConjg = 106;
constexpr int kExprDelta = 227;
constexpr int kExprGamma = 243;
// Trees above these sizes are not taken through the complex rewriting.
constexpr int kSmallTree = 50;
constexpr int kModulusTree = 100;

ExprNode* Replace(ExprNode* node, ExprNode* value) {
    CasFreeTree(node);
    return value;
}

ExprNode* Unchanged(ExprNode* node) {
    node->flags |= kExprFlagEvaluated;
    return node;
}

ExprNode* Apply(int kind, ExprNode* a) {
    return CasNewNode1Eval(kind, a);
}

// A node of the kind around a, marked evaluated so it is not taken apart again.
ExprNode* Held(int kind, ExprNode* a) {
    ExprNode* n = CasNewNode1(kind, a);
    n->flags |= kExprFlagEvaluated;
    return n;
}

bool HoldsSymbol(const ExprNode* t) {
    if (!t) return false;
    if (t->kind == kExprName || t->kind == kExprString || t->kind == kExprConst ||
        t->kind == kExprConstN)
        return true;
    if (!CasHasArgs(t)) return false;
    if (HoldsSymbol(t->args.first)) return true;
    for (const ArgCell* c = t->args.rest; c; c = c->next)
        if (HoldsSymbol(c->node)) return true;
    return false;
}

bool HoldsComplexNumber(const ExprNode* t) {
    if (!t) return false;
    if (t->kind == kExprComplex || t->kind == kExprImagSymbol) return true;
    if (!CasHasArgs(t) || t->kind == kExprPi || t->kind == kExprEuler) return false;
    if (HoldsComplexNumber(t->args.first)) return true;
    for (const ArgCell* c = t->args.rest; c; c = c->next)
        if (HoldsComplexNumber(c->node)) return true;
    return false;
}

ExprNode* Second(const ExprNode* n) {
    return n->args.rest->node;
}

// The slots of a node's arguments, in order, for in-place rewriting.
template <typename Fn>
void ForEachSlot(ExprNode* node, Fn fn) {
    fn(&node->args.first);
    for (ArgCell* c = node->args.rest; c; c = c->next) fn(&c->node);
}

// f applied to every factor; the factors whose f stays unevaluated are
// gathered into one f of their product, and the whole evaluated as a product.
ExprNode* SplitOverFactors(ExprNode* node, int kind) {
    ExprNode* product = CasTakeFirstArgAndFree(node);
    ExprNode* stays = CasNewLeaf(kExprTimes, 0);
    ForEachSlot(product, [&](ExprNode** slot) {
        ExprNode* value = Apply(kind, *slot);
        if (value->kind == kind) {
            CasAppendArg(stays, CasTakeFirstArgAndFree(value));
            *slot = CasOne();
        } else {
            *slot = value;
        }
    });
    if (stays->argc > 0) {
        ExprNode* inner = stays->argc == 1 ? CasTakeFirstArgAndFree(stays) : CasEvalTimes(stays);
        CasAppendArg(product, Held(kind, inner));
    } else {
        CasFreeTree(stays);
    }
    product->flags &= static_cast<std::uint8_t>(~kExprFlagEvaluated);
    return CasEvalTimes(product);
}

// sqrt(re^2 + im^2) over one denominator, tidied and expanded.
ExprNode* ModulusOfParts(ExprNode* re, ExprNode* im) {
    ExprNode* sq = CasAdd(CasPow(re, CasTwo()), CasPow(im, CasTwo()));
    sq = CasGetServices().solve.factorNumDen(sq);
    ExprNode* root = CasPow(CasPythagoreanSimplify(sq), CasHalf());
    return CasExpandForTerms(root);
}

// Radians to the angle unit.
ExprNode* ToUnit(ExprNode* t) {
    const int unit = CasGetAngleMode();
    if (unit == kCasAngleRadian || t->kind == kExprError) return t;
    ExprNode* factor = CasDiv(unit == kCasAngleDegree ? CasOneEighty() : CasInteger(200), CasPi());
    return CasEvaluate(CasExpandForTerms(CasMul(t, factor)));
}

// The angle unit set to radians for its lifetime; the user's unit comes back
// on every way out, a raise included.
class RadianScope {
public:
    RadianScope() : saved_(CasGetAngleMode()) { CasSetAngleMode(kCasAngleRadian); }
    ~RadianScope() { CasSetAngleMode(saved_); }
    RadianScope(const RadianScope&) = delete;
    RadianScope& operator=(const RadianScope&) = delete;

private:
    int saved_;
};

}  // namespace

ExprNode* CasSignumBySign(ExprNode* node) {
    int nonreal = 0;
    const int sign = CasKnownSign(node->args.first, &nonreal);
    if (sign == 1 || sign == -1) return Replace(node, CasInteger(static_cast<std::int16_t>(sign)));
    return node;
}

ExprNode* CasSignumByTest(ExprNode* node) {
    if (CasIsPositive(node->args.first)) return Replace(node, CasOne());
    if (CasIsNegative(node->args.first)) return Replace(node, CasMinusOne());
    return node;
}

ExprNode* CasArgOfReal(ExprNode* x) {
    return CasMul(CasHalfPi(), CasSub(CasOne(), Apply(kExprSignum, x)));
}

ExprNode* CasArgOfNumber(ExprNode* x) {
    if (x->kind == kExprComplex) {
        ExprNode* re = CasPopFirstArg(x);
        ExprNode* im = CasTakeFirstArgAndFree(x);
        if (!CasIsZero(im)) return CasAngleOfParts(re, im);
        CasFreeTree(im);
        return CasArgOfReal(re);
    }
    return CasArgOfReal(x);
}

ExprNode* CasReduceAngle(ExprNode* t) {
    if (CasIsZero(t) || t->kind == kExprPi) return t;
    if (t->kind == kExprTimes && t->argc == 2 && t->args.first->kind == kExprInteger &&
        Second(t)->kind == kExprPi) {
        const bool odd = CasBigTestBit(t->args.first->integer, 0);
        return Replace(t, odd ? CasPi() : CasZero());
    }
    const int sign = CasSign(t);
    ExprNode* turns = nullptr;
    const int raised = CasWithErrorLevel([&] {
        turns = CasApproxFloor(
            CasDiv(CasMul(CasCopyTree(t), CasInteger(sign == 2 ? -1 : 1)), CasTwoPi()));
    });
    if (raised || !turns || turns->kind == kExprError) {
        CasFreeTree(turns);
        return t;
    }
    turns = CasIntegralRealsToExact(turns);
    ExprNode* r;
    if (sign == 2)
        r = CasAdd(t, CasMul(CasAdd(turns, CasOne()), CasTwoPi()));
    else
        r = CasSub(t, CasMul(turns, CasTwoPi()));
    // The principal range is (-pi, pi]: only a value above pi moves down.
    ExprNode* pi = CasPi();
    const bool abovePi = CasCompare(r, pi) == 1;
    CasFreeTree(pi);
    if (abovePi) r = CasSub(r, CasTwoPi());
    return r;
}

ExprNode* CasPythagoreanSimplify(ExprNode* t) {
    if (CasHasArgs(t) && t->kind != kExprPi && t->kind != kExprEuler)
        CasMapArgs(&t, CasPythagoreanSimplify);
    if (t->kind != kExprPlus || t->argc < 2) return t;
    bool changed = false;
    const auto squareOf = [](const ExprNode* term, int kind) -> const ExprNode* {
        if (term->kind == kExprPower && CasIsIntegerN(Second(term), 2) &&
            term->args.first->kind == kind)
            return term->args.first->args.first;
        return nullptr;
    };
    for (ArgCell* c = nullptr;;) {
        ExprNode** slot = c ? &c->node : &t->args.first;
        ArgCell* after = c ? c->next : t->args.rest;
        if (const ExprNode* u = squareOf(*slot, kExprSin)) {
            for (ArgCell* d = after; d; d = d->next) {
                const ExprNode* v = squareOf(d->node, kExprCos);
                if (v && CasTreeEqual(u, v)) {
                    CasFreeTree(d->node);
                    d->node = CasZero();
                    CasFreeTree(*slot);
                    *slot = CasOne();
                    changed = true;
                    break;
                }
            }
        }
        if (!after) break;
        c = after;
    }
    if (!changed) return t;
    t->flags &= static_cast<std::uint8_t>(~kExprFlagEvaluated);
    return CasEvalPlus(t);
}

// --- signum ---------------------------------------------------------------------

namespace {

// A numeric base to a numeric complex exponent: the unit value of the power
// from its parts.
ExprNode* SignumOfComplexPower(ExprNode* node) {
    ExprNode* a = node->args.first;
    ExprNode* b = a->args.first;
    ExprNode* e = Second(a);
    if (!CasIsNumericComplex(b)) {
        // b real: b^e = |b|^re e^(i (arg(b) re + ln|b| im)) for e = re + i im.
        ExprNode* m = Apply(kExprAbs, CasCopyTree(b));
        if (m->kind == kExprAbs) {
            CasFreeTree(m);
            return Unchanged(node);
        }
        ExprNode* re = CasReCore(CasCopyTree(e));
        ExprNode* im = CasImCore(CasCopyTree(e));
        ExprNode* turn = CasMul(CasSub(CasOne(), Apply(kExprSignum, CasCopyTree(b))),
                                CasMul(re, CasHalfPi()));
        ExprNode* v = CasAdd(turn, CasMul(Apply(kExprLn, m), im));
        ExprNode* cos = Apply(kExprCos, CasCopyTree(v));
        ExprNode* sin = Apply(kExprSin, v);
        return Replace(node, CasAdd(cos, CasMul(CasImaginaryUnit(), sin)));
    }
    ExprNode* re = CasReCore(CasCopyTree(a));
    ExprNode* im = CasImCore(CasCopyTree(a));
    if (CasIsZero(re) && CasIsZero(im)) {
        CasFreeTree(re);
        CasFreeTree(im);
        return Replace(node, Apply(kExprSignum, CasZero()));
    }
    if (CasTreeSize(re) + CasTreeSize(im) >= kModulusTree) {
        CasFreeTree(re);
        CasFreeTree(im);
        return Unchanged(node);
    }
    ExprNode* z = CasAdd(CasCopyTree(re), CasMul(CasImaginaryUnit(), CasCopyTree(im)));
    return Replace(node, CasExpandForTerms(CasDiv(z, ModulusOfParts(re, im))));
}

ExprNode* SignumOfPower(ExprNode* node) {
    ExprNode* a = node->args.first;
    ExprNode* e = Second(a);
    if (HoldsSymbol(a)) {
        if (!CasIsNumberOrComplex(e)) return Unchanged(node);
    } else if (CasIsNumericComplex(e)) {
        return SignumOfComplexPower(node);
    }
    ExprNode* power = CasTakeFirstArgAndFree(node);
    ExprNode* exponent = CasPopLastArg(power);
    ExprNode* base = CasTakeFirstArgAndFree(power);
    return CasPow(Apply(kExprSignum, base), exponent);
}

ExprNode* SignumOfSum(ExprNode* node) {
    node = CasSignumByTest(node);
    if (node->kind != kExprSignum) return node;
    ExprNode* a = node->args.first;
    if (HoldsSymbol(a)) return CasSignumBySign(node);
    if (CasIsNumericComplex(a)) {
        ExprNode* m = Apply(kExprAbs, CasCopyTree(a));
        if (m->kind == kExprAbs) {
            CasFreeTree(m);
            return Unchanged(node);
        }
        if (CasIsZero(m)) {
            CasFreeTree(m);
            return Replace(node, CasZero());
        }
        return CasExpandForTerms(CasDiv(CasTakeFirstArgAndFree(node), m));
    }
    const int sign = CasSign(a);
    if (sign == 1) return Replace(node, CasOne());
    if (sign == 2) return Replace(node, CasMinusOne());
    return CasSignumBySign(node);
}

ExprNode* SignumOfAbs(ExprNode* node) {
    ExprNode* x = node->args.first->args.first;
    if (CasIsNumericConst(x)) {
        if (CasTreeSize(x) > kSmallTree) return Unchanged(node);
        ExprNode* v = CasApproximate(CasCopyTree(x));
        const bool one = v->kind == kExprError || (v->kind == kExprReal && !CasRealTiny6(v->real));
        CasFreeTree(v);
        return one ? Replace(node, CasOne()) : Unchanged(node);
    }
    if (CasIsPositive(x) || CasIsNegative(x)) return Replace(node, CasOne());
    return Unchanged(node);
}

}  // namespace

ExprNode* CasFnSignum(ExprNode* node) {
    if (node->args.first->kind == kExprMatrix) return CasFreeAndError(node, kCasWrongArgumentType);
    if (CasArgOverRelation(&node)) return node;
    node->args.first = CasReleaseHeldFactors(CasUnprotect(node->args.first));
    ExprNode* a = node->args.first;
    if (CasContainsKind(a, kExprInfinity) && a->kind != kExprInfinity &&
        !(a->kind == kExprTimes && a->args.first->kind == kExprInfinity)) {
        node->args.first = CasGetServices().solve.factorNumDen(a);
        a = node->args.first;
    }
    switch (a->kind) {
        case kExprInteger:
        case kExprReal:
        case kExprRational:
        case kExprComplex:
            return CasNumberSignum(CasTakeFirstArgAndFree(node));
        case kExprPi:
        case kExprEuler:
        case kExprInfinity: {
            ExprNode* inner = CasTakeFirstArgAndFree(node);
            return Apply(kExprSignum, CasTakeFirstArgAndFree(inner));
        }
        case kExprTimes:
            node = CasSignumByTest(node);
            if (node->kind != kExprSignum) return node;
            return SplitOverFactors(node, kExprSignum);
        case kExprPlus:
            return SignumOfSum(node);
        case kExprPower:
            return SignumOfPower(node);
        case kExprSignum:
            return CasTakeFirstArgAndFree(node);
        case kExprAbs:
            return SignumOfAbs(node);
        case kExprCosh:
            if (!CasComplexCalc() && CasNonRealCheck(a->args.first, 0) == 0)
                return Replace(node, CasOne());
            break;
        default:
            break;
    }
    node = CasSignumBySign(node);
    return node->kind == kExprSignum ? Unchanged(node) : node;
}

// --- abs ----------------------------------------------------------------------------

namespace {

// Step 3: a power whose exponent is a number other than -1; null when the
// rule does not decide.
ExprNode* AbsOfPower(ExprNode* node) {
    ExprNode* a = node->args.first;
    ExprNode* b = a->args.first;
    ExprNode* n = Second(a);
    if (!CasIsNumber(n) || CasIsMinusOne(n)) return nullptr;
    const bool evenInteger = n->kind == kExprInteger && !CasBigTestBit(n->integer, 0);
    if (CasGetVarsReal() && evenInteger && !HoldsComplexNumber(b))
        return CasTakeFirstArgAndFree(node);
    if (b->kind == kExprAbs) return CasTakeFirstArgAndFree(node);
    if (!CasComplexCalc() && n->kind == kExprRational && !CasBigTestBit(Second(n)->integer, 0))
        return CasTakeFirstArgAndFree(node);
    if (n->kind == kExprInteger) {
        ExprNode* ab = Apply(kExprAbs, CasCopyTree(b));
        if (ab->kind != kExprAbs) return Replace(node, CasPow(ab, CasCopyTree(n)));
        CasFreeTree(ab);
        return Unchanged(node);
    }
    return nullptr;
}

bool NumericOrAbs(const ExprNode* t) {
    return t->kind == kExprAbs || CasIsNumericConst(t);
}

// Step 5: a sum of numeric terms and abs nodes whose numeric part is not
// negative.
bool NonNegativeAbsSum(const ExprNode* a) {
    if (a->kind != kExprPlus || !NumericOrAbs(a->args.first)) return false;
    for (const ArgCell* c = a->args.rest; c; c = c->next)
        if (!NumericOrAbs(c->node)) return false;
    ExprNode* numeric = CasZero();
    if (a->args.first->kind != kExprAbs) numeric = CasAdd(numeric, CasCopyTree(a->args.first));
    for (const ArgCell* c = a->args.rest; c; c = c->next)
        if (c->node->kind != kExprAbs) numeric = CasAdd(numeric, CasCopyTree(c->node));
    const bool ok = CasIsZero(numeric) || CasSign(numeric) == 1;
    CasFreeTree(numeric);
    return ok;
}

ExprNode* AbsFromParts(ExprNode* node) {
    ExprNode* z = CasComplexExpandTree(CasCopyTree(node->args.first));
    if (z->kind != kExprComplex && z->kind != kExprSymbolicComplex) {
        if (CasTreeEqual(z, node->args.first)) {
            CasFreeTree(z);
            return nullptr;
        }
        return Replace(node, Apply(kExprAbs, z));
    }
    if (z->kind == kExprComplex) return Replace(node, CasNumberModulus(z));
    ExprNode* re = nullptr;
    ExprNode* im = nullptr;
    CasSplitComplex(z, &re, &im);
    return Replace(node, ModulusOfParts(re, im));
}

}  // namespace

ExprNode* CasFnAbs(ExprNode* node) {
    if (CasArgOverRelation(&node)) return node;
    node->args.first = CasReleaseHeldFactors(CasUnprotect(node->args.first));
    ExprNode* a = node->args.first;
    if (a->kind == kExprAbs) return CasTakeFirstArgAndFree(node);
    if (a->kind == kExprSignum) return Replace(node, CasOne());
    if (a->kind == kExprInfinity) return Replace(node, CasPlusInfinity());
    if (a->kind == kExprPower) {
        if (ExprNode* r = AbsOfPower(node)) return r;
    }
    if (a->kind == kExprTimes) return SplitOverFactors(node, kExprAbs);
    if (NonNegativeAbsSum(a)) return CasTakeFirstArgAndFree(node);
    if (a->kind == kExprConjg)
        return Apply(kExprAbs, CasTakeFirstArgAndFree(CasTakeFirstArgAndFree(node)));
    if (CasIsNumberOrComplex(a)) return CasNumberModulus(CasTakeFirstArgAndFree(node));
    if (a->kind == kExprPower && CasIsNumericConst(a->args.first) && !CasHasSpecialFn(Second(a))) {
        ExprNode* im = CasImCore(CasCopyTree(Second(a)));
        const bool real = CasIsZero(im);
        CasFreeTree(im);
        if (real) {
            ExprNode* power = CasTakeFirstArgAndFree(node);
            ExprNode* e = CasPopLastArg(power);
            return CasPow(Apply(kExprAbs, CasTakeFirstArgAndFree(power)), e);
        }
    }
    if (CasIsNegativeNumber(a)) {
        ExprNode* split = CasFactorOutMinusOne(CasCopyTree(a));
        if (split->kind == kExprTimes && CasIsMinusOne(split->args.first)) {
            ExprNode* rest = CasEvaluate(CasPopLastArg(split));
            CasFreeTree(split);
            if (!CasIsNegativeNumber(rest)) return Replace(node, Apply(kExprAbs, rest));
            CasFreeTree(rest);
        } else {
            CasFreeTree(split);
        }
    }
    int nonreal = 0;
    const int sign = CasKnownSign(a, &nonreal);
    if (sign == 1) return CasTakeFirstArgAndFree(node);
    if (sign == -1)
        return CasEvaluate(CasMulDistribute(CasMinusOne(), CasTakeFirstArgAndFree(node)));
    if (nonreal == 1 && CasTreeSize(a) < kModulusTree && CasIsComplexExpandable(a)) {
        if (ExprNode* r = AbsFromParts(node)) return r;
        a = node->args.first;
    }
    if (!HoldsSymbol(a) && !CasContainsKind2(a, kExprDelta, kExprGamma) &&
        CasTreeSize(a) < kModulusTree) {
        ExprNode* z = CasEvaluate(CasComplexToSumEval(CasComplexExpandTree(CasCopyTree(a))));
        // Parts the expansion could not compute (re and im nodes) are no gain.
        if (z->kind == kExprComplex || CasIsComplexValue(z) ||
            CasContainsKind2(z, kExprRe, kExprIm)) {
            CasFreeTree(z);
        } else if (!CasTreeEqual(z, a)) {
            return Replace(node, Apply(kExprAbs, z));
        } else {
            CasFreeTree(z);
        }
    }
    if (CasComplexCalc() && !CasGetVarsReal()) return Unchanged(node);
    // signum of a numeric complex sum asks abs again.
    if (CasIsNumericComplex(a)) return Unchanged(node);
    ExprNode* s = CasFnSignum(CasNewNode1(kExprSignum, CasCopyTree(a)));
    const bool positive = CasIsOne(s);
    CasFreeTree(s);
    if (positive) return CasTakeFirstArgAndFree(node);
    ExprNode* im = CasImCore(CasCopyTree(a));
    if (CasIsZero(im) || im->kind == kExprIm || HoldsComplexNumber(im)) {
        CasFreeTree(im);
        return Unchanged(node);
    }
    ExprNode* re = CasReCore(CasCopyTree(a));
    return Replace(node, ModulusOfParts(re, im));
}

// --- arg --------------------------------------------------------------------------------

namespace {

bool IsAbsOrArg(const ExprNode* t) {
    if (t->kind == kExprAbs || t->kind == kExprArg) return true;
    return t->kind == kExprTimes && t->argc == 2 && CasIsMinusOne(t->args.first) &&
           (Second(t)->kind == kExprAbs || Second(t)->kind == kExprArg);
}

// (1 - s) pi/2 for s the dispatched signum of x: 0, pi or in between.
ExprNode* HalfTurns(ExprNode* x) {
    return ToUnit(CasExpandForTerms(CasArgOfReal(x)));
}

// The angle of a numeric value from the parts of its complex expansion; a
// value the expansion leaves whole keeps its arg.
ExprNode* ArgOfExpansion(ExprNode* a) {
    ExprNode* z = CasComplexExpandTree(CasCopyTree(a));
    if (z->kind == kExprComplex || CasIsComplexValue(z)) {
        CasFreeTree(a);
        return ToUnit(CasArgOfComplex(CasNewNode1(kExprArg, z)));
    }
    if (CasTreeEqual(z, a)) {
        CasFreeTree(z);
        return Held(kExprArg, a);
    }
    CasFreeTree(a);
    return Apply(kExprArg, z);
}

// Step 4: a wholly numeric power b^e.
ExprNode* ArgOfNumericPower(ExprNode* node) {
    ExprNode* power = node->args.first;
    ExprNode* e = Second(power);
    if (!CasIsNumericComplex(e)) {
        power = CasTakeFirstArgAndFree(node);
        ExprNode* exponent = CasPopLastArg(power);
        return CasMul(exponent, Apply(kExprArg, CasTakeFirstArgAndFree(power)));
    }
    if (CasIsNumericComplex(power->args.first)) {
        return ArgOfExpansion(CasTakeFirstArgAndFree(node));
    }
    power = CasTakeFirstArgAndFree(node);
    ExprNode* exponent = CasPopLastArg(power);
    ExprNode* b = CasTakeFirstArgAndFree(power);
    ExprNode* re = CasReCore(CasCopyTree(exponent));
    ExprNode* im = CasImCore(exponent);
    ExprNode* s = CasZero();
    if (CasSign(b) == 2) {
        CasFreeTree(s);
        s = CasMul(CasCopyTree(re), CasPi());
        b = CasMul(CasMinusOne(), b);
    }
    CasFreeTree(re);
    ExprNode* r = CasAdd(CasMul(Apply(kExprLn, b), im), s);
    if (!CasIsNumericComplex(r)) r = CasReduceAngle(r);
    return ToUnit(r);
}

// The angle r (radians) reduced unless it is a numeric complex expression,
// then in the angle unit.
ExprNode* ReducedToUnit(ExprNode* r) {
    if (!CasIsNumericComplex(r)) r = CasReduceAngle(r);
    return ToUnit(r);
}

// A numeric exponent over a base built from abs and arg, whose angle is
// known: null when no rule applies.
ExprNode* ArgOfSymbolicPower(ExprNode* node) {
    const ExprNode* a = node->args.first;
    const ExprNode* b = a->args.first;
    const ExprNode* e = Second(a);
    const bool integer = e->kind == kExprInteger;
    const bool even = integer && !CasBigTestBit(e->integer, 0);
    if (b->kind == kExprAbs) {
        if (CasNonRealCheck(e, 0) == 0) return Replace(node, CasZero());
        if (!CasIsNumericComplex(e)) return nullptr;
        // |x|^(re + i im) turns by im ln|x|.
        ExprNode* turn = CasMul(CasImCore(CasCopyTree(e)), Apply(kExprLn, CasCopyTree(b)));
        CasFreeTree(node);
        return ReducedToUnit(turn);
    }
    if (b->kind == kExprArg && integer) {
        if (even) return Replace(node, CasZero());
        return Replace(node, Apply(kExprArg, CasCopyTree(b)));
    }
    const bool negated = b->kind == kExprTimes && b->argc == 2 && CasIsMinusOne(b->args.first) &&
                         (Second(b)->kind == kExprAbs || Second(b)->kind == kExprArg);
    if (!negated) return nullptr;
    if (integer) {
        if (even) return Replace(node, CasZero());
        return Replace(node, Apply(kExprArg, CasCopyTree(b)));
    }
    if (Second(b)->kind == kExprAbs && CasNonRealCheck(e, 0) == 0) {
        // (-|x|)^e = |x|^e e^(i e pi).
        ExprNode* turn = CasMul(CasCopyTree(e), CasPi());
        CasFreeTree(node);
        return ReducedToUnit(turn);
    }
    return nullptr;
}

// Step 6: a product, its factors' angles added up in radians.
ExprNode* ArgOfProduct(ExprNode* node) {
    ExprNode* z = CasZero();
    ExprNode* l = CasOne();
    ExprNode* result = nullptr;
    {
        RadianScope radians;
        bool stays = false;
        ForEachSlot(node->args.first, [&](ExprNode** slot) {
            if (stays) return;
            if (HoldsSymbol(*slot)) {
                ExprNode* arg = Apply(kExprArg, CasCopyTree(*slot));
                if (arg->kind == kExprArg) stays = true;
                CasFreeTree(arg);
                if (!stays) l = CasMul(l, CasCopyTree(*slot));
            } else {
                z = CasAdd(z, Apply(kExprArg, CasCopyTree(*slot)));
            }
        });
        if (stays) {
            CasFreeTree(z);
            CasFreeTree(l);
            return Unchanged(node);
        }
        ExprNode* m =
            CasIsOne(l) ? Replace(l, CasHalfPi()) : CasMul(CasHalfPi(), Apply(kExprSignum, l));
        if (!CasIsNumericComplex(z)) z = CasReduceAngle(z);
        if (CasSign(z) == 1)
            result = CasAdd(CasSub(z, CasHalfPi()), m);
        else
            result = CasSub(CasAdd(z, CasHalfPi()), m);
    }
    CasFreeTree(node);
    return ToUnit(result);
}

ExprNode* ArgOfKind(ExprNode* node) {
    ExprNode* a = node->args.first;
    if (CasIsNumber(a)) return HalfTurns(CasTakeFirstArgAndFree(node));
    if (a->kind == kExprComplex || CasIsComplexValue(a)) return ToUnit(CasArgOfComplex(node));
    if (!CasIsNumericComplex(a)) {
        if (CasIsNumericConst(a)) {
            const int sign = CasSign(a);
            if (sign == 1) return Replace(node, CasZero());
            if (sign == 2) return Replace(node, ToUnit(CasPi()));
            return ArgOfExpansion(CasTakeFirstArgAndFree(node));
        }
        if (HoldsSymbol(a)) {
            if (CasComplexCalc() && !CasGetVarsReal()) return Unchanged(node);
            ExprNode* x = CasTakeFirstArgAndFree(node);
            ExprNode* re = CasReCore(CasCopyTree(x));
            return CasAngleOfParts(re, CasImCore(x));
        }
        return Unchanged(node);
    }
    if (HoldsSymbol(a)) return Unchanged(node);
    return ArgOfExpansion(CasTakeFirstArgAndFree(node));
}

}  // namespace

ExprNode* CasFnArg(ExprNode* node) {
    if (node->args.first->kind == kExprMatrix) return CasFreeAndError(node, kCasWrongArgumentType);
    if (CasArgOverRelation(&node)) return node;
    ExprNode* a = node->args.first;
    if (CasIsZero(a)) return CasFreeAndError(node, kCasUndefined);
    switch (a->kind) {
        case kExprInfinity:
            if (CasIsPlusInfinity(a)) return Replace(node, CasZero());
            if (CasIsMinusInfinity(a)) return Replace(node, ToUnit(CasPi()));
            if (CasIsUnsignedInfinity(a)) return CasFreeAndError(node, kCasUndefined);
            return Apply(kExprArg, CasTakeFirstArgAndFree(CasTakeFirstArgAndFree(node)));
        case kExprAbs:
        case kExprPi:
        case kExprEuler:
            return Replace(node, CasZero());
        case kExprArg:
            return HalfTurns(CasTakeFirstArgAndFree(node));
        case kExprSignum:
            return Apply(kExprArg, CasTakeFirstArgAndFree(CasTakeFirstArgAndFree(node)));
        case kExprConjg:
            return CasMul(CasMinusOne(),
                          Apply(kExprArg, CasTakeFirstArgAndFree(CasTakeFirstArgAndFree(node))));
        default:
            break;
    }
    if (CasHasSpecialFn(a)) return Unchanged(node);
    if (a->kind == kExprPower) {
        const ExprNode* b = a->args.first;
        const ExprNode* e = Second(a);
        if (CasIsNumericConst(a)) return ArgOfNumericPower(node);
        if (CasIsNumericConst(b)) {
            if (CasIsZero(b)) return CasFreeAndError(node, kCasUndefined);
            if (!CasIsNumericComplex(b) && CasSign(b) == 1 && IsAbsOrArg(e))
                return Replace(node, CasZero());
        }
        if (CasIsNumericConst(e) && !CasIsNumericConst(b)) {
            if (ExprNode* r = ArgOfSymbolicPower(node)) return r;
        }
        if (b->kind == kExprAbs && IsAbsOrArg(e)) return Replace(node, CasZero());
    }
    if (a->kind == kExprTimes) return ArgOfProduct(node);
    return ArgOfKind(node);
}

}  // namespace tl
