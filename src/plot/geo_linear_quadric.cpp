#include "plot/geo_linear_quadric.h"

#include <utility>

#include "plot/plot_constants.h"

namespace tl {

namespace {

BcdValue Div(const BcdValue& a, const BcdValue& d) {
    return PlotDivGuarded(a, d);
}

// 1e-6, the discriminant's tolerance for a tiny linear coefficient.
BcdValue Millionth() {
    return PlotVal(kPlotParallel);
}

// After a change of the parameter the eliminated rows are no longer
// triangular: the entries below the diagonal were left stale, and the
// exchange may have moved a live entry there. Clears them to the zeros they
// stand for and re-triangulates the leading columns by rows only, so the
// free unknowns stay where the retry put them.
void Retriangulate(int m, int n, GeoRow* a, BcdValue* b) {
    for (int k = 1; k < m; ++k) {
        int pivot = k;
        BcdValue largest = BcdValAbs(a[k][k]);
        for (int i = k + 1; i <= m; ++i) {
            const BcdValue size = BcdValAbs(a[i][k]);
            if (size > largest) {
                largest = size;
                pivot = i;
            }
        }
        if (pivot != k) {
            for (int j = 1; j <= n; ++j) std::swap(a[k][j], a[pivot][j]);
            std::swap(b[k], b[pivot]);
        }
        GeoRowsEliminate(m, n, a, b, k);
        for (int i = k + 1; i <= m; ++i) a[i][k] = BcdValue();
    }
}

void ClearBelowDiagonal(int m, GeoRow* a) {
    for (int i = 2; i <= m; ++i)
        for (int j = 1; j < i; ++j) a[i][j] = BcdValue();
}

}  // namespace

int GeoQuadraticRoots(const BcdValue& a, const BcdValue& b, const BcdValue& c, BcdValue& t1,
                      BcdValue& t2, std::uint32_t& degenerate) {
    degenerate = 0;
    if (BcdValAbs(a) > PlotVal(kPlotTiny)) {
        const BcdValue d = PlotMul(b, b) - PlotMul(PlotMul(a, BcdValue::BcdValFromInt(4)), c);
        const BcdValue h = Div(PlotVal(kPlotHalf), a);
        const BcdValue eps = PlotIsTiny(b) ? Millionth() : PlotMul(Millionth(), BcdValAbs(b));
        if (d < BcdValNegate(eps)) return 0;
        // Within the tolerance of zero, -eps itself included, the root is double.
        if (d < eps) {
            t1 = PlotMul(BcdValNegate(b), h);
            return 1;
        }
        const BcdValue s = BcdValSqrtSafe(d);
        t1 = PlotMul(BcdValNegate(b) + s, h);
        t2 = PlotMul(BcdValNegate(b) - s, h);
        return 2;
    }
    if (BcdValAbs(b) > PlotVal(kPlotTiny)) {
        t2 = Div(BcdValNegate(c), b);
        t1 = t2;
        return 1;
    }
    t1 = t2 = BcdValue();
    degenerate = 1;
    return 0;
}

void GeoRowsFindPivot(int n, const GeoRow* a, int k, int m, int& row, int& col,
                      std::uint32_t& singular) {
    BcdValue best;
    row = col = 0;
    for (int i = k; i <= m; ++i) {
        for (int j = i; j <= n; ++j) {
            const BcdValue size = BcdValAbs(a[i][j]);
            if (size > best) {
                best = size;
                row = i;
                col = j;
            }
        }
    }
    if (best < PlotVal(kPlotTiny)) singular = 1;
}

void GeoRowsSwapColumns(int count, GeoRow* a, GeoSwapRecord& record, int c1, int c2) {
    if (c1 == c2) return;
    // One call of the driver makes at most 8 exchanges.
    if (record.count < GeoSwapRecord::kCapacity) {
        record.pairs[record.count][0] = c1;
        record.pairs[record.count][1] = c2;
        ++record.count;
    }
    for (int i = 1; i <= count; ++i) std::swap(a[i][c1], a[i][c2]);
}

void GeoQuadricSwap(int count, GeoQuadricRow* m, int p, int q) {
    for (int i = 1; i <= count; ++i) std::swap(m[i][p], m[i][q]);
    for (int j = 1; j <= count; ++j) std::swap(m[p][j], m[q][j]);
}

void GeoRowsSwapUnknowns(int n, GeoRow* a, GeoQuadricRow* m, int r, BcdValue* v,
                         GeoSwapRecord& record, int p, int q) {
    GeoRowsSwapColumns(n - r - 1, a, record, p, q);
    std::swap(v[p], v[q]);
    GeoQuadricSwap(n + 1, m, p, q);
}

void GeoRowsSwapRows(int n, GeoRow* a, BcdValue* b, int k, int p) {
    for (int j = k; j <= n; ++j) std::swap(a[k][j], a[p][j]);
    std::swap(b[k], b[p]);
}

void GeoRowsEliminate(int m, int n, GeoRow* a, BcdValue* b, int k) {
    for (int i = k + 1; i <= m; ++i) b[i] = b[i] - Div(PlotMul(a[i][k], b[k]), a[k][k]);
    for (int j = k + 1; j <= n; ++j) {
        const BcdValue f = Div(a[k][j], a[k][k]);
        for (int i = k + 1; i <= m; ++i) a[i][j] = a[i][j] - PlotMul(a[i][k], f);
    }
}

int GeoRowsPickFreeColumn(int count, const GeoRow* a, int row, int j) {
    BcdValue size[5];
    int column[5] = {};
    for (int c = 1; c <= count; ++c) {
        size[c] = BcdValAbs(a[row][c]);
        column[c] = c;
    }
    for (int pass = 1; pass <= j; ++pass) {
        for (int i = row; i <= count - pass; ++i) {
            if (size[i] < size[i + 1]) {
                std::swap(size[i], size[i + 1]);
                std::swap(column[i], column[i + 1]);
            }
        }
    }
    return column[count - j + 1];
}

void GeoRowsLineOfSolutions(int n, const GeoRow* a, const BcdValue* b, BcdValue* u, BcdValue* w,
                            int r, const BcdValue* v, std::uint32_t& singular) {
    u[n + 1] = BcdValue();
    w[n + 1] = PlotVal(kPlotOne);
    for (int i = n - r + 1; i <= n; ++i) {
        u[i] = BcdValue();
        w[i] = v[i];
    }
    u[n - r] = PlotVal(kPlotOne);
    w[n - r] = BcdValue();
    for (int i = n - r - 1; i >= 1; --i) {
        if (PlotIsTiny(a[i][i])) {
            singular = 1;
            return;
        }
        u[i] = BcdValue();
        w[i] = Div(b[i], a[i][i]);
        for (int j = i + 1; j <= n; ++j) {
            u[i] = u[i] - Div(PlotMul(a[i][j], u[j]), a[i][i]);
            w[i] = w[i] - Div(PlotMul(a[i][j], w[j]), a[i][i]);
        }
    }
}

void GeoQuadricAlongLine(int n, const GeoQuadricRow* m, const BcdValue* u, const BcdValue* w,
                         BcdValue& qa, BcdValue& qb, BcdValue& qc) {
    qa = qb = qc = BcdValue();
    for (int i = 1; i <= n + 1; ++i) {
        for (int j = 1; j <= n + 1; ++j) {
            qa = qa + PlotMul(m[i][j], PlotMul(u[i], u[j]));
            qb = qb + PlotMul(m[i][j], PlotMul(u[i], w[j]) + PlotMul(u[j], w[i]));
            qc = qc + PlotMul(m[i][j], PlotMul(w[i], w[j]));
        }
    }
}

void GeoRowsBackSubstitute(int n, const GeoRow* a, const BcdValue* b, BcdValue* x, int p) {
    for (int i = n - p; i >= 1; --i) {
        BcdValue s;
        for (int j = i + 1; j <= n; ++j) s = s + PlotMul(a[i][j], x[j]);
        x[i] = Div(b[i] - s, a[i][i]);
    }
}

void GeoRowsUnpermute(int /*n*/, BcdValue* x, const GeoSwapRecord& record) {
    for (int i = record.count - 1; i >= 0; --i)
        std::swap(x[record.pairs[i][0]], x[record.pairs[i][1]]);
}

int GeoSolveLinearQuadric(int n, GeoRow* a, BcdValue* b, BcdValue* x, BcdValue* y,
                          std::uint32_t& singular, GeoQuadricRow* m, int r, BcdValue* v) {
    singular = 0;
    if (n < 2 || n > 4 || r < 0 || r > n - 2) {
        singular = 1;
        return 0;
    }
    GeoSwapRecord record;
    const int equations = n - r - 1;

    // Elimination with full pivoting; the pivot's unknown moves to column k.
    for (int k = 1; k < equations; ++k) {
        int row = 0, col = 0;
        GeoRowsFindPivot(n, a, k, equations, row, col, singular);
        if (singular != 0) return 0;
        GeoRowsSwapUnknowns(n, a, m, r, v, record, col, k);
        GeoRowsSwapRows(n, a, b, k, row);
        GeoRowsEliminate(equations, n, a, b, k);
    }

    // The free unknowns go last: position n - r is the parameter, those after
    // it are held at v.
    for (int j = 1; j <= r + 1; ++j) {
        const int count = n - j + 1;
        const int c = GeoRowsPickFreeColumn(count, a, equations, j);
        GeoRowsSwapUnknowns(n, a, m, r, v, record, c, count);
        x[count] = y[count] = PlotVal(kPlotOne);
    }
    // With an unknown held, that choice can leave a zero pivot beside a usable
    // parameter (the lines Y = 0 or W = 0 in homogeneous coordinates), which
    // would report a singular system for a plain question: exchange the two.
    if (r >= 1 && PlotIsTiny(a[equations][equations]) && !PlotIsTiny(a[equations][n - r]))
        GeoRowsSwapUnknowns(n, a, m, r, v, record, equations, n - r);

    // Along the line of solutions; a quadric constant along it asks for
    // another choice of parameter.
    GeoUnknowns u, w;
    int roots = 0;
    for (int attempt = n - 1; attempt > 0; --attempt) {
        GeoRowsLineOfSolutions(n, a, b, u, w, r, v, singular);
        if (singular != 0) return 0;
        BcdValue qa, qb, qc;
        GeoQuadricAlongLine(n, m, u, w, qa, qb, qc);
        std::uint32_t degenerate = 0;
        roots = GeoQuadraticRoots(qa, qb, qc, x[n - r], y[n - r], degenerate);
        if (degenerate == 0) break;
        if (equations > 1) ClearBelowDiagonal(equations, a);
        GeoRowsSwapUnknowns(n, a, m, r, v, record, attempt, n);
        if (equations > 1) Retriangulate(equations, n, a, b);
    }

    for (int i = n - r + 1; i <= n; ++i) {
        y[i] = v[i];
        x[i] = y[i];
    }
    GeoRowsBackSubstitute(n, a, b, x, r + 1);
    GeoRowsBackSubstitute(n, a, b, y, r + 1);
    GeoRowsUnpermute(n, x, record);
    GeoRowsUnpermute(n, y, record);
    return roots;
}

namespace {

// The quadric sum s_i*(x_i - c_i)^2 - R^2 over the first k unknowns, with the
// sign of unknown `negated` (0 for none) turned.
int SolveWithRoundQuadric(int n, GeoRow* a, BcdValue* b, BcdValue* x, BcdValue* y,
                          std::uint32_t& singular, int r, int k, BcdValue* c,
                          const BcdValue& radius, int negated) {
    singular = 0;
    if (n < 2 || n > 4 || k < 1 || k > n) {
        singular = 1;
        return 0;
    }
    GeoQuadricRow m[7] = {};
    BcdValue sum;
    for (int i = 1; i <= k; ++i) {
        const BcdValue sign = BcdValue::BcdValFromInt(i == negated ? -1 : 1);
        m[i][i] = sign;
        m[i][n + 1] = m[n + 1][i] = PlotMul(BcdValNegate(sign), c[i]);
        sum = sum + PlotMul(PlotMul(sign, c[i]), c[i]);
    }
    for (int i = k + 1; i <= n; ++i) c[i] = BcdValue();
    m[n + 1][n + 1] = sum - PlotMul(radius, radius);
    return GeoSolveLinearQuadric(n, a, b, x, y, singular, m, r, c);
}

}  // namespace

int GeoSolveWithSphere(int n, GeoRow* a, BcdValue* b, BcdValue* x, BcdValue* y,
                       std::uint32_t& singular, int r, int k, BcdValue* c, const BcdValue& radius) {
    return SolveWithRoundQuadric(n, a, b, x, y, singular, r, k, c, radius, 0);
}

int GeoSolveWithCone(int n, GeoRow* a, BcdValue* b, BcdValue* x, BcdValue* y,
                     std::uint32_t& singular, int r, int k, BcdValue* c, const BcdValue& radius) {
    return SolveWithRoundQuadric(n, a, b, x, y, singular, r, k, c, radius, k);
}

}  // namespace tl
