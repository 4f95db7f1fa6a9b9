#include "apps/geometry/figures/geo_linked_figures.h"

#include <gtest/gtest.h>

#include <vector>

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_dependent_figure.h"
#include "apps/geometry/figures/geo_figure_factory.h"
#include "apps/geometry/figures/geo_point.h"
#include "figure_test_support.h"

namespace tl {
namespace {

BcdValue N(int n) { return BcdValue::BcdValFromInt(n); }

// A dependent of the given code and attachment class on one parent.
class Link : public GeoDependentFigure {
public:
    Link(int code, int shapeClass, GeoFigure* parent) : GeoDependentFigure(parent, nullptr), code_(code), class_(shapeClass) {}
    int TypeCode() const override { return code_; }
    int ShapeClass() const override { return class_; }

private:
    int code_;
    int class_;
};

TEST(GeoTriadFigure, AttachesOnlyAtWeightSum4) {
    GeoMidpointRelation triad;
    for (int weights : {3, 4, 5}) {
        GeoMidpointRelation t;
        // Dependents of weight 1 make up the sum.
        for (int i = 0; i < weights; ++i) {
            auto* d = new test::PlainFigure;
            d->SetWeight(1);
            t.AddDependent(d);
        }
        t.RecountWeight();
        GeoFigure* out = &triad;
        EXPECT_EQ(t.MakeAttachment(&out, true), weights == 4) << weights;
        EXPECT_EQ(out, nullptr);
    }
}

TEST(GeoTriadFigure, InheritsSelectionAndDeletionFromItsParents) {
    auto* a = new GeoPoint;
    auto* b = new GeoPoint;
    auto* c = new GeoPoint;
    GeoMidpointRelation triad(a, b, c);
    a->SetFlagsB(a->FlagsB() | kGeoBSelected);
    b->SetFlagsB(b->FlagsB() | kGeoBInherited);
    triad.InheritSelection();
    EXPECT_EQ(triad.FlagsB() & kGeoBInherited, 0);  // c is neither
    c->SetFlagsB(c->FlagsB() | kGeoBSelected);
    triad.InheritSelection();
    EXPECT_NE(triad.FlagsB() & kGeoBInherited, 0);

    triad.InheritDeletion();
    EXPECT_EQ(triad.FlagsA() & kGeoADeleteMark, 0);
    b->SetFlagsA(b->FlagsA() | kGeoADeleteMark);
    triad.InheritDeletion();
    EXPECT_NE(triad.FlagsA() & kGeoADeleteMark, 0);
}

TEST(GeoTriadFigure, CopyPassBuildsTheCloneOnTheParentsCopies) {
    auto* a = new GeoPoint(N(1), N(1));
    auto* b = new GeoPoint(N(2), N(2));
    GeoMidpointRelation triad(a, b, a);
    FigureList list;
    auto* copy = static_cast<GeoTriadFigure*>(triad.CopyInto(list));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(0), a->CopyMemo());
    EXPECT_EQ(copy->Parent(2), a->CopyMemo());
    EXPECT_NE(copy->Parent(0), a);
    EXPECT_TRUE(copy->Parent(1)->SameValueAs(b));
    EXPECT_EQ(list.Count(), 3);  // two points and the triad, each once
    EXPECT_EQ(triad.CopyInto(list), copy);
}

TEST(GeoRegularPolygon, WithoutType56DependentsIsMarkedSelectedThroughItsParents) {
    GeoRegularPolygon alone;
    alone.InheritSelection();
    EXPECT_NE(alone.FlagsB() & kGeoBInherited, 0);

    GeoPoint parent;
    GeoRegularPolygon pair;
    auto* link = new Link(56, 34, &parent);
    pair.AddDependent(link);
    pair.InheritSelection();
    EXPECT_EQ(pair.FlagsB() & kGeoBInherited, 0);
    parent.SetFlagsB(parent.FlagsB() | kGeoBSelected);
    pair.InheritSelection();
    EXPECT_NE(pair.FlagsB() & kGeoBInherited, 0);
    pair.RemoveDependent(link);
}

TEST(GeoRegularPolygon, BuilderForWeight4ChoosesByTheFirstDependent) {
    GeoPoint parent;
    for (int cls : {33, 34, 35}) {
        GeoRegularPolygon pair;
        auto* d = new Link(55, cls, &parent);
        d->SetWeight(4);
        pair.AddDependent(d);
        pair.RecountWeight();
        ASSERT_EQ(pair.WeightSum(), 4);
        EXPECT_EQ(pair.MakeAttachment(nullptr, false), cls != 35) << cls;
    }
}

TEST(GeoLinkedFigures, TriadAndPairRecordsReadBackByteEqual) {
    auto* a = new GeoPoint(N(1), N(2));
    auto* b = new GeoPoint(N(3), N(4));
    GeoMidpointRelation triad(a, b, nullptr);
    triad.SetFurther(2, a);
    GeoRegularPolygon pair(b, a, 7);
    auto write = [](std::vector<GeoFigure*> figures) {
        return test::WriteTwoPass([&](DataOutStream& out) {
                   for (GeoFigure* f : figures) GeoWriteTaggedFigure(out, *f);
               })
            .bytes;
    };
    const std::vector<std::uint8_t> bytes = write({&triad, &pair});
    DataInStream in;
    test::ReaderOver(in, bytes);
    OsRefHandle t(GeoReadTaggedFigure(in));
    OsRefHandle p(GeoReadTaggedFigure(in));
    ASSERT_EQ(in.GetError(), 0);
    auto* readPair = static_cast<GeoRegularPolygon*>(p.Get());
    EXPECT_EQ(readPair->VertexCount(), 7);
    EXPECT_EQ(readPair->Centre(), static_cast<GeoTriadFigure*>(t.Get())->Parent(1));
    EXPECT_EQ(readPair->FirstVertex(), static_cast<GeoTriadFigure*>(t.Get())->Parent(0));
    EXPECT_EQ(write({static_cast<GeoFigure*>(t.Get()), readPair}), bytes);

    GeoRegularPolygon other;
    other.CopyValueFrom(readPair);
    EXPECT_EQ(other.VertexCount(), 7);

    // A count below three would divide by zero: the record is damaged.
    for (std::int32_t count : {2, 0, -7}) {
        GeoRegularPolygon bad(b, a, count);
        const std::vector<std::uint8_t> badBytes = write({&bad});
        DataInStream badIn;
        test::ReaderOver(badIn, badBytes);
        OsRefHandle back(GeoReadTaggedFigure(badIn));
        EXPECT_NE(badIn.GetError(), 0) << count;
    }
}

}  // namespace
}  // namespace tl
