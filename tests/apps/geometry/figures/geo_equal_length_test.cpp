#include "apps/geometry/figures/geo_equal_length.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_figure_factory.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_point.h"
#include "apps/geometry/figures/geo_relation_solvers.h"
#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/figures/geo_sheet_services.h"
#include "figure_test_support.h"
#include "numbers/bcd_fallback.h"

namespace tl {
namespace {

BcdValue N(int n) { return BcdValue::BcdValFromInt(n); }
double D(const BcdValue& v) { return BcdFallbackRealToDouble(v.Real()); }

// A sheet that keeps what it is given and attaches relations to their parents.
class Sheet : public GeoSheetServices {
public:
    ~Sheet() override { all.DetachAll(); }
    GeoFigure* ImageOf(GeoFigure*, GeoFigure*, GeoFigure*) override { return nullptr; }
    GeoFigure* Add(GeoFigure* figure) override {
        all.Append(figure);
        figure->OnAttach(0);
        return nullptr;
    }
    GeoFigure* FindEqual(const GeoFigure*) override { return nullptr; }
    void ReleaseLabel(const MbString&) override {}
    GeoPoint* Point(int x, int y) {
        auto* p = new GeoPoint(N(x), N(y));
        all.Append(p);
        return p;
    }
    GeoSegment* Segment(GeoFigure* a, GeoFigure* b) {
        auto* s = new GeoSegment;
        s->SetEnds(a, b);
        all.Append(s);
        return s;
    }
    template <class F>
    F* Keep(F* f) {
        all.Append(f);
        return f;
    }
    FigureList all;
};

// The planner left the link free and counted what is left.
template <class Mark>
std::unique_ptr<GeoConstruction> Free(Mark& mark, int link, int count, int links) {
    for (int i = 0; i < links; ++i) {
        GeoFigure* f = mark.Figure(2 + i);
        f->SetFlagsA(static_cast<std::uint16_t>(i == link ? f->FlagsA() | kGeoASkipped : f->FlagsA() & ~kGeoASkipped));
    }
    mark.StoreWeight();
    mark.AddToWeightSum(count - mark.WeightSum());
    GeoConstruction* made = nullptr;
    EXPECT_TRUE(mark.MakeConstruction(&made, true));
    std::unique_ptr<GeoConstruction> c(made);
    if (c != nullptr) {
        c->Bind();
        c->Recompute();
    }
    return c;
}

BcdValue HeldBy(GeoFigure* link) {
    return dynamic_cast<GeoDependent29*>(link)->ExtraValue();
}

TEST(GeoEqualLength, SegmentsSharingAnEndHoldTheSharedPointOnTheBisectorOfTheFarEnds) {
    Sheet s;
    GeoPoint* p = s.Point(0, 0);
    GeoPoint* a = s.Point(4, 0);
    GeoPoint* b = s.Point(0, 2);
    GeoSegment* pa = s.Segment(p, a);
    GeoSegment* bp = s.Segment(b, p);
    auto* mark = s.Keep(new GeoEqualLengthAtPoint(pa, bp, pa->CommonEndPoint(*bp)));
    EXPECT_EQ(mark->TypeCode(), 31);
    EXPECT_EQ(mark->SharedPoint(), p);
    EXPECT_EQ(mark->FarA(), a);
    EXPECT_EQ(mark->FarB(), b);
    mark->AddHelpers(s);
    EXPECT_EQ(mark->Figure(2)->TypeCode(), 27);
    EXPECT_EQ(mark->Figure(3)->TypeCode(), 29);
    EXPECT_EQ(mark->Figure(4)->TypeCode(), 29);

    // The shared point's link free: the figure is the far ends' bisector.
    auto bisector = Free(*mark, 0, 2, 3);
    ASSERT_NE(dynamic_cast<PerpendicularBisectorLine*>(bisector.get()), nullptr);
    GeoLineEq line;
    mark->GetLine(line);
    const double ax = 4, ay = 0, bx = 0, by = 2;
    const double len = std::hypot(bx - ax, by - ay);
    EXPECT_NEAR(D(line.a), (bx - ax) / len, 1e-9);
    EXPECT_NEAR(D(line.b), (by - ay) / len, 1e-9);
    EXPECT_NEAR(D(line.a) * 2 + D(line.b) * 1 + D(line.c), 0, 1e-9);  // through (2, 1)
    a->SetPoint(N(6), N(2));
    bisector->Recompute();
    mark->GetLine(line);
    EXPECT_NEAR(D(line.a) * 3 + D(line.b) * 2 + D(line.c), 0, 1e-9);  // through (3, 2)

    // A far end's link free: its distance from P is the other segment's length.
    auto far = Free(*mark, 1, 2, 3);
    ASSERT_NE(dynamic_cast<MeasuredDistancePoint*>(far.get()), nullptr);
    EXPECT_NEAR(D(HeldBy(mark->Figure(3))), 2, 1e-12);
    BcdPoint at;
    mark->GetPoint(at);
    EXPECT_EQ(D(at.x), 0);
    EXPECT_EQ(D(at.y), 0);
    // Other counts build nothing.
    mark->AddToWeightSum(1);
    EXPECT_FALSE(mark->MakeConstruction(nullptr, false));
}

TEST(GeoEqualLength, FourEndsEachMeasuredFromTheOtherSegment) {
    Sheet s;
    GeoPoint* ends[4] = {s.Point(0, 0), s.Point(3, 0), s.Point(5, 5), s.Point(5, 10)};
    GeoSegment* first = s.Segment(ends[0], ends[1]);
    GeoSegment* second = s.Segment(ends[2], ends[3]);
    auto* mark = s.Keep(new GeoEqualLength(first, second));
    mark->AddHelpers(s);
    for (int i = 0; i < 4; ++i) {
        auto* link = dynamic_cast<GeoDependentFigure*>(mark->Figure(2 + i));
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->TypeCode(), 29);
        EXPECT_EQ(link->ParentA(), ends[i]);
    }
    // Link k measures from the other end of its own segment.
    const int other[4] = {1, 0, 3, 2};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        auto c = Free(*mark, k, 3, 4);
        ASSERT_NE(dynamic_cast<MeasuredDistancePoint*>(c.get()), nullptr);
        BcdPoint at;
        mark->GetPoint(at);
        BcdPoint want;
        ends[other[k]]->GetPoint(want);
        EXPECT_EQ(D(at.x), D(want.x));
        EXPECT_EQ(D(at.y), D(want.y));
        EXPECT_NEAR(D(HeldBy(mark->Figure(2 + k))), k < 2 ? 5 : 3, 1e-12);
    }
}

TEST(GeoEqualLength, BeforeALinkIsSolvedTheFigureTakesWhatItHoldsAgainst) {
    Sheet s;
    GeoPoint* ends[4] = {s.Point(0, 0), s.Point(3, 0), s.Point(5, 5), s.Point(5, 10)};
    auto* mark = s.Keep(new GeoEqualLength(s.Segment(ends[0], ends[1]), s.Segment(ends[2], ends[3])));
    mark->AddHelpers(s);
    // Link k's other end of the same segment.
    const int other[4] = {1, 0, 3, 2};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        mark->SetPoint(N(-7), N(-7));
        mark->PrepareForRelation(mark->Figure(2 + k));
        BcdPoint at;
        mark->GetPoint(at);
        BcdPoint want;
        ends[other[k]]->GetPoint(want);
        EXPECT_EQ(D(at.x), D(want.x));
        EXPECT_EQ(D(at.y), D(want.y));
    }
    // Anything but its own links leaves the value alone.
    mark->SetPoint(N(-7), N(-7));
    mark->PrepareForRelation(ends[0]);
    mark->PrepareForRelation(nullptr);
    BcdPoint kept;
    mark->GetPoint(kept);
    EXPECT_EQ(D(kept.x), -7);
    EXPECT_EQ(D(kept.y), -7);

    GeoPoint* p = s.Point(1, 1);
    GeoPoint* a = s.Point(5, 1);
    GeoPoint* b = s.Point(1, 3);
    auto* atPoint = s.Keep(new GeoEqualLengthAtPoint(s.Segment(p, a), s.Segment(b, p), p));
    atPoint->AddHelpers(s);
    for (int k : {1, 2}) {
        atPoint->SetPoint(N(-7), N(-7));
        atPoint->PrepareForRelation(atPoint->Figure(2 + k));
        BcdPoint at;
        atPoint->GetPoint(at);
        EXPECT_EQ(D(at.x), 1) << k;
        EXPECT_EQ(D(at.y), 1) << k;
    }
    // The shared point's link: the far ends' perpendicular bisector, with
    // the normal from the far end of the first segment to that of the second.
    atPoint->PrepareForRelation(atPoint->Figure(2));
    GeoLineEq line;
    atPoint->GetLine(line);
    const double len = std::hypot(4.0, 2.0);
    EXPECT_NEAR(D(line.a), -4 / len, 1e-9);
    EXPECT_NEAR(D(line.b), 2 / len, 1e-9);
    EXPECT_NEAR(D(line.a) * 3 + D(line.b) * 2 + D(line.c), 0, 1e-9);  // through (3, 2)
}

TEST(GeoEqualLength, GoesWithEitherSegmentAndTakesItsLinksAlong) {
    Sheet s;
    GeoPoint* p = s.Point(0, 0);
    GeoSegment* one = s.Segment(p, s.Point(1, 0));
    GeoSegment* two = s.Segment(p, s.Point(0, 1));
    auto* mark = s.Keep(new GeoEqualLengthAtPoint(one, two, p));
    mark->AddHelpers(s);
    mark->InheritDeletion();
    EXPECT_EQ(mark->FlagsA() & kGeoADeleteMark, 0);
    two->SetFlagsA(two->FlagsA() | kGeoADeleteMark);
    mark->InheritDeletion();
    EXPECT_NE(mark->FlagsA() & kGeoADeleteMark, 0);
    mark->MarkDelete();
    for (int i = 2; i < 5; ++i) EXPECT_NE(mark->Figure(i)->FlagsA() & kGeoADeleteMark, 0) << i;
    // Chosen with both segments.
    one->SetFlagsB(one->FlagsB() | kGeoBSelected);
    mark->InheritSelection();
    EXPECT_EQ(mark->FlagsB() & kGeoBInherited, 0);
    two->SetFlagsB(two->FlagsB() | kGeoBSelected);
    mark->InheritSelection();
    EXPECT_NE(mark->FlagsB() & kGeoBInherited, 0);
    // The tick count is the first segment's group.
    one->SetMarkGroup(2);
    EXPECT_EQ(mark->MarkCount(), 2);
}

TEST(GeoEqualLength, ReadingFindsTheSharedPointAgainAndANegativeGroupIsNone) {
    Sheet s;
    GeoPoint* p = s.Point(0, 0);
    GeoPoint* a = s.Point(2, 0);
    GeoPoint* b = s.Point(0, 2);
    GeoSegment* pa = s.Segment(p, a);
    GeoSegment* pb = s.Segment(b, p);
    pa->SetMarkGroup(-4);
    GeoEqualLengthAtPoint mark(pa, pb, p);
    auto write = [](GeoFigure& f) {
        return test::WriteTwoPass([&](DataOutStream& out) { GeoWriteTaggedFigure(out, f); }).bytes;
    };
    const std::vector<std::uint8_t> bytes = write(mark);
    DataInStream in;
    test::ReaderOver(in, bytes);
    OsRefHandle held(GeoReadTaggedFigure(in));
    ASSERT_EQ(in.GetError(), 0);
    auto* back = dynamic_cast<GeoEqualLengthAtPoint*>(static_cast<GeoFigure*>(held.Get()));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->SharedPoint(), nullptr);
    EXPECT_EQ(back->SharedPoint(), back->SegmentA()->CommonEndPoint(*back->SegmentB()));
    EXPECT_NE(back->FarA(), back->SharedPoint());
    EXPECT_NE(back->FarB(), back->SharedPoint());
    EXPECT_EQ(back->SegmentA()->MarkGroup(), 0);
    EXPECT_EQ(back->MarkCount(), 0);
}

}  // namespace
}  // namespace tl
