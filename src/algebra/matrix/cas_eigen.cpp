#include "algebra/matrix/cas_eigen.h"

#include <vector>

#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/matrix/cas_mat_kinds.h"
#include "algebra/matrix/cas_row_reduce.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_matrix_shape.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/matrix/cas_determinant.h"
#include "algebra/matrix/cas_eigen_numeric.h"
#include "algebra/matrix/cas_mat_elements.h"
#include "algebra/matrix/cas_mat_prep.h"
#include "algebra/matrix/cas_numeric_value.h"
#include "algebra/calculus/cas_cubic.h"
#include "algebra/calculus/cas_derivative.h"
#include "algebra/kernel/cas_may_be_complex.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_real_exact.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/solve/cas_solve_one.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

// The characteristic polynomial det(x*I - m) in x, expanded.
ExprNode* CharPoly(const ExprNode* m, int n, const ExprNode* x) {
    ExprNode* shifted = CasMatScalar(CasCopyTree(x), n);
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c)
            CasMatSetElement(shifted, CasSub(CasMatGetElement(shifted, r, c), CasMatGetElement(m, r, c)), r, c);
    return CasExpandForTerms(CasMatDeterminant(shifted));
}

// p equals the product of (x - a_ii): the eigenvalues are the diagonal
// entries (triangular and similar matrices).
bool DiagonalGivesValues(const ExprNode* m, int n, const ExprNode* p, const ExprNode* x) {
    ExprNode* product = CasInteger(1);
    for (int r = 1; r <= n; ++r) product = CasMul(product, CasSub(CasCopyTree(x), CasMatGetElement(m, r, r)));
    ExprNode* difference = CasExpandForTerms(CasSub(CasCopyTree(p), CasExpandForTerms(product)));
    const bool zero = CasIsZero(difference) != 0;
    CasFreeTree(difference);
    return zero;
}

// The same test for the larger sizes, without the symbolic polynomial: two
// monic polynomials of degree n are equal when they agree at n points, so
// det(k*I - m) is compared with the product at k = 0..n-1, exactly.
bool DiagonalGivesValuesAtPoints(const ExprNode* m, int n) {
    ExprNode* a = CasRealsToExact(CasCopyTree(m));
    bool same = a->kind != kExprError;
    for (int k = 0; k < n && same; ++k) {
        ExprNode* point = CasInteger(static_cast<std::int16_t>(k));
        ExprNode* shifted = CasMatScalar(CasCopyTree(point), n);
        ExprNode* product = CasInteger(1);
        for (int r = 1; r <= n; ++r) {
            for (int c = 1; c <= n; ++c)
                CasMatSetElement(shifted, CasSub(CasMatGetElement(shifted, r, c), CasMatGetElement(a, r, c)), r, c);
            product = CasMul(product, CasSub(CasCopyTree(point), CasMatGetElement(a, r, r)));
        }
        CasFreeTree(point);
        ExprNode* difference = CasExpandForTerms(CasSub(CasExpandForTerms(CasMatDeterminant(shifted)), product));
        same = CasIsZero(difference) != 0;
        CasFreeTree(difference);
    }
    CasFreeTree(a);
    return same;
}

bool IsEquationFor(const ExprNode* e, const ExprNode* x) {
    return e->kind == kExprEqual && e->argc == 2 && CasTreeEqual(e->args.first, x);
}

// Below the tolerance of choice 1 (1E-10), 2 (1E-18) or 3 (1E-6): a real
// in magnitude, a complex number in both parts.
bool BelowTolerance(const ExprNode* v, int choice) {
    auto small = [&](const ExprNode* r) {
        if (CasIsZero(r)) return true;
        if (r->kind != kExprReal) return false;
        return (choice == 2 ? CasRealTiny18(r->real) : choice == 3 ? CasRealTiny6(r->real) : CasRealTiny10(r->real)) != 0;
    };
    if (v->kind == kExprComplex) return small(v->args.first) && small(v->args.rest->node);
    return small(v);
}

// The complex switch on while roots are sought; restored on every way out
// unless handed back earlier.
struct ComplexOn {
    int saved = CasComplexCalc();
    bool restored = false;
    ComplexOn() { CasSetComplexCalc(1); }
    void Restore() {
        if (!restored) CasSetComplexCalc(saved);
        restored = true;
    }
    ~ComplexOn() { Restore(); }
};

ExprNode* Approx(ExprNode* x) {
    return CasApproximate(x);
}

bool ZeroAt(const ExprNode* r, int i, int j) {
    return CasIsZeroTol(CasMatrixElement(r, i, j), kCasTolLoose) != 0;
}

// x - y*z, approximated.
ExprNode* MinusProduct(const ExprNode* x, const ExprNode* y, const ExprNode* z) {
    return Approx(CasSub(CasCopyTree(x), CasMul(CasCopyTree(y), CasCopyTree(z))));
}

void SwapFrom(ExprNode* r, int a, int b, int from, int cols) {
    for (int c = from; c <= cols; ++c) {
        ExprNode* x = CasMatGetElement(r, a, c);
        CasMatSetElement(r, CasMatGetElement(r, b, c), a, c);
        CasMatSetElement(r, x, b, c);
    }
}

// Where a diagonal entry is zero, the rows whose pivots lie to its right
// are moved down to their own diagonal.
void AlignPivotRows(ExprNode* r, int n) {
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n && ZeroAt(r, i, i); ++j)
            if (!ZeroAt(r, i, j)) SwapFrom(r, i, j, i, n + 1);
}

// Entries above the diagonal pivots cleared, the last column only once a
// free column came before it.
void BackSubstitute(ExprNode* r, int n) {
    if (n <= 2) return;
    bool freeSeen = false;
    for (int i = 2; i <= n; ++i) {
        if (i == n && !freeSeen) break;
        const bool pivot = !ZeroAt(r, i, i);
        if (!pivot) freeSeen = true;
        for (int j = 1; j < i; ++j) {
            ExprNode* f = CasMatGetElement(r, j, i);
            for (int k = i + 1; k <= n; ++k)
                CasMatSetElement(r, MinusProduct(CasMatrixElement(r, j, k), f, CasMatrixElement(r, i, k)), j, k);
            CasFreeTree(f);
            if (pivot) CasMatSetElement(r, CasInteger(0), j, i);
        }
    }
}

ExprNode* UnitVector(int n, int position) {
    ExprNode* v = CasNewLeaf(kExprList, 0);
    for (int k = 1; k <= n; ++k) CasAppendArg(v, CasInteger(k == position ? 1 : 0));
    return v;
}

ExprNode* ListOf(std::vector<ExprNode*>& x, int n) {
    ExprNode* v = CasNewLeaf(kExprList, 0);
    for (int k = 1; k <= n; ++k) CasAppendArg(v, x[static_cast<std::size_t>(k)]);
    return v;
}

// Column n serves as the running sum of the known components'
// contributions; a repeated value takes -1 at its free components while d
// lasts, so that it gets a vector other than the first one's. *free counts
// the free components.
ExprNode* SignedReading(ExprNode* r, int n, int d, int* free) {
    std::vector<ExprNode*> x(static_cast<std::size_t>(n + 1), nullptr);
    if (ZeroAt(r, n, n)) {
        x[static_cast<std::size_t>(n)] = CasInteger(-1);
        --d;
        ++*free;
        for (int k = 1; k < n; ++k) CasMatSetElement(r, Approx(CasMul(CasInteger(-1), CasMatGetElement(r, k, n))), k, n);
    } else {
        x[static_cast<std::size_t>(n)] = CasInteger(0);
        for (int k = 1; k < n; ++k) CasMatSetElement(r, CasInteger(0), k, n);
    }
    for (int m = n - 1; m >= 1; --m) {
        ExprNode* xm = nullptr;
        if (!ZeroAt(r, m, m)) {
            xm = Approx(CasMul(CasInteger(-1), CasMatGetElement(r, m, n)));
        } else {
            ++*free;
            xm = CasInteger(d > 0 ? -1 : 1);
            if (d > 0) --d;
        }
        for (int k = 1; k < m; ++k) {
            ExprNode* sum = Approx(CasAdd(CasMatGetElement(r, k, n), CasMul(CasMatGetElement(r, k, m), CasCopyTree(xm))));
            CasMatSetElement(r, sum, k, n);
            CasMatSetElement(r, CasInteger(0), k, m);
        }
        x[static_cast<std::size_t>(m)] = xm;
    }
    return ListOf(x, n);
}

// Every free component 1; the last one too unless its row holds a pivot
// while other components are free.
ExprNode* PlainReading(ExprNode* r, int n) {
    std::vector<ExprNode*> x(static_cast<std::size_t>(n + 1), nullptr);
    bool anyFree = false;
    for (int m = 1; m < n; ++m) anyFree = anyFree || ZeroAt(r, m, m);
    const bool lastZero = !ZeroAt(r, n, n) && anyFree;
    x[static_cast<std::size_t>(n)] = CasInteger(lastZero ? 0 : 1);
    if (lastZero)
        for (int k = 1; k < n; ++k) CasMatSetElement(r, CasInteger(0), k, n);
    for (int i = 1; i <= n - 2; ++i)
        for (int c = i + 1; c <= n - 1; ++c) {
            CasMatSetElement(r, Approx(CasAdd(CasMatGetElement(r, i, n), CasMatGetElement(r, i, c))), i, n);
            CasMatSetElement(r, CasInteger(0), i, c);
        }
    for (int m = n - 1; m >= 1; --m)
        x[static_cast<std::size_t>(m)] =
            ZeroAt(r, m, m) ? CasInteger(1) : Approx(CasMul(CasInteger(-1), CasMatGetElement(r, m, n)));
    return ListOf(x, n);
}

// The two counters that live for a whole eigenvector matrix: unit vectors
// handed out for all-zero reductions, and free components found by the
// previous vector.
struct VectorCounters {
    int units = 0;
    int free = 0;
};

// A null-space vector of m = lambda*I - A (consumed), for the d-th
// repetition of lambda in a row.
ExprNode* EigenVectors(ExprNode* m, int n, int d, VectorCounters& counters) {
    if (n == 1) {
        ExprNode* v = CasNewLeaf(kExprList, 0);
        CasAppendArg(v, CasMatGetElement(m, 1, 1));
        CasFreeTree(m);
        return v;
    }
    if (d > 1 && counters.free < 2) d = 0;
    counters.free = 0;
    int singular = 0;
    int sign = 1;
    ExprNode* r = CasMatBareiss(CasMatAppendZeroColumn(m), n, n + 1, &singular, &sign, kCasTolLoose, 0);
    if (r->kind == kExprError) return r;
    r = CasMatLeadingOnes(r, n, n + 1, kCasTolLoose);
    if (r->kind == kExprError) return r;
    AlignPivotRows(r, n);
    ExprNode* v = nullptr;
    if (ZeroAt(r, 1, 1)) {
        bool allZero = true;
        for (int j = 2; j <= n && allZero; ++j) allZero = ZeroAt(r, 1, j) && ZeroAt(r, j, j);
        if (allZero) {
            v = UnitVector(n, counters.units % n + 1);
            ++counters.units;
        } else if (d > 0) {
            v = SignedReading(r, n, d, &counters.free);
            if (counters.free < 2) {
                CasFreeTree(v);
                v = UnitVector(n, 1);
            }
        } else {
            v = UnitVector(n, 1);
        }
    } else {
        BackSubstitute(r, n);
        if (d > 0) {
            ExprNode* copy = CasCopyTree(r);
            v = SignedReading(copy, n, d, &counters.free);
            CasFreeTree(copy);
            if (counters.free < 2) {
                CasFreeTree(v);
                v = nullptr;
            }
        }
        if (!v) v = PlainReading(r, n);
    }
    CasFreeTree(r);
    return v;
}

// The vector scaled to unit length.
ExprNode* Normalize(ExprNode* v) {
    ExprNode* sum = CasInteger(0);
    for (int i = 0; i < v->argc; ++i) {
        ExprNode* e = Approx(CasCopyTree(CasNthArg(v, i)));
        sum = CasAdd(sum, CasMul(CasNewNode1Eval(kExprConjg, CasCopyTree(e)), e));
    }
    sum = Approx(sum);
    if (CasIsZero(sum)) {
        CasFreeTree(sum);
        return v;
    }
    ExprNode* scale = Approx(CasPow(sum, CasDiv(CasInteger(-1), CasInteger(2))));
    for (int i = 0; i < v->argc; ++i) CasSetNthArg(v, i, Approx(CasMul(CasCopyTree(scale), CasNthArg(v, i))));
    CasFreeTree(scale);
    return v;
}

}  // namespace

ExprNode* CasEigenVectorMatrix(const ExprNode* a, const ExprNode* values, int keep) {
    const int n = CasMatRows(a);
    ExprNode* out = CasNewMatrixNode();
    for (int r = 0; r < n; ++r) CasAppendArg(out, CasNewMatrixNode());
    VectorCounters counters;
    int repeat = 0;
    for (int j = 0; j < values->argc; ++j) {
        const ExprNode* lambda = CasNthArg(const_cast<ExprNode*>(values), j);
        repeat = j > 0 && CasTreeEqual(lambda, CasNthArg(const_cast<ExprNode*>(values), j - 1)) ? repeat + 1 : 0;
        ExprNode* m = CasMatScalar(Approx(CasCopyTree(lambda)), n);
        for (int r = 1; r <= n; ++r)
            for (int c = 1; c <= n; ++c)
                CasMatSetElement(m, Approx(CasSub(CasMatGetElement(m, r, c), CasMatGetElement(a, r, c))), r, c);
        ExprNode* v = EigenVectors(m, n, repeat, counters);
        if (v->kind == kExprError) {
            CasFreeTree(out);
            return v;
        }
        if (!keep) v = Normalize(v);
        for (int r = 0; r < n; ++r) CasAppendArg(CasNthArg(out, r), CasCopyTree(CasNthArg(v, r)));
        CasFreeTree(v);
    }
    return out;
}

ExprNode* CasEigenVectorsService(ExprNode* m, ExprNode* values, int normalized) {
    ExprNode* out = CasEigenVectorMatrix(m, values, normalized ? 0 : 1);
    CasFreeTree(m);
    CasFreeTree(values);
    return out;
}

ExprNode* CasFnEigVc(ExprNode* node) {
    const ExprNode* m = CasNthArg(node, 0);
    if (!CasIsMatrix(m) || CasHoldsString(m)) return CasFreeAndError(node, kCasWrongArgumentType);
    ExprNode* values = CasEigenValues(m, CasMatRows(m));
    if (values->kind == kExprError) {
        CasFreeTree(node);
        return values;
    }
    ExprNode* out = nullptr;
    if (values->argc == 0)
        out = CasError(kCasCantSolve);
    else if (values->argc == 1)
        out = CasMatScalar(CasInteger(1), 1);
    else
        out = CasEigenVectorMatrix(m, values, 0);
    CasFreeTree(values);
    CasFreeTree(node);
    return out;
}

ExprNode* CasRootsWithMultiplicity(const ExprNode* roots, const ExprNode* p, const ExprNode* x, int choice) {
    ExprNode* out = CasNewLeaf(kExprList, 0);
    for (int i = 0; i < roots->argc; ++i) {
        const ExprNode* root = CasNthArg(const_cast<ExprNode*>(roots), i);
        CasAppendArg(out, CasCopyTree(root));
        if (!IsEquationFor(root, x)) continue;
        const ExprNode* q = root->args.rest->node;
        ExprNode* derivative = CasCopyTree(p);
        for (;;) {
            derivative = CasDerivative(derivative, x);
            if (!CasOccurs(x, derivative)) break;
            ExprNode* at = CasCopyTree(derivative);
            ExprNode* replaced = CasReplaceEvaluate(&at, x, q);
            ExprNode* value = CasApproximate(replaced ? replaced : at);
            const bool vanishes = BelowTolerance(value, choice);
            CasFreeTree(value);
            if (!vanishes) break;
            CasAppendArg(out, CasCopyTree(root));
        }
        CasFreeTree(derivative);
    }
    return out;
}

namespace {

// The roots of p in x with their multiplicities, approximated: a list of
// equations x = value, an error node, or null when the numeric solver is to
// take over.
ExprNode* ExactRoots(int n, const ExprNode* p, const ExprNode* x) {
    ComplexOn complex;
    ExprNode* roots = CasSolveExprForVar(CasRealsToExact(CasCopyTree(p)), x);
    if (roots->kind == kExprError) return roots;
    if (roots->kind != kExprList) {
        CasFreeTree(roots);
        return nullptr;
    }
    roots = CasApproximate(roots);
    if (n == 3) {
        roots = CasSolveCubic(roots, CasCopyTree(p), x);
        if (!roots) return CasNewLeaf(kExprList, 0);
        if (roots->argc == 1) {
            CasAppendArg(roots, CasCopyTree(roots->args.first));
            CasAppendArg(roots, CasCopyTree(roots->args.first));
        } else if (roots->argc == 2) {
            CasAppendArg(roots, CasCopyTree(CasNthArg(roots, 1)));
        }
    } else if (n == 2) {
        if (roots->argc == 1) CasAppendArg(roots, CasCopyTree(roots->args.first));
    } else if (roots->argc == 1) {
        if (!IsEquationFor(roots->args.first, x)) {
            CasFreeTree(roots);
            return nullptr;
        }
        for (int k = 1; k < n; ++k) CasAppendArg(roots, CasCopyTree(roots->args.first));
    } else if (roots->argc != n) {
        ExprNode* found = nullptr;
        for (int choice = 1; choice <= 3 && !found; ++choice) {
            ExprNode* tried = CasRootsWithMultiplicity(roots, p, x, choice);
            if (tried->argc == n)
                found = tried;
            else
                CasFreeTree(tried);
        }
        CasFreeTree(roots);
        roots = found;
    }
    if (!roots) return nullptr;
    for (int i = 0; i < roots->argc; ++i) {
        if (IsEquationFor(CasNthArg(roots, i), x)) continue;
        CasFreeTree(roots);
        return nullptr;
    }
    return roots;
}

}  // namespace

ExprNode* CasEigenValues(const ExprNode* m, int n) {
    if (CasMatCols(m) != n || CasMatRows(m) != n) return CasError(kCasInvalidDimension);
    if (!CasMatIsNumericConst(m)) return CasError(kCasWrongArgumentType);
    ExprNode* list = CasNewLeaf(kExprList, 0);
    if (n == 1) {
        CasAppendArg(list, CasApproximate(CasMatGetElement(m, 1, 1)));
        return list;
    }
    if (n > 6) {
        // Only the diagonal shortcut needs the polynomial here.
        CasFreeTree(list);
        if (!DiagonalGivesValuesAtPoints(m, n)) return CasEigenValuesNumeric(m, n);
        list = CasNewLeaf(kExprList, 0);
        for (int i = 1; i <= n; ++i) CasAppendArg(list, CasMatGetElement(m, i, i));
        return CasSortEigenvalues(CasCleanNumericList(list));
    }
    ExprNode* x = CasNewName("0X");
    ExprNode* p = CharPoly(m, n, x);
    if (p->kind == kExprError) {
        CasFreeTree(x);
        CasFreeTree(list);
        return p;
    }
    if (DiagonalGivesValues(m, n, p, x)) {
        CasFreeTree(x);
        CasFreeTree(p);
        for (int i = 1; i <= n; ++i) CasAppendArg(list, CasMatGetElement(m, i, i));
        return CasSortEigenvalues(CasCleanNumericList(list));
    }
    const bool ownsComplex = CasComplexCalc() == 0;
    ExprNode* roots = ExactRoots(n, p, x);
    CasFreeTree(x);
    CasFreeTree(p);
    if (!roots) {
        CasFreeTree(list);
        return CasEigenValuesNumeric(m, n);
    }
    if (roots->kind == kExprError) {
        CasFreeTree(list);
        return roots;
    }
    for (int i = 0; i < roots->argc; ++i) CasAppendArg(list, CasCopyTree(CasNthArg(roots, i)->args.rest->node));
    CasFreeTree(roots);
    {
        ComplexOn complex;  // the cleaning approximates again
        list = CasCleanNumericList(list);
    }
    if (ownsComplex && CasMayBeComplex(list)) {
        CasFreeTree(list);
        return CasError(kCasNonReal);
    }
    return CasSortEigenvalues(list);
}

ExprNode* CasFnEigVl(ExprNode* node) {
    const ExprNode* m = CasNthArg(node, 0);
    if (CasHoldsString(m)) CasRaise(kCasWrongArgumentType);
    if (!CasIsMatrix(m)) return CasFreeAndError(node, kCasWrongArgumentType);
    ExprNode* values = CasEigenValues(m, CasMatRows(m));
    CasFreeTree(node);
    return values;
}

}  // namespace tl
