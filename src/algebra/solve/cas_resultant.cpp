#include "algebra/solve/cas_resultant.h"

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_poly_gcd.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_protect.h"
#include "algebra/kernel/cas_term_list.h"
#include "algebra/kernel/cas_term_list_convert.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/solve/cas_num_den.h"

namespace tl {

namespace {

ExprNode* Pow(ExprNode* b, int e) {
    return CasPow(b, CasInteger(static_cast<std::int16_t>(e)));
}

ExprNode* WithoutLead(const ExprNode* list) {
    ExprNode* rest = CasNewLeaf(kExprList, 0);
    for (ArgCell* c = list->argc > 1 ? list->args.rest : nullptr; c; c = c->next)
        CasAppendArg(rest, CasCopyTree(c->node));
    return rest;
}

ExprNode* AsTermList(ExprNode* r) {
    ExprNode* list = CasNewLeaf(kExprList, 0);
    if (!CasIsZero(r))
        CasAppendArg(list, CasTermPair(0, r));
    else
        CasFreeTree(r);
    return list;
}

}  // namespace

ExprNode* CasTermListResultant(ExprNode* a, ExprNode* b, int* flag) {
    if (CasTermListIsEmpty(a) || CasTermListIsEmpty(b)) {
        CasFreeTree(a);
        CasFreeTree(b);
        return CasNewLeaf(kExprList, 0);
    }
    int d = CasTermListDegree(a);
    int c = CasTermListDegree(b);
    if (d < c) {
        ExprNode* r = CasTermListResultant(b, a, flag);
        if (d % 2 && c % 2) {
            if (r->kind == kExprList)
                r = CasTermListNegate(r);
            else
                r = CasMul(CasMinusOne(), r);
        }
        return r;
    }
    if (d == 0) {
        CasFreeTree(a);
        CasFreeTree(b);
        return CasOne();
    }
    if (c == 0) {
        // Res(A, b) = b^deg A for a constant b.
        ExprNode* bc = CasTermListLeadCoef(b);
        if (CasTermListLength(a) == 2) {
            ExprNode* tail = WithoutLead(a);
            ExprNode* negated = CasTermListNegate(CasCopyTree(b));
            if (CasTreeEqual(tail, b) || CasTreeEqual(tail, negated)) *flag = 1;
            CasFreeTree(tail);
            CasFreeTree(negated);
        }
        CasFreeTree(a);
        CasFreeTree(b);
        return CasExpandForTerms(Pow(bc, d));
    }
    ExprNode* g = CasOne();
    ExprNode* h = CasOne();
    bool negate = false;
    ExprNode* r = nullptr;
    for (;;) {
        if (d % 2 && c % 2) negate = !negate;
        const int delta = d - c;
        r = CasTermListPseudoRemainder(a, CasCopyTree(b), flag);
        const bool stop = CasTermListIsEmpty(r) || CasTermListDegree(r) == 0;
        r = CasTermListDivideByPoly(
            r, CasExpandForTerms(CasMul(Pow(CasCopyTree(h), delta), CasCopyTree(g))));
        CasFreeTree(g);
        g = CasTermListLeadCoef(b);
        if (delta == 1) {
            CasFreeTree(h);
            h = CasCopyTree(g);
        } else {
            ExprNode* num = CasExpandForTerms(Pow(CasCopyTree(g), delta));
            ExprNode* den = CasExpandForTerms(Pow(h, delta - 1));
            h = CasPolyDivide(num, den);
        }
        if (stop) break;
        a = b;
        b = r;
        d = c;
        c = CasTermListDegree(r);
    }
    CasFreeTree(b);
    CasFreeTree(g);
    if (CasTermListIsEmpty(r)) {
        CasFreeTree(h);
        return r;
    }
    ExprNode* t = CasTermCoefficient(r, 0);
    CasFreeTree(r);
    if (c >= 2)
        t = CasPolyDivide(CasExpandForTerms(Pow(t, c)), CasExpandForTerms(Pow(h, c - 1)));
    else
        CasFreeTree(h);
    if (negate) t = CasExpandForTerms(CasMul(CasMinusOne(), t));
    return AsTermList(t);
}

ExprNode* CasTermListResultantPlain(ExprNode* a, ExprNode* b) {
    int flag = 0;
    return CasTermListResultant(a, b, &flag);
}

ExprNode* CasResultantIn(ExprNode* a, ExprNode* b, ExprNode* x, int* flag) {
    a = CasProtectNonPoly(a);
    b = CasProtectNonPoly(b);
    ExprNode* la = CasPolyTermList(a, x);
    ExprNode* lb = CasPolyTermList(b, x);
    ExprNode* r = CasTermListResultant(la, lb, flag);
    r = CasPolyFromTermList(r, x);
    return CasUnprotectEvaluate(r);
}

ExprNode* CasResultantInPlain(ExprNode* a, ExprNode* b, ExprNode* x) {
    int flag = 0;
    return CasResultantIn(a, b, x, &flag);
}

ExprNode* CasResultantFlag(ExprNode* a, ExprNode* b, ExprNode* x, int* flag) {
    return CasResultantIn(a, b, x, flag);
}

ExprNode* CasResultant(ExprNode* a, ExprNode* b, ExprNode* x) {
    int flag = 0;
    return CasResultantIn(a, b, x, &flag);
}

ExprNode* CasResultantOfFractions(ExprNode* a, ExprNode* b, ExprNode* x, int* flag) {
    ExprNode *na = nullptr, *da = nullptr, *nb = nullptr, *db = nullptr;
    CasSplitNumDen(CasToSingleFraction(a), &na, &da);
    CasSplitNumDen(CasToSingleFraction(b), &nb, &db);
    ExprNode* r = CasResultantIn(na, nb, x, flag);
    ExprNode* den = CasMul(da, db);
    if (CasIsOne(den)) {
        CasFreeTree(den);
        return r;
    }
    return CasDiv(r, den);
}

}  // namespace tl
