#include "plot/geo_conic_intersect.h"

#include "plot/geo_linear_quadric.h"
#include "plot/plot_constants.h"

namespace tl {

namespace {

// The solver's operands, index 0 unused.
struct Problem {
    GeoRow a[5] = {};
    GeoUnknowns b = {}, x = {}, y = {}, v = {};
    GeoQuadricRow m[7] = {};

    // The conic in the first three rows and columns; the rest stays zero.
    void SetConic(const GeoConicMatrix& conic) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) m[i + 1][j + 1] = conic.At(i, j);
    }
    void SetFixedOnes() {
        for (int i = 1; i <= 3; ++i) v[i] = PlotVal(kPlotOne);
    }
    void SetEquation(int row, const GeoEquation3& e) {
        a[row][1] = e.a;
        a[row][2] = e.b;
        a[row][3] = e.c;
        b[row] = e.d;
    }
    static GeoLineEq Triple(const GeoUnknowns& s) { return GeoLineEq(s[1], s[2], s[3]); }
};

// Copies the triples as the conic operations do: nothing for a singular
// system or no solution, the second root only when there are two.
int CopyTriples(int count, std::uint32_t singular, const Problem& p, GeoLineEq& p1, GeoLineEq& p2) {
    if (singular != 0) return count;
    if (count == 2) p2 = Problem::Triple(p.y);
    if (count >= 1) p1 = Problem::Triple(p.x);
    return count;
}

void CopyBoth(const Problem& p, GeoTriple& s1, GeoTriple& s2) {
    s1 = GeoTriple{p.x[1], p.x[2], p.x[3]};
    s2 = GeoTriple{p.y[1], p.y[2], p.y[3]};
}

}  // namespace

int GeoConicLineIntersect(const GeoConicMatrix& conic, const BcdValue& a, const BcdValue& b,
                          const BcdValue& c, BcdPoint& p1, BcdPoint& p2, std::uint32_t& singular) {
    Problem p;
    p.a[1][1] = a;
    p.a[1][2] = b;
    p.b[1] = BcdValNegate(c);
    p.SetConic(conic);
    const int count = GeoSolveLinearQuadric(2, p.a, p.b, p.x, p.y, singular, p.m, 0, p.v);
    if (singular != 0) return count;
    if (count == 2) p2 = BcdPoint(p.y[1], p.y[2]);
    if (count >= 1) p1 = BcdPoint(p.x[1], p.x[2]);
    return count;
}

int GeoConicLineIntersectHomogeneous(const GeoConicMatrix& conic, const BcdValue& a,
                                     const BcdValue& b, const BcdValue& c, GeoLineEq& p1,
                                     GeoLineEq& p2, std::uint32_t& singular) {
    Problem p;
    p.SetEquation(1, GeoEquation3{a, b, c, BcdValue()});
    p.SetConic(conic);
    p.SetFixedOnes();
    const int count = GeoSolveLinearQuadric(3, p.a, p.b, p.x, p.y, singular, p.m, 1, p.v);
    return CopyTriples(count, singular, p, p1, p2);
}

int GeoConicPlanePairIntersect(const GeoConicMatrix& conic, const BcdValue& a1, const BcdValue& b1,
                               const BcdValue& c1, const BcdValue& d1, const BcdValue& a2,
                               const BcdValue& b2, const BcdValue& c2, const BcdValue& d2,
                               GeoLineEq& p1, GeoLineEq& p2, std::uint32_t& singular) {
    Problem p;
    p.SetEquation(1, GeoEquation3{a1, b1, c1, d1});
    p.SetEquation(2, GeoEquation3{a2, b2, c2, d2});
    p.SetConic(conic);
    p.SetFixedOnes();
    const int count = GeoSolveLinearQuadric(3, p.a, p.b, p.x, p.y, singular, p.m, 0, p.v);
    return CopyTriples(count, singular, p, p1, p2);
}

int GeoSolvePlanePairWithCircle(const GeoEquation3& e1, const GeoEquation3& e2, const BcdValue& cx,
                                const BcdValue& cy, const BcdValue& radius, GeoTriple& s1,
                                GeoTriple& s2, std::uint32_t& singular) {
    Problem p;
    p.SetEquation(1, e1);
    p.SetEquation(2, e2);
    GeoUnknowns centre = {BcdValue(), cx, cy, BcdValue(), BcdValue()};
    const int count = GeoSolveWithSphere(3, p.a, p.b, p.x, p.y, singular, 0, 2, centre, radius);
    CopyBoth(p, s1, s2);
    return count;
}

int GeoSolvePlanePairWithCone(const GeoEquation3& e1, const GeoEquation3& e2, const BcdValue& cx,
                              const BcdValue& cy, const BcdValue& cz, const BcdValue& radius,
                              GeoTriple& s1, GeoTriple& s2, std::uint32_t& singular) {
    Problem p;
    p.SetEquation(1, e1);
    p.SetEquation(2, e2);
    GeoUnknowns apex = {BcdValue(), cx, cy, cz, BcdValue()};
    const int count = GeoSolveWithCone(3, p.a, p.b, p.x, p.y, singular, 0, 3, apex, radius);
    CopyBoth(p, s1, s2);
    return count;
}

int GeoSolveTangencyCone(const GeoEquation3& e1, const GeoEquation3& e2, const BcdPoint& centre,
                         const BcdValue& cr, const BcdValue& s, std::int32_t q, GeoTriple& s1,
                         GeoTriple& s2, std::uint32_t& singular) {
    if (q != 0) {
        const BcdValue shifted = PlotMul(BcdValue::BcdValFromInt(q), cr);
        return GeoSolvePlanePairWithCone(e1, e2, centre.x, centre.y, shifted, BcdValue(), s1, s2,
                                         singular);
    }
    const BcdValue sum = PlotMul(s, s) + PlotMul(cr, cr);
    const BcdValue radius = sum > PlotVal(kPlotTiny) ? BcdValSqrtSafe(sum) : sum;
    return GeoSolvePlanePairWithCircle(e1, e2, centre.x, centre.y, radius, s1, s2, singular);
}

int GeoConicMatrix::IntersectLine(const BcdValue& a, const BcdValue& b, const BcdValue& c,
                                  BcdPoint& p1, BcdPoint& p2, std::uint32_t& singular) const {
    return GeoConicLineIntersect(*this, a, b, c, p1, p2, singular);
}

int GeoConicMatrix::IntersectLineHomogeneous(const BcdValue& a, const BcdValue& b,
                                             const BcdValue& c, GeoLineEq& p1, GeoLineEq& p2,
                                             std::uint32_t& singular) const {
    return GeoConicLineIntersectHomogeneous(*this, a, b, c, p1, p2, singular);
}

int GeoConicMatrix::IntersectPlanePair(const BcdValue& a1, const BcdValue& b1, const BcdValue& c1,
                                       const BcdValue& d1, const BcdValue& a2, const BcdValue& b2,
                                       const BcdValue& c2, const BcdValue& d2, GeoLineEq& p1,
                                       GeoLineEq& p2, std::uint32_t& singular) const {
    return GeoConicPlanePairIntersect(*this, a1, b1, c1, d1, a2, b2, c2, d2, p1, p2, singular);
}

}  // namespace tl
