// Plane transforms and the maps built from figures against the numpy table of
// tools/gen_geo_transform_cases.py (points, preimages, det and scale, lines,
// the unit circle's image, similarity), the worked cases, and the conic
// matrix operations they rest on.
#include <string>
#include <vector>

#include "base/mcs_store.h"
#include "base/setup_flags.h"
#include "numeric_fixture.h"
#include "plot/geo_conic_matrix.h"
#include "plot/geo_matrix3.h"
#include "plot/plot_constants.h"

namespace tl {
namespace {

using test::D;
using test::Near;
using test::Num;
using test::Pt;

class GeoTransformsTest : public test::NumericTest {};

BcdValue Pi() {
    return PlotVal(kPlotPi);
}

::testing::AssertionResult NearPoint(const BcdPoint& got, const BcdPoint& want,
                                     const char* tolerance = "1e-12") {
    if (Near(got.x, want.x, Num(tolerance)) && Near(got.y, want.y, Num(tolerance)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << D(got) << " is not " << D(want);
}

// Within 1e-10 of the wanted value, relative above 1.
::testing::AssertionResult Close(const BcdValue& got, const BcdValue& want) {
    BcdValue size = BcdValAbs(want);
    if (size < Num("1")) size = Num("1");
    return Near(got, want, Num("1e-10") * size);
}
::testing::AssertionResult Close(const BcdValue& got, const std::string& want) {
    return Close(got, Num(want));
}

GeoMatrix3 Build(const std::string& op, const std::vector<BcdValue>& p) {
    std::uint32_t flag = 0;
    if (op == "translation") return GeoMatrix3::Translation(BcdPoint(p[0], p[1]));
    if (op == "rotation") return GeoMatrix3::Rotation(p[0]);
    if (op == "scaling") return GeoMatrix3::Scaling(p[0], p[1]);
    if (op == "uniform") return GeoMatrix3::UniformScaling(p[0]);
    if (op == "rotation_about") return GeoMatrix3::RotationAbout(p[0], BcdPoint(p[1], p[2]));
    if (op == "scaling_about") return GeoMatrix3::ScalingAbout(p[0], BcdPoint(p[1], p[2]));
    if (op == "reflection") return GeoMatrix3::ReflectionInLine(GeoLineEq(p[0], p[1], p[2]));
    if (op == "similarity" || op == "axis") {
        const BcdPoint p1(p[0], p[1]), p2(p[2], p[3]), q1(p[4], p[5]), q2(p[6], p[7]);
        GeoMatrix3 t = op == "axis" ? GeoMatrix3::AxisScalingOfSegments(p1, p2, q1, q2, flag)
                                    : GeoMatrix3::SimilarityOfSegments(p1, p2, q1, q2, flag);
        EXPECT_EQ(flag, 0u);
        return t;
    }
    ADD_FAILURE() << "unknown transform " << op;
    return GeoMatrix3::Identity();
}

TEST_F(GeoTransformsTest, MatchTheNumpyTable) {
    int cases = 0;
    for (const auto& w : test::ReadTable("geo_transform_cases.txt")) {
        const std::size_t k = static_cast<std::size_t>(std::stoi(w[1]));
        ASSERT_EQ(w.size(), 2 + k + 21);
        std::vector<BcdValue> p;
        for (std::size_t i = 0; i < k; ++i) p.push_back(Num(w[2 + i]));
        const auto f = [&w, k](std::size_t i) { return w[2 + k + i]; };
        SCOPED_TRACE("case " + std::to_string(cases) + " " + w[0]);
        const GeoMatrix3 t = Build(w[0], p);
        const BcdPoint x(Num(f(0)), Num(f(1)));

        const BcdPoint image = t.MapPoint(x);
        EXPECT_TRUE(Close(image.x, f(2)) && Close(image.y, f(3))) << D(image);
        const BcdPoint back = t.Inverse().MapPoint(x);
        EXPECT_TRUE(Close(back.x, f(4)) && Close(back.y, f(5))) << D(back);
        EXPECT_TRUE(Close(t.GetDet(), f(6)));
        EXPECT_TRUE(Close(t.GetScale(), f(7)));
        EXPECT_EQ(t.IsSimilarity(), f(8) == "1");

        const GeoLineEq line = t.MapLine(GeoLineEq(Num(f(9)), Num(f(10)), Num(f(11))));
        EXPECT_TRUE(Close(line.a, f(12)) && Close(line.b, f(13)) && Close(line.c, f(14)))
            << D(line.a) << " " << D(line.b) << " " << D(line.c);

        GeoConicMatrix q;
        q.SetUnitCircle();
        q.Transform(t);
        const GeoConicMatrix want(Num(f(15)), Num(f(16)), Num(f(17)), Num(f(18)), Num(f(19)),
                                  Num(f(20)));
        for (int i = 0; i < 9; ++i) EXPECT_TRUE(Close(q.q[i], want.q[i])) << "entry " << i;
        ++cases;
    }
    EXPECT_EQ(cases, 36);
}

TEST_F(GeoTransformsTest, TheElementaryTransformsWorkedThrough) {
    // The geometry setup in degrees must not turn radians into degrees.
    McsInit();
    OsSetFlags3839Field(2, 2);

    const GeoMatrix3 shift = GeoMatrix3::Translation(Pt("2", "3"));
    EXPECT_TRUE(NearPoint(shift.MapPoint(Pt("1", "1")), Pt("3", "4")));
    EXPECT_TRUE(NearPoint(shift.Inverse().MapPoint(Pt("3", "4")), Pt("1", "1")));
    EXPECT_TRUE(NearPoint(shift.MapVector(Pt("1", "1")), Pt("1", "1")));

    EXPECT_TRUE(NearPoint(GeoMatrix3::Rotation(Pi() / 2).MapPoint(Pt("1", "0")), Pt("0", "1")));
    EXPECT_TRUE(NearPoint(
        GeoMatrix3::RotationBetween(Num("0"), Num("1"), Num("1"), Num("0")).MapPoint(Pt("1", "0")),
        Pt("0", "1")));

    const GeoMatrix3 stretch = GeoMatrix3::Scaling(Num("2"), Num("3"));
    EXPECT_EQ(D(stretch.GetDet()), D("6"));
    EXPECT_TRUE(Near(stretch.GetScale(), BcdValSqrt(Num("6")), Num("1e-14")));
    const GeoMatrix3 flip = GeoMatrix3::UniformScaling(Num("-2"));
    EXPECT_EQ(D(flip.GetDet()), D("4"));
    EXPECT_EQ(D(flip.GetScale()), D("2"));
    // A zero factor: an infinite inverse entry, scale 0.
    const GeoMatrix3 flat = GeoMatrix3::Scaling(Num("0"), Num("1"));
    EXPECT_TRUE(flat.n[0].BcdValIsInf());
    EXPECT_EQ(D(flat.GetScale()), D("0"));

    std::uint32_t singular = 0;
    const GeoMatrix3 collapsed =
        GeoMatrix3::FromLinearAndShift(Pt("1", "2"), Pt("2", "4"), Pt("1", "1"), singular);
    EXPECT_EQ(singular, 1u);
    BcdValue n[9];
    collapsed.GetInverse(n);
    // The adjugate rows (4, -2, 2*1 - 4*1), (-2, 1, 2*1 - 1*1), unscaled.
    const char* adjugate[6] = {"4", "-2", "-2", "-2", "1", "1"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(D(n[i]), D(adjugate[i])) << i;
    const GeoMatrix3 regular =
        GeoMatrix3::FromLinearAndShift(Pt("2", "1"), Pt("1", "1"), Pt("3", "-1"), singular);
    EXPECT_EQ(singular, 0u);
    EXPECT_TRUE(
        NearPoint(regular.Inverse().MapPoint(regular.MapPoint(Pt("5", "7"))), Pt("5", "7")));

    const GeoLineEq moved =
        GeoMatrix3::UniformScaling(Num("2")).MapLine(GeoLineEq(Num("1"), Num("0"), Num("-1")));
    EXPECT_EQ(D(moved.a), D("1"));
    EXPECT_EQ(D(moved.b), D("0"));
    EXPECT_EQ(D(moved.c), D("-2"));

    const ViewBox box =
        GeoMatrix3::Rotation(Pi() / 4).MapBox(ViewBox(Num("0"), Num("0"), Num("1"), Num("1")));
    EXPECT_EQ(box.valid, 1u);
    EXPECT_TRUE(Near(box.xmin, Num("-0.7071067811865475"), Num("1e-13")));
    EXPECT_TRUE(Near(box.xmax, Num("0.7071067811865475"), Num("1e-13")));
    EXPECT_TRUE(Near(box.ymin, Num("0"), Num("1e-13")));
    EXPECT_TRUE(Near(box.ymax, Num("1.414213562373095"), Num("1e-13")));

    EXPECT_FALSE(GeoMatrix3::Scaling(Num("1"), Num("2")).IsSimilarity());
    EXPECT_TRUE(GeoMatrix3::Rotation(Num("0.3")).IsSimilarity());
    EXPECT_TRUE(shift.IsSimilarity());
    EXPECT_TRUE(GeoMatrix3::SwapXY().IsSimilarity());
}

TEST_F(GeoTransformsTest, ACircleMapsOnlyUnderASimilarity) {
    GeoCircleEq image(Num("9"), Num("9"), Num("9"));
    ASSERT_TRUE(GeoMatrix3::UniformScaling(Num("-2")).MapCircle(GeoCircleEq(), image));
    EXPECT_EQ(D(image.r), D("2"));
    ASSERT_TRUE(GeoMatrix3::RotationAbout(Pi(), Pt("1", "0"))
                    .MapCircle(GeoCircleEq(Num("3"), Num("0"), Num("1")), image));
    EXPECT_TRUE(NearPoint(image.Centre(), Pt("-1", "0")));
    // The image under an axis scaling is an ellipse: no circle is made up.
    const GeoCircleEq before = image;
    EXPECT_FALSE(GeoMatrix3::Scaling(Num("1"), Num("4")).MapCircle(GeoCircleEq(), image));
    EXPECT_EQ(D(image.r), D(before.r));
    EXPECT_EQ(D(image.cx), D(before.cx));
}

TEST_F(GeoTransformsTest, ComposeAppliesTheRightFactorFirst) {
    const GeoMatrix3 shift = GeoMatrix3::Translation(Pt("1", "0"));
    const GeoMatrix3 turn = GeoMatrix3::Rotation(Pi() / 2);
    // Turn, then shift: (1, 0) -> (0, 1) -> (1, 1).
    const GeoMatrix3 both = GeoMatrix3::Compose(shift, turn);
    EXPECT_TRUE(NearPoint(both.MapPoint(Pt("1", "0")), Pt("1", "1")));
    EXPECT_TRUE(NearPoint(both.Inverse().MapPoint(Pt("1", "1")), Pt("1", "0")));

    GeoMatrix3 stretched = GeoMatrix3::Scaling(Num("2"), Num("5"));
    stretched.det = stretched.scale = Num("99");
    const GeoMatrix3 same = GeoMatrix3::Compose(stretched, GeoMatrix3::Identity());
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(D(same.m[i]), D(stretched.m[i]));
        EXPECT_EQ(D(same.n[i]), D(stretched.n[i]));
    }
    EXPECT_EQ(D(same.GetDet()), D("10"));
    EXPECT_TRUE(Near(same.GetScale(), BcdValSqrt(Num("10")), Num("1e-14")));
}

TEST_F(GeoTransformsTest, TheMapsBuiltFromFiguresWorkedThrough) {
    EXPECT_TRUE(NearPoint(GeoMatrix3::RotationAbout(Pi(), Pt("1", "1")).MapPoint(Pt("2", "1")),
                          Pt("0", "1")));
    EXPECT_TRUE(NearPoint(GeoMatrix3::ScalingAbout(Num("2"), Pt("1", "1")).MapPoint(Pt("2", "2")),
                          Pt("3", "3")));
    const GeoLineEq xIsOne(Num("1"), Num("0"), Num("-1"));
    EXPECT_TRUE(
        NearPoint(GeoMatrix3::ReflectionInLine(xIsOne).MapPoint(Pt("3", "5")), Pt("-1", "5")));

    std::uint32_t degenerate = 9;
    const GeoMatrix3 similar = GeoMatrix3::SimilarityOfSegments(
        Pt("0", "0"), Pt("1", "0"), Pt("1", "1"), Pt("1", "3"), degenerate);
    EXPECT_EQ(degenerate, 0u);
    EXPECT_TRUE(NearPoint(similar.MapPoint(Pt("1", "0")), Pt("1", "3")));
    EXPECT_TRUE(NearPoint(similar.MapPoint(Pt("0", "1")), Pt("-1", "1")));
    const GeoMatrix3 none = GeoMatrix3::SimilarityOfSegments(
        Pt("2", "2"), Pt("2", "2"), Pt("1", "1"), Pt("1", "3"), degenerate);
    EXPECT_EQ(degenerate, 1u);
    EXPECT_TRUE(NearPoint(none.MapPoint(Pt("4", "5")), Pt("4", "5")));

    const GeoMatrix3 axis = GeoMatrix3::AxisScalingOfSegments(
        Pt("0", "0"), Pt("10", "10"), Pt("1", "2"), Pt("3", "6"), degenerate);
    // Cleared after the failure above: a good map never looks degenerate.
    EXPECT_EQ(degenerate, 0u);
    EXPECT_TRUE(NearPoint(axis.MapPoint(Pt("5", "5")), Pt("2", "4")));
    const GeoMatrix3 axis2 = GeoMatrix3::AxisScalingOfSegments(
        Pt("1", "1"), Pt("2", "3"), Pt("0", "0"), Pt("4", "4"), degenerate);
    EXPECT_TRUE(NearPoint(axis2.MapPoint(Pt("1", "1")), Pt("0", "0")));
    EXPECT_TRUE(NearPoint(axis2.MapPoint(Pt("2", "3")), Pt("4", "4")));
    GeoMatrix3::AxisScalingOfSegments(Pt("1", "1"), Pt("1", "3"), Pt("0", "0"), Pt("4", "4"),
                                      degenerate);
    EXPECT_EQ(degenerate, 1u);
}

TEST_F(GeoTransformsTest, LineOntoLineTranslatesReflectsOrTurns) {
    const GeoLineEq xIsOne(Num("1"), Num("0"), Num("-1"));
    const GeoMatrix3 shift =
        GeoMatrix3::LineOntoLine(xIsOne, GeoLineEq(Num("1"), Num("0"), Num("-4")));
    EXPECT_TRUE(NearPoint(shift.MapPoint(Pt("0", "0")), Pt("3", "0")));
    EXPECT_TRUE(NearPoint(shift.MapPoint(Pt("2", "7")), Pt("5", "7")));

    // x = -3 written with the opposite normal: the mirror in x = -1.
    const GeoMatrix3 mirror =
        GeoMatrix3::LineOntoLine(xIsOne, GeoLineEq(Num("-1"), Num("0"), Num("-3")));
    EXPECT_TRUE(NearPoint(mirror.MapPoint(Pt("1", "5")), Pt("-3", "5")));
    EXPECT_TRUE(NearPoint(mirror.MapPoint(Pt("0", "2")), Pt("-2", "2")));
    EXPECT_TRUE(Near(mirror.GetDet(), Num("-1"), Num("1e-14")));

    const GeoMatrix3 turn =
        GeoMatrix3::LineOntoLine(xIsOne, GeoLineEq(Num("0"), Num("1"), Num("0")));
    EXPECT_TRUE(NearPoint(turn.MapPoint(Pt("1", "0")), Pt("1", "0")));
    EXPECT_TRUE(NearPoint(turn.MapPoint(Pt("2", "0")), Pt("1", "1")));
    EXPECT_TRUE(NearPoint(turn.MapPoint(Pt("1", "3")), Pt("-2", "0")));
}

TEST_F(GeoTransformsTest, ConicMatrixValuesTransformsAndInverse) {
    GeoConicMatrix circle;
    circle.SetUnitCircle();
    EXPECT_EQ(D(circle.Value(Num("3"), Num("4"))), D("24"));
    EXPECT_EQ(D(circle.HomogeneousValue(Num("3"), Num("4"), Num("5"))), D("0"));
    // x^2 + 2y^2 + 2*3xy + 2*4x + 2*5y + 6 at (1, 2).
    const GeoConicMatrix general(Num("1"), Num("2"), Num("3"), Num("4"), Num("5"), Num("6"));
    EXPECT_EQ(D(general.Value(Num("1"), Num("2"))), D("55"));
    EXPECT_EQ(D(general.At(2, 0)), D("4"));

    // A translation moves the centre: (x - 2)^2 + (y + 1)^2 - 1.
    GeoConicMatrix moved = circle;
    moved.Transform(GeoMatrix3::Translation(Pt("2", "-1")));
    EXPECT_TRUE(moved.NearlyEqual(
        GeoConicMatrix(Num("1"), Num("1"), Num("0"), Num("-2"), Num("1"), Num("4")), Num("1e-14")));
    EXPECT_EQ(D(moved.Value(Num("3"), Num("-1"))), D("0"));
    GeoConicMatrix turned = circle;
    turned.Transform(GeoMatrix3::Rotation(Num("0.7")));
    EXPECT_TRUE(turned.NearlyEqual(circle, Num("1e-14")));

    GeoConicMatrix copy = general;
    EXPECT_TRUE(copy.NearlyEqual(general, Num("0")));
    copy.q[5] = Num("5.00000000000001");
    EXPECT_FALSE(copy.NearlyEqual(general, Num("0")));
    EXPECT_TRUE(copy.NearlyEqual(general, Num("1e-14")));

    GeoConicMatrix dual;
    ASSERT_TRUE(circle.Inverse(dual));
    EXPECT_TRUE(dual.NearlyEqual(circle, Num("0")));
    // x^2 / 4 + y^2 / 9 - 1 inverts to 4x^2 + 9y^2 - 1.
    ASSERT_TRUE(
        GeoConicMatrix(Num("0.25"), Num("1") / Num("9"), Num("0"), Num("0"), Num("0"), Num("-1"))
            .Inverse(dual));
    EXPECT_TRUE(dual.NearlyEqual(
        GeoConicMatrix(Num("4"), Num("9"), Num("0"), Num("0"), Num("0"), Num("-1")), Num("1e-12")));
    // A line pair is singular: out stays as it was.
    const GeoConicMatrix before = dual;
    EXPECT_FALSE(
        GeoConicMatrix(Num("1"), Num("0"), Num("0"), Num("0"), Num("0"), Num("0")).Inverse(dual));
    EXPECT_TRUE(dual.NearlyEqual(before, Num("0")));
}

}  // namespace
}  // namespace tl
