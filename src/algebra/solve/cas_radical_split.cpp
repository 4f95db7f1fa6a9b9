#include "algebra/solve/cas_radical_split.h"

#include <vector>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_sign_tests.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_term_list.h"
#include "algebra/kernel/cas_term_list_convert.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/solve/cas_binomial_split.h"
#include "algebra/solve/cas_combine.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_complex_expand.h"
#include "algebra/solve/cas_factor_driver.h"
#include "algebra/solve/cas_simplify_powers.h"
#include "algebra/solve/cas_tree_utils.h"
#include "algebra/solve/cas_trig_kinds.h"

namespace tl {

namespace {

bool HasName(const ExprNode* x) {
    return CasContainsKind(x, kExprName) != 0;
}

bool NegativeNumber(const ExprNode* x) {
    return CasIsNumber(x) && CasIsNegativeNumber(x);
}

ExprNode* Sqrt(ExprNode* x, int mode) {
    return mode != kCasRadicalsFactor ? CasSqrtFactored(x) : CasPow(x, CasHalf());
}

// A root taken from a complex coefficient is written as real part plus i
// times imaginary part.
ExprNode* TidyComplex(ExprNode* root) {
    return CasContainsKind(root, kExprComplex) ? CasComplexToRealImag(root) : root;
}

ExprNode* NewList() {
    return CasNewLeaf(kExprList, 0);
}

// The term list p x + q.
ExprNode* Linear(ExprNode* p, ExprNode* q) {
    ExprNode* list = NewList();
    if (!CasIsZero(p)) CasAppendArg(list, CasTermPair(1, p));
    else CasFreeTree(p);
    if (!CasIsZero(q)) CasAppendArg(list, CasTermPair(0, q));
    else CasFreeTree(q);
    return list;
}

ExprNode* Constant(ExprNode* a) {
    ExprNode* list = NewList();
    CasAppendArg(list, CasTermPair(0, a));
    return list;
}

ExprNode* Distributed(ExprNode* x) {
    CasDistributeNumericPass(&x);
    return x;
}

// Every degree d of the term list (consumed) becomes (d - shift) mul / div;
// the coefficients may be any trees.
ExprNode* Redegree(ExprNode* list, int mul, int div, int shift) {
    ExprNode* out = NewList();
    ExprNode *coef = nullptr, *degree = nullptr;
    ArgCell* cells = CasTermListFirst(list, &coef, &degree);
    while (degree) {
        const int d = CasBigToInt32(degree->integer);
        CasAppendArg(out, CasTermPair((d - shift) * mul / div, CasCopyTree(coef)));
        if (!cells) break;
        cells = CasTermListNext(cells, &coef, &degree);
    }
    CasFreeTree(list);
    return out;
}

int Gcd(int a, int b) {
    while (b) {
        const int t = a % b;
        a = b;
        b = t;
    }
    return a;
}

int DegreeGcd(const ExprNode* list) {
    ExprNode *coef = nullptr, *degree = nullptr;
    ArgCell* cells = CasTermListFirst(list, &coef, &degree);
    int g = 0;
    while (degree) {
        g = Gcd(CasBigToInt32(degree->integer), g);
        if (!cells) break;
        cells = CasTermListNext(cells, &coef, &degree);
    }
    return g;
}

int LowestDegree(const ExprNode* list) {
    ExprNode *coef = nullptr, *degree = nullptr;
    ArgCell* cells = CasTermListFirst(list, &coef, &degree);
    while (cells) cells = CasTermListNext(cells, &coef, &degree);
    return degree ? CasBigToInt32(degree->integer) : 0;
}

// cos(theta) + i sin(theta) for theta = k pi / n.
ExprNode* UnitRoot(int k, int n) {
    auto angle = [&] { return CasMul(CasRational(static_cast<std::int16_t>(k),
                                                  static_cast<std::int16_t>(n)),
                                     CasPi()); };
    ExprNode* c = CasEvaluate(CasNewNode1(kExprCos, angle()));
    ExprNode* s = CasEvaluate(CasNewNode1(kExprSin, angle()));
    if (CasIsZero(s)) {
        CasFreeTree(s);
        return c;
    }
    return CasAdd(c, CasMul(s, CasImaginaryUnit()));
}

}  // namespace

// --- square roots ------------------------------------------------------------------

ExprNode* CasSqrtHalvePower(ExprNode* x) {
    if (x->kind == kExprPower && CasHasArgs(x) && x->args.rest &&
        x->args.rest->node->kind == kExprInteger) {
        const ExprNode* e = x->args.rest->node;
        ExprNode* half = CasDiv(CasCopyTree(e), CasTwo());
        if (half->kind == kExprInteger) {
            ExprNode* base = CasCopyTree(x->args.first);
            CasFreeTree(x);
            return CasPow(base, half);
        }
        CasFreeTree(half);
    }
    return CasPow(x, CasHalf());
}

namespace {

// The factors of x (consumed) each rooted; with `common`, the factors that
// hold a name of unknown sign are kept under one root at the end.
ExprNode* SqrtFactors(ExprNode* x, bool common) {
    x = CasFactorNumDen(x);
    if (x->kind == kExprPower) return CasSqrtHalvePower(x);
    if (x->kind != kExprTimes) return CasPow(x, CasHalf());
    std::vector<ExprNode*> factors = CasTakeArgs(x);
    ExprNode* root = CasOne();
    ExprNode* held = CasOne();
    for (std::size_t i = 0; i < factors.size(); ++i) {
        ExprNode* f = factors[i];
        if (NegativeNumber(f) && i + 1 < factors.size()) {
            // -a b as a (-b): the sign goes into the next factor.
            f = CasMul(CasMinusOne(), f);
            factors[i + 1] = CasExpandForTerms(CasMul(CasMinusOne(), factors[i + 1]));
        }
        if (common && HasName(f) && CasSign(f) != 1) {
            held = CasMul(held, f);
            continue;
        }
        root = CasMul(root, CasSqrtHalvePower(f));
    }
    if (CasIsOne(held)) {
        CasFreeTree(held);
        return root;
    }
    return CasMul(root, CasPow(held, CasHalf()));
}

}  // namespace

ExprNode* CasSqrtFactoredPlain(ExprNode* x) {
    return SqrtFactors(x, false);
}

ExprNode* CasSqrtFactored(ExprNode* x) {
    return SqrtFactors(x, !CasComplexCalc());
}

// --- quadratics --------------------------------------------------------------------

ExprNode* CasSplitPureQuadratic(ExprNode* a, ExprNode* c, int mode) {
    ExprNode* list = NewList();
    if (NegativeNumber(a)) {
        ExprNode* r = TidyComplex(Sqrt(CasMul(CasMinusOne(), a), mode));
        ExprNode* s = TidyComplex(Sqrt(c, mode));
        CasAppendArg(list, Linear(CasCopyTree(r), CasCopyTree(s)));
        CasAppendArg(list, Linear(CasMul(CasMinusOne(), r), s));
        return list;
    }
    if (mode != kCasRadicalsFactor && (HasName(a) || HasName(c)) && CasSign(c) == 1) {
        c = CasCombineExpr(CasDiv(c, a));
        a = CasOne();
    }
    ExprNode* p = TidyComplex(Sqrt(a, mode));
    ExprNode* q = TidyComplex(Sqrt(CasMul(CasMinusOne(), c), mode));
    CasAppendArg(list, Linear(CasCopyTree(p), CasCopyTree(q)));
    CasAppendArg(list, Linear(p, CasMul(CasMinusOne(), q)));
    return list;
}

ExprNode* CasSplitQuadratic(ExprNode* termList, int mode) {
    ExprNode* a = CasTermCoefficient(termList, 2);
    ExprNode* b = CasTermCoefficient(termList, 1);
    ExprNode* c = CasTermCoefficient(termList, 0);
    CasFreeTree(termList);
    if (CasIsZero(b)) {
        CasFreeTree(b);
        if (mode != kCasRadicalsFactor) {
            const bool both = HasName(a) && HasName(c);
            const bool aNeg = HasName(a) && CasIsNegativeNumber(a) && NegativeNumber(c);
            const bool cNeg = HasName(c) && c->kind == kExprTimes && CasHasArgs(c) &&
                              CasIsIntegerN(c->args.first, -1) && NegativeNumber(a);
            if (both || aNeg || cNeg) {
                c = CasCombineExpr(CasDiv(c, a));
                a = CasOne();
            }
        }
        return CasSplitPureQuadratic(a, c, mode);
    }
    const bool names = HasName(a) && HasName(b) && HasName(c);
    ExprNode* d = CasSub(CasMul(CasCopyTree(b), CasCopyTree(b)),
                         CasMul(CasMul(CasInteger(4), CasCopyTree(a)), c));
    ExprNode* s = TidyComplex(Sqrt(d, mode));
    ExprNode* twoA = CasMul(CasTwo(), CasCopyTree(a));
    ExprNode* r1 = CasDiv(CasSub(CasCopyTree(b), CasCopyTree(s)), CasCopyTree(twoA));
    ExprNode* r2 = CasDiv(CasAdd(b, s), twoA);
    if (names) {
        r1 = CasCombineExpr(r1);
        r2 = CasCombineExpr(r2);
    }
    ExprNode* list = NewList();
    if (!CasIsOne(a))
        CasAppendArg(list, Constant(a));
    else
        CasFreeTree(a);
    CasAppendArg(list, Linear(CasOne(), Distributed(r1)));
    CasAppendArg(list, Linear(CasOne(), Distributed(r2)));
    return list;
}

// --- binomials ---------------------------------------------------------------------

ExprNode* CasRootsOfOne(int n, bool realOnly) {
    ExprNode* list = NewList();
    CasAppendArg(list, CasOne());
    if (realOnly) {
        if (n % 2 == 0) CasAppendArg(list, CasMinusOne());
        return list;
    }
    for (int k = 1; k < n; ++k) CasAppendArg(list, UnitRoot(2 * k, n));
    return list;
}

ExprNode* CasRootsOfMinusOne(int n, bool realOnly) {
    ExprNode* list = NewList();
    if (realOnly) {
        if (n % 2) CasAppendArg(list, CasMinusOne());
        return list;
    }
    for (int k = 0; k < n; ++k) CasAppendArg(list, UnitRoot(2 * k + 1, n));
    return list;
}

ExprNode* CasSplitBinomialByRoots(ExprNode* termList, bool realOnly) {
    const int n = CasTermListDegree(termList);
    ExprNode* a = CasTermListLeadCoef(termList);
    ExprNode* b = CasTermCoefficient(termList, 0);
    CasFreeTree(termList);
    ExprNode* r = CasEvaluate(CasDiv(CasMul(CasMinusOne(), b), CasCopyTree(a)));
    ExprNode* w = nullptr;
    if (!NegativeNumber(r)) {
        w = CasRootsOfOne(n, realOnly);
    } else if (realOnly && HasName(r)) {
        w = NewList();
        CasAppendArg(w, CasOne());
    } else {
        r = CasMul(CasMinusOne(), r);
        w = CasRootsOfMinusOne(n, realOnly);
    }
    const bool complexNumeric = CasIsNumericExpr(r) && CasContainsKind(r, kExprComplex);
    ExprNode* e = CasPow(r, CasRational(1, static_cast<std::int16_t>(n)));
    ExprNode* list = NewList();
    if (!CasIsOne(a))
        CasAppendArg(list, Constant(a));
    else
        CasFreeTree(a);
    for (ExprNode* unit : CasTakeArgs(w)) {
        ExprNode* q = CasMul(CasMinusOne(), CasMul(unit, CasCopyTree(e)));
        if (complexNumeric && n <= 5) q = CasComplexToRealImag(q);
        CasAppendArg(list, Linear(CasOne(), q));
    }
    CasFreeTree(e);
    return list;
}

ExprNode* CasSplitOffVarPower(ExprNode* termList, ExprNode** xPower) {
    const int k = LowestDegree(termList);
    *xPower = NewList();
    CasAppendArg(*xPower, CasTermPair(k, CasOne()));
    return Redegree(termList, 1, 1, k);
}

bool CasIsQuadraticInPower(const ExprNode* termList, int* c) {
    if (CasTermListLength(termList) != 3) return false;
    const int g = DegreeGcd(termList);
    if (g <= 1 || CasTermListDegree(termList) != 2 * g) return false;
    *c = g;
    return true;
}

ExprNode* CasMapSplitOverList(ExprNode* list, const ExprNode* var, int mode,
                              ExprNode* (*fn)(ExprNode*, const ExprNode*, int)) {
    ExprNode* out = NewList();
    for (ExprNode* f : CasTakeArgs(list)) {
        ExprNode* split = fn(f, var, mode);
        if (split->kind == kExprList && CasHasArgs(split) && split->args.first->kind == kExprList) {
            for (ExprNode* g : CasTakeArgs(split)) CasAppendArg(out, g);
        } else {
            CasAppendArg(out, split);
        }
    }
    return out;
}

ExprNode* CasSplitPolyByRadicals(ExprNode* termList, const ExprNode* var, int mode) {
    if (!CasIsTermList(termList) || !CasTermListIsPolynomial(termList)) {
        ExprNode* one = NewList();
        CasAppendArg(one, termList);
        return one;
    }
    const int degree = CasTermListDegree(termList);
    const int terms = CasTermListLength(termList);
    if (degree == 2) return CasSplitQuadratic(termList, mode);
    if (terms == 2 && degree > 0) {
        ExprNode* xPower = nullptr;
        if (LowestDegree(termList) > 0) termList = CasSplitOffVarPower(termList, &xPower);
        // Solve keeps the real roots only in real calculation.
        const bool realOnly = mode != kCasRadicalsFactor && !CasComplexCalc();
        ExprNode* list = CasSplitBinomialByRoots(termList, realOnly);
        if (xPower) CasAppendArg(list, xPower);
        return list;
    }
    int c = 0;
    if (CasIsQuadraticInPower(termList, &c)) {
        ExprNode* factors = CasSplitQuadratic(Redegree(termList, 1, c, 0), mode);
        ExprNode* lifted = NewList();
        for (ExprNode* f : CasTakeArgs(factors)) CasAppendArg(lifted, Redegree(f, c, 1, 0));
        factors = lifted;
        auto again = [](ExprNode* f, const ExprNode* v, int m) {
            return CasSplitPolyByRadicals(f, v, m);
        };
        return CasMapSplitOverList(factors, var, mode, again);
    }
    ExprNode* one = NewList();
    CasAppendArg(one, termList);
    return one;
}

ExprNode* CasSplitFactorByRadicals(ExprNode* f, const ExprNode* var, int mode) {
    if (f->kind == kExprPower && CasHasArgs(f) && f->args.rest) {
        ExprNode* base = CasSplitFactorByRadicals(CasCopyTree(f->args.first), var, mode);
        ExprNode* e = CasCopyTree(f->args.rest->node);
        CasFreeTree(f);
        return CasPow(base, e);
    }
    if (!CasOccurs(var, f)) return f;
    ExprNode* list = CasPolyTermListNoExpand(CasExpandForTerms(f), var);
    if (!CasIsTermList(list)) return list;
    return CasFactorListProduct(CasSplitPolyByRadicals(list, var, mode), CasCopyTree(var));
}

namespace {

ExprNode* SplitEach(ExprNode* expr, const ExprNode* var, int mode) {
    if (expr->kind != kExprTimes) return CasSplitFactorByRadicals(expr, var, mode);
    ExprNode* product = CasOne();
    for (ExprNode* f : CasTakeArgs(expr)) product = CasMul(product, CasSplitFactorByRadicals(f, var, mode));
    return product;
}

}  // namespace

ExprNode* CasSplitByRadicalsReal(ExprNode* expr, const ExprNode* var) {
    return SplitEach(expr, var, kCasRadicalsFactor);
}

ExprNode* CasSplitByRadicalsSolve(ExprNode* expr, const ExprNode* var) {
    return SplitEach(expr, var, kCasRadicalsSolve);
}

ExprNode* CasSplitByRadicalsTermLists(ExprNode* expr, const ExprNode* var) {
    ExprNode* split = CasSplitByRadicalsSolve(expr, var);
    ExprNode* list = NewList();
    if (split->kind == kExprTimes) {
        for (ExprNode* f : CasTakeArgs(split))
            CasAppendArg(list, CasPolyTermListNoExpand(CasExpandForTerms(f), var));
    } else {
        CasAppendArg(list, CasPolyTermListNoExpand(CasExpandForTerms(split), var));
    }
    return list;
}

}  // namespace tl
