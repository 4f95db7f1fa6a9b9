#include "apps/geometry/figures/figure_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "apps/geometry/figures/geo_curve_kinds.h"
#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_point.h"
#include "apps/geometry/figures/geo_sheet_services.h"
#include "apps/geometry/geo_document.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/object_registry.h"
#include "base/stream_errors.h"
#include "numbers/bcd_fallback.h"
#include "plot/geo_affine.h"
#include "support/stream_test_support.h"

namespace tl {
namespace {

BcdValue N(int n) { return BcdValue::BcdValFromInt(n); }

class Coded : public GeoFigure {
public:
    explicit Coded(int shapeClass = 0, int* detached = nullptr) : shapeClass_(shapeClass), detached_(detached) {}
    int ShapeClass() const override { return shapeClass_; }
    void DetachLinks() override {
        if (detached_ != nullptr) ++*detached_;
    }

private:
    int shapeClass_;
    int* detached_;
};

class LabelSink : public GeoSheetServices {
public:
    GeoFigure* ImageOf(GeoFigure*, GeoFigure*, GeoFigure*) override { return nullptr; }
    GeoFigure* Add(GeoFigure*) override { return nullptr; }
    GeoFigure* FindEqual(const GeoFigure*) override { return nullptr; }
    void ReleaseLabel(const MbString& label) override { released.emplace_back(label.Text()); }
    std::vector<std::string> released;
};

std::vector<GeoFigure*> Walk(FigureWalk walk) {
    std::vector<GeoFigure*> out;
    for (GeoFigure* f : walk) out.push_back(f);
    return out;
}

std::vector<std::uint8_t> ListBytes(const FigureList& list) {
    return test::WriteTwoPass([&](DataOutStream& out) { list.Write(out); }).bytes;
}

TEST(FigureList, DeletedFiguresAreSeenOnlyByTheRawWalk) {
    FigureList list;
    std::vector<GeoFigure*> all;
    for (int i = 0; i < 3; ++i) {
        auto* f = new Coded;
        f->SetUndoState(1);
        list.Append(f);
        all.push_back(f);
    }
    EXPECT_EQ(list.First(), nullptr);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(Walk(list.Visible()).empty());
    EXPECT_EQ(Walk(list.Raw()), all);
    EXPECT_EQ(list.FirstRaw(), all[0]);
    EXPECT_EQ(list.NextRaw(), all[1]);

    all[1]->SetUndoState(0);
    all[2]->SetUndoState(2);
    all[2]->SetFlagsA(all[2]->FlagsA() | kGeoASkipped);
    EXPECT_EQ(Walk(list.Visible()), (std::vector<GeoFigure*>{all[1], all[2]}));
    EXPECT_EQ(Walk(list.Unflagged()), std::vector<GeoFigure*>{all[1]});
}

TEST(FigureList, SortedInsertGoesBeforeTheFirstOfAnEqualClass) {
    SortedFigureList list;
    auto* nine = new Coded(9);
    auto* twelve = new Coded(12);
    list.Insert(nine);
    list.Insert(twelve);
    auto* secondNine = new Coded(9);
    auto* first = new Coded(1);
    auto* last = new Coded(30);
    list.Insert(secondNine);
    list.Insert(first);
    list.Insert(last);
    list.Insert(nullptr);
    EXPECT_EQ(Walk(list.Raw()), (std::vector<GeoFigure*>{first, secondNine, nine, twelve, last}));
}

TEST(FigureList, NestedWalksOverOneListBothFinish) {
    FigureList list;
    for (int i = 0; i < 3; ++i) list.Append(new Coded);
    int pairs = 0;
    int outer = 0;
    for (GeoFigure* a : list.Visible()) {
        ++outer;
        for (GeoFigure* b : list.Visible()) {
            (void)a;
            (void)b;
            ++pairs;
        }
    }
    EXPECT_EQ(outer, 3);
    EXPECT_EQ(pairs, 9);
}

TEST(FigureList, MembershipByPosition) {
    FigureList list;
    auto* a = new Coded;
    auto* b = new Coded;
    auto* c = new Coded;
    auto* d = new Coded;
    list.Append(a);
    list.Prepend(b);
    list.InsertAfter(0, c);
    EXPECT_EQ(Walk(list.Raw()), (std::vector<GeoFigure*>{b, c, a}));
    bool gone = false;
    class Watched : public Coded {
    public:
        explicit Watched(bool& gone) : gone_(gone) {}
        ~Watched() override { gone_ = true; }

    private:
        bool& gone_;
    };
    auto* w = new Watched(gone);
    list.Append(w);
    EXPECT_TRUE(list.ReplaceItem(w, d));
    EXPECT_TRUE(gone);
    EXPECT_FALSE(list.ReplaceItem(w, d));
    OsRefHandle taken;
    EXPECT_TRUE(list.TakeFirst(taken));
    EXPECT_EQ(taken.Get(), b);
    EXPECT_EQ(Walk(list.Raw()), (std::vector<GeoFigure*>{c, a, d}));
}

TEST(FigureList, DeletionStatesMoveAndSwapBack) {
    FigureList list;
    auto* keep = new Coded;
    auto* candidate = new Coded;
    auto* marked = new Coded;
    auto* added = new Coded;
    for (GeoFigure* f : {keep, candidate, marked, added}) list.Append(f);
    candidate->SetFlagsA(candidate->FlagsA() | kGeoADeleteRequest);
    marked->SetFlagsA(marked->FlagsA() | kGeoADeleteMark);
    added->SetUndoState(2);
    EXPECT_EQ(list.CountDeleteMarked(), 1);
    list.PromoteDeletions();
    EXPECT_EQ(candidate->UndoState(), 1);
    EXPECT_EQ(marked->UndoState(), 1);
    EXPECT_EQ(keep->UndoState(), 0);
    EXPECT_EQ(list.Count(), 2);

    keep->SetFlagsB(keep->FlagsB() | kGeoBSelected);
    keep->SaveState();
    keep->SetFlagsB(static_cast<std::uint16_t>(keep->FlagsB() & ~kGeoBSelected));
    EXPECT_TRUE(list.SwapHiddenStates());
    EXPECT_EQ(candidate->UndoState(), 2);
    EXPECT_EQ(added->UndoState(), 1);
    EXPECT_EQ(keep->IsSelected(), 1);  // swapped with its saved copy

    list.RefreshAll();
    for (GeoFigure* f : list.Raw()) EXPECT_EQ(f->UndoState(), 0);
    list.ClearMark2And3();
    EXPECT_EQ(list.CountDeleteMarked(), 0);
}

TEST(FigureList, PurgeGivesTheNamesBackAndDropsTheDeleted) {
    FigureList list;
    int detached = 0;
    auto* named = new Coded(0, &detached);
    auto* unnamed = new Coded(0, &detached);
    auto* alive = new Coded(0, &detached);
    GeoTrimName(*named, MbString("B"));
    GeoTrimName(*alive, MbString("C"));
    for (GeoFigure* f : {named, unnamed, alive}) list.Append(f);
    named->SetUndoState(1);
    unnamed->SetUndoState(1);
    LabelSink sink;
    EXPECT_TRUE(list.Purge(&sink));
    EXPECT_EQ(sink.released, std::vector<std::string>{"B"});
    EXPECT_EQ(detached, 2);
    EXPECT_EQ(Walk(list.Raw()), std::vector<GeoFigure*>{alive});
    EXPECT_FALSE(list.Purge(nullptr));
}

TEST(FigureList, MarksAndCopies) {
    FigureList list;
    auto* a = new GeoPoint(N(1), N(2));
    auto* b = new GeoPoint(N(3), N(4));
    auto* c = new GeoPoint(N(5), N(6));
    for (GeoFigure* f : {a, b, c}) list.Append(f);
    list.MarkAll(true);
    EXPECT_EQ(c->IsSelected(), 1);
    list.MarkAll(false);
    a->SetFlagsB(a->FlagsB() | kGeoBSelected);
    list.SetCopyMarkAll(false);
    c->SetFlagsB(c->FlagsB() | kGeoBInherited);
    FigureList copies;
    list.DuplicateSelected(copies);
    ASSERT_EQ(copies.Size(), 2);
    BcdPoint p;
    copies.At(1)->GetPoint(p);
    EXPECT_TRUE(p.x == 5);
    EXPECT_EQ(a->CopyMemo(), copies.At(0));
    EXPECT_EQ(b->CopyMemo(), nullptr);
}

// Shaded closed figures count; a plain circle (type 4), an unshaded one, a
// hidden one and a deleted one do not.
TEST(FigureList, ShadedAreasAddUp) {
    FigureList list;
    auto shadedCircle = [&](int r, bool shaded) {
        auto* c = new GeoCircleByPoints;
        c->SetCentre(N(0), N(0));
        c->SetRadius(N(r));
        c->SetFlagsB(c->FlagsB() | kGeoBDefined);
        if (shaded) c->SetFlagsC(c->FlagsC() | kGeoCAreaShown);
        list.Append(c);
        return c;
    };
    shadedCircle(1, true);
    shadedCircle(2, true);
    shadedCircle(5, false);
    shadedCircle(7, true)->SetUndoState(1);
    GeoCircleByPoints* hidden = shadedCircle(9, true);
    hidden->SetFlagsB(static_cast<std::uint16_t>(hidden->FlagsB() & ~kGeoBVisible));
    auto* plain = new GeoCircle(N(0), N(0), N(3));
    plain->SetFlagsC(plain->FlagsC() | kGeoCAreaShown);
    list.Append(plain);
    EXPECT_EQ(list.CountShaded(), 2);
    // 5 pi and 6 pi.
    const BcdValue pi = BcdValDiv(GeoCircle(N(0), N(0), N(1)).Perimeter(), N(2));
    EXPECT_TRUE(list.SumShadedAreas() == BcdValMul(N(5), pi));
    EXPECT_TRUE(list.SumShadedPerimeters() == BcdValMul(N(6), pi));

    // A shaded ellipse adds its area; a shaded hyperbola has none to add.
    auto shadedConic = [&](GeoEllipse* conic, int kind) {
        conic->SetFrame(GeoAffine::FromPoints(BcdPoint(N(0), N(0)), BcdPoint(N(2), N(0)),
                                              BcdPoint(N(0), N(1)), kind));
        conic->SetFlagsB(conic->FlagsB() | kGeoBDefined | kGeoBVisible);
        conic->SetFlagsC(conic->FlagsC() | kGeoCAreaShown);
        list.Append(conic);
    };
    shadedConic(new GeoEllipseByPoints, kGeoConicEllipse);
    shadedConic(new GeoEllipseArc, kGeoConicHyperbola);
    EXPECT_EQ(list.CountShaded(), 4);
    EXPECT_NEAR(BcdFallbackRealToDouble(list.SumShadedAreas().Real()), 7 * std::acos(-1.0), 1e-10);
}

TEST(FigureList, RecordOfAnEmptyListAndOfAFigureListedTwice) {
    FigureList empty;
    EXPECT_EQ(ListBytes(empty), (std::vector<std::uint8_t>{3, 0, 0, 0, 0}));

    FigureList list;
    auto* p = new GeoPoint(N(1), N(2));
    list.Append(p);
    list.Append(p);
    auto* hidden = new GeoPoint(N(0), N(0));
    hidden->SetUndoState(1);
    list.Append(hidden);
    const std::vector<std::uint8_t> bytes = ListBytes(list);
    ASSERT_GT(bytes.size(), 17u);
    // Version, object 1 with its class and record, object 1 again, the end.
    EXPECT_EQ(bytes[0], 3);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 1, bytes.begin() + 9),
              (std::vector<std::uint8_t>{0, 0, 0, 1, 0, 0, 0, 7}));
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 8, bytes.end()),
              (std::vector<std::uint8_t>{0, 0, 0, 1, 0, 0, 0, 0}));
}

class ListReading : public ::testing::Test {
protected:
    // Reads the bytes into the list under the mode word; answers the error
    // and leaves the mode word found afterwards.
    std::int32_t ReadList(FigureList& list, std::vector<std::uint8_t> bytes, std::uint16_t mode) {
        DataInStream in;
        test::ReaderOver(in, std::move(bytes));
        ObjectRegistry registry;
        registry.Add(new GeoFigureCreator);
        in.SetFactory(&registry);
        in.SwapMode(mode);
        list.Read(in, true);
        modeAfter = in.SwapMode(0);
        const std::int32_t error = in.GetError();
        in.SetFactory(nullptr);
        return error;
    }
    std::uint16_t modeAfter = 0;
};

TEST_F(ListReading, TheVersionByteIsReadOnlyAboveModeThreeAndTheModeComesBack) {
    FigureList written;
    GeoPoint* p = new GeoPoint(N(7), N(8));
    GeoTrimName(*p, MbString("P"));
    written.Append(p);
    const std::vector<std::uint8_t> bytes = ListBytes(written);

    FigureList current;
    EXPECT_EQ(ReadList(current, bytes, 5), 0);
    EXPECT_EQ(modeAfter, 5);
    ASSERT_EQ(current.Count(), 1);
    EXPECT_STREQ(current.At(0)->LabelText(), "P");
    EXPECT_EQ(ListBytes(current), bytes);

    FigureList old;
    const std::vector<std::uint8_t> noVersion(bytes.begin() + 1, bytes.end());
    EXPECT_EQ(ReadList(old, noVersion, 3), 0);
    EXPECT_EQ(modeAfter, 3);
    EXPECT_EQ(old.Count(), 1);

    // Cut inside the second figure: the first stays, the mode word is back.
    FigureList twice;
    twice.Append(p);
    twice.Append(new GeoPoint(N(1), N(1)));
    std::vector<std::uint8_t> cut = ListBytes(twice);
    cut.resize(cut.size() - 12);
    FigureList partial;
    EXPECT_NE(ReadList(partial, cut, 4), 0);
    EXPECT_EQ(modeAfter, 4);
    EXPECT_EQ(partial.Count(), 1);
}

}  // namespace
}  // namespace tl
