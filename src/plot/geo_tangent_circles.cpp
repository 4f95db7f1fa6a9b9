#include "plot/geo_tangent_circles.h"

#include "plot/geo_line_constructions.h"
#include "plot/geo_solver.h"
#include "plot/plot_constants.h"

namespace tl {

namespace {

BcdValue Int(std::int32_t n) {
    return BcdValue::BcdValFromInt(n);
}

GeoEquation3 LineRow(const GeoTangencyLine& l) {
    const BcdValue side = Int(l.side);
    return GeoEquation3{l.line.a, l.line.b, l.useR != 0 ? BcdValNegate(side) : BcdValue(),
                        PlotMul(side, l.offset) - l.line.c};
}

// The difference of the two circle conditions, which is linear.
GeoEquation3 PairRow(const GeoTangencyCircle& ci, const GeoTangencyCircle& cj) {
    const BcdPoint d = BcdPointSub(cj.centre, ci.centre);
    const BcdValue two = Int(2);
    const BcdValue signedI = PlotMul(Int(ci.sign), ci.radius);
    const BcdValue signedJ = PlotMul(Int(cj.sign), cj.radius);
    return GeoEquation3{PlotMul(two, d.x), PlotMul(two, d.y), PlotMul(two, signedJ - signedI),
                        (BcdDot(cj.centre, cj.centre) - BcdDot(ci.centre, ci.centre)) +
                            (PlotMul(ci.radius, ci.radius) - PlotMul(cj.radius, cj.radius))};
}

GeoCircleEq AsCircle(const GeoTriple& s) {
    return GeoCircleEq(s.x1, s.x2, s.x3);
}

GeoCircleEq Failed(std::uint32_t& status) {
    status = kGeoTangentCircleFailed;
    return GeoCircleEq();
}

// Picks among the solutions; `side` runs the tie test on the first one.
template <typename SideTest>
GeoCircleEq Choose(int count, std::uint32_t singular, const GeoTriple& s1, const GeoTriple& s2,
                   std::int32_t chooser, std::uint32_t& status, SideTest side) {
    if (singular != 0 || count <= 0) return Failed(status);
    const BcdValue zero;
    if (count == 1) {
        if (s1.x3 < zero) return Failed(status);
        status = kGeoTangentCircleFound;
        return AsCircle(s1);
    }
    const bool firstPositive = s1.x3 > zero, secondPositive = s2.x3 > zero;
    if (!firstPositive && !secondPositive) return Failed(status);
    status = kGeoTangentCircleFound;
    if (!secondPositive) return AsCircle(s1);
    if (!firstPositive) return AsCircle(s2);
    return side() * chooser < 0 ? AsCircle(s2) : AsCircle(s1);
}

// Solves two rows with the tangency to circle c.
int SolveWithCircle(const GeoEquation3& e1, const GeoEquation3& e2, const GeoTangencyCircle& c,
                    GeoTriple& s1, GeoTriple& s2, std::uint32_t& singular) {
    return GeoSolveTangencyCone(e1, e2, c.centre, BcdValNegate(c.radius), BcdValue(), c.sign, s1,
                                s2, singular);
}

}  // namespace

GeoTriple GeoSolve3x3Rows(const GeoEquation3& row1, const GeoEquation3& row2,
                          const GeoEquation3& row3, std::uint32_t& status) {
    GeoSolverModeScope geometry(kGeoSolverGeometry);
    BcdValue a[9] = {row1.a, row1.b, row1.c, row2.a, row2.b, row2.c, row3.a, row3.b, row3.c};
    BcdValue b[3] = {row1.d, row2.d, row3.d};
    BcdValue x[3];
    GeoSolveRowsSmall(3, a, b, x, status, 3);
    return GeoTriple{x[0], x[1], x[2]};
}

GeoCircleEq GeoCircleFromThreeLines(const GeoTangencyLine& l1, const GeoTangencyLine& l2,
                                    const GeoTangencyLine& l3, std::uint32_t& status) {
    return AsCircle(GeoSolve3x3Rows(LineRow(l1), LineRow(l2), LineRow(l3), status));
}

std::int32_t GeoRadicalCircleTest(const GeoCircleEq& c1, const GeoCircleEq& c2,
                                  const GeoCircleEq& c3, const GeoCircleEq& c4) {
    const BcdPoint p1 = c1.Centre(), p2 = c2.Centre(), p3 = c3.Centre(), p4 = c4.Centre();
    const BcdPoint d2 = BcdPointSub(p2, p1), d3 = BcdPointSub(p3, p1);
    if (PlotIsTiny(BcdCross(d2, d3))) {
        const BcdPoint along = PlotIsTiny(d2.MaxAbs()) ? d3 : d2;
        return BcdCross(along, BcdPointSub(p4, p1)) > BcdValue() ? 1 : -1;
    }
    const auto row = [](const GeoCircleEq& c) {
        return GeoEquation3{PlotMul(Int(2), c.cx), PlotMul(Int(2), c.cy), Int(-1),
                            BcdDot(c.Centre(), c.Centre()) - PlotMul(c.r, c.r)};
    };
    std::uint32_t singular = 0;
    const GeoTriple s = GeoSolve3x3Rows(row(c1), row(c2), row(c3), singular);
    if (singular != 0) return 1;
    const BcdPoint orthoCentre(s.x1, s.x2);
    const BcdValue r2 = BcdDot(orthoCentre, orthoCentre) - s.x3;
    const BcdPoint d4 = BcdPointSub(p4, orthoCentre);
    return BcdDot(d4, d4) > BcdValAbs(r2) ? 1 : -1;
}

GeoCircleEq GeoTangentCircleCCC(const GeoTangencyCircle& c1, const GeoTangencyCircle& c2,
                                const GeoTangencyCircle& c3, std::int32_t chooser,
                                std::uint32_t& status) {
    GeoTriple s1, s2;
    std::uint32_t singular = 0;
    const int count = SolveWithCircle(PairRow(c1, c2), PairRow(c2, c3), c2, s1, s2, singular);
    const auto plain = [](const GeoTangencyCircle& c) {
        return GeoCircleEq::FromCentreRadius(c.centre, c.radius);
    };
    return Choose(count, singular, s1, s2, chooser, status, [&] {
        return GeoRadicalCircleTest(plain(c1), plain(c2), plain(c3), AsCircle(s1));
    });
}

GeoCircleEq GeoTangentCircleCCL(const GeoTangencyCircle& c1, const GeoTangencyCircle& c2,
                                const GeoTangencyLine& line, std::int32_t chooser,
                                std::uint32_t& status) {
    GeoTriple s1, s2;
    std::uint32_t singular = 0;
    const int count = SolveWithCircle(PairRow(c1, c2), LineRow(line), c2, s1, s2, singular);
    return Choose(count, singular, s1, s2, chooser, status,
                  [&] { return GeoSideOfLine(c1.centre, c2.centre, BcdPoint(s1.x1, s1.x2)); });
}

GeoCircleEq GeoTangentCircleCLL(const GeoTangencyCircle& c, const GeoTangencyLine& line1,
                                const GeoTangencyLine& line2, std::int32_t chooser,
                                std::uint32_t& status) {
    GeoTriple s1, s2;
    std::uint32_t singular = 0;
    const int count = SolveWithCircle(LineRow(line1), LineRow(line2), c, s1, s2, singular);
    return Choose(count, singular, s1, s2, chooser, status, [&] {
        return GeoSideAlongLines(c.centre, line1.line, line2.line, BcdPoint(s1.x1, s1.x2));
    });
}

}  // namespace tl
