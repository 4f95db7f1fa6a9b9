#include "apps/geometry/figures/geo_figure.h"

#include <gtest/gtest.h>

#include <cstring>

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_dependent_figure.h"
#include "apps/geometry/figures/os_ref_object.h"
#include "figure_test_support.h"

namespace tl {
namespace {

using test::PlainFigure;

// --- handles ------------------------------------------------------------------

TEST(OsRefHandle, AssigningTheHeldObjectKeepsItsCount) {
    auto* figure = new PlainFigure;
    OsRefHandle h(figure);
    OsRefHandle other(figure);
    ASSERT_EQ(figure->UseCount(), 2);
    h.Assign(figure);
    h.AssignFrom(other);
    EXPECT_EQ(figure->UseCount(), 2);
}

TEST(OsRefHandle, ReleaseDeletesOnlyTheLastHoldAndAlwaysEmptiesTheHandle) {
    bool deleted = false;
    auto* figure = new PlainFigure(0, 0, &deleted);
    OsRefHandle a(figure);
    OsRefHandle b(a);
    OsRefHandle c;
    c.CopyFrom(b);
    ASSERT_EQ(figure->UseCount(), 3);

    a.Release();
    EXPECT_EQ(figure->UseCount(), 2);
    EXPECT_FALSE(a.IsSet());
    a.Release();  // an emptied handle cannot count the object down twice
    EXPECT_EQ(figure->UseCount(), 2);

    b.Release();
    EXPECT_FALSE(deleted);
    c.Release();
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(c.IsSet());
}

TEST(OsRefHandle, AnObjectNeverHeldIsDeletedByAnyRelease) {
    bool deleted = false;
    OsRefHandle h;
    h.Attach(new PlainFigure(0, 0, &deleted));
    h.Assign(nullptr);
    EXPECT_TRUE(deleted);
}

TEST(OsFlags, SetBit1TakesTheLowestBitAndAnswersTheBit) {
    PlainFigure f;
    EXPECT_EQ(OsFlags::SetBit1(f, 3), 2);
    EXPECT_EQ(f.BaseFlags() & 2, 2);
    EXPECT_EQ(OsFlags::SetBit1(f, 2), 0);
    EXPECT_EQ(f.BaseFlags() & 2, 0);
    EXPECT_FALSE(OsFlags::TestBit0(f));
    f.MarkChanged();
    EXPECT_TRUE(OsFlags::TestBit0(f));
}

// --- a new figure, labels, style ------------------------------------------------

TEST(GeoFigure, NewFigureHasTheStartingFlags) {
    PlainFigure f;
    EXPECT_EQ(f.FlagsA(), 9);
    EXPECT_EQ(f.FlagsB(), (1 << 2) | (1 << 6) | (1 << 15));
    EXPECT_EQ(f.FlagsC(), 1 << 2);
    EXPECT_EQ(f.Weight(), 2);
    EXPECT_EQ(f.IsDefined(), 1);
    EXPECT_STREQ(f.LabelText(), "");
    EXPECT_EQ(f.Dependents(), nullptr);
}

TEST(GeoTrimName, KeepsTheLongestPrefixOfWholeCharactersWithin14Bytes) {
    struct Case {
        const char* name;
        const char* kept;
    };
    const Case cases[] = {
        {"ABCDEFGHIJKLMN", "ABCDEFGHIJKLMN"},     // exactly 14 bytes
        {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMN"},    // 15 one-byte characters
        {"ABCDEFGHIJKLM\xEC\x41", "ABCDEFGHIJKLM"},  // a two-byte character over the edge
        {"ABCDEFGHIJKL\xEC\x41Z", "ABCDEFGHIJKL\xEC\x41"},
        {"\xEC\x41\xEC\x42\xEC\x43\xEC\x44\xEC\x45\xEC\x46\xEC\x47\xEC\x48",
         "\xEC\x41\xEC\x42\xEC\x43\xEC\x44\xEC\x45\xEC\x46\xEC\x47"},
        {"", ""},
    };
    for (const Case& c : cases) {
        PlainFigure f;
        const int kept = GeoTrimName(f, MbString(c.name));
        EXPECT_STREQ(f.LabelText(), c.kept) << c.name;
        EXPECT_EQ(kept, static_cast<int>(std::strlen(c.kept))) << c.name;
    }
}

TEST(GeoFigure, CopyStyleFromTakesLabelPenAndVisibilityOnly) {
    PlainFigure from;
    from.SetFlagsB(kGeoBLabelShown | (5 << kGeoBPenShift));  // invisible, undefined
    PlainFigure to;
    to.SetFlagsB(kGeoBDefined | kGeoBSelected | kGeoBVisible);
    to.CopyStyleFrom(from);
    EXPECT_EQ(to.FlagsB(), kGeoBDefined | kGeoBSelected | kGeoBLabelShown | (5 << kGeoBPenShift));
}

TEST(GeoFigure, SwapStateTwiceRestoresFlagsAndLabel) {
    PlainFigure f;
    GeoTrimName(f, MbString("A"));
    f.SaveState();
    f.SetFlagsB(kGeoBSelected);
    f.SetFlagsC(kGeoCFixed);
    GeoTrimName(f, MbString("B"));

    EXPECT_EQ(f.SwapState(), 0);
    EXPECT_STREQ(f.LabelText(), "A");
    EXPECT_EQ(f.FlagsB(), (1 << 2) | (1 << 6) | (1 << 15));
    EXPECT_EQ(f.FlagsC(), kGeoCBit2);
    f.SwapSavedState();
    EXPECT_STREQ(f.LabelText(), "B");
    EXPECT_EQ(f.FlagsB(), kGeoBSelected);
    EXPECT_EQ(f.FlagsC(), kGeoCFixed);
}

// --- dependents and weights -------------------------------------------------------

TEST(GeoFigure, DependentsStayInAscendingShapeClassNewcomersFirst) {
    PlainFigure parent;
    auto* a = new PlainFigure(0, 5);
    auto* b = new PlainFigure(0, 2);
    auto* c = new PlainFigure(0, 5);
    auto* d = new PlainFigure(0, 9);
    for (PlainFigure* f : {a, b, c, d}) parent.AddDependent(f);
    std::vector<GeoFigure*> order;
    for (GeoFigure* f = parent.FirstDependent(); f != nullptr; f = parent.NextDependent()) order.push_back(f);
    EXPECT_EQ(order, (std::vector<GeoFigure*>{b, c, a, d}));
    EXPECT_EQ(parent.FindDependentByShapeClass(5), c);

    parent.RemoveDependent(c);
    EXPECT_EQ(parent.Dependents()->Count(), 3);
    EXPECT_EQ(parent.FindDependentByShapeClass(5), a);
}

TEST(GeoFigure, WalksSkipDeletedAndTheUnskippedWalkAlsoSkipsBit1) {
    PlainFigure parent;
    EXPECT_EQ(parent.FirstDependent(), nullptr);
    auto* deleted = new PlainFigure;
    auto* skipped = new PlainFigure;
    auto* plain = new PlainFigure;
    deleted->SetUndoState(1);
    skipped->SetFlagsA(skipped->FlagsA() | kGeoASkipped);
    parent.AddDependent(deleted);
    parent.AddDependent(skipped);
    parent.AddDependent(plain);
    // Newcomers of one class go first: plain, skipped, deleted.
    EXPECT_EQ(parent.FirstDependent(), plain);
    EXPECT_EQ(parent.NextDependent(), skipped);
    EXPECT_EQ(parent.NextDependent(), nullptr);
    EXPECT_EQ(parent.FirstUnskippedDependent(), plain);
    EXPECT_EQ(parent.NextUnskippedDependent(), nullptr);
    EXPECT_EQ(parent.Dependents()->Count(), 2);
    EXPECT_EQ(parent.Dependents()->Size(), 3);
    // Undo state 2 (created) is walked like a live figure.
    deleted->SetUndoState(2);
    EXPECT_EQ(parent.Dependents()->Count(), 3);
}

TEST(GeoFigure, CountWeightSumsUnskippedDependentsAndTwoForAFixedFigure) {
    PlainFigure parent;
    for (int i = 0; i < 2; ++i) {
        auto* d = new PlainFigure;
        d->SetWeight(1);
        parent.AddDependent(d);
    }
    EXPECT_EQ(parent.CountWeight(), 2);
    parent.SetFlagsC(parent.FlagsC() | kGeoCFixed);
    EXPECT_EQ(parent.CountWeight(), 4);

    auto* skipped = new PlainFigure;  // weight 2
    skipped->SetFlagsA(skipped->FlagsA() | kGeoASkipped);
    parent.AddDependent(skipped);
    EXPECT_EQ(parent.CountWeight(), 4);
    // RecountWeight clears the skip marks first, then counts every live one.
    parent.SetFlagsA(parent.FlagsA() | kGeoASkipped | kGeoABit8);
    parent.RecountWeight();
    EXPECT_EQ(parent.WeightSum(), 6);
    EXPECT_EQ(parent.FlagsA() & (kGeoASkipped | kGeoABit8), 0);
}

class CodedLink : public GeoDependentFigure {
public:
    CodedLink(int code, GeoFigure* a, GeoFigure* b) : GeoDependentFigure(a, b), code_(code) {}
    int TypeCode() const override { return code_; }

private:
    int code_;
};

TEST(GeoFigure, LinkSearchesLookAtTheOtherParentAndTheTypeCode) {
    PlainFigure p;
    PlainFigure q;
    PlainFigure r;
    auto* link = new CodedLink(27, &p, &q);
    p.AddDependent(link);
    EXPECT_TRUE(p.IsLinkedTo(&q));
    EXPECT_TRUE(p.IsLinkedToByType(&q, 27));
    EXPECT_FALSE(p.IsLinkedByType28(&q));
    EXPECT_FALSE(p.IsLinkedTo(&r));
    EXPECT_TRUE(p.HasType27DependentWith(&p));
    EXPECT_FALSE(p.HasType27DependentWith(&q));
    // A skipped dependent links nothing.
    link->SetFlagsA(link->FlagsA() | kGeoASkipped);
    EXPECT_FALSE(p.IsLinkedTo(&q));
}

TEST(GeoFigure, LinkTestsOverTwoDependentsLookAtTheirOtherParents) {
    struct Row {
        int classP;
        int classQ;
        int linkCode;  // 0: P and Q are not linked
        bool notYetLinked;
        bool notLinkedVia62;
    };
    const Row rows[] = {
        {0, 0, 0, true, true},     {0, 0, 27, true, true},  {0, 0, 37, false, true}, {1, 0, 27, false, true},
        {0, 1, 37, false, true},   {0, 0, 62, true, false}, {1, 0, 62, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.classP << " " << row.classQ << " " << row.linkCode);
        PlainFigure p(7, row.classP);
        PlainFigure q(7, row.classQ);
        PlainFigure figure(4, 10);
        auto* first = new CodedLink(27, &p, &figure);
        auto* second = new CodedLink(27, &figure, &q);
        figure.AddDependent(first);
        figure.AddDependent(second);
        if (row.linkCode != 0) p.AddDependent(new CodedLink(row.linkCode, &q, &p));
        EXPECT_EQ(figure.NotYetLinked(first, second), row.notYetLinked);
        EXPECT_EQ(figure.NotLinkedVia62(first, second), row.notLinkedVia62);
    }
}

TEST(FigureList, RemovingDuringAWalkKeepsTheWalkOnItsNextFigure) {
    FigureList list;
    PlainFigure* f[3];
    for (auto*& p : f) {
        p = new PlainFigure;
        list.Append(p);
    }
    EXPECT_EQ(list.First(), f[0]);
    EXPECT_EQ(list.Next(), f[1]);
    EXPECT_TRUE(list.Remove(f[0]));
    EXPECT_EQ(list.Next(), f[2]);
    EXPECT_FALSE(list.Remove(f[0]));
    EXPECT_EQ(list.Count(), 2);
}

}  // namespace
}  // namespace tl
