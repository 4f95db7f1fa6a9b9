#include "algebra/solve/cas_solve_poly.h"

#include <cstdio>
#include <vector>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_term_list.h"
#include "algebra/kernel/cas_term_list_convert.h"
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

ExprNode* ToNode(const BcdComplex& z) {
    BcdReal im = z.im;
    if (BcdIsZeroTest(im) == kBcdYes) return CasBcdToNode(z.re);
    return CasEvaluate(
        CasNewNode2Numeric(kExprComplex, CasBcdToNode(z.re), CasBcdToNode(z.im)));
}

}  // namespace

ExprNode* CasSolvePolyNumeric(ExprNode* poly, const ExprNode* var, int degree, int mode) {
    (void)mode;
    ExprNode* list = CasPolyTermList(poly, var);
    if (!CasIsTermList(list) || !CasTermListIsPolynomial(list)) {
        CasFreeTree(list);
        return CasError(kCasCantSolve);
    }
    const int n = CasTermListDegree(list);
    if (n < 1 || (degree > 0 && n != degree)) {
        CasFreeTree(list);
        return CasError(kCasCantSolve);
    }
    std::vector<BcdComplex> coef(static_cast<std::size_t>(n) + 1);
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
