#include "apps/geometry/figures/geo_further_kinds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "apps/geometry/figures/geo_figure_kinds.h"
#include "figure_test_support.h"
#include "plot/view_box.h"

namespace tl {
namespace {

BcdValue N(int n) { return BcdValue::BcdValFromInt(n); }

bool SameReal(const BcdValue& a, const BcdValue& b) { return std::memcmp(&a.Real(), &b.Real(), sizeof(BcdReal)) == 0; }

TEST(GeoPolygon, BoxIsTheUnionOfItsFirstListAndNoneWhenEmpty) {
    GeoPolygon polygon;
    ViewBox box;
    EXPECT_FALSE(polygon.GetBoundingBox(box, 0));
    polygon.Vertices().Append(new GeoLine);  // no box of its own
    EXPECT_FALSE(polygon.GetBoundingBox(box, 0));
    polygon.Vertices().Append(new GeoCircle(N(0), N(0), N(1)));
    polygon.Vertices().Append(new GeoCircle(N(5), N(-2), N(2)));
    ASSERT_TRUE(polygon.GetBoundingBox(box, 0));
    EXPECT_TRUE(SameReal(box.xmin, N(-1)));
    EXPECT_TRUE(SameReal(box.xmax, N(7)));
    EXPECT_TRUE(SameReal(box.ymin, N(-4)));
    EXPECT_TRUE(SameReal(box.ymax, N(1)));
}

TEST(GeoTransformFigure, StartsAsTheIdentity) {
    const GeoTransformFigure t;
    const GeoMatrix3 identity = GeoMatrix3::Identity();
    for (const GeoMatrix3* m : {&t.Current(), &t.Saved()}) {
        for (int i = 0; i < 9; ++i) {
            EXPECT_TRUE(SameReal(m->m[i], N(i % 4 == 0 ? 1 : 0))) << i;
            EXPECT_TRUE(SameReal(m->n[i], identity.n[i])) << i;
        }
        EXPECT_TRUE(SameReal(m->det, N(1)));
        EXPECT_TRUE(SameReal(m->scale, N(1)));
    }
    EXPECT_EQ(t.Flag(), 0);
}

TEST(GeoFurtherKinds, DefaultsOfTheValueCarryingKinds) {
    EXPECT_EQ(GeoDependent49().Value(), 72);
    EXPECT_EQ(GeoDependent49(nullptr, nullptr, 5).Value(), 5);
    GeoDependent53 kind53;
    EXPECT_EQ(kind53.Parameter(), 72);
    EXPECT_EQ(kind53.IsDependent(), 1);

    GeoTextFigure text;
    EXPECT_TRUE(text.IsPinned());
    text.SetText(MbString("abc"));
    EXPECT_STREQ(text.DisplayText().Text(), "abc");
    GeoThirdTextFigure third;
    third.SetText(MbString("first"));
    third.SetThirdText(MbString("third"));
    EXPECT_STREQ(third.DisplayText().Text(), "third");
    EXPECT_STREQ(third.GetText().Text(), "first");

    GeoDependent29 kind29;
    kind29.SetFlagsA(0);
    kind29.SetParameter(N(3));
    EXPECT_TRUE(SameReal(kind29.ExtraValue(), N(3)));
    EXPECT_EQ(kind29.FlagsA() & kGeoAValueSet, kGeoAValueSet);
}

TEST(GeoFurtherKinds, ShapesWithReferencesStartEmptyAndLetGoOfTheirFiguresOnDestruction) {
    bool deleted[5] = {};
    bool kept = false;
    auto* shared = new test::PlainFigure(7, 0, &kept);
    OsRefHandle outside(shared);
    {
        GeoShapeWithFiveRefs five;
        EXPECT_EQ(five.TypeCode(), 31);
        EXPECT_EQ(five.AttachClass(), 1);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(five.Figure(i), nullptr);
        for (int i = 0; i < 4; ++i) five.SetFigure(i, new test::PlainFigure(7, 0, &deleted[i]));
        five.SetFigure(4, shared);
        EXPECT_EQ(five.Figure(5), nullptr);

        GeoShapeWithSixRefs six;
        EXPECT_EQ(six.TypeCode(), 32);
        six.SetFigure(5, new test::PlainFigure(7, 0, &deleted[4]));
        EXPECT_EQ(shared->UseCount(), 2);
    }
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(deleted[i]) << i;
    EXPECT_FALSE(kept);
    EXPECT_EQ(shared->UseCount(), 1);
}

TEST(GeoFurtherKinds, TextFiguresWithListsAndReferencesStartEmptyAndPinned) {
    const GeoListTextFigure listed;
    EXPECT_EQ(listed.TypeCode(), 15);
    EXPECT_EQ(listed.ShapeClass(), 16);
    EXPECT_TRUE(listed.IsPinned());
    EXPECT_EQ(listed.FurtherText().ByteLength(), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(listed.List(i).Count(), 0);
    const GeoTwoRefTextFigure twoRefs;
    EXPECT_EQ(twoRefs.TypeCode(), 59);
    EXPECT_EQ(twoRefs.ShapeClass(), 16);
}

TEST(GeoFurtherKinds, ClonesCopyTheirValuesOntoNewParents) {
    GeoPoint p;
    GeoPoint q;
    const GeoDependent34 kind34(&p, BcdPoint(N(2), N(3)));
    std::unique_ptr<GeoDependentFigure> clone34(kind34.MakeForParents(&q, &p));
    EXPECT_EQ(clone34->ParentA(), &q);
    EXPECT_EQ(clone34->ParentB(), nullptr);
    EXPECT_EQ(clone34->TypeCode(), 34);
    BcdPoint direction;
    clone34->GetDirection(direction);
    EXPECT_TRUE(SameReal(direction.y, N(3)));
    EXPECT_EQ(clone34->Weight(), 1);
}

}  // namespace
}  // namespace tl
