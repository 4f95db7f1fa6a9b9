#include "algebra/matrix/cas_lu_qr.h"

#include <cstring>
#include <vector>

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_matrix_shape.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/matrix/cas_determinant.h"
#include "algebra/matrix/cas_mat_elements.h"
#include "algebra/matrix/cas_mat_kinds.h"
#include "algebra/matrix/cas_mat_prep.h"
#include "algebra/matrix/cas_row_reduce.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_work_names.h"
#include "algebra/solve/cas_simplify.h"
#include "algebra/solve/cas_solve_one.h"
#include "algebra/solve/cas_solve_system.h"
#include "algebra/text/cas_stored_services.h"
#include "algebra/text/txt_stored_expr.h"
#include "base/mcs_vars.h"

namespace tl {

namespace {

constexpr std::uint8_t kExprDoneResult = 220;

ExprNode* Zeros(int rows, int cols) {
    ExprNode* m = CasNewMatrixNode();
    for (int r = 0; r < rows; ++r) {
        ExprNode* row = CasNewMatrixNode();
        for (int c = 0; c < cols; ++c) CasAppendArg(row, CasInteger(0));
        CasAppendArg(m, row);
    }
    return m;
}

ExprNode* At(const ExprNode* m, int r, int c) {
    return CasMatGetElement(m, r, c);
}

bool ZeroAt(const ExprNode* m, int r, int c) {
    return CasIsZero(CasMatrixElement(m, r, c)) != 0;
}

// The sum of L(i,k) * U(k,j) over k = 1..last.
ExprNode* DotSum(const ExprNode* l, const ExprNode* u, int i, int j, int last) {
    ExprNode* s = CasInteger(0);
    for (int k = 1; k <= last; ++k) s = CasAdd(s, CasMul(At(l, i, k), At(u, k, j)));
    return s;
}

ExprNode* Conj(ExprNode* x) {
    return CasNewNode1Eval(kExprConjg, x);
}

// re(x)^2 + im(x)^2.
ExprNode* SquaredModulus(const ExprNode* x) {
    ExprNode* re = CasNewNode1Eval(kExprRe, CasCopyTree(x));
    ExprNode* im = CasNewNode1Eval(kExprIm, CasCopyTree(x));
    return CasAdd(CasMul(CasCopyTree(re), re), CasMul(CasCopyTree(im), im));
}

ExprNode* SquareRoot(ExprNode* x) {
    return CasPow(x, CasDiv(CasInteger(1), CasInteger(2)));
}

// The norm of column m of a (rows 1..r), simplified.
ExprNode* ColumnNorm(const ExprNode* a, int m, int r) {
    ExprNode* sum = CasInteger(0);
    for (int p = 1; p <= r; ++p) sum = CasAdd(sum, SquaredModulus(CasMatrixElement(a, p, m)));
    return SquareRoot(CasSimplifyExpr(sum));
}

// Column m of q replaced by e (a one-column matrix of r rows) minus its
// projections on q's columns 1..i, normalised; false when nothing is left.
bool Orthonormalise(ExprNode* q, ExprNode* e, int i, int m, int r, ExprNode* rOut) {
    for (int j = 1; j <= i && j <= r; ++j) {
        ExprNode* t = CasInteger(0);
        for (int p = 1; p <= r; ++p)
            t = CasAdd(t, CasMul(At(q, p, j), Conj(At(e, p, 1))));
        t = CasQuickSimplify(Conj(t));
        for (int p = 1; p <= r; ++p) {
            ExprNode* v = CasSub(At(e, p, 1), CasMul(CasCopyTree(t), At(q, p, j)));
            CasMatSetElement(e, CasQuickSimplify(v), p, 1);
        }
        if (rOut) CasMatSetElement(rOut, CasCopyTree(t), j, m);
        CasFreeTree(t);
    }
    ExprNode* h = ColumnNorm(e, 1, r);
    const bool zero = CasIsZero(h) != 0;
    if (!zero)
        for (int p = 1; p <= r; ++p) CasMatSetElement(q, CasDiv(At(e, p, 1), CasCopyTree(h)), p, m);
    if (rOut && m <= CasMatRows(rOut)) CasMatSetElement(rOut, CasCopyTree(h), m, m);
    CasFreeTree(h);
    return !zero;
}

ExprNode* ColumnOf(const ExprNode* a, int m, int r) {
    ExprNode* e = CasNewMatrixNode();
    for (int p = 1; p <= r; ++p) {
        ExprNode* row = CasNewMatrixNode();
        CasAppendArg(row, At(a, p, m));
        CasAppendArg(e, row);
    }
    return e;
}

// A factor stored as an expression variable of the current folder: 0, 47 for
// a locked or protected variable, or 4.
int StoreFactor(const ExprNode* name, const ExprNode* value) {
    char target[kExprNameBytes + 1] = {};
    std::memcpy(target, name->name.text, kExprNameBytes);
    ExprNode* copy = CasCopyTree(value);
    const std::size_t size = CasStoredSize(copy);
    std::vector<std::uint8_t> bytes(size, 0);
    const bool written = size != 0 && CasWriteStoredExpr(&copy, bytes.data(), size) != nullptr;
    CasFreeTree(copy);
    if (!written) return kCasInsufficientMemory;
    char folder[9] = {};
    McsGetCurrentFolder(folder, nullptr, nullptr);
    const int status = McsStoreVar(folder, target, kCasStoredExpr, static_cast<std::uint32_t>(size), bytes.data());
    if (status == 0) return 0;
    return (status == 50 || status == 52 || status == 53) ? 47 : kCasInsufficientMemory;
}

// The checks both commands share, in their order; 0 or the code.
int CheckCall(ExprNode* node, bool square) {
    if (node->argc != 3) return kCasArgumentCount;
    const ExprNode* m = CasNthArg(node, 0);
    const ExprNode* n1 = CasNthArg(node, 1);
    const ExprNode* n2 = CasNthArg(node, 2);
    if (n1->kind != kExprName || n2->kind != kExprName) return kCasWrongArgumentType;
    if (!CasIsMatrix(m) || CasHoldsString(m)) return kCasWrongArgumentType;
    if (CasOccurs(n1, m) || CasOccurs(n2, m)) return kCasDependentValue;
    if (square && !CasIsSquareMatrix(m)) return kCasInvalidDimension;
    if (CasMatHasSpecial(m)) return kCasDomain;
    return 0;
}

ExprNode* StoreBoth(ExprNode* node, ExprNode* first, ExprNode* second) {
    int code = StoreFactor(CasNthArg(node, 1), first);
    if (!code) code = StoreFactor(CasNthArg(node, 2), second);
    CasFreeTree(first);
    CasFreeTree(second);
    if (code) return CasFreeAndError(node, code);
    CasFreeTree(node);
    return CasNewLeaf(kExprDoneResult, 0);
}

}  // namespace

int CasMatIsZero(const ExprNode* m) {
    for (int r = 1; r <= CasMatRows(m); ++r)
        for (int c = 1; c <= CasMatCols(m); ++c)
            if (!ZeroAt(m, r, c)) return 0;
    return 1;
}

ExprNode* CasLuCore(ExprNode* a, ExprNode** lOut, int n) {
    // Each restart follows a row exchange; the bound keeps a pathological
    // matrix from cycling.
    for (int restarts = 0;; ++restarts) {
        ExprNode* l = Zeros(n, n);
        ExprNode* u = Zeros(n, n);
        CasMatSetElement(l, CasInteger(1), 1, 1);
        const bool pivotZero = ZeroAt(a, 1, 1);
        for (int i = 2; i <= n; ++i)
            if (!pivotZero) CasMatSetElement(l, CasDiv(At(a, i, 1), At(a, 1, 1)), i, 1);
        for (int j = 1; j <= n; ++j) CasMatSetElement(u, At(a, 1, j), 1, j);
        int swapWith = 0;
        int swapRow = 0;
        for (int i = 2; i <= n && !swapWith; ++i) {
            for (int j = 2; j <= n && !swapWith; ++j) {
                if (j >= i) {
                    CasMatSetElement(l, CasInteger(i == j ? 1 : 0), i, j);
                    CasMatSetElement(u, CasSub(At(a, i, j), DotSum(l, u, i, j, i - 1)), i, j);
                } else if (!ZeroAt(u, j, j)) {
                    ExprNode* v = CasSub(At(a, i, j), DotSum(l, u, i, j, j - 1));
                    CasMatSetElement(l, CasDiv(v, At(u, j, j)), i, j);
                } else if (pivotZero) {
                    CasMatSetElement(l, CasInteger(0), i, j);
                } else {
                    CasMatSetElement(l, CasInteger(0), i, j);
                    ExprNode* c = ZeroAt(a, i, 1) ? At(a, i, j)
                                                  : CasSub(At(a, i, j), DotSum(l, u, i, j, j - 1));
                    if (CasIsZero(c) || restarts >= n * n) {
                        CasMatSetElement(u, c, i, j);
                    } else {
                        CasFreeTree(c);
                        swapWith = j;
                        swapRow = i;
                    }
                }
            }
        }
        if (!swapWith) {
            CasFreeTree(a);
            *lOut = l;
            return u;
        }
        CasFreeTree(l);
        CasFreeTree(u);
        a = CasMatSwapRows(a, swapWith, swapRow);
    }
}

namespace {

bool Vanishes(ExprNode* x) {
    x = CasSimplifyExpr(x);
    const bool zero = CasIsZero(x) != 0;
    CasFreeTree(x);
    return zero;
}

// Column m of q is orthogonal to columns 1..m-1 and of unit length.
bool ColumnFits(const ExprNode* q, int m, int r) {
    for (int k = 1; k <= m; ++k) {
        ExprNode* dot = CasInteger(k == m ? -1 : 0);
        for (int p = 1; p <= r; ++p)
            dot = CasAdd(dot, CasMul(Conj(At(q, p, k)), At(q, p, m)));
        if (!Vanishes(dot)) return false;
    }
    return true;
}

ExprNode* Equation(ExprNode* name, ExprNode* value) {
    return CasNewNode2(kExprEqual, name, value);
}

// The work names __2..__r standing for rows 2..r, reserved while they live.
struct Unknowns {
    std::vector<ExprNode*> names;
    explicit Unknowns(int r) {
        for (int p = 2; p <= r; ++p) {
            names.push_back(CasMakeWorkName(static_cast<std::int16_t>(p)));
            CasReserveWorkName(names.back());
        }
    }
    ~Unknowns() {
        for (ExprNode* n : names) {
            CasReleaseWorkName(n);
            CasFreeTree(n);
        }
    }
    const ExprNode* operator[](int p) const { return names[static_cast<std::size_t>(p - 2)]; }
};

// Every unknown in tree replaced by its value so far.
ExprNode* Substituted(ExprNode* tree, const Unknowns& u, const std::vector<ExprNode*>& values, int r) {
    for (int p = 2; p <= r; ++p) {
        if (!values[static_cast<std::size_t>(p)]) continue;
        ExprNode* replaced = CasReplaceEvaluate(&tree, u[p], values[static_cast<std::size_t>(p)]);
        if (replaced) tree = replaced;
    }
    return tree;
}

// The solver's answer for the unknowns of rows 2..i+1 from the
// orthogonality equations; the unknowns past them are set aside. Each
// value lands in values[p]; false when the solver gave none.
bool SolveOrthogonality(std::vector<ExprNode*>& equations, const Unknowns& u, int i,
                        std::vector<ExprNode*>& values) {
    ExprNode* answer = nullptr;
    if (i == 1) {
        answer = CasSolveExprForVar(equations[0], u[2]);
        equations[0] = nullptr;
        if (answer && answer->kind == kExprList && answer->argc > 0) {
            ExprNode* one = CasNewLeaf(kExprList, 0);
            CasAppendArg(one, CasCopyTree(answer->args.first));
            CasFreeTree(answer);
            answer = one;
        }
    } else {
        ExprNode* eqs = CasNewLeaf(kExprList, 0);
        ExprNode* vars = CasNewLeaf(kExprList, 0);
        for (int k = 0; k < i; ++k) {
            CasAppendArg(eqs, Equation(equations[static_cast<std::size_t>(k)], CasInteger(0)));
            equations[static_cast<std::size_t>(k)] = nullptr;
            CasAppendArg(vars, CasCopyTree(u[k + 2]));
        }
        answer = CasSolveSystem(eqs, vars);
        if (answer && answer->kind == kExprList && answer->argc > 0 && answer->args.first->kind == kExprList) {
            ExprNode* first = CasCopyTree(answer->args.first);
            CasFreeTree(answer);
            answer = first;
        } else if (answer) {
            CasFreeTree(answer);
            answer = nullptr;
        }
    }
    if (!answer || answer->kind != kExprList) {
        CasFreeTree(answer);
        return false;
    }
    bool ok = true;
    for (int k = 0; k < answer->argc && ok; ++k) {
        const ExprNode* eq = CasNthArg(answer, k);
        ok = eq->kind == kExprEqual && eq->argc == 2;
        int row = 0;
        for (int p = 2; ok && p <= i + 1; ++p)
            if (CasTreeEqual(eq->args.first, u[p])) row = p;
        ok = ok && row != 0;
        if (ok) values[static_cast<std::size_t>(row)] = CasCopyTree(eq->args.rest->node);
    }
    CasFreeTree(answer);
    return ok;
}

// Column m = i + 1 through the solver: its first entry from the first
// row's norm, the others unknowns solved from orthogonality to the earlier
// columns and then from the unit norm. False, with q unchanged, when the
// solver cannot give a column that fits.
bool CompleteBySolver(ExprNode* q, int i) {
    const int r = CasMatRows(q);
    const int m = i + 1;
    if (r < 2 || m > r) return false;
    ExprNode* s = CasInteger(0);
    for (int k = 1; k < m; ++k) s = CasAdd(s, SquaredModulus(CasMatrixElement(q, 1, k)));
    ExprNode* first = CasSimplifyExpr(SquareRoot(CasSimplifyExpr(CasSub(CasInteger(1), s))));
    const Unknowns u(r);
    auto entry = [&](int p) { return p == 1 ? CasCopyTree(first) : CasCopyTree(u[p]); };
    std::vector<ExprNode*> equations;
    for (int k = 1; k <= i; ++k) {
        ExprNode* dot = CasInteger(0);
        for (int p = 1; p <= r; ++p) dot = CasAdd(dot, CasMul(Conj(At(q, p, k)), entry(p)));
        equations.push_back(dot);
    }
    ExprNode* norm = CasSub(SquaredModulus(first), CasInteger(1));
    for (int p = 2; p <= r; ++p) norm = CasAdd(norm, CasMul(entry(p), entry(p)));
    std::vector<ExprNode*> values(static_cast<std::size_t>(r + 1), nullptr);
    bool ok = SolveOrthogonality(equations, u, i, values);
    for (ExprNode* e : equations) CasFreeTree(e);
    // A free unknown, and every set-aside one but the last, follows the last
    // unknown; the unit norm then fixes that one.
    const bool aside = i + 1 < r;
    for (int p = 2; ok && p <= r; ++p) {
        ExprNode*& v = values[static_cast<std::size_t>(p)];
        if (p == r && aside) continue;
        if (!v || CasTreeEqual(v, u[p])) {
            CasFreeTree(v);
            v = aside ? CasCopyTree(u[r]) : CasInteger(1);
        }
    }
    if (ok && aside) {
        for (int p = 2; p < r; ++p)
            values[static_cast<std::size_t>(p)] = Substituted(values[static_cast<std::size_t>(p)], u, values, r);
        ExprNode* roots = CasSolveExprForVar(CasSimplifyExpr(Substituted(CasCopyTree(norm), u, values, r)), u[r]);
        ok = roots->kind == kExprList && roots->argc > 0;
        if (ok) {
            const ExprNode* pick = CasNthArg(roots, roots->argc > 1 ? 1 : 0);
            ok = pick->kind == kExprEqual && CasTreeEqual(pick->args.first, u[r]);
            if (ok) values[static_cast<std::size_t>(r)] = CasCopyTree(pick->args.rest->node);
        }
        CasFreeTree(roots);
        for (int p = 2; ok && p < r; ++p)
            values[static_cast<std::size_t>(p)] = Substituted(values[static_cast<std::size_t>(p)], u, values, r);
    }
    CasFreeTree(norm);
    ExprNode* before = CasMatColumnAsRow(q, m);
    if (ok) {
        CasMatSetElement(q, CasCopyTree(first), 1, m);
        for (int p = 2; p <= r; ++p) {
            ExprNode* v = values[static_cast<std::size_t>(p)];
            ok = ok && !CasOccurs(u[p], v);
            CasMatSetElement(q, CasSimplifyExpr(CasCopyTree(v)), p, m);
        }
        ok = ok && ColumnFits(q, m, r);
        if (!ok)
            for (int p = 1; p <= r; ++p) CasMatSetElement(q, CasMatGetElement(before, 1, p), p, m);
    }
    CasFreeTree(before);
    for (ExprNode* v : values) CasFreeTree(v);
    CasFreeTree(first);
    return ok;
}

}  // namespace

ExprNode* CasQrCompleteColumn(ExprNode* q, int i) {
    if (CompleteBySolver(q, i)) return q;
    // Where the solver gives no fitting column: the first unit vector that
    // is not in the span of the earlier columns, orthogonalised against
    // them.
    const int r = CasMatRows(q);
    ExprNode* identity = CasMatScalar(CasInteger(1), r);
    for (int k = 1; k <= r; ++k) {
        ExprNode* e = ColumnOf(identity, k, r);
        const bool done = Orthonormalise(q, e, i, i + 1, r, nullptr);
        CasFreeTree(e);
        if (done) break;
    }
    CasFreeTree(identity);
    return q;
}

ExprNode* CasQrCore(ExprNode* a, ExprNode** qOut, int r, int c) {
    if (r == 1) {
        ExprNode* a11 = At(a, 1, 1);
        ExprNode* h = ColumnNorm(a, 1, 1);
        const bool zero = CasIsZero(h) != 0;
        ExprNode* q = CasMatScalar(zero ? CasInteger(0) : CasDiv(CasCopyTree(a11), CasCopyTree(h)), 1);
        for (int m = 2; m <= c; ++m) {
            ExprNode* v = zero ? CasInteger(0)
                               : CasDiv(CasMul(At(a, 1, m), Conj(CasCopyTree(a11))), CasCopyTree(h));
            CasMatSetElement(a, CasQuickSimplify(v), 1, m);
        }
        CasMatSetElement(a, h, 1, 1);
        CasFreeTree(a11);
        *qOut = q;
        return a;
    }
    ExprNode* q = CasMatScalar(CasInteger(1), r);
    const bool widened = c < r;
    const int cols = widened ? r : c;
    if (widened)
        for (int p = 1; p <= r; ++p)
            for (int k = c + 1; k <= r; ++k) CasAppendArg(CasNthArg(a, p - 1), CasInteger(p == k ? 1 : 0));
    ExprNode* rm = Zeros(r, cols);
    for (int i = 0; i < cols; ++i) {
        ExprNode* e = ColumnOf(a, i + 1, r);
        if (i < r) {
            if (!Orthonormalise(q, e, i, i + 1, r, rm) && i > 0) q = CasQrCompleteColumn(q, i);
        } else {
            // Columns beyond the square part only get their projections.
            for (int j = 1; j <= r; ++j) {
                ExprNode* t = CasInteger(0);
                for (int p = 1; p <= r; ++p) t = CasAdd(t, CasMul(At(q, p, j), Conj(At(e, p, 1))));
                CasMatSetElement(rm, CasQuickSimplify(Conj(t)), j, i + 1);
            }
        }
        CasFreeTree(e);
    }
    CasFreeTree(a);
    if (widened) rm = CasMatKeepColumnsBefore(rm, c + 1);
    for (int m = 1; m <= c; ++m)
        for (int p = m + 1; p <= r; ++p) CasMatSetElement(rm, CasInteger(0), p, m);
    if (CasFindErrorCode(q)) {
        CasFreeTree(rm);
        rm = CasError(CasFindErrorCode(q));
        CasFreeTree(q);
        q = nullptr;
    }
    *qOut = q;
    return rm;
}

ExprNode* CasFnQR(ExprNode* node) {
    if (const int code = CheckCall(node, false)) return CasFreeAndError(node, code);
    ExprNode* a = CasCopyTree(CasNthArg(node, 0));
    const int r = CasMatRows(a);
    const int c = CasMatCols(a);
    if (CasMatIsZero(a)) return StoreBoth(node, CasMatScalar(CasInteger(1), r), a);
    // The first column with a non-zero norm goes in front, and back after.
    int k = 0;
    for (int m = 1; m <= c; ++m) {
        ExprNode* sum = CasInteger(0);
        for (int p = 1; p <= r; ++p) sum = CasAdd(sum, CasMul(At(a, p, m), At(a, p, m)));
        sum = CasSimplifyExpr(sum);
        const bool zero = CasIsZero(sum) != 0;
        CasFreeTree(sum);
        if (!zero) {
            k = m - 1;
            break;
        }
    }
    if (k > 0) a = CasMatSwapColumns(a, 1, k + 1);
    ExprNode* q = nullptr;
    ExprNode* rm = CasQrCore(a, &q, r, c);
    if (rm->kind == kExprError) {
        CasFreeTree(q);
        CasFreeTree(node);
        return rm;
    }
    if (k > 0) {
        for (int p = 1; p <= r && p <= c; ++p) {
            ExprNode* x = At(rm, p, 1);
            CasMatSetElement(rm, At(rm, p, k + 1), p, 1);
            CasMatSetElement(rm, x, p, k + 1);
        }
    }
    return StoreBoth(node, q, rm);
}

ExprNode* CasFnLU(ExprNode* node) {
    if (const int code = CheckCall(node, true)) return CasFreeAndError(node, code);
    ExprNode* a = CasMatOrderRows(CasCopyTree(CasNthArg(node, 0)));
    ExprNode* l = nullptr;
    ExprNode* u = CasLuCore(a, &l, CasMatRows(CasNthArg(node, 0)));
    return StoreBoth(node, l, u);
}

}  // namespace tl
