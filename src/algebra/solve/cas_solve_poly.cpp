#include "algebra/solve/cas_solve_poly.h"

#include <cstdio>
#include <vector>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_term_list.h"
#include "algebra/kernel/cas_term_list_convert.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/solve/cas_poly_mat.h"
#include "algebra/solve/cas_poly_roots.h"
#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

constexpr int kTooFewIterations = 3;
constexpr int kSolverCantSolve = 29;
constexpr int kSolverUndefined = 14;
constexpr int kSolverNoSolution = 18;

// The three lists exist only while the holder does: leftovers of an earlier
// call are deleted first, and everything on the way out, a raise included.
class PolyWorkLists {
public:
    PolyWorkLists() { Delete(); }
    ~PolyWorkLists() { Delete(); }
    PolyWorkLists(const PolyWorkLists&) = delete;
    PolyWorkLists& operator=(const PolyWorkLists&) = delete;

    static void Delete() {
        for (const char* name : {kCasPolyCoefList, kCasPolyRootList, kCasPolyMultList})
            McsDeleteVar(kCasPolyWorkFolder, name);
    }
    static bool Create(const char* name, int count, std::uint32_t bytes, int kind) {
        char folder[9] = {}, n[9] = {};
        std::snprintf(folder, sizeof folder, "%s", kCasPolyWorkFolder);
        std::snprintf(n, sizeof n, "%s", name);
        return OsCreateList(folder, n, bytes, count, kind) == 0;
    }
};

// A numeric coefficient as a decimal complex number; false for anything else.
bool ToComplex(const ExprNode* c, BcdComplex* out) {
    ExprNode* a = CasApproximate(CasCopyTree(c));
    bool ok = true;
    BcdMakeZero(out->re);
    BcdMakeZero(out->im);
    if (a->kind == kExprReal) {
        out->re = a->real;
    } else if (a->kind == kExprComplex && CasHasArgs(a) && a->args.rest &&
               a->args.first->kind == kExprReal && a->args.rest->node->kind == kExprReal) {
        out->re = a->args.first->real;
        out->im = a->args.rest->node->real;
    } else if (CasIsZero(a)) {
        // stays 0
    } else {
        ok = false;
    }
    CasFreeTree(a);
    return ok;
}

// Degrees up to this bound are read from an expanded sum directly.
constexpr std::uint16_t kDirectDegreeLimit = 4096;

bool IsPlainNumber(const ExprNode* c) {
    return c->kind == kExprInteger || c->kind == kExprRational || c->kind == kExprReal;
}

// A nonzero numeric coefficient as the evaluator leaves it.
bool IsCoefficient(const ExprNode* c) {
    if (IsPlainNumber(c)) return !CasIsZero(c);
    return c->kind == kExprComplex && c->argc == 2 && CasHasArgs(c) && c->args.rest &&
           IsPlainNumber(c->args.first) && IsPlainNumber(c->args.rest->node);
}

// The degree of var or var^k (an integer k >= 2), or -1.
int VarPowerDegree(const ExprNode* f, const ExprNode* var) {
    if (CasTreeEqual(f, var)) return 1;
    if (f->kind != kExprPower || f->argc != 2 || !CasHasArgs(f) || !f->args.rest) return -1;
    const ExprNode* k = f->args.rest->node;
    if (!CasTreeEqual(f->args.first, var) || k->kind != kExprInteger ||
        CasBigIsNegative(k->integer) || CasBigCompareWord(k->integer, kDirectDegreeLimit) != 2)
        return -1;
    const int d = CasBigToShort(k->integer);
    return d >= 2 ? d : -1;
}

// One monomial of an evaluated sum: c, var^k or c * var^k; false for any
// other shape.
bool ReadMonomial(const ExprNode* t, const ExprNode* var, int* degree, const ExprNode** c) {
    if (IsCoefficient(t)) {
        *degree = 0;
        *c = t;
        return true;
    }
    if (t->kind == kExprTimes) {
        if (t->argc != 2 || !CasHasArgs(t) || !t->args.rest || t->args.rest->next) return false;
        if (!IsCoefficient(t->args.first)) return false;
        *degree = VarPowerDegree(t->args.rest->node, var);
        *c = t->args.first;
        return *degree >= 1;
    }
    *degree = VarPowerDegree(t, var);
    *c = nullptr;  // 1
    return *degree >= 1;
}

// An evaluated sum of monomials of distinct degrees with nonzero numeric
// coefficients is already in the form the expansion would give: its terms
// are its term list. Returns the degree, or -1 when the sum is not of that
// form (the caller then takes the general path). `coef` receives the
// leading coefficient first.
int ReadExpandedSum(const ExprNode* poly, const ExprNode* var, std::vector<const ExprNode*>* coef) {
    if (!(poly->flags & kExprFlagEvaluated) || poly->kind != kExprPlus || !CasHasArgs(poly))
        return -1;
    std::vector<int> degrees;
    std::vector<const ExprNode*> values;
    int n = -1;
    const bool bad = CasForSomeArg(poly, [&](const ExprNode* t) {
        int d = 0;
        const ExprNode* c = nullptr;
        if (!ReadMonomial(t, var, &d, &c)) return true;
        degrees.push_back(d);
        values.push_back(c);
        if (d > n) n = d;
        return false;
    });
    if (bad || n < 1) return -1;
    coef->assign(static_cast<std::size_t>(n) + 1, nullptr);
    std::vector<bool> seen(static_cast<std::size_t>(n) + 1, false);
    for (std::size_t i = 0; i < degrees.size(); ++i) {
        const std::size_t slot = static_cast<std::size_t>(n - degrees[i]);
        if (seen[slot]) return -1;
        seen[slot] = true;
        (*coef)[slot] = values[i];
    }
    // Absent degrees are zero, marked by the sum itself.
    for (std::size_t i = 0; i <= static_cast<std::size_t>(n); ++i)
        if (!seen[i]) (*coef)[i] = poly;
    return n;
}

ExprNode* ToNode(const BcdComplex& z) {
    BcdReal im = z.im;
    if (BcdIsZeroTest(im) == kBcdYes) return CasBcdToNode(z.re);
    return CasEvaluate(
        CasNewNode2Numeric(kExprComplex, CasBcdToNode(z.re), CasBcdToNode(z.im)));
}

}  // namespace

ExprNode* CasSolvePolyNumeric(ExprNode* poly, const ExprNode* var, int degree, int mode) {
    (void)mode;
    std::vector<BcdComplex> coef;
    int n = 0;
    std::vector<const ExprNode*> direct;
    if (const int found = ReadExpandedSum(poly, var, &direct); found >= 1) {
        n = found;
        if (degree > 0 && n != degree) {
            CasFreeTree(poly);
            return CasError(kCasCantSolve);
        }
        coef.resize(static_cast<std::size_t>(n) + 1);
        const ExprNode* one = nullptr;
        bool numeric = true;
        for (int i = 0; i <= n && numeric; ++i) {
            const ExprNode* c = direct[static_cast<std::size_t>(i)];
            BcdMakeZero(coef[i].re);
            BcdMakeZero(coef[i].im);
            if (c == poly) continue;
            if (!c) {
                if (!one) one = CasOne();
                c = one;
            }
            numeric = ToComplex(c, &coef[i]);
        }
        if (one) CasFreeTree(const_cast<ExprNode*>(one));
        CasFreeTree(poly);
        if (!numeric) return CasError(kCasCantSolve);
    } else {
        ExprNode* list = CasPolyTermList(poly, var);
        if (!CasIsTermList(list) || !CasTermListIsPolynomial(list)) {
            CasFreeTree(list);
            return CasError(kCasCantSolve);
        }
        n = CasTermListDegree(list);
        if (n < 1 || (degree > 0 && n != degree)) {
            CasFreeTree(list);
            return CasError(kCasCantSolve);
        }
        coef.resize(static_cast<std::size_t>(n) + 1);
        for (BcdComplex& c : coef) {
            BcdMakeZero(c.re);
            BcdMakeZero(c.im);
        }
        ExprNode *c = nullptr, *d = nullptr;
        ArgCell* cells = CasTermListFirst(list, &c, &d);
        bool numeric = true;
        while (d && numeric) {
            numeric = ToComplex(c, &coef[n - CasBigToInt32(d->integer)]);
            if (!cells) break;
            cells = CasTermListNext(cells, &c, &d);
        }
        CasFreeTree(list);
        if (!numeric) return CasError(kCasCantSolve);
    }

    PolyWorkLists work;
    if (!work.Create(kCasPolyCoefList, n + 1, kCasComplexBytes, kMcsKindComplex) ||
        !work.Create(kCasPolyRootList, n, kCasComplexBytes, kMcsKindComplex) ||
        !work.Create(kCasPolyMultList, n, 4, kMcsKindBytes))
        CasRaise(kCasInsufficientMemory);
    {
        CasPolyListPass coefficients(kCasPolyWorkFolder, kCasPolyCoefList);
        for (int i = 0; i <= n; ++i)
            if (coefficients.Put(i, coef[i])) CasRaise(kCasInsufficientMemory);
    }
    int code = 0;
    {
        BcdBackendScope handheld;
        code = CasPolyRoots(n, kCasPolyWorkFolder, kCasPolyCoefList, kCasPolyRootList,
                            kCasPolyMultList);
    }
    switch (code) {
        case 0:
            break;
        case kTooFewIterations:
        case kCasCantSolve:
        case kSolverCantSolve:
            return CasError(kCasCantSolve);
        case kSolverUndefined:
            return CasError(kCasUndefined);
        case kSolverNoSolution:
            return CasNewLeaf(kExprList, 0);
        default:
            CasRaise(code);
    }
    // The distinct roots, read in one pass over each list before any node is made.
    std::vector<BcdComplex> roots;
    {
        const CasPolyListPass mults(kCasPolyWorkFolder, kCasPolyMultList);
        const CasPolyListPass values(kCasPolyWorkFolder, kCasPolyRootList);
        for (int i = 0; i < n; ++i) {
            if (mults.GetShort(i) == 0) break;
            BcdComplex z{};
            if (values.Get(i, &z)) break;
            roots.push_back(z);
        }
    }
    ExprNode* out = CasNewLeaf(kExprList, 0);
    for (const BcdComplex& z : roots) {
        ExprNode* eq = CasNewNode2Flags(kExprEqual, CasCopyTree(var), ToNode(z));
        eq->flags |= kExprFlagEvaluated;
        CasAppendArg(out, eq);
    }
    return out;
}

}  // namespace tl
