#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "apps/geometry/figures/geo_figure_kinds.h"
#include "figure_test_support.h"
#include "support/number_fixture.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_fallback.h"
#include "numbers/bcd_text.h"
#include "plot/view_box.h"

namespace tl {
namespace {

BcdValue B(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    BcdReal r{};
    BcdFromText(text, r);
    return BcdValue(r);
}
double D(const BcdValue& v) { return BcdFallbackRealToDouble(v.Real()); }

// The frame of an ellipse with centre (ax, ay), semi-axes a and b and its
// first axis turned by phi turns.
GeoAffine Frame(double ax, double ay, double a, double b, double phi) {
    const double angle = 2 * M_PI * phi;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return GeoAffine::FromPoints(BcdPoint(B(ax), B(ay)), BcdPoint(B(ax + a * c), B(ay + a * s)),
                                 BcdPoint(B(ax - b * s), B(ay + b * c)), kGeoConicEllipse);
}

struct Case {
    std::string name;
    std::vector<double> v;
};

// The table made with sympy.geometry by tools/gen_geo_figure_cases.py.
std::vector<Case> LoadCases() {
    std::ifstream file(std::string(TL_TEST_DATA_DIR) + "/geo_figure_cases.txt");
    std::vector<Case> cases;
    std::string row;
    while (std::getline(file, row)) {
        std::istringstream fields(row);
        Case c;
        fields >> c.name;
        for (double x; fields >> x;) c.v.push_back(x);
        cases.push_back(c);
    }
    return cases;
}

constexpr double kTolerance = 1e-11;

// The handheld's own decimal routines, as the program runs them.
class HandheldNumbers : public test::NumberTest {
protected:
    void SetUp() override {
        test::NumberTest::SetUp();
        BcdSetBackend(kBcdBackendHandheld);
    }
};
using CircleEllipseTable = HandheldNumbers;
using CircleFigure = HandheldNumbers;
using EllipseFigure = HandheldNumbers;

TEST_F(CircleEllipseTable, CasesAgreeWithTheIndependentTable) {
    const std::vector<Case> cases = LoadCases();
    ASSERT_GT(cases.size(), 60u);
    int seen[6] = {};
    for (const Case& c : cases) {
        const std::vector<double>& v = c.v;
        std::string trace = c.name;
        for (double x : v) trace += " " + std::to_string(x);
        SCOPED_TRACE(trace);
        if (c.name == "circle_point") {
            GeoCircle circle(B(v[0]), B(v[1]), B(v[2]));
            BcdPoint p;
            circle.PointAtParameter(p, B(v[3]));
            EXPECT_NEAR(D(p.x), v[4], kTolerance);
            EXPECT_NEAR(D(p.y), v[5], kTolerance);
            ++seen[0];
        } else if (c.name == "circle_param") {
            GeoCircle circle(B(v[0]), B(v[1]), B(v[2]));
            BcdPoint p;
            BcdValue t;
            circle.NearestPoint(p, BcdPoint(B(v[3]), B(v[4])), &t);
            EXPECT_NEAR(D(t), v[5], kTolerance);
            // The point found is the circle's point at that parameter.
            BcdPoint again;
            circle.PointAtParameter(again, t);
            EXPECT_NEAR(D(p.x), D(again.x), 1e-10);
            EXPECT_NEAR(D(p.y), D(again.y), 1e-10);
            ++seen[1];
        } else if (c.name == "circle_label") {
            GeoCircle circle(B(v[0]), B(v[1]), B(v[2]));
            const BcdPoint at = circle.LabelPlace();
            EXPECT_NEAR(D(at.x), v[3], kTolerance);
            EXPECT_NEAR(D(at.y), v[4], kTolerance);
            ++seen[2];
        } else if (c.name == "circle_measure") {
            GeoCircle circle(B(0), B(0), B(v[0]));
            EXPECT_NEAR(D(circle.Area()), v[1], kTolerance * v[1]);
            EXPECT_NEAR(D(circle.Perimeter()), v[2], kTolerance * v[2]);
            ++seen[3];
        } else if (c.name == "ellipse_point") {
            GeoEllipse e(Frame(v[0], v[1], v[2], v[3], v[4]));
            BcdPoint p;
            e.PointAtParameter(p, B(v[5]));
            EXPECT_NEAR(D(p.x), v[6], kTolerance * 10);
            EXPECT_NEAR(D(p.y), v[7], kTolerance * 10);
            ++seen[4];
        } else if (c.name == "ellipse_box") {
            GeoEllipse e(Frame(v[0], v[1], v[2], v[3], v[4]));
            ViewBox box;
            ASSERT_TRUE(e.GetBoundingBox(box, 0));
            EXPECT_NEAR(D(box.xmin), v[5], kTolerance * 10);
            EXPECT_NEAR(D(box.ymin), v[6], kTolerance * 10);
            EXPECT_NEAR(D(box.xmax), v[7], kTolerance * 10);
            EXPECT_NEAR(D(box.ymax), v[8], kTolerance * 10);
            ++seen[5];
        } else {
            ADD_FAILURE() << "unknown case " << c.name;
        }
    }
    for (int n : seen) EXPECT_GT(n, 0);
}

TEST_F(CircleFigure, UnitCircleTotalsTheTruncatedConstants) {
    GeoCircleByPoints circle;  // kind 5, whose totals the figure list takes
    circle.SetCentre(B(0), B(0));
    circle.SetRadius(B(1));
    BcdReal pi{};
    BcdReal twoPi{};
    BcdFromText("3.14159265358979", pi);
    BcdFromText("6.28318530717958", twoPi);
    EXPECT_EQ(D(circle.Area()), D(BcdValue(pi)));
    EXPECT_EQ(D(circle.Perimeter()), D(BcdValue(twoPi)));
    EXPECT_NE(D(circle.Area()), M_PI);
}

TEST_F(EllipseFigure, MergesWithCirclesAndEllipsesButNotArcs) {
    GeoEllipse e;
    for (int code = 0; code <= 63; ++code) {
        test::PlainFigure other(code);
        const bool expect = (code >= 2 && code <= 5) || code == 61;
        EXPECT_EQ(e.CanMerge(&other), expect) << code;
    }
}

TEST_F(EllipseFigure, FrameModesAreCompatibleInTheirGroups) {
    const bool expect[4][4] = {
        {true, true, false, false},
        {true, true, false, false},
        {false, false, true, false},
        {false, false, false, false},
    };
    for (int a = 0; a < 4; ++a) {
        for (int b = 0; b < 4; ++b) {
            GeoAffine fa;
            GeoAffine fb;
            fa.kind = a;
            fb.kind = b;
            EXPECT_EQ(GeoEllipse(fa).FrameCompatible(fb), expect[a][b]) << a << " " << b;
        }
    }
}

TEST_F(EllipseFigure, AttachmentDependsOnTheDependentsAndAFixedEllipseBuildsNothing) {
    GeoEllipse e;
    auto* tangent = new test::PlainFigure(0, 20);
    tangent->SetWeight(1);
    e.AddDependent(tangent);
    e.RecountWeight();
    ASSERT_EQ(e.WeightSum(), 1);
    GeoFigure* built = reinterpret_cast<GeoFigure*>(&e);
    EXPECT_TRUE(e.MakeAttachment(&built, false));
    EXPECT_EQ(built, nullptr);

    e.SetFlagsC(e.FlagsC() | kGeoCFixed);
    EXPECT_FALSE(e.MakeAttachment(&built, false));

    GeoEllipse other;
    auto* unrelated = new test::PlainFigure(0, 21);
    unrelated->SetWeight(1);
    other.AddDependent(unrelated);
    other.RecountWeight();
    EXPECT_FALSE(other.MakeAttachment(&built, false));
}

TEST_F(EllipseFigure, RecordReadsBackAndUndoSwapsTheFrame) {
    GeoEllipse e(Frame(1, 2, 3, 1, 0.125));
    GeoTrimName(e, MbString("E"));
    const std::vector<std::uint8_t> r = test::RecordOf(e);
    GeoEllipse back;
    ASSERT_EQ(test::ReadRecord(back, r), 0);
    EXPECT_TRUE(back.Frame().Equals(e.Frame()));
    EXPECT_EQ(test::RecordOf(back), r);

    back.SaveState();
    back.SetFrame(GeoAffine());
    back.SwapState();
    EXPECT_TRUE(back.Frame().Equals(e.Frame()));

    std::vector<std::uint8_t> badMode = r;
    badMode.back() = 7;
    GeoEllipse damaged;
    EXPECT_NE(test::ReadRecord(damaged, badMode), 0);
    EXPECT_TRUE(damaged.Frame().Equals(GeoAffine()));
}

TEST_F(CircleFigure, ValueKindFollowsFlagsBBit1) {
    GeoCircle c(B(0), B(0), B(1));
    EXPECT_EQ(c.ValueKind(), 5);
    c.SetFlagsB(c.FlagsB() | 0x0002);
    EXPECT_EQ(c.ValueKind(), 10);
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

TEST_F(EllipseFigure, AxisEndsLabelNearestPointAndTangent) {
    // Centre (1, -2), semi-axes 2 along x and 5 along y.
    GeoEllipse e(Frame(1, -2, 2, 5, 0));
    BcdPoint first;
    BcdPoint second;
    e.AxisEnds(first, second);
    EXPECT_NEAR(D(first.x), 3, 1e-12);
    EXPECT_NEAR(D(first.y), -2, 1e-12);
    EXPECT_NEAR(D(second.x), 1, 1e-12);
    EXPECT_NEAR(D(second.y), 3, 1e-12);
    // The name of a plain ellipse stands at its centre (it once went half the
    // second axis out, which put it inside the curve only by chance).
    const BcdPoint label = e.LabelPlace();
    EXPECT_NEAR(D(label.x), 1, 1e-12);
    EXPECT_NEAR(D(label.y), -2, 1e-12);

    // Straight above the centre: the top vertex, where the tangent is level.
    const BcdPoint top = e.NearestEllipsePoint(BcdPoint(B(1), B(10)));
    EXPECT_NEAR(D(top.x), 1, 1e-12);
    EXPECT_NEAR(D(top.y), 3, 1e-12);
    const GeoLineEq level = e.TangentAt(BcdPoint(B(1), B(10)));
    EXPECT_NEAR(D(level.a) / D(level.b), 0, 1e-12);
    EXPECT_NEAR(D(level.a) * 1 + D(level.b) * 3 + D(level.c), 0, 1e-11);

    // At (1 + 2 cos t, -2 + 5 sin t) the tangent runs along (-2 sin t, 5 cos t).
    const double t = 2 * M_PI / 8;
    const double px = 1 + 2 * std::cos(t);
    const double py = -2 + 5 * std::sin(t);
    const GeoLineEq slant = e.TangentAt(BcdPoint(B(px), B(py)));
    EXPECT_NEAR(D(slant.a) * px + D(slant.b) * py + D(slant.c), 0, 1e-10);
    EXPECT_NEAR(D(slant.a) * -2 * std::sin(t) + D(slant.b) * 5 * std::cos(t), 0, 1e-10);
}

TEST_F(EllipseFigure, ParameterRangeByFrameMode) {
    const ViewBox view(B(-10), B(-15), B(10), B(15));
    BcdValue low;
    BcdValue high;
    GeoEllipse closed;
    EXPECT_EQ(closed.ParameterRange(view, low, high), 0);
    EXPECT_EQ(D(low), 0);
    EXPECT_EQ(D(high), 1);

    // y = x^2 (vertex at the origin, focus (0, 1/4)) leaves the view at y = 15.
    GeoEllipse parabola(GeoAffine::FromPoints(BcdPoint(), BcdPoint(B(0), B(0.25)), BcdPoint(), kGeoConicParabola));
    EXPECT_EQ(parabola.ParameterRange(view, low, high), 0);
    EXPECT_NEAR(D(low), -std::sqrt(15.0), 1e-10);
    EXPECT_NEAR(D(high), std::sqrt(15.0), 1e-10);

    // x^2 - y^2 = 1 in a box of height 2 leaves it at y = -+1 on both
    // branches: parameters 3 -+ asinh 1 on the right, -3 -+ asinh 1 on the left.
    GeoEllipse hyperbola(GeoAffine::FromPoints(BcdPoint(), BcdPoint(B(1), B(0)), BcdPoint(B(0), B(1)), kGeoConicHyperbola));
    EXPECT_EQ(hyperbola.ParameterRange(ViewBox(B(-2), B(-1), B(2), B(1)), low, high), 0);
    EXPECT_NEAR(D(low), -3 - std::asinh(1.0), 1e-10);
    EXPECT_NEAR(D(high), 3 + std::asinh(1.0), 1e-10);
    // Only the right branch in view.
    EXPECT_EQ(hyperbola.ParameterRange(ViewBox(B(0), B(-1), B(2), B(1)), low, high), 0);
    EXPECT_NEAR(D(low), 3 - std::asinh(1.0), 1e-10);
    EXPECT_NEAR(D(high), 3 + std::asinh(1.0), 1e-10);
    // A box that holds both branches whole gives their ends.
    EXPECT_EQ(hyperbola.ParameterRange(ViewBox(B(-1000), B(-1000), B(1000), B(1000)), low, high), 0);
    EXPECT_EQ(D(low), -6);
    EXPECT_EQ(D(high), 6);
    // A box the curve misses gives an empty range.
    EXPECT_EQ(hyperbola.ParameterRange(ViewBox(B(-0.5), B(-1), B(0.5), B(1)), low, high), 0);
    EXPECT_GT(D(low), D(high));

    GeoEllipse pair(GeoAffine::FromPoints(BcdPoint(), BcdPoint(B(1), B(1)), BcdPoint(B(1), B(-1)), kGeoConicLinePair));
    EXPECT_EQ(pair.ParameterRange(view, low, high), 1);
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

TEST(ConicLabel, StandsWhereTheKindOfConicPutsIt) {
    const BcdPoint o(B(1), B(1));
    struct Row {
        const char* what;
        double a1x, a1y, a2x, a2y;
        std::int32_t kind;
        bool onAxisPoints;
        double x, y;
    };
    const Row rows[] = {
        {"hyperbola at its centre", 4, 1, 1, 2, kGeoConicHyperbola, false, 1, 1},
        {"parabola half the first axis out", 3, 1, 1, 5, kGeoConicParabola, false, 2, 1},
        {"axis ellipse, first axis longer", 5, 1, 1, 3, kGeoConicEllipse, true, 3, 1},
        {"axis ellipse, second axis longer", 2, 1, 1, 5, kGeoConicEllipse, true, 1, 3},
        {"axis ellipse, equal axes take the first", 3, 1, 1, 3, kGeoConicEllipse, true, 2, 1},
        {"plain ellipse at its centre", 5, 1, 1, 3, kGeoConicEllipse, false, 1, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const GeoAffine frame = GeoAffine::FromPoints(o, BcdPoint(B(r.a1x), B(r.a1y)), BcdPoint(B(r.a2x), B(r.a2y)), r.kind);
        std::unique_ptr<GeoEllipse> e(r.onAxisPoints ? new GeoEllipseByPoints : new GeoEllipse);
        e->SetFrame(frame);
        const BcdPoint at = e->LabelPlace();
        EXPECT_NEAR(D(at.x), r.x, 1e-12);
        EXPECT_NEAR(D(at.y), r.y, 1e-12);
    }
}

}  // namespace
}  // namespace tl
