#include "algebra/kernel/cas_poly_gcd.h"

#include <utility>

#include "algebra/kernel/big_gcd.h"
#include "algebra/kernel/big_int_arith.h"
#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_distribute.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_integer_content.h"
#include "algebra/kernel/cas_may_be_complex.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_ordered_args.h"
#include "algebra/kernel/cas_poly_vars.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_protect.h"
#include "algebra/kernel/cas_real_exact.h"
#include "algebra/kernel/cas_sign_tests.h"
#include "algebra/kernel/cas_term_list.h"
#include "algebra/kernel/cas_term_list_convert.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

namespace {

constexpr std::int32_t kShortDegreeMax = 32767;
constexpr int kMaxRepeatedPower = 1000;

bool IsOne(const ExprNode* t) {
    return CasIsIntegerN(t, 1) != 0;
}

bool IsProduct(const ExprNode* t) {
    return t->kind == kExprTimes && CasHasArgs(t);
}

bool IsPower(const ExprNode* t) {
    return t->kind == kExprPower && CasHasArgs(t) && t->args.rest;
}

const ExprNode* Exponent(const ExprNode* power) {
    return power->args.rest->node;
}

bool NaturalExponent(const ExprNode* e) {
    return e->kind == kExprInteger && !CasBigIsNegative(e->integer);
}

// A power with an integer exponent from 1 to 32767.
bool IsSmallIntPower(const ExprNode* t) {
    if (!IsPower(t)) return false;
    const ExprNode* e = Exponent(t);
    return e->kind == kExprInteger && !CasBigIsNegative(e->integer) && !CasBigIsZero(e->integer) &&
           CasBigCompareWord(e->integer, kShortDegreeMax) != 1;
}

std::int32_t SmallExponent(const ExprNode* power) {
    return CasBigToInt32(Exponent(power)->integer);
}

ExprNode* Power(ExprNode* base, std::int32_t n) {
    return CasEvaluate(CasNewPower(base, CasIntegerFromLong(n)));
}

ExprNode* Negated(ExprNode* t) {
    return CasMulDistribute(CasMinusOne(), t);
}

bool SameTree(const ExprNode* a, const ExprNode* b) {
    return CasTreeCompare(a, b) == 0;
}

// A copy of the first variable, in the sorted order, that a and b share.
ExprNode* CommonVariable(const ExprNode* a, const ExprNode* b) {
    ExprNode* va = CasVarsOf(a);
    ExprNode* vb = CasVarsOf(b);
    ExprNode* v = CasCommonArg(va, vb);
    CasFreeTree(va);
    CasFreeTree(vb);
    return v;
}

ExprNode* FirstVariable(const ExprNode* a) {
    ExprNode* vars = CasVarsOf(a);
    ExprNode* v = CasHasArgs(vars) ? CasPopFirstArg(vars) : nullptr;
    CasFreeTree(vars);
    return v;
}

// The list times c (c freed).
ExprNode* ScaledBy(ExprNode* list, ExprNode* c) {
    if (!IsOne(c)) return CasTermListScale(list, c);
    CasFreeTree(c);
    return list;
}

void Take(ExprNode** slot, ExprNode* value) {
    CasFreeTree(*slot);
    *slot = value;
}

// --- factor by factor --------------------------------------------------------------------

ExprNode* Factorwise(ExprNode** a, ExprNode** b);

// a a product: the gcd of each factor with b in turn (b reduced as it goes).
ExprNode* ProductFactorwise(ExprNode** a, ExprNode** b) {
    ExprNode* product = *a;
    ExprNode* gcd = CasOne();
    ExprNode* cofactor = CasOne();
    while (CasHasArgs(product)) {
        ExprNode* f = CasPopFirstArg(product);
        ExprNode* g = Factorwise(&f, b);
        gcd = CasMul(gcd, g);
        cofactor = CasMul(cofactor, f);
    }
    CasFreeTree(product);
    *a = cofactor;
    return gcd;
}

// a = p^m, b = q^k with m <= k.
ExprNode* PowerPowerFactorwise(ExprNode** a, ExprNode** b) {
    const std::int32_t m = SmallExponent(*a);
    const std::int32_t k = SmallExponent(*b);
    ExprNode* p = CasCopyTree((*a)->args.first);
    ExprNode* q = CasCopyTree((*b)->args.first);
    ExprNode* g = Factorwise(&p, &q);
    Take(a, Power(p, m));
    if (IsOne(g)) {
        Take(b, Power(q, k));
        return g;
    }
    ExprNode* rest = k > m ? Power(CasCopyTree((*b)->args.first), k - m) : nullptr;
    Take(b, Power(q, m));
    ExprNode* gcd = Power(g, m);
    if (rest) {
        gcd = CasMul(gcd, Factorwise(a, &rest));
        *b = CasMul(*b, rest);
    }
    return gcd;
}

// a = p^n, b of another form: the gcd of p with b taken out up to n times.
ExprNode* RepeatedFactorwise(ExprNode** a, ExprNode** b) {
    const std::int32_t n = SmallExponent(*a);
    if (n > kMaxRepeatedPower) return CasOne();
    const ExprNode* p = (*a)->args.first;
    ExprNode* gcd = CasOne();
    ExprNode* reduced = CasOne();
    std::int32_t used = 0;
    while (used < n) {
        ExprNode* copy = CasCopyTree(p);
        ExprNode* g = Factorwise(&copy, b);
        if (IsOne(g)) {
            CasFreeTree(g);
            CasFreeTree(copy);
            break;
        }
        gcd = CasMul(gcd, g);
        reduced = CasMul(reduced, copy);
        ++used;
    }
    if (used == 0) {
        CasFreeTree(reduced);
        return gcd;
    }
    ExprNode* cofactor = used < n ? CasMul(reduced, Power(CasCopyTree(p), n - used)) : reduced;
    Take(a, cofactor);
    return gcd;
}

// Factors that keep changing shape (a sum with a protected radical divided
// by a number comes back as a number times the sum) can send the factorwise
// walk back and forth without end: past this depth it takes the gcd as 1,
// which only leaves a common factor uncancelled.
constexpr int kMaxFactorwiseDepth = 64;
thread_local int factorwiseDepth = 0;

ExprNode* Factorwise(ExprNode** a, ExprNode** b) {
    struct Depth {
        Depth() { ++factorwiseDepth; }
        ~Depth() { --factorwiseDepth; }
    } depth;
    if (factorwiseDepth > kMaxFactorwiseDepth) return CasOne();
    if (IsProduct(*a)) return ProductFactorwise(a, b);
    if (IsSmallIntPower(*a)) {
        if (IsProduct(*b)) return ProductFactorwise(b, a);
        if (IsSmallIntPower(*b)) {
            return SmallExponent(*b) < SmallExponent(*a) ? PowerPowerFactorwise(b, a)
                                                         : PowerPowerFactorwise(a, b);
        }
        return RepeatedFactorwise(a, b);
    }
    if (IsProduct(*b) || IsSmallIntPower(*b)) return Factorwise(b, a);
    *a = CasExpandForTerms(*a);
    *b = CasExpandForTerms(*b);
    if ((*a)->kind == kExprError) {
        Take(b, CasOne());
        return CasZero();
    }
    if ((*b)->kind == kExprError) {
        Take(a, *b);
        *b = CasOne();
        return CasZero();
    }
    ExprNode* g = CasPolyGcdCore(CasCopyTree(*a), CasCopyTree(*b));
    if (!IsOne(g)) {
        *a = CasPolyDivide(*a, CasCopyTree(g));
        *b = CasPolyDivide(*b, CasCopyTree(g));
    }
    return g;
}

// --- gcd of the core forms -------------------------------------------------------------------

BigInt* IntegerOf(const ExprNode* t) {
    return CasBigCopy(t->integer);
}

// gcd(p/q, r/s) = gcd(p, r) / lcm(q, s).
ExprNode* RationalGcd(ExprNode* a, ExprNode* b) {
    BigInt *p = nullptr, *q = nullptr, *r = nullptr, *s = nullptr;
    CasRationalParts(a, &p, &q);
    CasRationalParts(b, &r, &s);
    BigInt* g = CasBigGcd(p, r);
    BigInt* qs = CasBigMul(CasBigCopy(q), CasBigCopy(s));
    BigInt* rest = nullptr;
    BigInt* lcm = CasBigDivMod(qs, CasBigGcd(q, s), &rest);
    CasBigFree(rest);
    return CasMakeRational(g, lcm);
}

// gcd(p/q, b) = gcd(p, b) / q.
ExprNode* RationalWithOther(ExprNode* rational, ExprNode* other) {
    BigInt *p = nullptr, *q = nullptr;
    CasRationalParts(rational, &p, &q);
    ExprNode* g = CasPolyGcdCore(CasBigIntToNode(p), other);
    return CasDiv(g, CasBigIntToNode(q));
}

ExprNode* IntegerContentGcd(ExprNode* a, ExprNode* b) {
    return CasBigIntToNode(CasBigGcd(CasIntegerContent(a), CasIntegerContent(b)));
}

}  // namespace

int CasContainsInfinity(const ExprNode* tree) {
    return CasTreeAny(tree, [](const ExprNode* n) { return n->kind == kExprInfinity ? 1 : 0; });
}

ExprNode* CasPolyDivide(ExprNode* a, ExprNode* b) {
    if (!CasIsNumberOrComplex(b)) {
        if (CasIsZero(a)) {
            CasFreeTree(b);
            return a;
        }
        ExprNode* v = CommonVariable(a, b);
        if (!v) return CasDiv(a, b);
        ExprNode* la = CasPolyTermList(a, v);
        ExprNode* lb = CasPolyTermList(b, v);
        if (!CasTermListIsPolynomial(la) || !CasTermListIsPolynomial(lb)) {
            ExprNode* num = CasPolyFromTermList(la, CasCopyTree(v));
            return CasDiv(num, CasPolyFromTermList(lb, v));
        }
        return CasPolyFromTermList(CasTermListExactDivide(la, lb), v);
    }
    if (a->flags & kExprFlagNumeric) return CasDiv(CasRealsToExact(a), CasRealsToExact(b));
    if (a->kind == kExprError) {
        CasFreeTree(b);
        return a;
    }
    ExprNode* v = FirstVariable(a);
    if (!v) return CasDiv(a, b);
    ExprNode* list = CasPolyTermList(a, v);
    if (!CasIsTermList(list)) {
        CasFreeTree(v);
        CasFreeTree(b);
        return list;
    }
    return CasPolyFromTermList(CasTermListScale(list, CasNumberReciprocal(b)), v);
}

ExprNode* CasPolyGcd(ExprNode* a, ExprNode* b) {
    if (CasContainsInfinity(a) || CasContainsInfinity(b)) {
        CasFreeTree(a);
        CasFreeTree(b);
        return CasOne();
    }
    if (CasIsZero(a) || CasIsZero(b)) {
        if (CasIsZero(b)) std::swap(a, b);
        CasFreeTree(a);
        if (CasIsNumber(b)) return b;
        CasFreeTree(b);
        return CasOne();
    }
    const bool oddPower = (IsPower(a) && !NaturalExponent(Exponent(a))) ||
                          (IsPower(b) && !NaturalExponent(Exponent(b)));
    if (!oddPower && (IsPower(a) || IsProduct(a) || IsPower(b) || IsProduct(b))) {
        ExprNode* g = Factorwise(&a, &b);
        CasFreeTree(a);
        CasFreeTree(b);
        return g;
    }
    return CasPolyGcdCore(CasExpandForTerms(a), CasExpandForTerms(b));
}

ExprNode* CasPolyGcdCore(ExprNode* a, ExprNode* b) {
    if (CasIsZero(a) || CasIsZero(b)) {
        if (CasIsZero(a)) std::swap(a, b);
        CasFreeTree(b);
        return a;
    }
    if (SameTree(a, b)) {
        CasFreeTree(b);
        return CasIsNegativeNumber(a) ? Negated(a) : a;
    }
    if (a->kind == kExprRational && b->kind == kExprRational) return RationalGcd(a, b);
    if (a->kind == kExprRational) return RationalWithOther(a, b);
    if (b->kind == kExprRational) return RationalWithOther(b, a);
    if (a->kind == kExprInteger && b->kind == kExprInteger) {
        ExprNode* g = CasBigIntToNode(CasBigGcd(IntegerOf(a), IntegerOf(b)));
        CasFreeTree(a);
        CasFreeTree(b);
        return g;
    }
    if (a->kind == kExprInteger) return CasGcdIntegerPoly(a, b);
    if (b->kind == kExprInteger) return CasGcdIntegerPoly(b, a);
    ExprNode* v = CommonVariable(a, b);
    if (!v) return IntegerContentGcd(a, b);
    ExprNode* la = CasPolyTermListNoExpand(a, v);
    ExprNode* lb = CasPolyTermListNoExpand(b, v);
    if (!CasTermListIsPolynomial(la) || !CasTermListIsPolynomial(lb)) {
        ExprNode* ta = CasPolyFromTermList(la, CasCopyTree(v));
        return IntegerContentGcd(ta, CasPolyFromTermList(lb, v));
    }
    if (CasTermListIsEmpty(la) || CasTermListIsEmpty(lb)) {
        if (CasTermListIsEmpty(la)) std::swap(la, lb);
        CasFreeTree(lb);
        return CasPolyFromTermList(la, v);
    }
    ExprNode* g = CasTermListGcd(la, lb);
    const bool negative = CasIsTermList(g) ? CasTermListLeadNegative(g) : CasIsNegativeNumber(g);
    g = CasPolyFromTermList(g, v);
    return negative ? Negated(g) : g;
}

ExprNode* CasTermListGcd(ExprNode* a, ExprNode* b) {
    if (!CasIsTermList(a)) Take(&a, CasTermListEmpty());
    if (!CasIsTermList(b)) Take(&b, CasTermListEmpty());
    if (CasTermListDegree(a) < CasTermListDegree(b)) std::swap(a, b);
    if (CasTermListIsEmpty(b)) {
        CasFreeTree(b);
        return a;
    }
    if (CasTermListCompareDegree(b, kShortDegreeMax) == 1) {
        CasFreeTree(a);
        CasFreeTree(b);
        return CasOne();
    }
    ExprNode* c = CasPolyGcd(CasTermListPrimitivePart(a), CasTermListPrimitivePart(b));
    const std::int32_t db = CasTermListDegree(b);
    if (db == 0) {
        CasFreeTree(a);
        CasFreeTree(b);
        return c;
    }
    ExprNode* gcd = nullptr;
    if (db == 1) {
        int error = 0;
        ExprNode* r = CasTermListPseudoRemainder(a, CasCopyTree(b), &error);
        const bool divides = CasTermListIsEmpty(r) && !error;
        CasFreeTree(r);
        if (!divides) {
            CasFreeTree(b);
            return c;
        }
        return ScaledBy(b, c);
    }
    // The subresultant remainder sequence.
    ExprNode* g = CasOne();
    ExprNode* h = CasOne();
    std::int32_t d = CasTermListDegree(a) - db;
    for (;;) {
        int error = 0;
        ExprNode* r = CasTermListPseudoRemainder(a, CasCopyTree(b), &error);
        if (error || (!CasTermListIsEmpty(r) && CasTermListDegree(r) == 0)) {
            CasFreeTree(r);
            CasFreeTree(b);
            gcd = CasTermListOne();
            break;
        }
        if (CasTermListIsEmpty(r)) {
            CasFreeTree(r);
            gcd = b;
            break;
        }
        ExprNode* divisor = CasExpandForTerms(CasNewNode2(
            kExprTimes, CasCopyTree(g), CasNewPower(CasCopyTree(h), CasIntegerFromLong(d))));
        r = CasTermListDivideByPoly(r, divisor);
        Take(&g, CasTermListLeadCoef(b));
        // h = h^(1 - d) * g^d, an exact quotient for d > 1.
        if (d == 1) {
            Take(&h, CasCopyTree(g));
        } else if (d > 1) {
            ExprNode* num = CasExpandForTerms(Power(CasCopyTree(g), d));
            h = CasPolyDivide(num, CasExpandForTerms(Power(h, d - 1)));
        }
        d = CasTermListDegree(b) - CasTermListDegree(r);
        a = b;
        b = r;
    }
    CasFreeTree(g);
    CasFreeTree(h);
    CasFreeTree(CasTermListPrimitivePart(gcd));
    return ScaledBy(gcd, c);
}

ExprNode* CasGcdFactorwise(ExprNode** a, ExprNode** b) {
    return Factorwise(a, b);
}

ExprNode* CasGcdWithCofactors(ExprNode** a, ExprNode** b) {
    *a = CasProtectForGcd(*a);
    *b = CasProtectForGcd(*b);
    ExprNode* g = CasGcdFactorwise(a, b);
    *a = CasUnprotectEvaluate(*a);
    *b = CasUnprotectEvaluate(*b);
    return CasUnprotectEvaluate(g);
}

void CasCancelCommonFactors(ExprNode** a, ExprNode** b) {
    if ((*a)->kind == kExprError) {
        Take(b, CasOne());
        return;
    }
    if ((*b)->kind == kExprError) {
        Take(a, *b);
        *b = CasOne();
        return;
    }
    *a = CasRealsToExact(*a);
    *b = CasRealsToExact(*b);
    CasFreeTree(CasGcdWithCofactors(a, b));
}

ExprNode* CasGcdSpecial(ExprNode* a, ExprNode* b) {
    auto undefinedLike = [](const ExprNode* t) {
        return CasIsUnsignedInfinity(t) || t->kind == kExprError || t->kind == kExprUndefined;
    };
    if (undefinedLike(a) || undefinedLike(b)) {
        CasFreeTree(a);
        CasFreeTree(b);
        return CasNewLeaf(kExprUndefined, 0);
    }
    if (CasMayBeComplex(a) || CasMayBeComplex(b)) {
        CasFreeTree(a);
        CasFreeTree(b);
        return CasOne();
    }
    const bool infA = CasContainsInfinity(a);
    const bool infB = CasContainsInfinity(b);
    if (infA || infB) {
        CasFreeTree(a);
        CasFreeTree(b);
        return infA && infB ? CasPlusInfinity() : CasOne();
    }
    if (CasIsZero(a) || CasIsZero(b)) {
        if (CasIsZero(a)) std::swap(a, b);
        CasFreeTree(b);
        return a;
    }
    if (!IsPower(a) && !IsProduct(a) && !IsPower(b) && !IsProduct(b))
        return CasPolyGcdCore(CasExpandForTerms(a), CasExpandForTerms(b));
    ExprNode* g = Factorwise(&a, &b);
    CasFreeTree(a);
    CasFreeTree(b);
    return g;
}

}  // namespace tl
