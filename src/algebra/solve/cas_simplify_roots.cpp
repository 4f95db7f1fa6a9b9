#include "algebra/solve/cas_simplify_roots.h"

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_factor.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/solve/cas_combine.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_complex_expand.h"
#include "algebra/solve/cas_int16.h"
#include "algebra/solve/cas_rewrite_walk.h"
#include "algebra/solve/cas_simplify_powers.h"

namespace tl {

namespace {

bool IsPower(const ExprNode* t) {
    return t && t->kind == kExprPower && CasHasArgs(t) && t->args.rest;
}

const ExprNode* Exponent(const ExprNode* power) {
    return power->args.rest->node;
}

const ExprNode* Second(const ExprNode* t) {
    return t->args.rest->node;
}

bool IsSumOf(const ExprNode* t, int terms) {
    return t && t->kind == kExprPlus && CasHasArgs(t) && t->argc == terms;
}

// p/q of a rational node with both parts small: true with the parts.
bool SmallRational(const ExprNode* r, int* p, int* q) {
    return r && r->kind == kExprRational && CasHasArgs(r) && r->args.rest &&
           CasSmallIntegerValue(r->args.first, p) && CasSmallIntegerValue(Second(r), q);
}

bool IsEvenInteger(const ExprNode* n) {
    return n->kind == kExprInteger && CasBigTestBit(n->integer, 0) == 0;
}

bool IsRationalNode(const ExprNode* t) {
    return t && t->kind == kExprRational;
}

bool ProductLedByRational(const ExprNode* t) {
    return t && t->kind == kExprTimes && CasHasArgs(t) && IsRationalNode(t->args.first);
}

bool HoldsKind(const ExprNode* t, int k) {
    if (!t) return false;
    if (t->kind == k) return true;
    return CasForSomeArg(t, [k](const ExprNode* a) { return HoldsKind(a, k); });
}

bool IsComplexOrLedByComplex(const ExprNode* t) {
    return t->kind == kExprComplex ||
           (t->kind == kExprTimes && CasHasArgs(t) && t->args.first->kind == kExprComplex);
}

ExprNode* Square(const ExprNode* t) {
    return CasPow(CasCopyTree(t), CasTwo());
}

// --- taking a denominator out of a root --------------------------------------------------

// n^e for small integers as an evaluated tree.
ExprNode* IntPow(const ExprNode* p, int e) {
    return CasPow(CasCopyTree(p), CasIntegerFromLong(e));
}

// s = N/D over one denominator with a positive integer D: true with *num and
// *den (new trees).
bool SplitRationalSum(const ExprNode* s, ExprNode** num, ExprNode** den) {
    ExprNode* d = CasCombineExpr(CasCopyTree(s));
    if (!d || d->kind != kExprTimes || d->argc != 2 || !CasHasArgs(d)) {
        CasFreeTree(d);
        return false;
    }
    ExprNode* D = CasPow(CasCopyTree(d->args.first), CasMinusOne());
    ExprNode* N = CasCopyTree(Second(d));
    CasFreeTree(d);
    if (CasSign(D) == kCasSignNegative) {
        D = CasNumberNegate(D);
        N = CasMul(CasMinusOne(), N);
    }
    if (D->kind != kExprInteger || CasSign(D) != kCasSignPositive) {
        CasFreeTree(D);
        CasFreeTree(N);
        return false;
    }
    *num = N;
    *den = D;
    return true;
}

// N and Q for sqrt[m](N0/D) = sqrt[m](N)/Q, from the prime powers of D.
void TakeDenominatorOut(ExprNode* D, int m, ExprNode** num, ExprNode** q) {
    ExprNode* factors = CasFactorInteger(CasBigCopy(D->integer));
    CasFreeTree(D);
    ExprNode* N = *num;
    ExprNode* Q = CasOne();
    CasForSomeArg(factors, [&](const ExprNode* entry) {
        if (entry->kind != kExprList || entry->argc != 2 || !CasHasArgs(entry)) return false;
        const ExprNode* p = entry->args.first;
        int j = 0;
        if (!CasSmallIntegerValue(Second(entry), &j)) return false;
        if (j > m) {
            const int u = j % m;
            if (u == 0) {
                Q = CasMul(Q, IntPow(p, j / m));
            } else {
                N = CasMul(N, IntPow(p, m - u));
                Q = CasMul(Q, IntPow(p, (j - u) / m + 1));
            }
        } else {
            if (j < m) N = CasMul(N, IntPow(p, m - j));
            Q = CasMul(Q, CasCopyTree(p));
        }
        return false;
    });
    CasFreeTree(factors);
    *num = CasExpandForTerms(N);
    *q = Q;
}

ExprNode* ExtractRootFactorsRule(ExprNode* node) {
    int k = 0;
    int m = 0;
    if (!IsPower(node) || !SmallRational(Exponent(node), &k, &m) || m < 2) return node;
    const ExprNode* s = node->args.first;
    if (s->kind != kExprPlus || !CasHasArgs(s) || !s->args.rest) return node;
    ExprNode* N = nullptr;
    ExprNode* Q = nullptr;
    const bool clear = IsRationalNode(s->args.first) || ProductLedByRational(s->args.first) ||
                       ProductLedByRational(Second(s));
    if (clear) {
        ExprNode* D = nullptr;
        if (!SplitRationalSum(s, &N, &D)) return node;
        TakeDenominatorOut(D, m, &N, &Q);
    }
    ExprNode* root = CasNewPower(N ? N : CasCopyTree(s), CasRational(1, static_cast<std::int16_t>(m)));
    ExprNode* denested = CasDenestRoot(CasDenestSqrt(root));
    if (!clear && IsPower(denested) && CasTreeEqual(denested->args.first, s)) {
        CasFreeTree(denested);
        return node;
    }
    ExprNode* result = Q ? CasDiv(denested, Q) : denested;
    if (k != 1) result = CasPow(result, CasIntegerFromLong(k));
    CasFreeTree(node);
    return CasEvaluateChecked(result);
}

// --- square roots ----------------------------------------------------------------------------

// Without a usable value (an error or, in real calculation, a complex
// number) the denesting is abandoned.
bool Unusable(const ExprNode* t) {
    return HoldsKind(t, kExprError) || (!CasComplexCalc() && HoldsKind(t, kExprComplex));
}

// Case s + t with t a product: (v + w)^(2r), or null.
ExprNode* DenestProductTerm(const ExprNode* s, const ExprNode* t, const ExprNode* r) {
    ExprNode* t2 = Square(t);
    if (t2->kind != kExprInteger) {
        CasFreeTree(t2);
        return nullptr;
    }
    ExprNode* D = CasSub(Square(s), t2);
    ExprNode* p = D->kind == kExprInteger && CasSign(D) != kCasSignNegative
                      ? CasPow(D, CasHalf())
                      : D;
    if (p->kind != kExprInteger) {
        CasFreeTree(p);
        return nullptr;
    }
    const int signT = CasSign(t);
    ExprNode* b = CasAdd(CasCopyTree(s), CasCopyTree(t));
    const int signB = CasSign(b);
    CasFreeTree(b);
    ExprNode* v = CasPow(CasDiv(CasAdd(CasCopyTree(s), CasCopyTree(p)), CasTwo()), CasHalf());
    ExprNode* w = CasPow(CasDiv(CasSub(CasCopyTree(s), p), CasTwo()), CasHalf());
    if (signB == kCasSignNegative && signT == kCasSignPositive) v = CasMul(CasMinusOne(), v);
    if (signB != kCasSignNegative && signT == kCasSignNegative) w = CasMul(CasMinusOne(), w);
    if (Unusable(v) || Unusable(w)) {
        CasFreeTree(v);
        CasFreeTree(w);
        return nullptr;
    }
    return CasNewPower(CasNewNode2(kExprPlus, v, w), CasMul(CasTwo(), CasCopyTree(r)));
}

// One denesting step, or null when e stays.
ExprNode* DenestSqrtStep(const ExprNode* e) {
    if (!IsPower(e) || Exponent(e)->kind != kExprRational) return nullptr;
    const ExprNode* r = Exponent(e);
    if (!CasHasArgs(r) || !r->args.rest || !IsEvenInteger(Second(r))) return nullptr;
    const ExprNode* sum = e->args.first;
    if (!IsSumOf(sum, 2)) return nullptr;
    const ExprNode* s = sum->args.first;
    const ExprNode* t = Second(sum);
    if (s->kind != kExprInteger) return nullptr;
    if (t->kind == kExprTimes && CasHasArgs(t) && t->args.first->kind != kExprComplex)
        return DenestProductTerm(s, t, r);
    if (IsPower(t) && t->args.first->kind == kExprInteger && CasIsHalf(Exponent(t)) &&
        CasIsHalf(r)) {
        ExprNode* scaled = CasAdd(CasMul(CasIntegerFromByte(4), CasCopyTree(s)),
                                  CasMul(CasIntegerFromByte(4), CasCopyTree(t)));
        ExprNode* root = CasNewPower(scaled, CasHalf());
        ExprNode* inner = IsSumOf(scaled, 2) ? DenestSqrtStep(root) : nullptr;
        CasFreeTree(root);
        if (!inner) return nullptr;
        if (!CasIsIntegerN(Exponent(inner), 1)) {
            CasFreeTree(inner);
            return nullptr;
        }
        return CasNewNode2(kExprTimes, CasHalf(), inner);
    }
    return nullptr;
}

}  // namespace

ExprNode* CasDenestSqrt(ExprNode* expr) {
    while (ExprNode* next = DenestSqrtStep(expr)) {
        CasFreeTree(expr);
        expr = next;
    }
    return expr;
}

namespace {

// --- odd roots -------------------------------------------------------------------------------

// Sets the complex switch for its lifetime and puts back the old value.
class ComplexCalcScope {
public:
    explicit ComplexCalcScope(int on) : saved_(CasComplexCalc()) { CasSetComplexCalc(on); }
    ~ComplexCalcScope() { CasSetComplexCalc(saved_); }
    ComplexCalcScope(const ComplexCalcScope&) = delete;
    ComplexCalcScope& operator=(const ComplexCalcScope&) = delete;

private:
    int saved_;
};

// The real value of a numeric tree (consumed), or null when it has none.
ExprNode* RealValue(ExprNode* t) {
    ExprNode* v = CasApproximate(t);
    if (v && v->kind == kExprReal) return v;
    CasFreeTree(v);
    return nullptr;
}

// The real d-th root of x (consumed), negative for a negative x.
ExprNode* RealRoot(ExprNode* x, int d) {
    ExprNode* v = RealValue(x);
    if (!v) return nullptr;
    const bool negative = CasSign(v) == kCasSignNegative;
    if (negative) v = CasNumberNegate(v);
    ExprNode* root = RealValue(CasPow(v, CasRational(1, static_cast<std::int16_t>(d))));
    return root && negative ? CasNumberNegate(root) : root;
}

// sqrt of the integer part of x (consumed), or null.
ExprNode* RootOfIntegerPart(ExprNode* x) {
    ExprNode* v = RealValue(x);
    if (!v) return nullptr;
    ExprNode* floor = CasNumberFloor(v);
    ExprNode* n = CasRealToIntegerNode(floor->real);
    CasFreeTree(floor);
    return CasPow(n, CasHalf());
}

// ((q +- p)/2)^2 + 1/10.
ExprNode* HalfSquarePlusTenth(const ExprNode* q, const ExprNode* p, bool plus) {
    ExprNode* s = plus ? CasAdd(CasCopyTree(q), CasCopyTree(p)) : CasSub(CasCopyTree(q), CasCopyTree(p));
    return CasAdd(CasPow(CasDiv(s, CasTwo()), CasTwo()), CasRational(1, 10));
}

// F + G with (F + G)^d = a + b, or null.
ExprNode* OddRootOf(const ExprNode* sum, int d) {
    const ExprNode* a = sum->args.first;
    const ExprNode* b = Second(sum);
    ComplexCalcScope real(0);
    ExprNode* q = RealRoot(CasCopyTree(sum), d);
    ExprNode* p = RealRoot(CasSub(CasCopyTree(a), CasCopyTree(b)), d);
    ExprNode* F = q && p ? RootOfIntegerPart(HalfSquarePlusTenth(q, p, true)) : nullptr;
    ExprNode* G = q && p ? RootOfIntegerPart(HalfSquarePlusTenth(q, p, false)) : nullptr;
    CasFreeTree(q);
    CasFreeTree(p);
    if (!F || !G) {
        CasFreeTree(F);
        CasFreeTree(G);
        return nullptr;
    }
    if (CasSign(a) == kCasSignNegative) F = CasMul(CasMinusOne(), F);
    if (CasSign(b) == kCasSignNegative) G = CasMul(CasMinusOne(), G);
    ExprNode* root = CasAdd(F, G);
    ExprNode* check = CasExpandFull(CasPow(CasCopyTree(root), CasIntegerFromLong(d)));
    const bool equal = CasTreeEqual(check, sum);
    CasFreeTree(check);
    if (equal) return root;
    CasFreeTree(root);
    return nullptr;
}

bool IsSquareInteger(const ExprNode* t) {
    ExprNode* s = Square(t);
    const bool integer = s->kind == kExprInteger;
    CasFreeTree(s);
    return integer;
}

}  // namespace

ExprNode* CasDenestRoot(ExprNode* expr) {
    int k = 0;
    int n = 0;
    if (!IsPower(expr) || !SmallRational(Exponent(expr), &k, &n) || n < 2) return expr;
    const ExprNode* sum = expr->args.first;
    if (!IsSumOf(sum, 2)) return expr;
    const ExprNode* a = sum->args.first;
    const ExprNode* b = Second(sum);
    if (IsComplexOrLedByComplex(a) || IsComplexOrLedByComplex(b) || b->kind != kExprTimes)
        return expr;
    if (!IsSquareInteger(a) || !IsSquareInteger(b)) return expr;
    int twos = 1;
    int d = n;
    while (d % 2 == 0) {
        d /= 2;
        twos *= 2;
    }
    if (d == 1) return expr;
    ExprNode* root = OddRootOf(sum, d);
    if (!root) return expr;
    ExprNode* exponent = CasDiv(CasIntegerFromLong(k), CasIntegerFromLong(twos));
    ExprNode* result = nullptr;
    if (CasSign(sum) == kCasSignPositive) {
        result = CasPow(root, exponent);
    } else {
        ExprNode* unit = CasPow(CasPow(CasMinusOne(), CasRational(1, static_cast<std::int16_t>(d))),
                                CasCopyTree(exponent));
        if (unit->kind != kExprPower && unit->kind != kExprInteger)
            unit = CasComplexToRealImag(unit);
        result = CasMul(unit, CasPow(CasMul(CasMinusOne(), root), exponent));
    }
    CasFreeTree(expr);
    return result;
}

ExprNode* CasExtractRootFactors(ExprNode* expr) {
    return CasRewriteBottomUp(expr, ExtractRootFactorsRule);
}

// --- denominators free of roots ------------------------------------------------------------------

namespace {

enum RootClass { kNoRoot, kRoot, kBadRoot };

bool IsRootPower(const ExprNode* t, bool cube) {
    return IsPower(t) && (cube ? CasIsOneThird(Exponent(t)) : CasIsHalf(Exponent(t)));
}

// A root term: the power itself, or a number times it.
RootClass ClassifyTerm(const ExprNode* t, bool cube) {
    if (IsRootPower(t, cube)) return kRoot;
    if (t->kind == kExprTimes && CasHasArgs(t) && t->args.rest && IsRootPower(Second(t), cube))
        return CasIsNumberOrComplex(t->args.first) ? kRoot : kBadRoot;
    return kNoRoot;
}

ExprNode* Copy(const ExprNode* t) {
    return CasCopyTree(t);
}

// A^2 + B^2 + C^2 - 2(AB + BC + CA) for A = a^2, B = q^2, C = r^2.
ExprNode* ThreeSquaresNorm(const ExprNode* a, const ExprNode* q, const ExprNode* r) {
    ExprNode* A = Square(a);
    ExprNode* B = Square(q);
    ExprNode* C = Square(r);
    ExprNode* squares = CasAdd(CasAdd(Square(A), Square(B)), Square(C));
    ExprNode* cross = CasAdd(CasAdd(CasMul(Copy(A), Copy(B)), CasMul(Copy(B), Copy(C))),
                             CasMul(Copy(C), Copy(A)));
    CasFreeTree(A);
    CasFreeTree(B);
    CasFreeTree(C);
    return CasSub(squares, CasMul(CasTwo(), cross));
}

// The sum's terms sorted so that the non-root terms come first.
int OrderRootsLast(ExprNode* terms[3], bool* bad) {
    RootClass classes[3];
    int roots = 0;
    for (int i = 0; i < 3; ++i) {
        classes[i] = ClassifyTerm(terms[i], false);
        if (classes[i] == kBadRoot) *bad = true;
        roots += classes[i] == kRoot;
    }
    ExprNode* ordered[3];
    int at = 0;
    for (int i = 0; i < 3; ++i)
        if (classes[i] != kRoot) ordered[at++] = terms[i];
    for (int i = 0; i < 3; ++i)
        if (classes[i] == kRoot) ordered[at++] = terms[i];
    for (int i = 0; i < 3; ++i) terms[i] = ordered[i];
    return roots;
}

bool HasRootTerm(const ExprNode* sum, bool cube, bool* bad) {
    bool any = false;
    CasForSomeArg(sum, [&](const ExprNode* t) {
        const RootClass c = ClassifyTerm(t, cube);
        if (c == kBadRoot) *bad = true;
        any |= c == kRoot;
        return false;
    });
    return any;
}

// h and l for three terms; false when there is no root to clear.
bool ThreeTermFactors(const ExprNode* s, ExprNode** h, ExprNode** l, bool* bad) {
    ExprNode* terms[3] = {s->args.first, s->args.rest->node, s->args.rest->next->node};
    const int roots = OrderRootsLast(terms, bad);
    if (*bad || roots == 0) return false;
    const ExprNode* a = terms[0];
    const ExprNode* q = terms[1];
    const ExprNode* r = terms[2];
    if (roots == 1) {
        *h = CasSub(CasAdd(Copy(a), Copy(q)), Copy(r));
        *l = CasSub(Square(CasAdd(Copy(a), Copy(q))), Square(r));
    } else if (roots == 2) {
        ExprNode* first = CasAdd(CasSub(Copy(a), Copy(q)), Copy(r));
        ExprNode* second = CasSub(CasSub(CasAdd(Square(a), Square(r)), Square(q)),
                                  CasMul(CasTwo(), CasMul(Copy(a), Copy(r))));
        *h = CasMul(first, second);
        *l = ThreeSquaresNorm(a, q, r);
    } else {
        ExprNode* first = CasSub(CasSub(Copy(a), Copy(q)), Copy(r));
        ExprNode* second = CasAdd(CasSub(CasSub(Square(a), Square(q)), Square(r)),
                                  CasMul(CasTwo(), CasMul(Copy(q), Copy(r))));
        *h = CasMul(first, second);
        *l = ThreeSquaresNorm(a, q, r);
    }
    return true;
}

bool IsZeroNode(const ExprNode* t) {
    return CasIsZero(t);
}

}  // namespace

ExprNode* CasReciprocalRationalized(ExprNode* sum) {
    if (!sum || sum->kind != kExprPlus || !CasHasArgs(sum) || sum->argc < 2 || sum->argc > 3) {
        CasFreeTree(sum);
        return CasZero();
    }
    bool bad = false;
    ExprNode* h = nullptr;
    ExprNode* l = nullptr;
    if (sum->argc == 2) {
        const ExprNode* a = sum->args.first;
        const ExprNode* b = Second(sum);
        if (HasRootTerm(sum, false, &bad)) {
            h = CasSub(Copy(a), Copy(b));
            l = CasSub(Square(a), Square(b));
        } else {
            h = CasOne();
            l = Copy(sum);
        }
    } else if (!ThreeTermFactors(sum, &h, &l, &bad)) {
        CasFreeTree(sum);
        return CasZero();
    }
    CasFreeTree(sum);
    l = CasExpandFull(l);
    if (!bad && IsSumOf(l, 2) && HasRootTerm(l, false, &bad) && !bad) {
        const ExprNode* x = l->args.first;
        const ExprNode* y = Second(l);
        h = CasMul(h, CasSub(Copy(x), Copy(y)));
        ExprNode* next = CasExpandFull(CasSub(Square(x), Square(y)));
        CasFreeTree(l);
        l = next;
    }
    if (!bad && IsSumOf(l, 2) && HasRootTerm(l, true, &bad) && !bad) {
        const ExprNode* x = l->args.first;
        const ExprNode* y = Second(l);
        ExprNode* factor = CasSub(CasAdd(Square(x), Square(y)), CasMul(Copy(x), Copy(y)));
        h = CasMul(h, factor);
        ExprNode* next = CasExpandFull(CasAdd(CasPow(Copy(x), CasThree()), CasPow(Copy(y), CasThree())));
        CasFreeTree(l);
        l = next;
    }
    if (bad || l->kind == kExprPlus || IsZeroNode(l) || HoldsKind(l, kExprError)) {
        CasFreeTree(h);
        CasFreeTree(l);
        return CasZero();
    }
    return CasDiv(CasExpandFull(h), l);
}

namespace {

bool HoldsNameStringOrConstant(const ExprNode* t) {
    if (!t) return false;
    if (t->kind == kExprName || t->kind == kExprString || t->kind == kExprPi ||
        t->kind == kExprEuler)
        return true;
    return CasForSomeArg(t, [](const ExprNode* a) { return HoldsNameStringOrConstant(a); });
}

// 1/f as a quotient free of roots, or null.
ExprNode* Rationalized(const ExprNode* f) {
    ExprNode* r = CasReciprocalRationalized(Copy(f));
    if (CasIsIntegerN(r, 0)) {
        CasFreeTree(r);
        return nullptr;
    }
    return r;
}

ExprNode* RationalizeFactor(const ExprNode* f, bool* changed) {
    if (f->kind == kExprPlus) {
        if (ExprNode* r = Rationalized(f)) {
            *changed = true;
            return CasPow(r, CasMinusOne());
        }
    } else if (IsPower(f) && f->args.first->kind == kExprPlus &&
               CasSign(Exponent(f)) == kCasSignPositive) {
        if (ExprNode* r = Rationalized(f->args.first)) {
            *changed = true;
            return CasPow(r, CasNumberNegate(Copy(Exponent(f))));
        }
    }
    return Copy(f);
}

ExprNode* RationalizeRule(ExprNode* node) {
    if (!IsPower(node) || CasSign(Exponent(node)) != kCasSignNegative ||
        HoldsNameStringOrConstant(node))
        return node;
    const ExprNode* b = node->args.first;
    ExprNode* result = nullptr;
    if (b->kind == kExprPlus) {
        if (ExprNode* r = Rationalized(b)) result = CasPow(r, CasNumberNegate(Copy(Exponent(node))));
    } else if (b->kind == kExprTimes && CasHasArgs(b)) {
        bool changed = false;
        ExprNode* product = CasNewLeaf(kExprTimes, 0);
        CasForSomeArg(b, [&](const ExprNode* f) {
            CasAppendArg(product, RationalizeFactor(f, &changed));
            return false;
        });
        if (changed)
            result = CasPow(CasEvalTimes(CasNodeNumericFlag(product)), Copy(Exponent(node)));
        else
            CasFreeTree(product);
    }
    if (!result) return node;
    CasFreeTree(node);
    return result;
}

}  // namespace

ExprNode* CasRationalizeDenominators(ExprNode* expr) {
    return CasRewriteBottomUp(expr, RationalizeRule);
}

}  // namespace tl
