#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_circle.h"
#include "apps/geometry/figures/geo_figure_factory.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_linked_figures.h"
#include "apps/geometry/figures/geo_point.h"
#include "apps/geometry/figures/geo_point_solvers.h"
#include "apps/geometry/figures/geo_relation_solvers.h"
#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/figures/geo_sheet_services.h"
#include "figure_test_support.h"
#include "numbers/bcd_fallback.h"

namespace tl {
namespace {

BcdValue N(int n) { return BcdValue::BcdValFromInt(n); }
double D(const BcdValue& v) { return BcdFallbackRealToDouble(v.Real()); }

BcdPoint PositionOf(const GeoFigure* f) {
    BcdPoint p;
    f->GetPoint(p);
    return p;
}

GeoLineEq LineOf(const GeoFigure* f) {
    GeoLineEq l;
    f->GetLine(l);
    return l;
}

::testing::AssertionResult Near(const BcdPoint& got, double x, double y) {
    if (std::fabs(D(got.x) - x) < 1e-9 && std::fabs(D(got.y) - y) < 1e-9) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << D(got.x) << ", " << D(got.y) << "), expected (" << x << ", " << y
                                         << ")";
}

::testing::AssertionResult NearLine(const GeoLineEq& got, double a, double b, double c) {
    if (std::fabs(D(got.a) - a) < 1e-9 && std::fabs(D(got.b) - b) < 1e-9 && std::fabs(D(got.c) - c) < 1e-9)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "line (" << D(got.a) << ", " << D(got.b) << ", " << D(got.c)
                                         << "), expected (" << a << ", " << b << ", " << c << ")";
}

// A sheet that keeps what it is given and attaches relations to their parents.
class Sheet : public GeoSheetServices {
public:
    ~Sheet() override { all.DetachAll(); }
    GeoFigure* ImageOf(GeoFigure*, GeoFigure*, GeoFigure*) override { return nullptr; }
    GeoFigure* Add(GeoFigure* figure) override {
        all.Append(figure);
        added.push_back(figure);
        figure->OnAttach(0);
        return nullptr;
    }
    GeoFigure* FindEqual(const GeoFigure*) override { return nullptr; }
    void ReleaseLabel(const MbString&) override {}

    template <class F>
    F* Keep(F* figure) {
        all.Append(figure);
        return figure;
    }
    GeoPoint* Point(int x, int y) {
        auto* p = Keep(new GeoPoint(N(x), N(y)));
        p->SetFlagsC(0);
        return p;
    }
    GeoLine* Line(int a, int b, int c) {
        auto* line = Keep(new GeoLine);
        line->SetLine(N(a), N(b), N(c));
        return line;
    }

    FigureList all;
    std::vector<GeoFigure*> added;
};

// The planner has settled the link of the given part and used up one of
// the relation's freedoms: the relation computes that part.
std::unique_ptr<GeoConstruction> Drive(GeoTriadFigure& relation, int part) {
    for (int i = 0; i < 3; ++i) {
        GeoFigure* link = relation.Link(i);
        const std::uint16_t a = link->FlagsA();
        link->SetFlagsA(static_cast<std::uint16_t>(i == part ? a | kGeoASkipped : a & ~kGeoASkipped));
    }
    relation.StoreWeight();
    relation.AddToWeightSum(4 - relation.WeightSum());
    GeoConstruction* made = nullptr;
    EXPECT_TRUE(relation.MakeConstruction(&made, true));
    std::unique_ptr<GeoConstruction> c(made);
    if (c != nullptr) {
        c->Bind();
        c->Recompute();
    }
    return c;
}

TEST(GeoThreeFigureRelations, APerpendicularBisectorFromTwoPointsMakesAndHoldsItsLine) {
    Sheet s;
    GeoPoint* a = s.Point(1, 1);
    GeoPoint* b = s.Point(-2, 5);
    auto* relation = s.Keep(new GeoPerpendicularBisector(a, b, nullptr));
    relation->AddHelpers(s);
    GeoFigure* line = relation->Parent(2);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->TypeCode(), 6);
    ASSERT_EQ(s.added.size(), 4u);  // the line and three links
    EXPECT_EQ(s.added[0], line);
    for (int i = 0; i < 3; ++i) {
        auto* link = dynamic_cast<GeoDependentFigure*>(relation->Link(i));
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->TypeCode(), 46);
        EXPECT_EQ(link->ParentA(), relation);
        EXPECT_EQ(link->ParentB(), relation->Parent(i));
    }
    EXPECT_TRUE(NearLine(LineOf(line), -0.6, 0.8, -2.7));
    // Links made once: a second pass adds nothing.
    relation->AddHelpers(s);
    EXPECT_EQ(s.added.size(), 4u);

    // The line follows its points; an end follows the other end and the line.
    a->SetPoint(N(3), N(1));
    b->SetPoint(N(3), N(5));
    auto toLine = Drive(*relation, 2);
    ASSERT_NE(dynamic_cast<PerpendicularBisectorLine*>(toLine.get()), nullptr);
    EXPECT_TRUE(NearLine(LineOf(line), 0, 1, -3));
    auto toB = Drive(*relation, 1);
    ASSERT_NE(dynamic_cast<MirrorImage*>(toB.get()), nullptr);
    a->SetPoint(N(0), N(0));
    toB->Recompute();
    EXPECT_TRUE(Near(PositionOf(b), 0, 6));
    auto toA = Drive(*relation, 0);
    b->SetPoint(N(7), N(4));
    toA->Recompute();
    EXPECT_TRUE(Near(PositionOf(a), 7, 2));
}

TEST(GeoThreeFigureRelations, OppositeAngleBisectorChoicesHoldPerpendicularBisectors) {
    Sheet s;
    GeoLine* horizontal = s.Line(0, 1, -1);  // y = 1
    GeoLine* slanted = s.Line(1, -1, 1);     // y = x + 1, meeting it at (0, 1)
    auto* one = s.Keep(new GeoAngleBisector(horizontal, slanted, 1));
    auto* other = s.Keep(new GeoAngleBisector(horizontal, slanted, -1));
    EXPECT_EQ(one->SignB(), -other->SignB());
    one->AddHelpers(s);
    other->AddHelpers(s);
    const GeoLineEq l1 = LineOf(one->Parent(2));
    const GeoLineEq l2 = LineOf(other->Parent(2));
    EXPECT_NEAR(D(l1.a) * D(l2.a) + D(l1.b) * D(l2.b), 0, 1e-9);
    for (const GeoLineEq& l : {l1, l2}) {
        EXPECT_NEAR(D(l.b) * 1 + D(l.c), 0, 1e-9);  // through (0, 1)
        EXPECT_NEAR(std::hypot(D(l.a), D(l.b)), 1, 1e-9);
    }
    // The bisector is held when a line turns.
    slanted->SetLine(N(1), N(0), N(0));  // x = 0, meeting y = 1 at (0, 1)
    auto hold = Drive(*one, 2);
    ASSERT_NE(dynamic_cast<AngleBisectorLine*>(hold.get()), nullptr);
    const GeoLineEq turned = LineOf(one->Parent(2));
    EXPECT_NEAR(std::fabs(D(turned.a)), std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(std::fabs(D(turned.b)), std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(D(turned.b) + D(turned.c), 0, 1e-9);
    // Parallel lines have no angle: the bisector is left invalid.
    slanted->SetLine(N(0), N(1), N(3));
    hold->Recompute();
    EXPECT_EQ(one->Parent(2)->FlagsA() & kGeoAValueSet, 0);

    // The signs are stored after the parts and links (dropped here: a link
    // names the relation, which the relation's own record cannot hold).
    other->DetachLinks();
    auto write = [](GeoFigure& f) {
        return test::WriteTwoPass([&](DataOutStream& out) { GeoWriteTaggedFigure(out, f); }).bytes;
    };
    const std::vector<std::uint8_t> bytes = write(*other);
    DataInStream in;
    test::ReaderOver(in, bytes);
    OsRefHandle held(GeoReadTaggedFigure(in));
    ASSERT_EQ(in.GetError(), 0);
    auto* back = dynamic_cast<GeoAngleBisector*>(static_cast<GeoFigure*>(held.Get()));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->SignA(), other->SignA());
    EXPECT_EQ(back->SignB(), other->SignB());
    EXPECT_EQ(write(*back), bytes);
}

TEST(GeoThreeFigureRelations, AMidpointRelationMovesTheDrivenPart) {
    Sheet s;
    GeoPoint* a = s.Point(1, 2);
    GeoPoint* b = s.Point(5, -4);
    GeoPoint* m = s.Point(0, 0);
    auto* relation = s.Keep(new GeoMidpointRelation(a, b, m));
    relation->AddHelpers(s);
    EXPECT_EQ(s.added.size(), 3u);
    auto toMid = Drive(*relation, 2);
    EXPECT_TRUE(Near(PositionOf(m), 3, -1));
    // Dragging the midpoint moves the driven end to 2C - A.
    auto toB = Drive(*relation, 1);
    m->SetPoint(N(0), N(0));
    toB->Recompute();
    EXPECT_TRUE(Near(PositionOf(b), -1, -2));
    auto toA = Drive(*relation, 0);
    toA->Recompute();
    EXPECT_TRUE(Near(PositionOf(a), 1, 2));
}

TEST(GeoThreeFigureRelations, DeletingATangentsPointDeletesItsLine) {
    Sheet s;
    auto* circle = s.Keep(new GeoCircle(N(0), N(0), N(1)));
    GeoPoint* point = s.Point(1, 0);
    GeoLine* tangent = s.Line(1, 0, -1);
    auto* relation = s.Keep(new GeoTangentRelation(circle, point, tangent));
    relation->AddHelpers(s);
    // The curve's and the point's links run from them to the relation.
    EXPECT_EQ(dynamic_cast<GeoDependentFigure*>(relation->Link(0))->ParentA(), circle);
    EXPECT_EQ(dynamic_cast<GeoDependentFigure*>(relation->Link(2))->ParentA(), relation);
    point->SetFlagsA(point->FlagsA() | kGeoADeleteMark);
    relation->InheritDeletion();
    EXPECT_NE(relation->FlagsA() & kGeoADeleteMark, 0);
    EXPECT_NE(tangent->FlagsA() & kGeoADeleteMark, 0);
    for (int i = 0; i < 3; ++i) EXPECT_NE(relation->Link(i)->FlagsA() & kGeoADeleteMark, 0) << i;
    EXPECT_EQ(circle->FlagsA() & kGeoADeleteMark, 0);

    // Chosen with its curve and line, it carries its point along.
    GeoLine* other = s.Line(0, 1, -1);
    GeoTangentRelation second(circle, s.Point(0, 1), other);
    circle->SetFlagsB(circle->FlagsB() | kGeoBSelected);
    second.InheritSelection();
    EXPECT_EQ(second.FlagsB() & kGeoBInherited, 0);
    other->SetFlagsB(other->FlagsB() | kGeoBSelected);
    second.InheritSelection();
    EXPECT_NE(second.FlagsB() & kGeoBInherited, 0);
    EXPECT_NE(second.Parent(1)->FlagsB() & kGeoBInherited, 0);

    // A bisector relation goes with any of its parts.
    GeoPerpendicularBisector bisector(s.Point(0, 0), point, tangent);
    bisector.InheritDeletion();
    EXPECT_NE(bisector.FlagsA() & kGeoADeleteMark, 0);
}

TEST(GeoThreeFigureRelations, ATangentRelationHoldsTheTangentLineAtItsPoint) {
    Sheet s;
    auto* circle = s.Keep(new GeoCircle(N(1), N(1), N(5)));
    GeoPoint* point = s.Point(4, 5);
    GeoLine* tangent = s.Line(1, 0, 0);
    auto* relation = s.Keep(new GeoTangentRelation(circle, point, tangent));
    relation->AddHelpers(s);
    // Whichever link the planner settled, the line is the one computed.
    for (int part : {2, 1, 0}) {
        tangent->SetLine(N(1), N(0), N(0));
        point->SetPoint(N(4), N(5));
        auto hold = Drive(*relation, part);
        ASSERT_NE(dynamic_cast<TangentLineAtPoint*>(hold.get()), nullptr) << part;
        // Normal (3, 4) / 5 through (4, 5): 3x + 4y - 32 = 0.
        const GeoLineEq l = LineOf(tangent);
        const double sign = D(l.a) < 0 ? -1 : 1;
        EXPECT_TRUE(NearLine(l, sign * 0.6, sign * 0.8, sign * -6.4)) << part;
        // The point moves round the curve: the line turns with it.
        point->SetPoint(N(-4), N(1));
        hold->Recompute();
        const GeoLineEq turned = LineOf(tangent);
        EXPECT_NEAR(std::fabs(D(turned.a)), 1, 1e-9) << part;
        EXPECT_NEAR(D(turned.c) / D(turned.a), 4, 1e-9) << part;
    }
    // On a figure with no tangent the line is left invalid.
    auto* onLine = s.Keep(new GeoTangentRelation(s.Line(0, 1, 0), s.Point(2, 0), tangent));
    onLine->AddHelpers(s);
    auto none = Drive(*onLine, 2);
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(GeoIsValid(tangent));
}

TEST(GeoThreeFigureRelations, TheFactoryMakesEachRelation) {
    for (int code : {42, 43, 44, 51}) {
        OsRefHandle made(GeoFigureFactory::Create(code));
        ASSERT_TRUE(made.IsSet()) << code;
        auto* relation = dynamic_cast<GeoTriadFigure*>(static_cast<GeoFigure*>(made.Get()));
        ASSERT_NE(relation, nullptr) << code;
        EXPECT_EQ(relation->TypeCode(), code);
        EXPECT_EQ(relation->AttachClass(), 2);
    }
}

}  // namespace
}  // namespace tl
