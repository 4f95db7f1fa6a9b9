#include "algebra/solve/cas_factor_numeric.h"

#include <vector>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/cas_approx.h"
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
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_term_list.h"
#include "algebra/kernel/cas_term_list_convert.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/cas_work_names.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_solve_poly.h"
#include "algebra/solve/cas_tree_utils.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

constexpr int kMinDegree = 2;
constexpr int kMaxDegree = 15;
constexpr int kMaxMissing = 5;

bool IsComplexNumber(const ExprNode* x) {
    return x && x->kind == kExprComplex;
}

ExprNode* RealPart(ExprNode* z) {
    if (!IsComplexNumber(z) || !CasHasArgs(z)) return z;
    ExprNode* re = CasCopyTree(z->args.first);
    CasFreeTree(z);
    return re;
}

// Every complex number of an expanded polynomial replaced by its real part.
ExprNode* RealCoefficients(ExprNode* p) {
    if (IsComplexNumber(p)) return RealPart(p);
    if (!CasHasArgs(p)) return p;
    CasVisitArgSlots(p, [](ExprNode** slot) {
        *slot = RealCoefficients(*slot);
        return false;
    });
    p->flags &= static_cast<std::uint8_t>(~kExprFlagEvaluated);
    return CasEvaluate(p);
}

double Distance(const ExprNode* a, const ExprNode* b) {
    ExprNode* d = CasConjugateDistance(a, b);
    if (!d) return 100;
    ExprNode* v = CasApproximate(d);
    double out = 100;
    if (v->kind == kExprReal) {
        // Ordering only: the decimal's leading digits are enough.
        BcdReal r = v->real;
        std::int32_t scaled = 0;
        BcdScalePow10(r, 6);
        if (BcdToIntChecked(r, scaled) == 0) out = scaled / 1e6;
    } else if (CasIsZero(v)) {
        out = 0;
    }
    CasFreeTree(v);
    return out;
}

}  // namespace

ExprNode* CasConjugateDistance(const ExprNode* a, const ExprNode* b) {
    if (!IsComplexNumber(a) || !IsComplexNumber(b)) return nullptr;
    ExprNode* product = CasMul(CasCopyTree(a), CasCopyTree(b));
    const bool complex = IsComplexNumber(product);
    CasFreeTree(product);
    if (!complex) return CasZero();
    ExprNode* dre = CasSub(CasCopyTree(a->args.first), CasCopyTree(b->args.first));
    ExprNode* dim = CasAdd(CasCopyTree(a->args.rest->node), CasCopyTree(b->args.rest->node));
    ExprNode* d = CasPow(CasAdd(CasMul(CasCopyTree(dre), dre), CasMul(CasCopyTree(dim), dim)),
                         CasHalf());
    if (d->kind == kExprReal || CasIsNumber(d)) return d;
    CasFreeTree(d);
    return nullptr;
}

ExprNode* CasRootsFromSolutions(ExprNode* solutions, bool realCoefficients) {
    std::vector<ExprNode*> roots;
    for (ExprNode* eq : CasTakeArgs(solutions)) {
        roots.push_back(CasCopyTree(eq->args.rest->node));
        CasFreeTree(eq);
    }
    if (realCoefficients) {
        int complex = 0;
        for (const ExprNode* r : roots) complex += IsComplexNumber(r);
        if (complex % 2) {
            for (std::size_t i = 0; i < roots.size(); ++i) {
                if (!IsComplexNumber(roots[i])) continue;
                bool partner = false;
                for (std::size_t j = 0; j < roots.size() && !partner; ++j)
                    partner = j != i && Distance(roots[i], roots[j]) < 100;
                if (!partner) {
                    roots[i] = RealPart(roots[i]);
                    break;
                }
            }
        }
    }
    ExprNode* list = CasNewLeaf(kExprList, 0);
    for (ExprNode* r : roots) CasAppendArg(list, r);
    return list;
}

ExprNode* CasNumericRoots(ExprNode* termList, const ExprNode* var, int* done) {
    *done = 0;
    const int n = CasTermListDegree(termList);
    const bool cx = CasContainsKind(termList, kExprComplex) != 0;
    ExprNode* solutions = CasSolvePolyNumeric(
        CasPolyFromTermList(CasCopyTree(termList), CasCopyTree(var)), var, n, 0);
    if (solutions->kind != kExprList || solutions->argc == 0) {
        CasFreeTree(solutions);
        return termList;
    }
    ExprNode* roots = CasRootsFromSolutions(solutions, !cx);
    const int m = roots->argc;
    if (m >= n) {
        CasFreeTree(termList);
        *done = 1;
        return roots;
    }
    if (n - m > kMaxMissing) {
        CasFreeTree(roots);
        return termList;
    }
    // Repeated roots: the polynomial divided by the roots found, solved again.
    ExprNode* product = CasOne();
    CasForSomeArg(roots, [&](const ExprNode* r) {
        product = CasMul(product, CasSub(CasCopyTree(var), CasCopyTree(r)));
        return false;
    });
    product = CasExpandForTerms(product);
    if (!cx && CasContainsKind(product, kExprComplex)) product = RealCoefficients(product);
    ExprNode* quotient = CasTermListPseudoQuotient(CasCopyTree(termList),
                                                   CasPolyTermList(product, var));
    int again = 0;
    ExprNode* more = CasNumericRoots(quotient, var, &again);
    if (!again) {
        CasFreeTree(more);
        CasFreeTree(roots);
        return termList;
    }
    for (ExprNode* r : CasTakeArgs(more)) CasAppendArg(roots, r);
    CasFreeTree(termList);
    *done = 1;
    return roots;
}

ExprNode* CasFactorNumeric(ExprNode* expr, const ExprNode* v, int* done) {
    *done = 0;
    if (!CasApproxRequested()) return expr;
    if (!CasOccurs(v, expr)) {
        *done = 1;
        return expr;
    }
    if (!CasRealReachable(expr) || !CasIsPolyInVar(expr, v)) return expr;
    ExprNode* list = CasPolyTermList(CasCopyTree(expr), v);
    if (!CasIsTermList(list) || !CasTermListIsPolynomial(list)) {
        CasFreeTree(list);
        return expr;
    }
    ExprNode* lc = CasTermListLeadCoef(list);
    // The lowest power of v goes into the leading factor.
    ExprNode *coef = nullptr, *degree = nullptr;
    ArgCell* cells = CasTermListFirst(list, &coef, &degree);
    while (cells) cells = CasTermListNext(cells, &coef, &degree);
    const int k = degree ? CasBigToInt32(degree->integer) : 0;
    if (k > 0) {
        ExprNode* shifted = CasNewLeaf(kExprList, 0);
        ExprNode *c = nullptr, *d = nullptr;
        ArgCell* at = CasTermListFirst(list, &c, &d);
        while (d) {
            CasAppendArg(shifted, CasTermPair(CasBigToInt32(d->integer) - k, CasCopyTree(c)));
            if (!at) break;
            at = CasTermListNext(at, &c, &d);
        }
        CasFreeTree(list);
        list = shifted;
        lc = CasMul(lc, CasPow(CasCopyTree(v), CasInteger(static_cast<std::int16_t>(k))));
    }
    const int n = CasTermListDegree(list);
    if (n < kMinDegree || n > kMaxDegree) {
        CasFreeTree(list);
        CasFreeTree(lc);
        return expr;
    }
    int found = 0;
    ExprNode* roots = CasNumericRoots(list, v, &found);
    if (!found || roots->kind != kExprList || roots->argc == 0) {
        CasFreeTree(roots);
        CasFreeTree(lc);
        return expr;
    }
    std::vector<ExprNode*> rs = CasTakeArgs(roots);
    ExprNode* product = lc;
    const bool real = !CasComplexCalc();
    for (std::size_t i = 0; i < rs.size(); ++i) {
        ExprNode* d = rs[i];
        if (!d) continue;
        if (real && IsComplexNumber(d)) {
            // The partner: the next root unless another is closer to the conjugate.
            std::size_t best = rs.size();
            double bestDistance = 100;
            for (std::size_t j = i + 1; j < rs.size(); ++j) {
                if (!rs[j]) continue;
                const double dist = Distance(d, rs[j]);
                if (best == rs.size() || dist < bestDistance) {
                    best = j;
                    bestDistance = dist;
                }
                if (dist == 0) break;
            }
            if (best < rs.size() && bestDistance < 100) {
                ExprNode* e = rs[best];
                rs[best] = nullptr;
                ExprNode* q = CasExpandForTerms(CasMul(CasSub(CasCopyTree(v), d),
                                                       CasSub(CasCopyTree(v), e)));
                if (CasContainsKind(q, kExprComplex)) q = RealCoefficients(q);
                product = CasMul(product, q);
            } else {
                product = CasMul(product, CasSub(CasCopyTree(v), RealPart(d)));
            }
            continue;
        }
        product = CasMul(product, CasSub(CasCopyTree(v), d));
    }
    product = CasEvaluate(product);
    if (!real || !CasContainsKind(product, kExprComplex)) {
        CasFreeTree(expr);
        *done = 1;
        return product;
    }
    CasFreeTree(product);
    return expr;
}

}  // namespace tl
