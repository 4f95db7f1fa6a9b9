#include "apps/geometry/figures/geo_equal_length.h"
#include "apps/geometry/figures/geo_further_kinds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "apps/geometry/figures/geo_figure_kinds.h"
#include "apps/geometry/figures/geo_figure_factory.h"
#include "figure_test_support.h"
#include "mathdisplay/mth_box.h"
#include "mathdisplay/mth_text_box.h"
#include "plot/view_box.h"

namespace tl {
namespace {

BcdValue N(int n) { return BcdValue::BcdValFromInt(n); }

bool SameReal(const BcdValue& a, const BcdValue& b) { return std::memcmp(&a.Real(), &b.Real(), sizeof(BcdReal)) == 0; }

TEST(GeoRegion, BoxIsTheUnionOfItsFirstListAndNoneWhenEmpty) {
    GeoRegion polygon;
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
    text.SetLabelText(MbString("abc"));
    EXPECT_STREQ(text.DisplayText().Text(), "abc");
    GeoMeasureFigure third;
    third.SetLabelText(MbString("first"));
    third.SetValueText(MbString("third"));
    EXPECT_STREQ(third.DisplayText().Text(), "third");
    EXPECT_STREQ(third.GetLabelText().Text(), "first");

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
        GeoEqualLengthAtPoint five;
        EXPECT_EQ(five.TypeCode(), 31);
        EXPECT_EQ(five.AttachClass(), 1);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(five.Figure(i), nullptr);
        for (int i = 0; i < 4; ++i) five.SetFigure(i, new test::PlainFigure(7, 0, &deleted[i]));
        five.SetFigure(4, shared);
        EXPECT_EQ(five.Figure(5), nullptr);

        GeoEqualLength six;
        EXPECT_EQ(six.TypeCode(), 32);
        six.SetFigure(5, new test::PlainFigure(7, 0, &deleted[4]));
        EXPECT_EQ(shared->UseCount(), 2);
    }
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(deleted[i]) << i;
    EXPECT_FALSE(kept);
    EXPECT_EQ(shared->UseCount(), 1);
}

TEST(GeoFurtherKinds, MathTextFiguresStartPinned) {
    const GeoMathTextFigure twoRefs;
    EXPECT_TRUE(twoRefs.IsPinned());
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
    EXPECT_EQ(clone34->IsSpecialKind(), 1);
    const GeoDependent48 kind48(&p, &q, BcdPoint(N(2), N(3)));
    std::unique_ptr<GeoDependentFigure> clone48(kind48.MakeForParents(&q, &p));
    EXPECT_EQ(clone48->ParentB(), &p);
    EXPECT_EQ(clone48->TypeCode(), 48);
    EXPECT_EQ(clone48->Weight(), 2);
}

std::vector<std::uint8_t> WriteTagged(GeoFigure& figure) {
    return test::WriteTwoPass([&](DataOutStream& out) { GeoWriteTaggedFigure(out, figure); }).bytes;
}

OsRefHandle ReadTagged(const std::vector<std::uint8_t>& bytes, int version = 3, std::int32_t* error = nullptr) {
    DataInStream in;
    test::ReaderOver(in, bytes);
    in.SwapMode(static_cast<std::uint16_t>(version));
    OsRefHandle held(GeoReadTaggedFigure(in));
    if (error != nullptr) *error = in.GetError();
    return held;
}

TEST(GeoFurtherKinds, RecordsReadBackByteEqual) {
    OsRefHandle a(new GeoPoint(N(1), N(2)));
    OsRefHandle b(new GeoPoint(N(3), N(4)));
    auto* pa = static_cast<GeoFigure*>(a.Get());
    auto* pb = static_cast<GeoFigure*>(b.Get());

    GeoRegion polygon;
    polygon.Vertices().Append(pa);
    polygon.Vertices().Append(pb);
    polygon.Arcs().Append(new GeoArc);
    GeoTransformFigure general;
    general.SetCurrent(GeoMatrix3::RotationAbout(N(1), BcdPoint(N(2), N(0))));
    GeoTranslation translation(N(5), N(-1));
    GeoReflection reflection(GeoLineEq(N(0), N(1), N(-2)));
    GeoRotation rotation(BcdPoint(N(1), N(1)), N(3));
    GeoDilation dilation(BcdPoint(N(-1), N(0)), N(2));
    GeoTextFigure text;
    text.SetPoint(N(1), N(2));
    text.SetLabelText(MbString("Area: "));
    text.SetPinPixel(GuiPoint{-7, 300});
    GeoMathTextFigure mathText;
    mathText.SetPoint(N(-1), N(1));
    mathText.SetBox(RefHandle(MthTextBox::FromString(MbString("x+1"))));
    GeoMathTextFigure emptyMath;
    GeoEqualLengthAtPoint five;
    five.SetFigure(0, pa);
    five.SetFigure(4, pb);
    GeoEqualLength six;
    six.SetFigure(5, pa);

    for (GeoFigure* f : std::initializer_list<GeoFigure*>{&polygon, &general, &translation, &reflection, &rotation, &dilation,
                                                          &text, &mathText, &emptyMath, &five, &six}) {
        SCOPED_TRACE(f->TypeCode());
        const std::vector<std::uint8_t> bytes = WriteTagged(*f);
        std::int32_t error = -1;
        OsRefHandle back = ReadTagged(bytes, 3, &error);
        ASSERT_EQ(error, 0);
        ASSERT_TRUE(back.IsSet());
        EXPECT_EQ(static_cast<GeoFigure*>(back.Get())->TypeCode(), f->TypeCode());
        EXPECT_EQ(WriteTagged(*static_cast<GeoFigure*>(back.Get())), bytes);
    }

    OsRefHandle textBack = ReadTagged(WriteTagged(text));
    auto* readText = static_cast<GeoTextFigure*>(textBack.Get());
    EXPECT_STREQ(readText->GetLabelText().Text(), "Area: ");
    EXPECT_EQ(readText->PinPixel().x, -7);
    EXPECT_EQ(readText->PinPixel().y, 300);
    EXPECT_TRUE(readText->IsPinned());

    OsRefHandle mathBack = ReadTagged(WriteTagged(mathText));
    auto* box = dynamic_cast<MthBox*>(static_cast<GeoMathTextFigure*>(mathBack.Get())->Box().Raw());
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->GetLinearTextOrZero().Text(), "x+1");
}

TEST(GeoFurtherKinds, ReadingKeepsTwoRowsOfEachMatrixAndTheSecondListFromVersion3) {
    GeoTranslation translation(N(2), N(3));
    GeoMatrix3 m = translation.Current();
    m.m[6] = N(9);  // a third row is never taken back
    translation.SetCurrent(m);
    OsRefHandle back = ReadTagged(WriteTagged(translation));
    auto* t = static_cast<GeoTranslation*>(back.Get());
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(SameReal(t->Current().m[2], N(2)));
    EXPECT_TRUE(SameReal(t->Current().m[5], N(3)));
    EXPECT_TRUE(SameReal(t->Current().m[6], N(0)));
    EXPECT_TRUE(SameReal(t->Current().m[8], N(1)));
    EXPECT_TRUE(SameReal(t->Current().det, N(1)));
    EXPECT_TRUE(SameReal(t->Vector().y, N(3)));

    OsRefHandle a(new GeoPoint(N(1), N(2)));
    GeoRegion polygon;
    polygon.Vertices().Append(static_cast<GeoFigure*>(a.Get()));
    polygon.Arcs().Append(new GeoArc);
    const std::vector<std::uint8_t> bytes = WriteTagged(polygon);
    OsRefHandle v3 = ReadTagged(bytes, 3);
    ASSERT_TRUE(v3.IsSet());
    EXPECT_EQ(static_cast<GeoRegion*>(v3.Get())->Arcs().Count(), 1);
    // Version 2 streams have no second list: its bytes are left unread.
    DataInStream in;
    test::ReaderOver(in, bytes);
    in.SwapMode(2);
    OsRefHandle v2(GeoReadTaggedFigure(in));
    ASSERT_TRUE(v2.IsSet());
    EXPECT_EQ(static_cast<GeoRegion*>(v2.Get())->Vertices().Count(), 1);
    EXPECT_EQ(static_cast<GeoRegion*>(v2.Get())->Arcs().Count(), 0);
    EXPECT_LT(in.TotalRead(), bytes.size());
}

TEST(GeoFurtherKinds, DamagedPolygonListsAreRefused) {
    GeoRegion polygon;
    OsRefHandle a(new GeoPoint(N(1), N(2)));
    polygon.Vertices().Append(static_cast<GeoFigure*>(a.Get()));
    std::vector<std::uint8_t> bytes = WriteTagged(polygon);
    // Every cut-off record fails and frees what it read (the leak checker
    // watches the rest).
    for (std::size_t n = 0; n + 1 < bytes.size(); ++n) {
        std::int32_t error = 0;
        OsRefHandle back = ReadTagged(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + n), 3, &error);
        EXPECT_FALSE(back.IsSet()) << n;
    }
}

}  // namespace
}  // namespace tl
