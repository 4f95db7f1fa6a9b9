#include "algebra/kernel/cas_poly_ext_gcd.h"

#include <utility>

#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_poly_gcd.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_real_exact.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_term_list.h"
#include "algebra/kernel/cas_term_list_convert.h"

namespace tl {

namespace {

bool IsOne(const ExprNode* t) {
    return CasIsIntegerN(t, 1) != 0;
}

ExprNode* Product(ExprNode* a, ExprNode* b) {
    return CasExpandForTerms(CasNewNode2(kExprTimes, a, b));
}

// The gcd of the contents of the non-empty lists and of k (consumed).
ExprNode* CommonContent(const ExprNode* x, const ExprNode* y, ExprNode* k) {
    if (!CasTermListIsEmpty(x)) k = CasPolyGcd(CasTermListContent(x), k);
    if (!CasTermListIsEmpty(y)) k = CasPolyGcd(CasTermListContent(y), k);
    return k;
}

bool IsZeroOrNull(const ExprNode* t) {
    return !t || CasIsZero(t);
}

}  // namespace

ExprNode* CasTermListExtGcd(ExprNode* a, ExprNode* b, ExprNode** s, ExprNode** t, ExprNode** d) {
    if (!CasIsTermList(a)) a = (CasFreeTree(a), CasTermListEmpty());
    if (!CasIsTermList(b)) b = (CasFreeTree(b), CasTermListEmpty());
    if (CasTermListDegree(a) < CasTermListDegree(b) ||
        (CasTermListIsEmpty(a) && !CasTermListIsEmpty(b))) {
        std::swap(a, b);
        std::swap(s, t);
    }
    // s0 a0 + t0 b0 = g * a and s1 a0 + t1 b0 = h * b throughout.
    ExprNode* s0 = CasTermListOne();
    ExprNode* t0 = CasTermListEmpty();
    ExprNode* s1 = CasTermListEmpty();
    ExprNode* t1 = CasTermListOne();
    ExprNode* g = CasOne();
    ExprNode* h = CasOne();
    if (CasTermListIsEmpty(b)) {
        CasFreeTree(b);
        CasFreeTree(s1);
        CasFreeTree(t1);
        CasFreeTree(h);
        *s = s0;
        *t = t0;
        *d = g;
        return a;
    }
    for (;;) {
        ExprNode* r = nullptr;
        ExprNode* m = nullptr;
        ExprNode* q = CasTermListPseudoDivide(a, CasCopyTree(b), &r, &m);
        if (CasTermListIsEmpty(r)) {
            CasFreeTree(r);
            CasFreeTree(m);
            CasFreeTree(q);
            CasFreeTree(s0);
            CasFreeTree(t0);
            CasFreeTree(g);
            *s = s1;
            *t = t1;
            *d = h;
            a = b;
            break;
        }
        ExprNode* c = CasTermListPrimitivePart(r);
        ExprNode* hm = Product(CasCopyTree(h), m);
        ExprNode* qg = CasTermListScale(q, CasCopyTree(g));
        ExprNode* s2 = CasTermListSubtract(CasTermListScale(s0, CasCopyTree(hm)),
                                           CasTermListMul(CasCopyTree(qg), CasCopyTree(s1)));
        ExprNode* t2 =
            CasTermListSubtract(CasTermListScale(t0, hm), CasTermListMul(qg, CasCopyTree(t1)));
        s0 = s1;
        t0 = t1;
        s1 = s2;
        t1 = t2;
        ExprNode* nextH = Product(Product(c, CasCopyTree(g)), CasCopyTree(h));
        CasFreeTree(g);
        g = h;
        h = nextH;
        a = b;
        b = r;
    }
    if (!IsOne(*d)) {
        ExprNode* k = CommonContent(*s, *t, CasCopyTree(*d));
        if (!IsOne(k)) {
            *s = CasTermListDivideByPoly(*s, CasCopyTree(k));
            *t = CasTermListDivideByPoly(*t, CasCopyTree(k));
            *d = CasPolyDivide(*d, CasCopyTree(k));
        }
        CasFreeTree(k);
    }
    return a;
}

ExprNode* CasPolyExtGcd(ExprNode* p, ExprNode* q, const ExprNode* var, ExprNode** s, ExprNode** t,
                        ExprNode** d) {
    if (IsZeroOrNull(p) || IsZeroOrNull(q)) {
        const bool pZero = IsZeroOrNull(p);
        CasFreeTree(pZero ? p : q);
        *s = pZero ? CasZero() : CasOne();
        *t = pZero ? CasOne() : CasZero();
        *d = CasOne();
        return pZero ? q : p;
    }
    ExprNode* lp = CasPolyTermList(p, var);
    ExprNode* lq = CasPolyTermList(q, var);
    if (!CasTermListIsPolynomial(lp) || !CasTermListIsPolynomial(lq)) {
        CasFreeTree(lp);
        CasFreeTree(lq);
        *s = CasZero();
        *t = CasZero();
        *d = CasOne();
        return CasError(kCasWrongArgumentType);
    }
    ExprNode* u = CasTermListPrimitivePart(lp);
    ExprNode* w = CasTermListPrimitivePart(lq);
    ExprNode *ls = nullptr, *lt = nullptr, *ld = nullptr;
    ExprNode* lg = CasTermListExtGcd(lp, lq, &ls, &lt, &ld);
    ExprNode* g = CasPolyGcd(CasCopyTree(u), CasCopyTree(w));
    u = CasPolyDivide(u, CasCopyTree(g));
    w = CasPolyDivide(w, CasCopyTree(g));
    *s = CasMul(CasCopyTree(w), CasTermListToFactoredExpr(ls, CasCopyTree(var)));
    *t = CasMul(CasCopyTree(u), CasTermListToFactoredExpr(lt, CasCopyTree(var)));
    *d = CasMul(CasMul(u, w), ld);
    return CasMul(g, CasTermListToFactoredExpr(lg, CasCopyTree(var)));
}

ExprNode* CasPolyPseudoDivide(ExprNode* p, ExprNode* q, const ExprNode* var, ExprNode** rem,
                              ExprNode** mult) {
    if (IsZeroOrNull(p) || p->kind == kExprError || !q || q->kind == kExprError) {
        CasFreeTree(p);
        CasFreeTree(q);
        *rem = CasZero();
        *mult = CasOne();
        return CasZero();
    }
    ExprNode* lp = CasPolyTermList(CasRealsToExact(p), var);
    ExprNode* lq = CasPolyTermList(CasRealsToExact(q), var);
    if (!CasTermListIsPolynomial(lp) || !CasTermListIsPolynomial(lq) || CasTermListIsEmpty(lq) ||
        CasTermListDegree(lq) > CasTermListDegree(lp)) {
        CasFreeTree(lq);
        *rem = CasPolyFromTermList(lp, CasCopyTree(var));
        *mult = CasOne();
        return CasZero();
    }
    ExprNode* r = nullptr;
    ExprNode* m = nullptr;
    ExprNode* quotient = CasTermListPseudoDivide(lp, lq, &r, &m);
    if (!IsOne(m)) {
        ExprNode* k = CommonContent(quotient, r, CasCopyTree(m));
        if (!IsOne(k)) {
            quotient = CasTermListDivideByPoly(quotient, CasCopyTree(k));
            r = CasTermListDivideByPoly(r, CasCopyTree(k));
            m = CasPolyDivide(m, CasCopyTree(k));
        }
        CasFreeTree(k);
    }
    *rem = CasTermListToFactoredExpr(r, CasCopyTree(var));
    *mult = m;
    return CasTermListToFactoredExpr(quotient, CasCopyTree(var));
}

}  // namespace tl
