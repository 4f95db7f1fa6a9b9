// Conic frames: the sympy/numpy table of tools/gen_geo_conic_cases.py both
// ways (frame to equation and measurements, equation back to frame), the
// classification's special cases, the measurements on the curve and the
// frames built from foci.
#include <string>
#include <vector>

#include "numeric_fixture.h"
#include "plot/geo_affine.h"
#include "plot/geo_conic_foci.h"
#include "plot/geo_matrix3.h"

namespace tl {
namespace {

using test::D;
using test::Near;
using test::Num;
using test::Pt;
using test::TableValue;
using test::Text;

class GeoConicFrameTest : public test::PlotTest {};

// Ten significant digits of values of the given size.
::testing::AssertionResult Close(const BcdValue& got, const BcdValue& want, const BcdValue& size) {
    const BcdValue scale = size > Num("1") ? size : Num("1");
    return Near(got, want, Num("1e-10") * scale);
}

::testing::AssertionResult ClosePoint(const BcdPoint& got, const BcdPoint& want,
                                      const BcdValue& size) {
    if (Close(got.x, want.x, size) && Close(got.y, want.y, size))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << D(got) << " is not " << D(want);
}

struct TableCase {
    std::int32_t kind = 0;
    BcdPoint a, b, c;
    BcdValue co[6];
    std::int32_t klass = 0;
    BcdPoint f1, f2;
    BcdValue l1, l2;
    GeoLineEq directrix;
    BcdValue size;  // the largest coefficient or coordinate, for the tolerance
};

std::vector<TableCase> ReadCases() {
    std::vector<TableCase> cases;
    for (const auto& w : test::ReadTable("geo_conic_cases.txt")) {
        EXPECT_EQ(w[0], "frame");
        const auto v = [&w](int i) { return TableValue(w[static_cast<std::size_t>(i)]); };
        const auto p = [&v](int i) { return BcdPoint(v(i), v(i + 1)); };
        TableCase t;
        t.kind = std::stoi(w[1]);
        t.a = p(2);
        t.b = p(4);
        t.c = p(6);
        for (int i = 0; i < 6; ++i) t.co[i] = v(8 + i);
        t.klass = std::stoi(w[14]);
        t.f1 = p(15);
        t.f2 = p(17);
        t.l1 = v(19);
        t.l2 = v(20);
        t.directrix = GeoLineEq(v(21), v(22), v(23));
        t.size = Num("1");
        for (int i = 2; i < 24; ++i)
            if (i != 14 && BcdValAbs(v(i)) > t.size) t.size = BcdValAbs(v(i));
        cases.push_back(t);
    }
    return cases;
}

TEST_F(GeoConicFrameTest, FramesGiveTheSympyEquationsFociAndAxes) {
    const std::vector<TableCase> cases = ReadCases();
    ASSERT_EQ(cases.size(), 200u);
    int kinds[4] = {};
    for (std::size_t n = 0; n < cases.size(); ++n) {
        const TableCase& t = cases[n];
        SCOPED_TRACE("case " + std::to_string(n) + " kind " + std::to_string(t.kind));
        ++kinds[t.kind];
        const GeoAffine frame = GeoAffine::FromPoints(t.a, t.b, t.c, t.kind);
        BcdValue co[6];
        frame.ToCoefficients(co[0], co[1], co[2], co[3], co[4], co[5]);
        for (int i = 0; i < 6; ++i)
            EXPECT_TRUE(Close(co[i], t.co[i], t.size)) << "coefficient " << i;

        BcdPoint f1, f2;
        frame.Foci(f1, f2);
        if (t.kind == kGeoConicParabola) {
            GeoLineEq directrix;
            frame.FocusAndDirectrix(f1, directrix);
            EXPECT_TRUE(ClosePoint(f1, t.f1, t.size));
            EXPECT_TRUE(Close(directrix.a, t.directrix.a, t.size));
            EXPECT_TRUE(Close(directrix.b, t.directrix.b, t.size));
            EXPECT_TRUE(Close(directrix.c, t.directrix.c, t.size));
            EXPECT_TRUE(Close(BcdPointSub(t.b, t.a).Magnitude(), t.l1, t.size));
        } else {
            EXPECT_TRUE(ClosePoint(f1, t.f1, t.size));
            EXPECT_TRUE(ClosePoint(f2, t.f2, t.size));
            BcdValue l1, l2;
            frame.SemiAxes(l1, l2);
            EXPECT_TRUE(Close(l1, t.l1, t.size));
            EXPECT_TRUE(Close(t.kind == kGeoConicHyperbola ? BcdValNegate(l2) : l2, t.l2, t.size));
        }
    }
    EXPECT_GT(kinds[0], 0);
    EXPECT_GT(kinds[1], 0);
    EXPECT_GT(kinds[2], 0);
    EXPECT_GT(kinds[3], 0);
}

TEST_F(GeoConicFrameTest, EquationsClassifyBackToTheSympyFrames) {
    for (const TableCase& t : ReadCases()) {
        SCOPED_TRACE(D(t.a) + " kind " + std::to_string(t.kind));
        const GeoAffine back = GeoAffine::FromCoefficientsChecked(t.co[0], t.co[1], t.co[2],
                                                                  t.co[3], t.co[4], t.co[5]);
        ASSERT_EQ(back.kind, t.klass);
        EXPECT_TRUE(ClosePoint(back.centre, t.a, t.size));
        if (t.kind == kGeoConicLinePair) {
            // Both lines of the pair lie on the table's curve.
            const GeoConicMatrix q(t.co[0], t.co[1], t.co[2], t.co[3], t.co[4], t.co[5]);
            EXPECT_TRUE(Close(q.Value(back.axisPoint1.x, back.axisPoint1.y), BcdValue(), t.size));
            EXPECT_TRUE(Close(q.Value(back.axisPoint2.x, back.axisPoint2.y), BcdValue(), t.size));
            continue;
        }
        // The same curve with the same normalisation, whichever way B points.
        EXPECT_TRUE(GeoAffine::SameConic(back, GeoAffine::FromPoints(t.a, t.b, t.c, t.kind),
                                         Num("1e-9") * t.size));
        if (t.kind == kGeoConicParabola) {
            EXPECT_TRUE(ClosePoint(back.axisPoint1, t.b, t.size));
            continue;
        }
        BcdValue l1, l2;
        back.SemiAxes(l1, l2);
        EXPECT_TRUE(Close(l1, t.l1, t.size) || Close(l1, t.l2, t.size)) << D(l1);
        BcdPoint f1, f2;
        back.Foci(f1, f2);
        // A circle's recovered semi-axes differ in the last digits, and the
        // focal distance is the root of that difference.
        const BcdValue size = t.l1 == t.l2 ? t.size * Num("1e4") : t.size;
        const bool same = ClosePoint(f1, t.f1, size) && ClosePoint(f2, t.f2, size);
        const bool swapped = ClosePoint(f1, t.f2, size) && ClosePoint(f2, t.f1, size);
        EXPECT_TRUE(same || swapped) << D(f1) << " " << D(f2);
    }
}

TEST_F(GeoConicFrameTest, CoefficientsClassifyAsTheStandardCurves) {
    struct Case {
        std::vector<std::string> co;  // a b k g f c
        std::int32_t kind;
        const char *a, *b, *c;  // "x y"; c null when not checked
    } cases[] = {
        {{"1", "1", "0", "0", "0", "-1"}, kGeoConicEllipse, "0 0", "1 0", "0 1"},
        {{"1", "-1", "0", "0", "0", "-1"}, kGeoConicHyperbola, "0 0", "1 0", "0 1"},
        // The transverse axis is the y axis: B goes there.
        {{"-1", "1", "0", "0", "0", "-1"}, kGeoConicHyperbola, "0 0", "0 1", "1 0"},
        {{"1", "0", "0", "0", "-0.5", "0"}, kGeoConicParabola, "0 0", "0 0.25", nullptr},
        // y^2 - x = 0 takes the quarter turn.
        {{"0", "1", "0", "-0.5", "0", "0"}, kGeoConicParabola, "0 0", "0.25 0", nullptr},
        {{"1", "-1", "0", "0", "0", "0"}, kGeoConicLinePair, "0 0", "1 -1", "1 1"},
        // A single point and a parabola without a linear term have no frame.
        {{"1", "1", "0", "0", "0", "0"}, kGeoConicInvalid, nullptr, nullptr, nullptr},
        {{"1", "0", "0", "0", "0", "-1"}, kGeoConicInvalid, nullptr, nullptr, nullptr},
    };
    const auto point = [](const char* text) {
        const std::string s(text);
        const auto space = s.find(' ');
        return Pt(s.substr(0, space), s.substr(space + 1));
    };
    for (const Case& c : cases) {
        const GeoAffine f = GeoAffine::FromCoefficientsChecked(
            Num(c.co[0]), Num(c.co[1]), Num(c.co[2]), Num(c.co[3]), Num(c.co[4]), Num(c.co[5]));
        SCOPED_TRACE(c.co[0] + " " + c.co[1] + " ... " + c.co[5]);
        EXPECT_EQ(f.kind, c.kind);
        if (c.a == nullptr) continue;
        EXPECT_TRUE(ClosePoint(f.centre, point(c.a), Num("1")));
        EXPECT_TRUE(ClosePoint(f.axisPoint1, point(c.b), Num("1")));
        if (c.c != nullptr) EXPECT_TRUE(ClosePoint(f.axisPoint2, point(c.c), Num("1")));
    }

    const GeoAffine circle = GeoAffine::FromCircle(GeoCircleEq(Num("2"), Num("3"), Num("4")));
    EXPECT_EQ(circle.kind, kGeoConicEllipse);
    EXPECT_EQ(D(circle.centre), D(Pt("2", "3")));
    EXPECT_EQ(D(circle.axisPoint1), D(Pt("6", "3")));
    EXPECT_EQ(D(circle.axisPoint2), D(Pt("2", "7")));
}

TEST_F(GeoConicFrameTest, FramesGiveTheirMatricesTransformsAndTangents) {
    const GeoAffine unit;
    GeoConicMatrix q;
    unit.ToConicMatrix(q);
    GeoConicMatrix circle;
    circle.SetUnitCircle();
    EXPECT_TRUE(q.NearlyEqual(circle, Num("1e-14")));

    // x^2/16 - y/4 = 0: the standard parabola stretched by 4.
    const GeoAffine parabola =
        GeoAffine::FromPoints(Pt("0", "0"), Pt("0", "1"), BcdPoint(), kGeoConicParabola);
    BcdValue a, b, k, g, f, c;
    parabola.ToCoefficients(a, b, k, g, f, c);
    EXPECT_TRUE(Near(a, Num("0.0625"), Num("1e-14")));
    EXPECT_TRUE(Near(b, Num("0"), Num("1e-14")));
    EXPECT_TRUE(Near(k, Num("0"), Num("1e-14")));
    EXPECT_TRUE(Near(g, Num("0"), Num("1e-14")));
    EXPECT_TRUE(Near(f, Num("-0.125"), Num("1e-14")));
    EXPECT_TRUE(Near(c, Num("0"), Num("1e-14")));

    GeoAffine stretched;
    stretched.Transform(GeoMatrix3::Scaling(Num("2"), Num("1")));
    EXPECT_EQ(stretched.kind, kGeoConicEllipse);
    BcdValue l1, l2;
    stretched.SemiAxes(l1, l2);
    EXPECT_TRUE(Near(l1, Num("2"), Num("1e-13")));
    EXPECT_TRUE(Near(l2, Num("1"), Num("1e-13")));
    const GeoAffine copy = unit.Transformed(GeoMatrix3::Scaling(Num("2"), Num("1")));
    EXPECT_TRUE(GeoAffine::SameConic(copy, stretched, Num("1e-13")));
    EXPECT_FALSE(GeoAffine::SameConic(copy, unit, Num("1e-3")));

    EXPECT_TRUE(unit.IsTangentLine(GeoLineEq(Num("1"), Num("0"), Num("-1"))));
    EXPECT_FALSE(unit.IsTangentLine(GeoLineEq(Num("1"), Num("0"), Num("-0.5"))));
    EXPECT_TRUE(stretched.IsTangentLine(GeoLineEq(Num("1"), Num("0"), Num("-2"))));

    GeoConicMatrix dual;
    ASSERT_TRUE(circle.Inverse(dual));
    EXPECT_TRUE(dual.NearlyEqual(circle, Num("1e-14")));
    EXPECT_TRUE(GeoAffine().Equals(unit));
    EXPECT_FALSE(parabola.Equals(unit));
}

TEST_F(GeoConicFrameTest, FociSemiAxesAndDirectrix) {
    struct Case {
        const char *bx, *by, *cx, *cy;
        std::int32_t kind;
        const char *f1x, *f1y, *f2x, *f2y;
    } cases[] = {
        {"5", "0", "0", "3", kGeoConicEllipse, "-4", "0", "4", "0"},
        {"3", "0", "0", "5", kGeoConicEllipse, "0", "-4", "0", "4"},
        {"3", "0", "0", "4", kGeoConicHyperbola, "-5", "0", "5", "0"},
        {"2", "0", "0", "2", kGeoConicEllipse, "0", "0", "0", "0"},
    };
    for (const Case& c : cases) {
        const GeoAffine f =
            GeoAffine::FromPoints(BcdPoint(), Pt(c.bx, c.by), Pt(c.cx, c.cy), c.kind);
        BcdPoint f1, f2;
        f.Foci(f1, f2);
        EXPECT_EQ(D(f1), D(Pt(c.f1x, c.f1y)));
        EXPECT_EQ(D(f2), D(Pt(c.f2x, c.f2y)));
    }
    const GeoAffine ellipse = GeoAffine::FromPoints(BcdPoint(), Pt("5", "0"), Pt("0", "3"), 0);
    EXPECT_EQ(D(ellipse.MinorSemiAxis()), D("3"));
    const GeoAffine hyperbola = GeoAffine::FromPoints(BcdPoint(), Pt("3", "0"), Pt("0", "4"), 1);
    BcdValue l1, l2;
    hyperbola.SemiAxes(l1, l2);
    EXPECT_EQ(D(l1), D("3"));
    EXPECT_EQ(D(l2), D("-4"));
    EXPECT_EQ(D(hyperbola.MinorSemiAxis()), D("4"));

    const GeoAffine parabola = GeoAffine::FromPoints(BcdPoint(), Pt("0", "1"), BcdPoint(), 2);
    BcdPoint focus;
    GeoLineEq directrix;
    parabola.FocusAndDirectrix(focus, directrix);
    EXPECT_EQ(D(focus), D(Pt("0", "1")));
    EXPECT_EQ(Text(directrix.ToGeneralText()), "-1" + std::string(test::kTimes) + "y-1=0");

    GeoAffine moved = parabola;
    moved.Translate(Pt("1", "2"));
    EXPECT_EQ(D(moved.centre), D(Pt("1", "2")));
    EXPECT_EQ(D(moved.axisPoint1), D(Pt("1", "3")));
    BcdPoint first, second;
    moved.AxisVectors(first, second);
    EXPECT_EQ(D(first), D(Pt("0", "1")));
    EXPECT_EQ(D(second), D(Pt("0", "0")));
}

TEST_F(GeoConicFrameTest, PointsParametersAndSnapsOnTheCurve) {
    std::int32_t flag = 7;
    const GeoAffine unit;
    EXPECT_TRUE(ClosePoint(unit.PointAt(Num("0.25"), flag), Pt("0", "1"), Num("1")));
    EXPECT_EQ(flag, 0);
    EXPECT_TRUE(Near(unit.ParameterOf(Pt("0", "-1")), Num("0.75"), Num("1e-13")));
    EXPECT_TRUE(Near(unit.ParameterOf(Pt("2", "0")), Num("0"), Num("1e-13")));

    const GeoAffine hyperbola = GeoAffine::FromPoints(BcdPoint(), Pt("1", "0"), Pt("0", "1"), 1);
    EXPECT_TRUE(ClosePoint(hyperbola.PointAt(Num("3"), flag), Pt("1", "0"), Num("1")));
    EXPECT_TRUE(ClosePoint(hyperbola.PointAt(Num("-3"), flag), Pt("-1", "0"), Num("1")));
    EXPECT_TRUE(
        Near(hyperbola.ParameterOf(hyperbola.PointAt(Num("4.5"), flag)), Num("4.5"), Num("1e-12")));
    EXPECT_TRUE(Near(hyperbola.ParameterOf(hyperbola.PointAt(Num("-1.5"), flag)), Num("-1.5"),
                     Num("1e-12")));
    // Far up the right branch the parameter stops at the end of its range.
    EXPECT_EQ(D(hyperbola.ParameterOf(Pt("1000", "1000"))), D("6"));
    EXPECT_EQ(D(hyperbola.ParameterOf(Pt("-1000", "-1000"))), D("-6"));

    // A parabola with vertex (1, 1), axis along +y, focal length 1/4: y = (x-1)^2 + 1.
    const GeoAffine parabola = GeoAffine::FromPoints(Pt("1", "1"), Pt("1", "1.25"), BcdPoint(), 2);
    EXPECT_TRUE(ClosePoint(parabola.PointAt(Num("2"), flag), Pt("3", "5"), Num("1")));
    EXPECT_TRUE(Near(parabola.ParameterOf(Pt("3", "5")), Num("2"), Num("1e-13")));
    EXPECT_TRUE(ClosePoint(parabola.SnapPoint(Pt("3", "0")), Pt("3", "5"), Num("1")));

    EXPECT_TRUE(ClosePoint(unit.SnapPoint(Pt("3", "4")), Pt("0.6", "0.8"), Num("1")));
    EXPECT_TRUE(ClosePoint(unit.SnapPoint(BcdPoint()), Pt("1", "0"), Num("1")));
    // On the hyperbola at the same standard height, on the point's branch.
    const BcdValue root2 = BcdValSqrtSafe(Num("2"));
    EXPECT_TRUE(ClosePoint(hyperbola.SnapPoint(Pt("-5", "1")),
                           BcdPoint(BcdValNegate(root2), Num("1")), Num("1")));
    // A line pair keeps the point.
    const GeoAffine pair = GeoAffine::FromPoints(BcdPoint(), Pt("1", "1"), Pt("1", "-1"), 3);
    EXPECT_EQ(D(pair.SnapPoint(Pt("3", "7"))), D(Pt("3", "7")));
    EXPECT_EQ(D(pair.ParameterOf(Pt("3", "7"))), D("0"));
}

TEST_F(GeoConicFrameTest, EquationTextsClearTheDenominators) {
    const std::string times = test::kTimes;
    EXPECT_EQ(Text(GeoAffine().EquationText()), "x^2+y^2-1=0");
    EXPECT_EQ(Text(GeoAffine::FromPoints(BcdPoint(), Pt("2", "0"), Pt("0", "3"), 0).EquationText()),
              "9" + times + "x^2+4" + times + "y^2-36=0");
    EXPECT_EQ(Text(GeoAffine::FromPoints(BcdPoint(), Pt("1", "0"), Pt("0", "1"), 1).EquationText()),
              "x^2-y^2-1=0");
    // x^2 - y^2 = 0 as the product of the unit-normal lines: -x^2/2 + y^2/2,
    // cleared by (|B - A| |C - A|)^2 = 4.
    EXPECT_EQ(
        Text(GeoAffine::FromPoints(BcdPoint(), Pt("1", "1"), Pt("1", "-1"), 3).EquationText()),
        "-2" + times + "x^2+2" + times + "y^2=0");
    // The circle about (1, 0): x^2 + y^2 - 2x = 0.
    EXPECT_EQ(
        Text(GeoAffine::FromPoints(Pt("1", "0"), Pt("2", "0"), Pt("1", "1"), 0).EquationText()),
        "x^2+y^2-2" + times + "x=0");
}

TEST_F(GeoConicFrameTest, FramesFromFociAndFromFocusAndDirectrix) {
    // Foci (-4, 0), (4, 0) through (5, 0): semi-axes 5 and 3.
    const GeoAffine ellipse =
        GeoConicFrameFromFociPoint(Pt("-4", "0"), Pt("4", "0"), Pt("5", "0"), 0);
    EXPECT_EQ(ellipse.kind, 0);
    EXPECT_TRUE(ClosePoint(ellipse.axisPoint1, Pt("5", "0"), Num("5")));
    EXPECT_TRUE(ClosePoint(ellipse.axisPoint2, Pt("0", "3"), Num("5")));
    // Foci (-5, 0), (5, 0) through (3, 0) with any kind but 0: semi-axes 3 and 4.
    const GeoAffine hyperbola =
        GeoConicFrameFromFociPoint(Pt("-5", "0"), Pt("5", "0"), Pt("3", "0"), 7);
    EXPECT_EQ(hyperbola.kind, 7);
    EXPECT_TRUE(ClosePoint(hyperbola.axisPoint1, Pt("3", "0"), Num("5")));
    EXPECT_TRUE(ClosePoint(hyperbola.axisPoint2, Pt("0", "4"), Num("5")));
    // The focal axis follows the foci.
    const GeoAffine turned = GeoConicFrameFromFociAxis(Pt("1", "1"), Pt("1", "9"), Num("3"), 0);
    EXPECT_TRUE(ClosePoint(turned.axisPoint1, Pt("1", "10"), Num("10")));
    EXPECT_TRUE(ClosePoint(turned.axisPoint2, Pt("-2", "5"), Num("10")));

    // Coincident foci: a circle-like frame along (1, 0).
    const GeoAffine circle = GeoConicFrameFromFociAxis(Pt("2", "2"), Pt("2", "2"), Num("3"), 0);
    EXPECT_EQ(D(circle.axisPoint1), D(Pt("5", "2")));
    EXPECT_EQ(D(circle.axisPoint2), D(Pt("2", "5")));

    // A hyperbola whose semi-axis exceeds half the focal distance has no real
    // first semi-axis; one equal to it within 1e-15 in the square gets 0.
    const GeoAffine wide = GeoConicFrameFromFociAxis(Pt("-1", "0"), Pt("1", "0"), Num("2"), 1);
    EXPECT_TRUE(wide.axisPoint1.x.BcdValIsNonNumber()) << D(wide.axisPoint1);
    const GeoAffine flat =
        GeoConicFrameFromFociAxis(Pt("-0.1", "0"), Pt("0.1", "0"), Num("0.0999999999999999"), 1);
    EXPECT_EQ(D(flat.axisPoint1), D(Pt("0", "0")));
    // A point on the perpendicular bisector: no difference of distances.
    const GeoAffine bisector =
        GeoConicFrameFromFociPoint(Pt("-1", "0"), Pt("1", "0"), Pt("0", "5"), 1);
    EXPECT_EQ(D(bisector.axisPoint1), D(Pt("0", "0")));
    EXPECT_TRUE(ClosePoint(bisector.axisPoint2, Pt("0", "1"), Num("1")));

    // Focus (0, 1), directrix y = -1: vertex (0, 0).
    const GeoAffine parabola =
        GeoAffine::Make(Pt("0", "1"), GeoLineEq(Num("0"), Num("1"), Num("1")));
    EXPECT_EQ(parabola.kind, kGeoConicParabola);
    EXPECT_EQ(D(parabola.centre), D(Pt("0", "0")));
    EXPECT_EQ(D(parabola.axisPoint1), D(Pt("0", "1")));
    EXPECT_EQ(D(parabola.axisPoint2), D(Pt("0", "0")));
    EXPECT_TRUE(parabola.Equals(GeoAffine::ParabolaFromFocusDirectrix(
        Pt("0", "1"), GeoLineEq(Num("0"), Num("1"), Num("1")))));
}

}  // namespace
}  // namespace tl
