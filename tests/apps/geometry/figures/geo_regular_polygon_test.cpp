#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_linked_figures.h"
#include "apps/geometry/figures/geo_point.h"
#include "apps/geometry/figures/geo_polygon_solvers.h"
#include "apps/geometry/figures/geo_relations.h"
#include "numbers/bcd_fallback.h"
#include "numbers/os_real_bytes.h"

namespace tl {
namespace {

BcdValue T(const std::string& text) { return BcdValue(OsRealFromText(text.c_str())); }
BcdValue F(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.15g", v);
    return T(text);
}
double D(const BcdValue& v) { return BcdFallbackRealToDouble(v.Real()); }

struct XY {
    double x;
    double y;
};

::testing::AssertionResult Near(const BcdPoint& got, XY want) {
    if (std::fabs(D(got.x) - want.x) < 1e-9 && std::fabs(D(got.y) - want.y) < 1e-9)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << D(got.x) << ", " << D(got.y) << "), expected (" << want.x << ", "
                                         << want.y << ")";
}

BcdPoint PositionOf(const GeoFigure* f) {
    BcdPoint p;
    f->GetPoint(p);
    return p;
}

// The polygons of the table made with sympy: n, centre, and the vertices
// counter-clockwise from the first.
struct PolygonCase {
    int n;
    XY centre;
    std::vector<XY> ccw;
    // Vertex k turns clockwise: sympy's vertex n - k.
    XY Vertex(int k) const { return ccw[static_cast<std::size_t>((n - k % n) % n)]; }
};

std::vector<PolygonCase> PolygonCases() {
    std::vector<PolygonCase> cases;
    std::ifstream file(std::string(TL_TEST_DATA_DIR) + "/apps/geometry/transform_region_cases.txt");
    std::string row;
    while (std::getline(file, row)) {
        std::istringstream words(row);
        std::string kind;
        words >> kind;
        if (kind != "polygon") continue;
        PolygonCase c;
        std::string arrow;
        double vx = 0;
        double vy = 0;
        words >> c.n >> c.centre.x >> c.centre.y >> vx >> vy >> arrow;
        for (XY p; words >> p.x >> p.y;) c.ccw.push_back(p);
        cases.push_back(c);
    }
    EXPECT_FALSE(cases.empty());
    return cases;
}

// A polygon with its two points and points bound to some of its vertices.
struct Frame {
    FigureList all;
    GeoPoint* centre;
    GeoPoint* first;
    GeoRegularPolygon* polygon;

    explicit Frame(const PolygonCase& c) {
        centre = Point(c.centre);
        first = Point(c.ccw[0]);
        polygon = new GeoRegularPolygon(centre, first, c.n);
        all.Append(polygon);
    }
    ~Frame() { all.DetachAll(); }
    GeoPoint* Point(XY p) {
        auto* point = new GeoPoint(F(p.x), F(p.y));
        point->SetFlagsC(0);
        all.Append(point);
        return point;
    }
    template <class R>
    R* Relate(R* relation) {
        all.Append(relation);
        relation->OnAttach(0);
        relation->ParentA()->StoreWeight();
        relation->ParentB()->StoreWeight();
        return relation;
    }
    GeoDependent56* Bind(GeoPoint* point, int index) { return Relate(new GeoDependent56(point, polygon, index)); }
    // Moves the polygon's own points away from where they belong.
    void Disturb() {
        centre->SetPoint(F(40), F(-30));
        first->SetPoint(F(-17), F(9));
    }
};

std::unique_ptr<GeoConstruction> Solve(GeoFigure& figure) {
    GeoConstruction* made = nullptr;
    EXPECT_TRUE(figure.MakeConstruction(&made, true));
    std::unique_ptr<GeoConstruction> c(made);
    if (c != nullptr) {
        c->Bind();
        EXPECT_EQ(c->InputsValid(), 1);
        c->Recompute();
    }
    return c;
}

TEST(GeoRegularPolygon, VerticesTurnClockwiseAsTheTableSays) {
    for (const PolygonCase& c : PolygonCases()) {
        SCOPED_TRACE(c.n);
        Frame f(c);
        for (int k = 0; k < c.n; ++k) EXPECT_TRUE(Near(f.polygon->Vertex(k), c.Vertex(k))) << k;
        // A point bound to vertex k follows the polygon.
        GeoPoint* p = f.Point(XY{0, 0});
        const int k = c.n - 1;
        f.Bind(p, k);
        auto follow = Solve(*p);
        ASSERT_NE(dynamic_cast<PolygonVertexPoint*>(follow.get()), nullptr);
        EXPECT_TRUE(Near(PositionOf(p), c.Vertex(k)));
    }
}

TEST(GeoRegularPolygon, TwoBoundVerticesPlaceTheCentreAndTheFirstVertex) {
    for (const PolygonCase& c : PolygonCases()) {
        // Every pair of indices, including equal (k = 0) and opposite ones.
        for (int i = 0; i < c.n; ++i) {
            for (int j = 0; j < c.n; ++j) {
                SCOPED_TRACE(testing::Message() << c.n << ": " << i << ", " << j);
                Frame f(c);
                GeoPoint* a = f.Point(c.Vertex(i));
                // One vertex named twice: the second point stands apart.
                const XY elsewhere{c.Vertex(i).x + 2, c.Vertex(i).y - 1};
                GeoPoint* b = f.Point(i == j ? elsewhere : c.Vertex(j));
                f.Bind(a, i);
                f.Bind(b, j);
                ASSERT_EQ(f.polygon->WeightSum(), 4);
                f.Disturb();
                auto solve = Solve(*f.polygon);
                ASSERT_NE(dynamic_cast<PolygonFromTwoVertices*>(solve.get()), nullptr);
                if (i == j) {
                    // No angle at the centre: it is put on the chord's midpoint.
                    EXPECT_TRUE(Near(PositionOf(f.centre), XY{c.Vertex(i).x + 1, c.Vertex(i).y - 0.5}));
                    continue;
                }
                EXPECT_TRUE(Near(PositionOf(f.centre), c.centre));
                EXPECT_TRUE(Near(PositionOf(f.first), c.Vertex(0)));
            }
        }
    }
    // Opposite vertices of a square: the centre is their midpoint.
    const PolygonCase square = PolygonCases()[3];
    ASSERT_EQ(square.n, 4);
    Frame f(square);
    f.Bind(f.Point(XY{3, 1}), 1);
    f.Bind(f.Point(XY{1, 5}), 3);
    auto solve = Solve(*f.polygon);
    EXPECT_TRUE(Near(PositionOf(f.centre), XY{2, 3}));
}

TEST(GeoRegularPolygon, OneBoundVertexTurnsAndScalesAboutTheUnchangedCentre) {
    const PolygonCase hexagon = PolygonCases()[1];
    ASSERT_EQ(hexagon.n, 6);
    for (int i : {0, 2}) {
        SCOPED_TRACE(i);
        Frame f(hexagon);
        GeoPoint* p = f.Point(hexagon.Vertex(i));
        f.Bind(p, i);
        p->SetPoint(F(1), F(6));  // 4 above the centre (1, 2)
        auto solve = Solve(*f.polygon);
        ASSERT_NE(dynamic_cast<PolygonFromOneVertex*>(solve.get()), nullptr);
        EXPECT_TRUE(Near(PositionOf(f.centre), hexagon.centre));
        EXPECT_TRUE(Near(f.polygon->Vertex(i), XY{1, 6}));
        const BcdPoint first = PositionOf(f.first);
        EXPECT_NEAR(std::hypot(D(first.x) - 1, D(first.y) - 2), 4, 1e-9);
        if (i == 0) EXPECT_TRUE(Near(first, XY{1, 6}));
    }
    // After the preset relation (33), the vertex relation is the one used.
    Frame f(hexagon);
    f.Relate(new GeoDependent55(f.Point(XY{0, 0}), f.polygon));
    GeoPoint* p = f.Point(XY{1, 6});
    f.Bind(p, 0);
    ASSERT_EQ(f.polygon->WeightSum(), 4);
    auto solve = Solve(*f.polygon);
    ASSERT_NE(dynamic_cast<PolygonFromOneVertex*>(solve.get()), nullptr);
    EXPECT_TRUE(Near(PositionOf(f.first), XY{1, 6}));
}

TEST(GeoRegularPolygon, GoesWithItsPointsAndAsksForThemWhenDeleted) {
    const PolygonCase triangle = PolygonCases()[0];
    for (int which = 0; which < 3; ++which) {
        Frame f(triangle);
        GeoPoint* bound = f.Point(triangle.Vertex(1));
        f.Bind(bound, 1);
        GeoFigure* marked = which == 0 ? static_cast<GeoFigure*>(f.centre) : which == 1 ? f.first : bound;
        f.polygon->CancelParentDeletion();
        marked->SetFlagsA(marked->FlagsA() | kGeoADeleteMark);
        f.polygon->InheritDeletion();
        EXPECT_NE(f.polygon->FlagsA() & kGeoADeleteMark, 0) << which;
        f.polygon->PassDeletedMark();
        EXPECT_NE(f.centre->FlagsA() & kGeoADeleteRequest, 0);
        EXPECT_NE(f.first->FlagsA() & kGeoADeleteRequest, 0);
    }
    Frame kept(triangle);
    kept.centre->SetFlagsA(kept.centre->FlagsA() | kGeoADeleteRequest);
    kept.polygon->InheritDeletion();
    EXPECT_EQ(kept.polygon->FlagsA() & kGeoADeleteMark, 0);
    kept.polygon->CancelParentDeletion();
    EXPECT_EQ(kept.centre->FlagsA() & kGeoADeleteRequest, 0);
}

}  // namespace
}  // namespace tl
