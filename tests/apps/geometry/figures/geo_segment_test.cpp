#include <gtest/gtest.h>

#include <cmath>

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_point.h"
#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/figures/geo_sheet_services.h"
#include "numbers/bcd_fallback.h"

namespace tl {
namespace {

BcdValue N(int n) {
    return BcdValue::BcdValFromInt(n);
}
double D(const BcdValue& v) {
    return BcdFallbackRealToDouble(v.Real());
}

// A sheet that only keeps what is added, attached to its parents.
class KeepingSheet : public GeoSheetServices {
public:
    ~KeepingSheet() override { all.DetachAll(); }
    GeoFigure* ImageOf(GeoFigure*, GeoFigure*, GeoFigure*) override { return nullptr; }
    GeoFigure* Add(GeoFigure* figure) override {
        all.Append(figure);
        figure->OnAttach(0);
        return nullptr;
    }
    GeoFigure* FindEqual(const GeoFigure*) override { return nullptr; }
    void ReleaseLabel(const MbString&) override {}
    FigureList all;
};

struct Ends {
    FigureList held;
    GeoPoint* a;
    GeoPoint* b;
    Ends(int ax, int ay, int bx, int by)
        : a(new GeoPoint(N(ax), N(ay))), b(new GeoPoint(N(bx), N(by))) {
        held.Append(a);
        held.Append(b);
    }
    template <class L>
    L* Make(GeoFigure* first, GeoFigure* second) {
        auto* line = new L;
        line->SetEnds(first, second);
        held.Append(line);
        return line;
    }
};

TEST(GeoSegment, TheSameSegmentEitherWayRoundRaysAndVectorsNot) {
    Ends e(0, 0, 3, 4);
    auto* ab = e.Make<GeoSegment>(e.a, e.b);
    EXPECT_TRUE(ab->IsSameAs(e.Make<GeoSegment>(e.b, e.a)));
    EXPECT_TRUE(ab->IsSameAs(e.Make<GeoSegment>(e.a, e.b)));
    EXPECT_FALSE(ab->IsSameAs(e.Make<GeoRay>(e.a, e.b)));
    auto* ray = e.Make<GeoRay>(e.a, e.b);
    EXPECT_TRUE(ray->IsSameAs(e.Make<GeoRay>(e.a, e.b)));
    EXPECT_FALSE(ray->IsSameAs(e.Make<GeoRay>(e.b, e.a)));
    auto* vector = e.Make<GeoVector>(e.a, e.b);
    EXPECT_FALSE(vector->IsSameAs(e.Make<GeoVector>(e.b, e.a)));

    auto* c = new GeoPoint(N(9), N(9));
    e.held.Append(c);
    EXPECT_EQ(ab->CommonEndPoint(*e.Make<GeoSegment>(c, e.b)), e.b);
    EXPECT_EQ(ab->CommonEndPoint(*e.Make<GeoSegment>(e.a, c)), e.a);
    EXPECT_EQ(ab->CommonEndPoint(*e.Make<GeoSegment>(c, c)), nullptr);
}

TEST(GeoSegment, ProjectAndPointAt) {
    Ends e(0, 0, 4, 0);
    auto* ab = e.Make<GeoSegment>(e.a, e.b);
    BcdValue t;
    const BcdPoint foot = ab->Project(BcdPoint(N(1), N(5)), t);
    EXPECT_DOUBLE_EQ(D(t), 0.25);
    EXPECT_DOUBLE_EQ(D(foot.x), 1);
    EXPECT_DOUBLE_EQ(D(foot.y), 0);
    const BcdPoint beyond = ab->PointAt(N(2));
    EXPECT_DOUBLE_EQ(D(beyond.x), 8);
    EXPECT_DOUBLE_EQ(D(ab->ReferencePoint().x), 2);

    Ends same(2, 2, 2, 2);
    auto* dot = same.Make<GeoSegment>(same.a, same.b);
    const BcdPoint onto = dot->Project(BcdPoint(N(5), N(5)), t);
    EXPECT_DOUBLE_EQ(D(t), 0);
    EXPECT_DOUBLE_EQ(D(onto.x), 2);
}

// The links hold both ends on the segment, so the figure through two of its
// points is the segment, asked either way round.
TEST(GeoSegment, ItsLinksMakeItTheFigureThroughItsEnds) {
    Ends e(0, 0, 3, 4);
    auto* ab = e.Make<GeoSegment>(e.a, e.b);
    KeepingSheet sheet;
    ab->AddHelpers(sheet);
    ASSERT_EQ(sheet.all.Size(), 2);
    for (GeoFigure* link : sheet.all.Raw()) {
        EXPECT_EQ(link->TypeCode(), 27);
        EXPECT_EQ(static_cast<GeoDependentFigure*>(link)->ParentB(), ab);
    }
    EXPECT_EQ(e.a->FigureThrough(e.b), ab);
    EXPECT_EQ(e.b->FigureThrough(e.a), ab);
    // Asked again, nothing more is made.
    ab->AddHelpers(sheet);
    EXPECT_EQ(sheet.all.Size(), 2);
    // An end that is not ready makes the segment not ready.
    EXPECT_EQ(ab->IsDefined(), 1);
    e.b->SetFlagsB(static_cast<std::uint16_t>(e.b->FlagsB() & ~kGeoBDefined));
    EXPECT_EQ(ab->IsDefined(), 0);
}

// The parameter an animation drives a point by: 0 at the first end, 1 at the
// second; the nearest point of the segment is clamped to its ends.
TEST(GeoSegment, AParameterRunsFromTheFirstEndToTheSecond) {
    Ends e(0, 0, 4, 2);
    auto* ab = e.Make<GeoSegment>(e.a, e.b);
    BcdPoint p;
    ab->PointAtParameter(p, N(1) / N(4));
    EXPECT_DOUBLE_EQ(D(p.x), 1);
    EXPECT_DOUBLE_EQ(D(p.y), 0.5);
    struct Case {
        int x, y;
        double t, fx, fy;
    } cases[] = {{2, 1, 0.5, 2, 1}, {-3, 0, 0, 0, 0}, {9, 9, 1, 4, 2}, {1, 3, 0.5, 2, 1}};
    for (const Case& c : cases) {
        BcdValue t;
        ab->NearestPoint(p, BcdPoint(N(c.x), N(c.y)), &t);
        EXPECT_NEAR(D(t), c.t, 1e-12) << c.x << "," << c.y;
        EXPECT_NEAR(D(p.x), c.fx, 1e-12);
        EXPECT_NEAR(D(p.y), c.fy, 1e-12);
    }
}

}  // namespace
}  // namespace tl
