// Points of an n-dimensional space (n = 2 to 4) that satisfy m = n - r - 1
// linear equations A.x = b, have r unknowns held at given values, and lie on
// one quadric x^T.M.x = 0 in homogeneous form x = (x1 .. xn, 1). The linear
// part leaves a line x = W + t.U; the quadric along it is a quadratic in t
// whose real roots give at most two points. Line-conic intersections and the
// tangent-circle constructions are built on it.
//
// Every index is 1-based and index 0 of every array is unused. The solver
// works in place: A and b end eliminated and column-permuted, M and v
// permuted with the unknowns. Divisions are the engine's guarded ones (a
// divisor below 1e-10 gives an infinity), so nothing here raises an error.
// No state is kept between calls.
#pragma once

#include <cstdint>

#include "numbers/bcd_value.h"

namespace tl {

// Room for up to three equations of four unknowns (columns 0 to 4).
using GeoRow = BcdValue[5];
// The quadric of up to four unknowns and the homogeneous one (columns 0 to 5).
using GeoQuadricRow = BcdValue[6];
// Unknowns, fixed values, right-hand sides and solutions (indices 0 to 4).
using GeoUnknowns = BcdValue[5];

// The exchanges of two unknowns (column numbers), in the order done, so the
// solutions can be put back in the caller's order.
struct GeoSwapRecord {
    static constexpr int kCapacity = 14;
    std::int32_t count = 0;
    std::int32_t pairs[kCapacity][2] = {};
};

// The number of real roots of a*t^2 + b*t + c = 0. A discriminant within
// 1e-6*|b| of zero (1e-6 for a tiny b) gives the one root -b/(2a) in t1;
// a tiny a the linear root in both; a and b both tiny give 0 roots with
// degenerate = 1 (t1 = t2 = 0). No real root leaves t1 and t2 untouched.
int GeoQuadraticRoots(const BcdValue& a, const BcdValue& b, const BcdValue& c, BcdValue& t1,
                      BcdValue& t2, std::uint32_t& degenerate);

// The driver: 0, 1 or 2 solutions in x (the root (-b + root D)/2a) and y.
// `singular` is cleared on entry and set when a pivot or a diagonal entry is
// below 1e-10; the result is then 0 and the outputs are not defined. One root
// (a double root, or a linear quadric) is in x. A quadric that is constant
// along every line tried gives 0. Callers pass n = 2 with r = 0, and n = 3
// with r = 0 or 1.
int GeoSolveLinearQuadric(int n, GeoRow* a, BcdValue* b, BcdValue* x, BcdValue* y,
                          std::uint32_t& singular, GeoQuadricRow* m, int r, BcdValue* v);
// The quadric sum_{i<=k} (x_i - c_i)^2 - R^2 = 0, a circle or sphere about c in
// the first k unknowns; c[k+1..n] is zeroed and c serves as the fixed values.
int GeoSolveWithSphere(int n, GeoRow* a, BcdValue* b, BcdValue* x, BcdValue* y,
                       std::uint32_t& singular, int r, int k, BcdValue* c, const BcdValue& radius);
// The same with the k-th square subtracted: a cone of apex c along unknown k.
int GeoSolveWithCone(int n, GeoRow* a, BcdValue* b, BcdValue* x, BcdValue* y,
                     std::uint32_t& singular, int r, int k, BcdValue* c, const BcdValue& radius);

// --- the driver's steps, each usable alone ---

// The largest |A[i][j]| for rows k..m, each row scanned from its diagonal
// (never left of it); the first of equal maxima wins. Below 1e-10 sets
// singular (never cleared here); row and col are 0 when every entry is 0.
void GeoRowsFindPivot(int n, const GeoRow* a, int k, int m, int& row, int& col,
                      std::uint32_t& singular);
// Exchanges columns c1 and c2 of rows 1..count and records the exchange;
// nothing happens when c1 = c2.
void GeoRowsSwapColumns(int count, GeoRow* a, GeoSwapRecord& record, int c1, int c2);
// Exchanges columns, then rows, p and q of M within 1..count.
void GeoQuadricSwap(int count, GeoQuadricRow* m, int p, int q);
// Exchanges two unknowns everywhere: A's columns, v and M.
void GeoRowsSwapUnknowns(int n, GeoRow* a, GeoQuadricRow* m, int r, BcdValue* v,
                         GeoSwapRecord& record, int p, int q);
// Exchanges rows k and p in columns k..n, and b[k] and b[p].
void GeoRowsSwapRows(int n, GeoRow* a, BcdValue* b, int k, int p);
// Eliminates column k below row k. The entries below the pivot keep their
// old values; nothing reads them afterwards.
void GeoRowsEliminate(int m, int n, GeoRow* a, BcdValue* b, int k);
// The column with the j-th smallest |A[row][c]| among positions row..count,
// by j passes of a descending bubble sort; among equal magnitudes the higher
// column counts as the smaller.
int GeoRowsPickFreeColumn(int count, const GeoRow* a, int row, int j);
// x = W + t.U solves the triangular equations with unknown n - r equal to t
// and the last r unknowns equal to v. A diagonal below 1e-10 sets singular
// and stops.
void GeoRowsLineOfSolutions(int n, const GeoRow* a, const BcdValue* b, BcdValue* u, BcdValue* w,
                            int r, const BcdValue* v, std::uint32_t& singular);
// x^T.M.x = qa*t^2 + qb*t + qc along x = W + t.U (n + 1 homogeneous indices).
void GeoQuadricAlongLine(int n, const GeoQuadricRow* m, const BcdValue* u, const BcdValue* w,
                         BcdValue& qa, BcdValue& qb, BcdValue& qc);
// x[i] for i = n - p down to 1 from the triangular rows; no pivot is checked.
void GeoRowsBackSubstitute(int n, const GeoRow* a, const BcdValue* b, BcdValue* x, int p);
// Undoes the recorded exchanges on x, last first.
void GeoRowsUnpermute(int n, BcdValue* x, const GeoSwapRecord& record);

}  // namespace tl
