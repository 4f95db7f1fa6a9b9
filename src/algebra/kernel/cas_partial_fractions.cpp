#include "algebra/kernel/cas_partial_fractions.h"

#include <algorithm>
#include <vector>

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_partial_linear.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_poly_ext_gcd.h"
#include "algebra/kernel/cas_poly_gcd.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_protect.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

namespace {

constexpr int kLargestAbsTree = 20;

std::vector<ExprNode*> TakeArgs(ExprNode* node) {
    std::vector<ExprNode*> out;
    if (!CasHasArgs(node)) {
        CasFreeTree(node);
        return out;
    }
    out.push_back(node->args.first);
    for (const ArgCell* c = node->args.rest; c; c = c->next) out.push_back(c->node);
    CasFreeShell(node);
    return out;
}

ExprNode* NewNodeOf(int kind, const std::vector<ExprNode*>& items) {
    ExprNode* n = CasNewLeaf(kind, static_cast<int>(items.size()));
    if (items.empty()) return n;
    n->args.first = items[0];
    ArgCell* tail = nullptr;
    for (std::size_t i = items.size(); i-- > 1;) tail = CasNewArgCell(items[i], tail);
    n->args.rest = tail;
    return n;
}

// Puts a term in front of the sum being built.
ExprNode* Prepend(ExprNode* sum, ExprNode* term) {
    if (sum->argc == 0) {
        sum->args.first = term;
        sum->args.rest = nullptr;
    } else {
        sum->args.rest = CasNewArgCell(sum->args.first, sum->args.rest);
        sum->args.first = term;
    }
    ++sum->argc;
    return sum;
}

ExprNode* NewSum(ExprNode* first) {
    return Prepend(CasNewLeaf(kExprPlus, 0), first);
}

ExprNode* EvaluateSum(ExprNode* sum) {
    if (sum->kind != kExprPlus) return sum;  // an error came back in its place
    if (sum->argc == 1) return CasTakeFirstArgAndFree(sum);
    return CasEvaluate(sum);
}

bool IsErrorNode(const ExprNode* t) {
    return t->kind == kExprError;
}

int IsErrorOrAbs(const ExprNode* n) {
    return n->kind == kExprError || n->kind == kExprAbs;
}

// n/d when d is 0 or 1 needs no decomposition.
bool TrivialDenominator(const ExprNode* d) {
    return CasIsZero(d) || CasIsOne(d);
}

// m*a = q*b + r: the quotient made exact again (q/m) and b scaled by m; a
// copy of m in *scaledBy when asked for and m is not 1.
ExprNode* PseudoDivide(ExprNode* a, ExprNode** b, ExprNode** r, const ExprNode* v,
                       ExprNode** scaledBy = nullptr) {
    ExprNode* m = nullptr;
    ExprNode* q = CasPolyPseudoDivide(a, CasCopyTree(*b), v, r, &m);
    if (!CasIsOne(m)) {
        q = CasDiv(q, CasCopyTree(m));
        if (scaledBy) *scaledBy = CasCopyTree(m);
        *b = CasMul(*b, m);
    } else {
        CasFreeTree(m);
    }
    return q;
}

// A polynomial in v with integer coefficients and no other name.
bool IsIntegerPolynomial(const ExprNode* t, const ExprNode* v) {
    switch (t->kind) {
        case kExprInteger:
            return true;
        case kExprPlus:
        case kExprTimes:
            for (int i = 0; i < t->argc; ++i)
                if (!IsIntegerPolynomial(CasNthArg(const_cast<ExprNode*>(t), i), v)) return false;
            return true;
        case kExprPower:
            return t->args.rest && t->args.rest->node->kind == kExprInteger &&
                   CasIntegerSignCompare(t->args.rest->node, 0) > 0 &&
                   IsIntegerPolynomial(t->args.first, v);
        default:
            return CasTreeCompare(t, v) == 0;
    }
}

// A sum of degree 1 in v with integer coefficients, or such a sum to a
// positive integer power. Products of these factor back into the same
// factors with a rational content, so a split can hand its factors down
// instead of having each part's denominator factored again. Factors of
// higher degree are left out: a smaller denominator may split them further
// over radicals than the whole one did.
bool IsLinearIntegerFactor(const ExprNode* f, const ExprNode* v) {
    if (f->kind == kExprPower) {
        if (!f->args.rest || f->args.rest->node->kind != kExprInteger ||
            CasIntegerSignCompare(f->args.rest->node, 0) <= 0)
            return false;
        f = f->args.first;
    }
    return f->kind == kExprPlus && IsIntegerPolynomial(f, v) &&
           CasGetServices().solve.degreeIn(f, v) == 1;
}

// The factors of d hold for every denominator the split of r/d makes.
bool LinearFactorsAsFactoredAgain(const std::vector<ExprNode*>& items, const ExprNode* d,
                                  const ExprNode* r, const ExprNode* v) {
    // From degree 4 on the factoring leaves signs as they come, and the
    // smaller denominators would have theirs turned; decimals come back
    // exact in a form of their own.
    return CasGetServices().solve.degreeIn(d, v) < 4 && !CasContainsKind(d, kExprReal) &&
           !CasContainsKind(r, kExprReal) &&
           std::all_of(items.begin(), items.end(),
                       [&](const ExprNode* f) { return IsLinearIntegerFactor(f, v); });
}

// The factors in v of a denominator known to its caller, with the constant
// in front; both owned, both null when unknown.
struct KnownFactors {
    ExprNode* factors = nullptr;  // a product node of one or more factors
    ExprNode* constant = nullptr;
};

ExprNode* PartialFractionsOver(ExprNode* n, ExprNode* d, const ExprNode* v, KnownFactors known);

// The factors (taken over) as a product node in the order an evaluated
// product puts them.
ExprNode* FactorProduct(std::vector<ExprNode*> items) {
    if (items.size() == 1) return CasNewNode1Raw(kExprTimes, items[0]);
    ExprNode* product = CasEvaluate(NewNodeOf(kExprTimes, items));
    return product->kind == kExprTimes ? product : CasNewNode1Raw(kExprTimes, product);
}

// A number to a fractional power: a radical brought in by the factoring.
int IsRadicalNumber(const ExprNode* n) {
    return n->kind == kExprPower && n->argc == 2 && CasIsNumber(n->args.first) &&
                   n->args.rest->node->kind == kExprRational
               ? 1
               : 0;
}

// The highest degree in v among the factors of f.
int HighestFactorDegree(const ExprNode* f, const ExprNode* v) {
    const auto degreeIn = CasGetServices().solve.degreeIn;
    auto one = [&](const ExprNode* t) {
        while (t->kind == kExprPower && t->args.first) t = t->args.first;
        return degreeIn(t, v);
    };
    if (f->kind != kExprTimes) return one(f);
    int highest = 0;
    for (int i = 0; i < f->argc; ++i)
        highest = std::max(highest, one(CasNthArg(const_cast<ExprNode*>(f), i)));
    return highest;
}

ExprNode* FactorInVar(ExprNode* d, const ExprNode* v) {
    const int approx = CasApproxRequested();
    CasSetApproxRequested(0);
    // The service factors as far as radicals go only while a split runs; a
    // caller that set its own mode (rational integration) keeps it for
    // every split it runs.
    const int mode = CasPartialFracMode();
    if (mode == 0) CasSetPartialFracMode(1);
    ExprNode* kept = mode == 2 && !CasTreeAny(d, IsRadicalNumber) ? CasCopyTree(d) : nullptr;
    ExprNode* f = CasGetServices().solve.factorInVar(d, v);
    if (kept && CasTreeAny(f, IsRadicalNumber)) {
        // Rational integration takes a factor of degree 3 or more whole to
        // its logarithmic part; split over radicals, the fractions of such a
        // factor grow past algebra memory.
        CasSetPartialFracMode(0);
        ExprNode* rational = CasGetServices().solve.factorInVar(kept, v);
        kept = nullptr;
        if (HighestFactorDegree(rational, v) >= 3) {
            CasFreeTree(f);
            f = rational;
        } else {
            CasFreeTree(rational);
        }
    }
    if (kept) CasFreeTree(kept);
    CasSetPartialFracMode(mode);
    CasSetApproxRequested(approx);
    return f;
}

// B = B0^k with an integer k, else B0 = B and k = 1.
void SplitPower(ExprNode* b, ExprNode** base, ExprNode** exponent) {
    if (b->kind == kExprPower && b->args.rest && b->args.rest->node->kind == kExprInteger) {
        ExprNode* e = nullptr;
        CasSplitBinary(b, base, &e);
        *exponent = e;
        return;
    }
    *base = b;
    *exponent = CasIntegerFromByte(1);
}

// The factors of the coefficient that hold v (a bare v among them) join F;
// the constant ones stay, so that F never holds a constant factor, which
// would be split off again at every step.
ExprNode* MoveVarFactors(ExprNode* factors, ExprNode** c, const ExprNode* v) {
    std::vector<ExprNode*> parts;
    if ((*c)->kind == kExprTimes)
        parts = TakeArgs(*c);
    else
        parts.push_back(*c);
    std::vector<ExprNode*> keep = TakeArgs(factors);
    ExprNode* constant = CasIntegerFromByte(1);
    for (ExprNode* p : parts) {
        if (CasOccurs(v, p))
            keep.push_back(p);
        else
            constant = CasMul(constant, p);
    }
    *c = constant;
    return NewNodeOf(kExprTimes, keep);
}

// Coprime over the variable: a gcd that is a nonzero constant in v.
bool CoprimeGcd(const ExprNode* g, const ExprNode* v) {
    return !IsErrorNode(g) && !CasIsZero(g) && !CasOccurs(v, g);
}

// R/(c * B0^k * D) split over the first factor and the rest of F.
ExprNode* SplitOverFirstFactor(ExprNode* sum, ExprNode* r, ExprNode* c, ExprNode* factors,
                               ExprNode* d, const ExprNode* v) {
    std::vector<ExprNode*> items = TakeArgs(factors);
    const bool linear = LinearFactorsAsFactoredAgain(items, d, r, v);
    std::vector<ExprNode*> restCopies;
    if (linear)
        for (std::size_t i = 1; i < items.size(); ++i) restCopies.push_back(CasCopyTree(items[i]));
    ExprNode* base = nullptr;
    ExprNode* k = nullptr;
    SplitPower(items[0], &base, &k);
    ExprNode* rest = CasEvaluate(NewNodeOf(kExprTimes, {items.begin() + 1, items.end()}));
    ExprNode* s = nullptr;
    ExprNode* t = nullptr;
    ExprNode* dm = nullptr;
    ExprNode* g = CasPolyExtGcd(CasExpandForTerms(CasCopyTree(base)),
                                CasExpandForTerms(CasCopyTree(rest)), v, &s, &t, &dm);
    if (!CoprimeGcd(g, v) || !CasOccurs(v, base) || !CasOccurs(v, rest)) {
        // Not coprime (the factorisation repeated a factor, or failed): the
        // fraction stays whole rather than being split over a zero gcd.
        CasFreeTree(g);
        CasFreeTree(s);
        CasFreeTree(t);
        CasFreeTree(dm);
        CasFreeTree(base);
        CasFreeTree(k);
        CasFreeTree(rest);
        CasFreeTree(c);
        for (ExprNode* f : restCopies) CasFreeTree(f);
        return EvaluateSum(Prepend(sum, CasDiv(r, d)));
    }
    CasFreeTree(d);
    // S*B0 + T*D = dm*G, so 1 = (S*B0 + T*D)/g with g = dm*G.
    ExprNode* scale = CasMul(CasMul(dm, g), c);
    ExprNode* kDown = CasAdd(CasCopyTree(k), CasInteger(-1));
    KnownFactors known1;
    KnownFactors known2;
    if (linear && scale->kind == kExprInteger) {
        ExprNode* basePower = CasPow(CasCopyTree(base), CasCopyTree(k));
        known1 = {FactorProduct({basePower}), CasCopyTree(scale)};
        if (!CasIsZero(kDown)) {
            ExprNode* lower = CasPow(CasCopyTree(base), CasCopyTree(kDown));
            restCopies.insert(restCopies.begin(), lower);
        }
        known2 = {FactorProduct(restCopies), CasCopyTree(scale)};
    } else {
        for (ExprNode* f : restCopies) CasFreeTree(f);
    }
    ExprNode* den1 = CasMul(CasCopyTree(scale), CasPow(CasCopyTree(base), k));
    ExprNode* den2 = CasMul(scale, CasMul(CasPow(base, kDown), rest));
    ExprNode* part1 = PartialFractionsOver(CasExpandForTerms(CasMul(CasCopyTree(r), t)),
                                           CasExpandForTerms(den1), v, known1);
    ExprNode* part2 = PartialFractionsOver(CasExpandForTerms(CasMul(r, s)),
                                           CasExpandForTerms(den2), v, known2);
    return EvaluateSum(Prepend(Prepend(sum, part2), part1));
}

// R/(c * F) for F of one factor: a power B^k is taken apart by dividing R by
// B as long as its degree allows.
ExprNode* SplitOverOneFactor(ExprNode* sum, ExprNode* r, ExprNode* c, ExprNode* f,
                             const ExprNode* v) {
    if (f->kind == kExprTimes && f->argc == 1) f = CasTakeFirstArgAndFree(f);
    const auto degreeIn = CasGetServices().solve.degreeIn;
    if (f->kind == kExprPower && f->args.rest && f->args.rest->node->kind == kExprInteger &&
        !CasTreeAny(r, IsErrorOrAbs)) {
        const int baseDegree = degreeIn(f->args.first, v);
        while (sum->kind == kExprPlus && baseDegree > 0 && degreeIn(r, v) >= baseDegree &&
               CasIntegerSignCompare(f->args.rest->node, 1) > 0) {
            // f is evaluated again each step, so its base is read afresh.
            ExprNode* b = CasCopyTree(f->args.first);
            ExprNode* m = nullptr;
            ExprNode* rem = nullptr;
            ExprNode* q = CasPolyPseudoDivide(r, b, v, &rem, &m);
            if (!CasIsOne(m)) c = CasMul(c, CasCopyTree(m));
            CasFreeTree(m);
            sum = CasAddPartialTerm(sum, rem, CasMul(CasCopyTree(c), CasCopyTree(f)), v);
            r = q;
            f = CasEvaluate(CasPowerExponentDown(f));
            if (f->kind != kExprPower) break;
        }
    }
    if (sum->kind != kExprPlus) {
        CasFreeTree(r);
        CasFreeTree(c);
        CasFreeTree(f);
        return sum;
    }
    return EvaluateSum(CasAddPartialTerm(sum, r, CasMul(c, f), v));
}

// Splits a term into its factor B^-k (B holding v) and the rest; false when
// it has no such factor or more than one.
bool SplitDenominatorPower(ExprNode* term, const ExprNode* v, ExprNode** num, ExprNode** den) {
    std::vector<ExprNode*> parts;
    if (term->kind == kExprTimes)
        parts = TakeArgs(term);
    else
        parts.push_back(term);
    std::vector<ExprNode*> rest;
    *den = nullptr;
    bool single = true;
    for (ExprNode* p : parts) {
        const bool reciprocal =
            p->kind == kExprPower && p->args.rest && p->args.rest->node->kind == kExprInteger &&
            CasIntegerSignCompare(p->args.rest->node, 0) < 0 && CasOccurs(v, p->args.first);
        if (reciprocal && !*den)
            *den = p;
        else {
            single = single && !reciprocal;
            rest.push_back(p);
        }
    }
    if (!*den || !single) {
        if (*den) rest.push_back(*den);
        *num = rest.size() == 1 ? rest[0] : CasEvaluate(NewNodeOf(kExprTimes, rest));
        *den = nullptr;
        return false;
    }
    *num = rest.empty() ? CasIntegerFromByte(1)
                        : (rest.size() == 1 ? rest[0] : CasEvaluate(NewNodeOf(kExprTimes, rest)));
    return true;
}

// The steps above can leave several fractions over the same power of a
// factor (one from each split); they are joined, with their numerators
// expanded, so that each factor power carries one numerator.
ExprNode* JoinEqualDenominators(ExprNode* sum, const ExprNode* v) {
    if (sum->kind != kExprPlus) return sum;
    std::vector<ExprNode*> dens;
    std::vector<ExprNode*> nums;
    std::vector<ExprNode*> others;
    for (ExprNode* t : TakeArgs(sum)) {
        ExprNode* num = nullptr;
        ExprNode* den = nullptr;
        if (!SplitDenominatorPower(t, v, &num, &den)) {
            others.push_back(num);
            continue;
        }
        std::size_t i = 0;
        while (i < dens.size() && CasTreeCompare(dens[i], den) != 0) ++i;
        if (i == dens.size()) {
            dens.push_back(den);
            nums.push_back(num);
        } else {
            CasFreeTree(den);
            nums[i] = CasAdd(nums[i], num);
        }
    }
    for (std::size_t i = 0; i < dens.size(); ++i)
        others.push_back(CasMul(CasExpandForTerms(nums[i]), dens[i]));
    return CasNormalizeSum(NewNodeOf(kExprPlus, others));
}

}  // namespace

int CasOccursInTerms(const ExprNode* expr, const ExprNode* tree) {
    return CasContainsAsTerm(expr, tree);
}

ExprNode* CasPowerExponentDown(ExprNode* power) {
    ArgCell* cell = power->args.rest;
    cell->node = CasAdd(cell->node, CasInteger(-1));
    power->flags &= static_cast<std::uint8_t>(~kExprFlagEvaluated);
    return power;
}

ExprNode* CasSplitVarFactors(ExprNode* factored, ExprNode** coefficient, const ExprNode* v) {
    if (factored->kind != kExprTimes) return CasNewNode1Raw(kExprTimes, factored);
    if (factored->argc == 1) return factored;
    std::vector<ExprNode*> keep;
    for (ExprNode* f : TakeArgs(factored)) {
        const bool varFactor =
            (f->kind == kExprPlus || f->kind == kExprPower) && CasOccursInTerms(v, f);
        if (varFactor)
            keep.push_back(f);
        else
            *coefficient = CasMul(*coefficient, f);
    }
    return NewNodeOf(kExprTimes, keep);
}

ExprNode* CasAddPartialTerm(ExprNode* sum, ExprNode* a, ExprNode* b, const ExprNode* v) {
    ExprNode* r = nullptr;
    ExprNode* q = PseudoDivide(a, &b, &r, v);
    if (IsErrorNode(q)) {
        CasFreeTree(sum);
        CasFreeTree(r);
        CasFreeTree(b);
        return q;
    }
    if (!CasIsZero(q))
        sum = Prepend(sum, q);
    else
        CasFreeTree(q);
    if (CasIsZero(r)) {
        CasFreeTree(r);
        CasFreeTree(b);
        return sum;
    }
    CasCancelCommonFactors(&r, &b);
    return Prepend(sum, CasDiv(r, b));
}

namespace {

ExprNode* PartialFractionsOver(ExprNode* n, ExprNode* d, const ExprNode* v, KnownFactors known) {
    ExprNode* r = nullptr;
    ExprNode* m = nullptr;
    ExprNode* q = PseudoDivide(n, &d, &r, v, known.factors ? &m : nullptr);
    if (CasIsZero(r) || IsErrorNode(q)) {
        CasFreeTree(r);
        CasFreeTree(d);
        if (m) CasFreeTree(m);
        if (known.factors) CasFreeTree(known.factors);
        if (known.constant) CasFreeTree(known.constant);
        return q;
    }
    ExprNode* sum = NewSum(q);
    ExprNode* c = nullptr;
    ExprNode* factors = nullptr;
    if (known.factors) {
        // d was scaled by m on the way: its content grows with it.
        factors = known.factors;
        c = m ? CasMul(known.constant, m) : known.constant;
    } else {
        c = CasIntegerFromByte(1);
        factors = CasSplitVarFactors(FactorInVar(CasCopyTree(d), v), &c, v);
        if (CasOccurs(v, c)) factors = MoveVarFactors(factors, &c, v);
    }
    if (!known.factors && factors->argc >= 2 && c->kind == kExprInteger) {
        // With an integer content every split factors back into the same
        // linear factors, so the whole split reduces to one number per power
        // of a factor.
        std::vector<ExprNode*> items;
        for (int i = 0; i < factors->argc; ++i) items.push_back(CasNthArg(factors, i));
        std::vector<ExprNode*> terms;
        if (LinearFactorsAsFactoredAgain(items, d, r, v) &&
            CasLinearPartialTerms(r, c, factors, v, &terms)) {
            CasFreeTree(r);
            CasFreeTree(c);
            CasFreeTree(factors);
            CasFreeTree(d);
            for (ExprNode* t : terms) sum = Prepend(sum, t);
            return EvaluateSum(sum);
        }
    }
    if (factors->argc >= 2) return SplitOverFirstFactor(sum, r, c, factors, d, v);
    CasFreeTree(d);
    if (factors->argc == 0) {
        // Nothing depends on v after all: the coefficient is the denominator.
        CasFreeTree(factors);
        return EvaluateSum(Prepend(sum, CasDiv(r, c)));
    }
    return SplitOverOneFactor(sum, r, c, factors, v);
}

}  // namespace

ExprNode* CasPartialFractions(ExprNode* n, ExprNode* d, const ExprNode* v) {
    return PartialFractionsOver(n, d, v, {});
}

ExprNode* CasPartialExpandProduct(ExprNode* node, const ExprNode* v) {
    ExprNode* n = node;
    ExprNode* d = nullptr;
    if (node->kind == kExprTimes || node->kind == kExprPlus)
        CasGetServices().solve.splitNumDen(node, &n, &d);
    else
        d = CasIntegerFromByte(1);
    if (TrivialDenominator(d)) {
        CasFreeTree(d);
        return n;
    }
    return JoinEqualDenominators(CasPartialFractions(n, CasExpandForTerms(d), v), v);
}

ExprNode* CasPartialExpandPower(ExprNode* node, const ExprNode* v) {
    ExprNode* n = node;
    ExprNode* d = nullptr;
    if (node->kind == kExprPower)
        CasGetServices().solve.splitNumDen(node, &n, &d);
    else
        d = CasIntegerFromByte(1);
    if (TrivialDenominator(d)) {
        CasFreeTree(d);
        return n;
    }
    return JoinEqualDenominators(CasPartialFractions(n, CasExpandForTerms(d), v), v);
}

ExprNode* CasPartialExpandSum(ExprNode* sum, const ExprNode* v) {
    std::vector<ExprNode*> terms;
    for (ExprNode* t : TakeArgs(sum)) terms.push_back(CasExpandStep(t, v));
    return CasNormalizeSum(NewNodeOf(kExprPlus, terms));
}

ExprNode* CasExpandStep(ExprNode* e, const ExprNode* v) {
    if (!e || CasIsLeafKind(e->kind) || !CasContainsAsTerm(v, e)) return e;
    if (CasContainsKind(e, kExprAbs) && CasTreeSize(e) > kLargestAbsTree) return e;
    ExprNode* p = CasProtectNonIntPowers(e);
    switch (p->kind) {
        case kExprPlus:
            p = CasPartialExpandSum(p, v);
            break;
        case kExprTimes:
            p = CasPartialExpandProduct(p, v);
            break;
        case kExprPower:
            p = CasPartialExpandPower(p, v);
            break;
        default:
            break;
    }
    return CasEvaluate(CasUnprotectEvaluate(p));
}

}  // namespace tl
