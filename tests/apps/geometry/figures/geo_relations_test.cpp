#include "apps/geometry/figures/geo_relations.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_equal_length.h"
#include "apps/geometry/figures/geo_figure_factory.h"
#include "apps/geometry/figures/geo_figure_kinds.h"
#include "figure_test_support.h"
#include "numbers/bcd_value_hooks.h"

namespace tl {
namespace {

BcdValue N(int n) { return BcdValue::BcdValFromInt(n); }
BcdValue Ratio(int n, int d) { return N(n) / N(d); }

bool SameReal(const BcdValue& a, const BcdValue& b) { return std::memcmp(&a.Real(), &b.Real(), sizeof(BcdReal)) == 0; }

std::vector<std::uint8_t> WriteTagged(GeoFigure& figure) {
    return test::WriteTwoPass([&](DataOutStream& out) { GeoWriteTaggedFigure(out, figure); }).bytes;
}

// Reads one tagged figure; the handle holds it (and so what it read).
OsRefHandle ReadTagged(const std::vector<std::uint8_t>& bytes, std::int32_t* error = nullptr) {
    DataInStream in;
    test::ReaderOver(in, bytes);
    OsRefHandle held(GeoReadTaggedFigure(in));
    if (error != nullptr) *error = in.GetError();
    return held;
}

// Parents of every kind a relation stands on.
struct Parents {
    GeoPoint p{N(0), N(0)};
    GeoPoint q{N(3), N(4)};
    GeoLine horizontal;  // y = 0
    GeoLine slanted;
    GeoCircle circle{N(0), N(0), N(1)};
    GeoPoint top{N(0), N(1)};
    Parents() { slanted.SetLine(Ratio(3, 5), Ratio(4, 5), N(-2)); }
};

struct RelationCase {
    int code;
    int shapeClass;
    int weight;
    std::function<GeoDependentFigure*(Parents&)> make;
    // Checks what the class holds beyond its parents.
    std::function<void(const GeoDependentFigure&)> extras;
};

std::vector<RelationCase> AllRelations() {
    auto plain = [](int code) {
        return [code](Parents& f) -> GeoDependentFigure* {
            switch (code) {
                case 27: return new GeoDependent27(&f.p, &f.horizontal);
                case 28: return new GeoDependent28(&f.circle, &f.horizontal);
                case 37: return new GeoDependent37(&f.p, &f.circle);
                case 38: return new GeoDependent38(&f.p, &f.circle);
                case 39: return new GeoDependent39(&f.p, &f.circle);
                case 41: return new GeoDependent41(&f.horizontal, &f.p);
                case 46: return new GeoDependent46(&f.p, &f.q);
                case 50: return new GeoDependent50(&f.p, &f.q);
                case 55: return new GeoDependent55(&f.p, &f.q);
                case 62: return new GeoDependent62(&f.horizontal, &f.circle);
                default: return new GeoDependent63(&f.slanted, &f.circle);
            }
        };
    };
    auto none = [](const GeoDependentFigure&) {};
    return {
        {27, 21, 1, plain(27), none},
        {28, 21, 1, plain(28), none},
        {29, 21, 2, [](Parents& f) { return new GeoDependent29(&f.horizontal, &f.slanted, N(7)); },
         [](const GeoDependentFigure& r) { EXPECT_TRUE(SameReal(r.ExtraValue(), N(7))); }},
        {33, 22, 1, [](Parents& f) { return new GeoDependent33(&f.horizontal, &f.slanted, Ratio(1, 2)); },
         [](const GeoDependentFigure& r) {
             EXPECT_TRUE(SameReal(r.ExtraValue(), Ratio(1, 2)));
             // (0, 0) and (6/5, 8/5) as reference points: the midpoint lies
             // above the x axis and on the origin's side of the other line.
             EXPECT_EQ(static_cast<const GeoDependent33&>(r).ChoiceBits(), 0);
         }},
        {34, 23, 1, [](Parents& f) { return new GeoDependent34(&f.horizontal, BcdPoint(N(2), N(-1))); },
         [](const GeoDependentFigure& r) {
             BcdPoint d;
             r.GetDirection(d);
             EXPECT_TRUE(SameReal(d.x, N(2)) && SameReal(d.y, N(-1)));
             EXPECT_EQ(r.ParentB(), nullptr);
         }},
        {36, 27, 1, [](Parents& f) { return new GeoDependent36(&f.circle, N(5)); },
         [](const GeoDependentFigure& r) { EXPECT_TRUE(SameReal(r.ExtraValue(), N(5))); }},
        {37, 18, 2, plain(37), none},
        {38, 19, 2, plain(38), none},
        {39, 20, 1, plain(39), none},
        {41, 26, 2, plain(41), none},
        {46, 24, 2, plain(46), none},
        {48, 29, 2, [](Parents& f) { return new GeoDependent48(&f.p, &f.q, BcdPoint(N(3), N(4))); },
         [](const GeoDependentFigure& r) {
             BcdPoint d;
             r.GetDirection(d);
             EXPECT_TRUE(SameReal(d.x, N(3)) && SameReal(d.y, N(4)));
         }},
        {49, 30, 1, [](Parents& f) { return new GeoDependent49(&f.p, &f.circle, 72); },
         [](const GeoDependentFigure& r) { EXPECT_EQ(static_cast<const GeoDependent49&>(r).Value(), 72); }},
        {50, 32, 0, plain(50), none},
        {53, 31, 1,
         [](Parents& f) {
             // (0, 1) on the unit circle: a quarter turn.
             return new GeoDependent53(&f.top, &f.circle, N(0), N(0), N(2));
         },
         [](const GeoDependentFigure& r) {
             const auto& k = static_cast<const GeoDependent53&>(r);
             EXPECT_TRUE(SameReal(k.Current(), Ratio(1, 4)));
             EXPECT_TRUE(SameReal(k.Initial(), k.Current()));
             EXPECT_TRUE(SameReal(k.End(), N(2)));
         }},
        {55, 33, 2, plain(55), none},
        {56, 34, 2, [](Parents& f) { return new GeoDependent56(&f.p, &f.q, 3); },
         [](const GeoDependentFigure& r) { EXPECT_EQ(static_cast<const GeoDependent56&>(r).Value(), 3); }},
        {60, 35, 2, [](Parents& f) { return new GeoDependent60(&f.p, &f.q, 1); },
         [](const GeoDependentFigure& r) { EXPECT_EQ(static_cast<const GeoDependent60&>(r).Value(), 1); }},
        {62, 36, 1, plain(62), none},
        {63, 37, 1, plain(63), none},
    };
}

TEST(GeoRelations, EveryClassRoundTripsParentsWeightAndWhatItHolds) {
    Parents parents;
    for (const RelationCase& c : AllRelations()) {
        SCOPED_TRACE(c.code);
        OsRefHandle made(c.make(parents));
        auto* relation = static_cast<GeoDependentFigure*>(made.Get());
        EXPECT_EQ(relation->TypeCode(), c.code);
        EXPECT_EQ(relation->ShapeClass(), c.shapeClass);
        EXPECT_EQ(relation->ShapeClass(), GeoTypeInfoOf(c.code).shapeClass);
        EXPECT_EQ(relation->Weight(), c.weight);
        c.extras(*relation);

        const std::vector<std::uint8_t> bytes = WriteTagged(*relation);
        std::int32_t error = -1;
        OsRefHandle back = ReadTagged(bytes, &error);
        ASSERT_EQ(error, 0);
        auto* read = dynamic_cast<GeoDependentFigure*>(static_cast<GeoFigure*>(back.Get()));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->TypeCode(), c.code);
        EXPECT_EQ(read->Weight(), c.weight);
        ASSERT_NE(read->ParentA(), nullptr);
        EXPECT_TRUE(read->ParentA()->SameValueAs(relation->ParentA()));
        EXPECT_EQ(read->ParentB() == nullptr, relation->ParentB() == nullptr);
        if (read->ParentB() != nullptr) {
            EXPECT_TRUE(read->ParentB()->SameValueAs(relation->ParentB()));
        }
        c.extras(*read);
        EXPECT_EQ(WriteTagged(*read), bytes);

        // A copy on the same parents is of the same class with the same data;
        // three classes are never copied.
        std::unique_ptr<GeoDependentFigure> copy(relation->MakeForParents(relation->ParentA(), relation->ParentB()));
        if (c.code == 36 || c.code == 40 || c.code == 41) {
            EXPECT_EQ(copy, nullptr);
            continue;
        }
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->TypeCode(), c.code);
        EXPECT_EQ(copy->Weight(), c.weight);
        EXPECT_EQ(copy->IsSpecialKind(), relation->IsSpecialKind());
        c.extras(*copy);
    }
}

TEST(GeoRelations, DistanceWeighsTwoOnlyBetweenTwoLineLikeFigures) {
    Parents f;
    EXPECT_EQ(GeoDependent29(&f.horizontal, &f.slanted, N(1)).Weight(), 2);
    EXPECT_EQ(GeoDependent29(&f.p, &f.horizontal, N(1)).Weight(), 1);
    EXPECT_EQ(GeoDependent29(&f.circle, &f.horizontal, N(1)).Weight(), 1);
    EXPECT_EQ(GeoDependent29(&f.p, &f.q, N(1)).Weight(), 1);
    // Never counted in its parents' constraint counts.
    GeoDependent50 pairing(&f.p, &f.q);
    pairing.SetFlagsA(static_cast<std::uint16_t>(pairing.FlagsA() | kGeoASkipped));
    EXPECT_EQ(pairing.Weight(), 0);
}

TEST(GeoRelations, CurrentDistanceMeasuresEitherOrderOfParents) {
    GeoPoint origin(N(0), N(0));
    GeoPoint far(N(3), N(4));
    GeoLine y1;
    y1.SetLine(N(0), N(1), N(-1));
    GeoLine yMinus1;
    yMinus1.SetLine(N(0), N(1), N(1));
    GeoCircle circle(N(0), N(0), N(1));
    struct Row {
        GeoFigure* a;
        GeoFigure* b;
        int expected;
    };
    for (const Row& row : {Row{&origin, &y1, 1}, Row{&y1, &origin, 1}, Row{&origin, &far, 5}, Row{&far, &origin, 5},
                           Row{&y1, &yMinus1, 2}, Row{&origin, &circle, 0}}) {
        EXPECT_TRUE(SameReal(GeoDependent29(row.a, row.b, N(0)).CurrentValue(), N(row.expected))) << row.expected;
    }
}

TEST(GeoRelations, AngleChoiceBitsFollowTheLinesOffsetsAndDirections) {
    struct Row {
        int a1, b1, c1;  // the first line a x + b y + c = 0
        int a2, b2, c2;
        int bits;
    };
    // Crossing at the origin: the normals decide; parallel lines: the sides
    // of their middle and the turn between their directions.
    for (const Row& row : {Row{0, 1, 0, 1, 0, 0, 1}, Row{0, 1, 0, -1, 1, 0, 2}, Row{0, 1, 0, 0, 1, -2, 0},
                           Row{0, 1, 0, 0, -1, 2, 3}}) {
        GeoLine l1;
        GeoLine l2;
        l1.SetLine(N(row.a1), N(row.b1), N(row.c1));
        l2.SetLine(N(row.a2), N(row.b2), N(row.c2));
        EXPECT_EQ(GeoDependent33(&l1, &l2, N(1)).ChoiceBits(), row.bits) << row.a2 << row.b2 << row.c2;
        // A copy derives its bits again from its own parents.
        std::unique_ptr<GeoDependentFigure> copy(GeoDependent33(&l1, &l2, N(1)).MakeForParents(&l2, &l1));
        EXPECT_TRUE(SameReal(copy->ExtraValue(), N(1)));
    }
}

TEST(GeoRelations, RelationsOfOneClassCodeOnOnePairStandForEachOther) {
    Parents f;
    const GeoDependent27 held(&f.p, &f.horizontal);
    const GeoDependent28 same(&f.p, &f.horizontal);
    const GeoDependent28 crosswise(&f.horizontal, &f.p);
    const GeoDependent29 distance(&f.horizontal, &f.p, N(1));
    const GeoDependent33 angle(&f.p, &f.horizontal, N(1));
    const GeoDependent28 otherPair(&f.q, &f.horizontal);
    EXPECT_TRUE(same.CanMerge(nullptr));
    EXPECT_TRUE(GeoSameRelation(&same, &held));
    EXPECT_TRUE(GeoSameRelation(&crosswise, &held));
    EXPECT_TRUE(GeoSameRelation(&distance, &held));
    EXPECT_FALSE(GeoSameRelation(&angle, &held));
    EXPECT_FALSE(GeoSameRelation(&otherPair, &held));
    EXPECT_FALSE(GeoSameRelation(&f.p, &held));
}

TEST(GeoRelations, AHeldValueIsUsableUnlessTinyOrOnAnEqualLengthFigure) {
    Parents f;
    GeoEqualLength equal;
    EXPECT_TRUE(GeoDependent29(&f.p, &f.q, N(2)).HasUsableValue());
    EXPECT_FALSE(GeoDependent29(&f.p, &f.q, N(0)).HasUsableValue());
    EXPECT_FALSE(GeoDependent29(&f.p, &equal, N(2)).HasUsableValue());
    EXPECT_TRUE(GeoDependent36(&f.circle, N(3)).HasUsableValue());
    EXPECT_FALSE(GeoDependent27(&f.p, &f.q).HasUsableValue());
}

// Turns integer texts into their values, as the expression library would.
BcdReal IntegerText(const MbString& text) {
    return BcdValue::BcdValFromInt(static_cast<std::int32_t>(std::atol(text.Text()))).Real();
}

class CurveParameter : public ::testing::Test {
protected:
    void SetUp() override { BcdSetValueHooks(BcdValueHooks{&IntegerText}); }
    void TearDown() override { BcdResetValueHooks(); }

    GeoPoint top{N(0), N(1)};
    GeoCircle circle{N(0), N(0), N(1)};
};

TEST_F(CurveParameter, FractionsOfTheRangeAndAnEmptyRangeGivesZero) {
    GeoDependent53 flat(&top, &circle, N(0), N(2), N(2));
    EXPECT_TRUE(SameReal(flat.CurrentFraction(), N(0)));
    EXPECT_TRUE(SameReal(flat.FractionOf(N(9)), N(0)));

    GeoDependent53 range(&top, &circle, N(0), N(0), N(4));
    range.SetFromFraction(Ratio(1, 4));
    EXPECT_TRUE(SameReal(range.Initial(), N(1)));
    EXPECT_TRUE(SameReal(range.InitialFraction(), Ratio(1, 4)));
    EXPECT_TRUE(SameReal(range.FractionOf(N(3)), Ratio(3, 4)));
}

TEST_F(CurveParameter, SetRangeRefusesNonNumbersAndValuesOfAMillionOrMore) {
    GeoDependent53 range(&top, &circle, N(0), N(0), N(4));
    EXPECT_EQ(range.SetRange(MbString("1000000"), MbString("2")), 0);
    EXPECT_EQ(range.SetRange(MbString("1"), MbString("-1000000")), 0);
    EXPECT_TRUE(SameReal(range.Start(), N(0)));
    EXPECT_TRUE(SameReal(range.End(), N(4)));
    BcdResetValueHooks();  // every text Undefined
    EXPECT_EQ(range.SetRange(MbString("1"), MbString("2")), 0);
    BcdSetValueHooks(BcdValueHooks{&IntegerText});
    EXPECT_EQ(range.SetRange(MbString("-999999"), MbString("2")), 1);
    EXPECT_TRUE(SameReal(range.Start(), N(-999999)));
    EXPECT_TRUE(SameReal(range.End(), N(2)));
    // The point is projected again.
    EXPECT_TRUE(SameReal(range.Current(), Ratio(1, 4)));
}

TEST(GeoRelations, ReadingTheParameterSetsTheInitialOneToTheCurrent) {
    GeoPoint top(N(0), N(1));
    GeoCircle circle(N(0), N(0), N(1));
    OsRefHandle made(new GeoDependent53(&top, &circle, N(0), N(0), N(1)));
    auto* k = static_cast<GeoDependent53*>(made.Get());
    k->SetFromFraction(Ratio(1, 2));
    OsRefHandle back = ReadTagged(WriteTagged(*k));
    auto* read = static_cast<GeoDependent53*>(back.Get());
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(SameReal(read->Initial(), Ratio(1, 4)));
    EXPECT_TRUE(SameReal(read->Current(), Ratio(1, 4)));
    // Never copied.
    FigureList list;
    EXPECT_EQ(k->CopyInto(list), nullptr);
}

TEST(GeoRelations, CopyingAPointWithTwoRelationsCopiesItOnce) {
    GeoPoint p(N(1), N(0));
    GeoLine first;
    GeoLine second;
    second.SetLine(N(1), N(0), N(-1));
    auto* r1 = new GeoDependent27(&p, &first);
    auto* r2 = new GeoDependent29(&p, &second, N(0));
    r1->OnAttach(0);
    r2->OnAttach(0);
    r2->SetFlagsB(static_cast<std::uint16_t>(r2->FlagsB() | kGeoBSelected));
    FigureList copies;
    auto* c1 = dynamic_cast<GeoDependentFigure*>(r1->CopyInto(copies));
    auto* c2 = dynamic_cast<GeoDependentFigure*>(r2->CopyInto(copies));
    ASSERT_NE(c1, nullptr);
    ASSERT_NE(c2, nullptr);
    EXPECT_EQ(r1->CopyInto(copies), c1);
    EXPECT_EQ(c1->ParentA(), c2->ParentA());
    EXPECT_NE(c1->ParentA(), &p);
    EXPECT_EQ(c2->TypeCode(), 29);
    EXPECT_EQ(c2->FlagsB(), r2->FlagsB());
    EXPECT_EQ(copies.Count(), 5);  // the point, two lines, two relations
    // Copies are not attached to their parents.
    EXPECT_EQ(c1->ParentA()->Dependents(), nullptr);
    for (GeoFigure* f : {static_cast<GeoFigure*>(&p), static_cast<GeoFigure*>(&first),
                         static_cast<GeoFigure*>(&second), static_cast<GeoFigure*>(r1), static_cast<GeoFigure*>(r2)})
        f->ClearCopy();
    // Classes that are never copied answer null and cache nothing.
    OsRefHandle held(new GeoDependent36(&p, N(2)));
    auto* area = static_cast<GeoDependent36*>(held.Get());
    EXPECT_EQ(area->CopyInto(copies), nullptr);
    EXPECT_EQ(area->CopyMemo(), nullptr);
}

TEST(GeoRelations, DeletionAndCopyMarksPassFromTheParents) {
    GeoPoint a;
    GeoPoint b;
    GeoDependent27 both(&a, &b);
    GeoDependent34 one(&a, BcdPoint());
    b.SetFlagsA(static_cast<std::uint16_t>(b.FlagsA() | kGeoADeleteMark));
    both.InheritDeletion();
    one.InheritDeletion();
    EXPECT_NE(both.FlagsA() & kGeoADeleteMark, 0);
    EXPECT_EQ(one.FlagsA() & kGeoADeleteMark, 0);

    a.SetFlagsB(static_cast<std::uint16_t>(a.FlagsB() | kGeoBSelected));
    both.InheritSelection();
    one.InheritSelection();
    EXPECT_EQ(both.FlagsB() & kGeoBInherited, 0);
    EXPECT_NE(one.FlagsB() & kGeoBInherited, 0);
    b.SetFlagsB(static_cast<std::uint16_t>(b.FlagsB() | kGeoBInherited));
    both.InheritSelection();
    EXPECT_NE(both.FlagsB() & kGeoBInherited, 0);

    // A deleted relation lets its parents go; a live one keeps them.
    a.SetFlagsA(static_cast<std::uint16_t>(a.FlagsA() | kGeoADeleteRequest));
    both.CancelParentDeletion();
    EXPECT_NE(a.FlagsA() & kGeoADeleteRequest, 0);
    one.CancelParentDeletion();
    EXPECT_EQ(a.FlagsA() & kGeoADeleteRequest, 0);

    // Some classes are never made delete candidates.
    GeoDependent27 disposable(&a, &b);
    GeoDependent37 kept(&a, &b);
    GeoDependent56 vertex(&a, &b, 0);
    disposable.MarkDelete();
    kept.MarkDelete();
    vertex.MarkDelete();
    EXPECT_NE(disposable.FlagsA() & kGeoADeleteRequest, 0);
    EXPECT_EQ(kept.FlagsA() & kGeoADeleteRequest, 0);
    EXPECT_EQ(vertex.FlagsA() & kGeoADeleteRequest, 0);
}

TEST(GeoRelations, AttachingEntersBothParentsAndDetachingLeavesThem) {
    GeoPoint a;
    GeoPoint b;
    OsRefHandle held(new GeoDependent46(&a, &b));
    auto* r = static_cast<GeoDependentFigure*>(held.Get());
    r->OnAttach(0);
    EXPECT_TRUE(a.Dependents()->Contains(r));
    EXPECT_TRUE(b.Dependents()->Contains(r));
    EXPECT_EQ(a.CountWeight(), 4);  // the point's own two and the relation's
    EXPECT_EQ(r->OtherParent(&a), &b);
    EXPECT_TRUE(r->IsSecondParent(&b));
    EXPECT_FALSE(r->IsSecondParent(&a));
    r->DetachLinks();
    EXPECT_FALSE(a.Dependents()->Contains(r));
    EXPECT_FALSE(b.Dependents()->Contains(r));
    EXPECT_EQ(r->UseCount(), 1);
}

TEST(GeoRelations, ALoadedRelationLetsGoOfItsParentsOnceTheSheetHoldsThem) {
    Parents f;
    GeoDependent27 original(&f.p, &f.horizontal);
    const std::vector<std::uint8_t> bytes = WriteTagged(original);
    FigureList sheet;
    {
        OsRefHandle back = ReadTagged(bytes);
        auto* r = static_cast<GeoDependentFigure*>(back.Get());
        ASSERT_NE(r, nullptr);
        // The relation alone holds what it read.
        EXPECT_EQ(r->ParentA()->UseCount(), 1);
        sheet.Append(r);
        sheet.Append(r->ParentA());
        sheet.Append(r->ParentB());
        r->OnLoadAttach();
        EXPECT_EQ(r->ParentA()->UseCount(), 1);
        EXPECT_EQ(r->ParentB()->UseCount(), 1);
        EXPECT_TRUE(r->ParentA()->Dependents()->Contains(r));
    }
    // The sheet's list and the parents' dependents own everything now, with
    // no loop of counts: clearing the list frees it all.
    sheet.Clear();

    // Attached before the sheet lists its parents, it keeps them until it
    // is detached; then the sheet alone holds them.
    OsRefHandle early = ReadTagged(bytes);
    auto* r = static_cast<GeoDependentFigure*>(early.Get());
    r->OnLoadAttach();
    EXPECT_EQ(r->ParentA()->UseCount(), 1);
    sheet.Append(r->ParentA());
    sheet.Append(r->ParentB());
    r->DetachLinks();
    EXPECT_EQ(sheet.At(0)->UseCount(), 1);
    early.Release();
    EXPECT_EQ(sheet.At(0)->Dependents()->Count(), 0);
    sheet.Clear();
}

TEST(GeoRelations, NestedWalksOverOneDependentsListBothFinish) {
    GeoPoint centre;
    GeoPoint others[3];
    std::vector<OsRefHandle> held;
    for (GeoPoint& other : others) {
        held.emplace_back(new GeoDependent27(&centre, &other));
        static_cast<GeoDependentFigure*>(held.back().Get())->OnAttach(0);
    }
    int pairs = 0;
    for (int i = 0; centre.DependentFrom(i) != nullptr;) {
        for (int k = 0; centre.DependentFrom(k) != nullptr;) ++pairs;
    }
    EXPECT_EQ(pairs, 9);
    for (OsRefHandle& h : held) static_cast<GeoFigure*>(h.Get())->DetachLinks();
}

// A transformation T maps S to I: the pair of type-40 relations.
struct MappedPair {
    GeoTransformFigure transform;
    GeoPoint source{N(1), N(2)};
    GeoPoint image{N(-1), N(2)};
    OsRefHandle sourceLink{new GeoDependent40(&transform, &source, 1)};
    OsRefHandle imageLink{new GeoDependent40(&transform, &image, 0)};
    GeoDependent40* s() const { return static_cast<GeoDependent40*>(sourceLink.Get()); }
    GeoDependent40* i() const { return static_cast<GeoDependent40*>(imageLink.Get()); }
    MappedPair() {
        s()->SetPartner(i());
        i()->SetPartner(s());
        s()->OnAttach(0);
        i()->OnAttach(0);
    }
    ~MappedPair() {
        s()->DetachLinks();
        i()->DetachLinks();
    }
};

TEST(GeoRelations, TheImagePairListsEachOtherAndFindsTheImage) {
    MappedPair m;
    EXPECT_EQ(m.s()->Weight(), 2);
    EXPECT_TRUE(m.s()->Dependents()->Contains(m.i()));
    EXPECT_TRUE(m.i()->Dependents()->Contains(m.s()));
    EXPECT_EQ(m.source.FindType40Target(&m.transform), &m.image);
    EXPECT_EQ(m.image.FindType40Target(&m.transform), &m.source);
    EXPECT_EQ(m.source.FindType40Target(&m.image), nullptr);
    EXPECT_EQ(m.source.FindType40Target(nullptr), nullptr);

    // Deleting one takes the other along; a live one keeps no parents.
    m.s()->SetFlagsA(static_cast<std::uint16_t>(m.s()->FlagsA() | kGeoADeleteMark));
    m.s()->PassDeletedMark();
    EXPECT_NE(m.i()->FlagsA() & kGeoADeleteMark, 0);
    m.source.SetFlagsA(static_cast<std::uint16_t>(m.source.FlagsA() | kGeoADeleteRequest));
    m.i()->CancelParentDeletion();
    EXPECT_NE(m.source.FlagsA() & kGeoADeleteRequest, 0);
    FigureList copies;
    EXPECT_EQ(m.s()->CopyInto(copies), nullptr);
}

TEST(GeoRelations, AWalkThroughDependentsVisitsTheImagePairOnce) {
    MappedPair m;
    std::vector<GeoFigure*> seen;
    GeoWalkDependents(m.source, [&](GeoFigure& f) { seen.push_back(&f); });
    // The source, its relation, and through it the partner (whose own
    // dependents list names the first again).
    EXPECT_EQ(seen, (std::vector<GeoFigure*>{&m.source, m.s(), m.i()}));
    seen.clear();
    GeoWalkDependents(m.transform, [&](GeoFigure& f) { seen.push_back(&f); });
    EXPECT_EQ(seen.size(), 3U);
}

TEST(GeoRelations, DetachingOneOfTheImagePairUnlinksBoth) {
    MappedPair m;
    m.s()->DetachLinks();
    EXPECT_EQ(m.s()->Partner(), nullptr);
    EXPECT_EQ(m.i()->Partner(), nullptr);
    EXPECT_FALSE(m.s()->Dependents()->Contains(m.i()));
    EXPECT_FALSE(m.i()->Dependents()->Contains(m.s()));
    EXPECT_FALSE(m.source.Dependents()->Contains(m.s()));
    EXPECT_EQ(m.source.FindType40Target(&m.transform), nullptr);
}

TEST(GeoRelations, TheImagePairReadsBackAsPartnersAndListsThemOnAttaching) {
    std::vector<std::uint8_t> bytes;
    {
        MappedPair m;
        bytes = WriteTagged(*m.s());
    }
    OsRefHandle back = ReadTagged(bytes);
    auto* s = dynamic_cast<GeoDependent40*>(static_cast<GeoFigure*>(back.Get()));
    ASSERT_NE(s, nullptr);
    GeoDependent40* i = s->Partner();
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->Partner(), s);
    EXPECT_EQ(s->Value(), 1);
    EXPECT_EQ(i->Value(), 0);
    EXPECT_EQ(s->ParentA(), i->ParentA());
    EXPECT_EQ(WriteTagged(*s), bytes);

    s->OnLoadAttach();
    i->OnLoadAttach();
    EXPECT_TRUE(s->Dependents()->Contains(i));
    EXPECT_TRUE(i->Dependents()->Contains(s));
    EXPECT_EQ(s->ParentB()->FindType40Target(s->ParentA()), i->ParentB());
    // No sheet holds the parents here: detaching both lets everything go.
    OsRefHandle image(i);
    s->DetachLinks();
    i->DetachLinks();
}

TEST(GeoRelations, ARelationRecordWithoutItsFirstParentIsDamaged) {
    GeoPoint p;
    GeoDependent36 noParent(nullptr, N(1));
    std::int32_t error = 0;
    OsRefHandle back = ReadTagged(WriteTagged(noParent), &error);
    EXPECT_FALSE(back.IsSet());
    EXPECT_NE(error, 0);
    GeoDependent36 held(&p, N(1));
    back = ReadTagged(WriteTagged(held), &error);
    EXPECT_TRUE(back.IsSet());
    EXPECT_EQ(error, 0);
}

TEST(GeoRelations, AnImageRelationNamingItselfAsPartnerIsDamaged) {
    std::vector<std::uint8_t> bytes;
    {
        GeoTransformFigure t;
        GeoPoint p;
        OsRefHandle alone(new GeoDependent40(&t, &p, 1));
        bytes = WriteTagged(*static_cast<GeoFigure*>(alone.Get()));
    }
    // The partner reference is the four bytes before the value: point it at
    // the relation's own object number.
    ASSERT_GE(bytes.size(), 8U);
    std::memcpy(&bytes[bytes.size() - 8], &bytes[0], 4);
    std::int32_t error = 0;
    OsRefHandle back = ReadTagged(bytes, &error);
    EXPECT_FALSE(back.IsSet());
    EXPECT_NE(error, 0);
}

}  // namespace
}  // namespace tl
