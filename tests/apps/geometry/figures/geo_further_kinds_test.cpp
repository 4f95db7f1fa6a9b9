#include "apps/geometry/figures/geo_further_kinds.h"

#include <gtest/gtest.h>

#include <cstring>

#include "apps/geometry/figures/geo_figure_kinds.h"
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
    EXPECT_EQ(GeoDependentWithParameter().Parameter(), 72);
    EXPECT_EQ(GeoDependentWithParameter(5).Parameter(), 5);
    GeoDependentWithParameterReals kind53;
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

    GeoDependentWithReals kind29;
    kind29.SetFlagsA(0);
    kind29.SetParameter(N(3));
    EXPECT_TRUE(SameReal(kind29.Real(0), N(3)));
    EXPECT_EQ(kind29.FlagsA() & kGeoAValueSet, kGeoAValueSet);
}

TEST(GeoFurtherKinds, ClonesCopyTheirValuesOntoNewParents) {
    GeoPoint p;
    GeoPoint q;
    const GeoDependentWithPoint kind34(34, &p, BcdPoint(N(2), N(3)));
    std::unique_ptr<GeoDependentWithPoint> clone34(kind34.CloneWith(&q));
    EXPECT_EQ(clone34->ParentA(), &q);
    EXPECT_EQ(clone34->TypeCode(), 34);
    EXPECT_TRUE(SameReal(clone34->Point().y, N(3)));
    EXPECT_EQ(clone34->Weight(), 1);

    GeoDependentWithParameterReals kind53(&p, &q);
    for (int i = 0; i < 5; ++i) kind53.SetReal(i, N(i + 1));
    std::unique_ptr<GeoDependentWithParameterReals> clone53(kind53.CloneWith(&q, &p));
    EXPECT_EQ(clone53->ParentA(), &q);
    EXPECT_TRUE(SameReal(clone53->Real(2), N(3)));
    EXPECT_TRUE(SameReal(clone53->Real(3), N(0)));
}

}  // namespace
}  // namespace tl
