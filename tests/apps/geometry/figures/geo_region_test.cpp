#include "apps/geometry/figures/geo_region.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_construction.h"
#include "apps/geometry/figures/geo_curve_kinds.h"
#include "apps/geometry/figures/geo_figure_factory.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_point.h"
#include "figure_test_support.h"
#include "numbers/bcd_fallback.h"
#include "numbers/os_real_bytes.h"

namespace tl {
namespace {

BcdValue F(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.15g", v);
    return BcdValue(OsRealFromText(text));
}
double D(const BcdValue& v) { return BcdFallbackRealToDouble(v.Real()); }

struct XY {
    double x;
    double y;
};

// Figures of one sheet.
struct Sheet {
    FigureList all;
    ~Sheet() { all.DetachAll(); }
    GeoPoint* Point(XY p) {
        auto* point = new GeoPoint(F(p.x), F(p.y));
        point->SetFlagsC(0);
        all.Append(point);
        return point;
    }
    // The arc from a to b on the circle of radius r whose centre is on the
    // left of a -> b: it runs counter-clockwise from a to b the short way.
    GeoArc* Arc(GeoPoint* a, GeoPoint* b, double r) {
        const BcdPoint pa = Pos(a);
        const BcdPoint pb = Pos(b);
        const double ax = D(pa.x), ay = D(pa.y), bx = D(pb.x), by = D(pb.y);
        const double len = std::hypot(bx - ax, by - ay);
        const double h = std::sqrt(std::max(0.0, r * r - len * len / 4));
        auto* arc = new GeoArc;
        arc->SetCircleValue(F((ax + bx) / 2 - h * (by - ay) / len), F((ay + by) / 2 + h * (bx - ax) / len), F(r));
        arc->SetFigure(1, a);
        arc->SetArcFigure(0, b);
        all.Append(arc);
        return arc;
    }
    GeoSegment* Segment(GeoFigure* a, GeoFigure* b) {
        auto* s = new GeoSegment;
        s->SetEnds(a, b);
        all.Append(s);
        return s;
    }
    static BcdPoint Pos(const GeoFigure* f) {
        BcdPoint p;
        f->GetPoint(p);
        return p;
    }
};

void Select(GeoFigure* f) { f->SetFlagsB(f->FlagsB() | kGeoBSelected); }

struct RegionCase {
    std::string kind;
    std::vector<double> in;
    double area;
    double perimeter;
    int crossing;
};

std::vector<RegionCase> RegionCases() {
    std::vector<RegionCase> cases;
    std::ifstream file(std::string(TL_TEST_DATA_DIR) + "/apps/geometry/transform_region_cases.txt");
    std::string row;
    while (std::getline(file, row)) {
        std::istringstream words(row);
        std::string w;
        words >> w;
        if (w != "region") continue;
        RegionCase c;
        words >> c.kind;
        while (words >> w && w != "->") c.in.push_back(std::strtod(w.c_str(), nullptr));
        words >> c.area >> c.perimeter >> c.crossing;
        cases.push_back(c);
    }
    EXPECT_EQ(cases.size(), 9u);
    return cases;
}

TEST(GeoRegion, AreaPerimeterAndCrossingMatchTheGeneratedTable) {
    for (const RegionCase& c : RegionCases()) {
        std::string trace = c.kind;
        for (double v : c.in) trace += " " + std::to_string(v);
        SCOPED_TRACE(trace);
        Sheet s;
        GeoRegion region;
        if (c.kind == "arc2") {
            GeoPoint* a = s.Point({c.in[0], c.in[1]});
            GeoPoint* b = s.Point({c.in[2], c.in[3]});
            region.Vertices().Append(a);
            region.Vertices().Append(b);
            for (int i = 0; i < 2; ++i) {
                const double r = c.in[4 + 2 * i];
                const bool forward = c.in[5 + 2 * i] > 0;
                region.Arcs().Append(forward ? s.Arc(a, b, r) : s.Arc(b, a, r));
            }
        } else {
            const int n = static_cast<int>(c.in[0]);
            std::vector<GeoPoint*> v;
            for (int i = 0; i < n; ++i) v.push_back(s.Point({c.in[1 + 2 * i], c.in[2 + 2 * i]}));
            for (GeoPoint* p : v) region.Vertices().Append(p);
            if (c.kind == "arc") {
                const int side = static_cast<int>(c.in[1 + 2 * n]);
                const double r = c.in[2 + 2 * n];
                GeoPoint* a = v[static_cast<std::size_t>(side)];
                GeoPoint* b = v[static_cast<std::size_t>((side + 1) % n)];
                // Out of the region: from a; into it: from the next vertex.
                region.Arcs().Append(c.in[3 + 2 * n] > 0 ? s.Arc(a, b, r) : s.Arc(b, a, r));
            }
        }
        region.SettleArcsOnly();
        EXPECT_NEAR(D(region.Area()), c.area, 1e-9);
        EXPECT_NEAR(D(region.Perimeter()), c.perimeter, 1e-9);
        EXPECT_EQ(region.IsSelfCrossing(), c.crossing != 0);
        // The outline is closed and, sampled finely, holds every vertex once.
        const std::vector<BcdPoint> outline = region.Outline(2, true);
        ASSERT_GE(outline.size(), 3u);
        EXPECT_TRUE(BcdPointEqual(outline.front(), outline.back()));
        if (!region.ArcsOnly()) EXPECT_EQ(region.OutlineCount(0, false), region.Vertices().Size() + 1);
    }
}

TEST(GeoRegion, SameDirectionArcsBoundTheRegionAloneAndAVertexNotReadyGivesNoArea) {
    Sheet s;
    GeoPoint* a = s.Point({0, 0});
    GeoPoint* b = s.Point({2, 0});
    GeoRegion lens;
    lens.Vertices().Append(a);
    lens.Vertices().Append(b);
    lens.Arcs().Append(s.Arc(a, b, 1));
    lens.Arcs().Append(s.Arc(a, b, 2));
    lens.SettleArcsOnly();
    EXPECT_TRUE(lens.ArcsOnly());
    // Mode 1 adds an arc side's middle after its vertex.
    GeoRegion square;
    std::vector<GeoPoint*> v;
    for (XY p : {XY{0, 0}, XY{1, 0}, XY{1, 1}, XY{0, 1}}) {
        v.push_back(s.Point(p));
        square.Vertices().Append(v.back());
    }
    square.Arcs().Append(s.Arc(v[0], v[1], 1));
    EXPECT_EQ(square.OutlineCount(1, false), 6);
    EXPECT_EQ(square.OutlineCount(2, false), 5 + 11);
    EXPECT_GT(D(square.Area()), 1);
    GeoInvalidateFigure(v[2]);
    EXPECT_EQ(D(square.Area()), 0);
}

TEST(GeoRegion, MadeFromChosenPointsOrSides) {
    Sheet s;
    GeoPoint* a = s.Point({0, 0});
    GeoPoint* b = s.Point({1, 0});
    GeoPoint* c = s.Point({1, 1});
    GeoPoint* d = s.Point({0, 1});
    // Three points need no sides.
    for (GeoPoint* p : {a, b, c}) Select(p);
    std::unique_ptr<GeoRegion> three(GeoFindPolygon(s.all));
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->Vertices().Size(), 3);
    EXPECT_NEAR(D(three->Area()), 0.5, 1e-12);

    // Four sides chosen out of order close into the square's cycle.
    for (GeoPoint* p : {a, b, c}) p->SetFlagsB(p->FlagsB() & ~kGeoBSelected);
    for (GeoSegment* side : {s.Segment(c, d), s.Segment(a, b), s.Segment(d, a), s.Segment(b, c)}) Select(side);
    std::unique_ptr<GeoRegion> square(GeoFindPolygon(s.all));
    ASSERT_NE(square, nullptr);
    ASSERT_EQ(square->Vertices().Size(), 4);
    EXPECT_NEAR(D(square->Area()), 1, 1e-12);
    EXPECT_NEAR(D(square->Perimeter()), 4, 1e-12);
    // Deleting a vertex deletes the region.
    square->InheritDeletion();
    EXPECT_EQ(square->FlagsA() & kGeoADeleteMark, 0);
    c->SetFlagsA(c->FlagsA() | kGeoADeleteMark);
    square->InheritDeletion();
    EXPECT_NE(square->FlagsA() & kGeoADeleteMark, 0);

    // Two arcs on the same ends: a region of the arcs alone.
    Sheet t;
    GeoPoint* p = t.Point({0, 0});
    GeoPoint* q = t.Point({2, 0});
    GeoArc* small = t.Arc(p, q, 1);
    Select(small);
    Select(t.Arc(p, q, 3));
    std::unique_ptr<GeoRegion> lens(GeoRegion::FromSelectedSides(t.all));
    ASSERT_NE(lens, nullptr);
    EXPECT_TRUE(lens->ArcsOnly());
    EXPECT_EQ(lens->Vertices().Size(), 2);
    // So does deleting a side.
    small->SetFlagsA(small->FlagsA() | kGeoADeleteMark);
    lens->InheritDeletion();
    EXPECT_NE(lens->FlagsA() & kGeoADeleteMark, 0);
    // Each chosen point must end two of the sides: an end of both arcs may
    // be chosen, a point elsewhere not.
    Select(p);
    std::unique_ptr<GeoRegion> withEnd(GeoRegion::FromSelectedSides(t.all));
    EXPECT_NE(withEnd, nullptr);
    Select(t.Point({5, 5}));
    std::unique_ptr<GeoRegion> none(GeoRegion::FromSelectedSides(t.all));
    EXPECT_EQ(none, nullptr);
}

TEST(GeoRegion, RecordSettlesArcsOnlyWhenRead) {
    Sheet s;
    GeoPoint* a = s.Point({0, 0});
    GeoPoint* b = s.Point({2, 0});
    GeoRegion region;
    region.Vertices().Append(a);
    region.Vertices().Append(b);
    region.Arcs().Append(s.Arc(a, b, 1));
    region.Arcs().Append(s.Arc(a, b, 2));
    auto write = [](GeoFigure& f) {
        return test::WriteTwoPass([&](DataOutStream& out) { GeoWriteTaggedFigure(out, f); }).bytes;
    };
    const std::vector<std::uint8_t> bytes = write(region);
    DataInStream in;
    test::ReaderOver(in, bytes);
    in.SwapMode(3);
    OsRefHandle held(GeoReadTaggedFigure(in));
    ASSERT_EQ(in.GetError(), 0);
    auto* back = dynamic_cast<GeoRegion*>(static_cast<GeoFigure*>(held.Get()));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->ArcsOnly());
    EXPECT_EQ(write(*back), bytes);
    EXPECT_EQ(back->IsSelected(), 0);
}

}  // namespace
}  // namespace tl
