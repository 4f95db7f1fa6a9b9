#include "apps/geometry/geo_figure_store.h"

#include <gtest/gtest.h>

#include <string>

#include "apps/geometry/figures/geo_further_kinds.h"
#include "apps/geometry/figures/geo_point.h"
#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/geo_labeller.h"
#include "plot/geo_matrix3.h"

namespace tl {
namespace {

BcdValue N(int n) { return BcdValue::BcdValFromInt(n); }

class GeoFigureStoreTest : public ::testing::Test {
protected:
    GeoPoint* AddPoint(int x, int y, const char* name) {
        auto* p = new GeoPoint(N(x), N(y));
        GeoTrimName(*p, MbString(name));
        EXPECT_EQ(store.Add(p), nullptr);
        return p;
    }
    GeoFigureStore store;
};

// A relation equal to a stored one (same class code, the same parents in
// either order) is not added: the stored one answers.
TEST_F(GeoFigureStoreTest, AnEqualRelationAnswersTheStoredOne) {
    GeoPoint* a = AddPoint(0, 0, "A");
    GeoPoint* b = AddPoint(1, 0, "B");
    auto* first = new GeoDependent27(a, b);
    EXPECT_EQ(store.Add(first), nullptr);
    EXPECT_EQ(a->Dependents()->Count(), 1);
    const int sizes[] = {store.List1().Size(), store.List2().Size()};
    for (GeoDependentFigure* again : {static_cast<GeoDependentFigure*>(new GeoDependent28(b, a)),
                                      static_cast<GeoDependentFigure*>(new GeoDependent27(a, b))}) {
        OsRefHandle mine(again);
        EXPECT_EQ(store.Add(again), first);
        EXPECT_EQ(store.FindEqual(again), first);
    }
    EXPECT_EQ(store.List1().Size(), sizes[0]);
    EXPECT_EQ(store.List2().Size(), sizes[1]);
    // Another class code on the same pair is a figure of its own.
    auto* other = new GeoDependent46(a, b);
    EXPECT_EQ(store.Add(other), nullptr);
    EXPECT_EQ(store.FindEqual(a), nullptr);
    EXPECT_EQ(store.Add(nullptr), nullptr);
}

// The image of a figure is made once, named after it, stored in both lists
// and bound to it by a pair of type-40 relations; the fixed figure is its
// own image.
TEST_F(GeoFigureStoreTest, AnImageIsMadeOnceAndPairedWithItsFigure) {
    GeoPoint* a = AddPoint(1, 1, "A");
    auto* t = new GeoTransformFigure;
    t->SetCurrent(GeoMatrix3::Translation(BcdPoint(N(2), N(3))));
    store.Insert(t);
    const int before = store.List1().Size();

    GeoFigure* image = store.ImageOf(t, a, nullptr);
    ASSERT_NE(image, nullptr);
    EXPECT_STREQ(image->LabelText(), "A'");
    BcdPoint at;
    image->GetPoint(at);
    EXPECT_TRUE(at.x == 3 && at.y == 4);
    EXPECT_TRUE(store.List2().Contains(image));
    EXPECT_EQ(store.List1().Size(), before + 3);
    EXPECT_EQ(store.ImageOf(t, a, nullptr), image);
    EXPECT_EQ(store.List1().Size(), before + 3);
    EXPECT_EQ(store.ImageOf(t, a, a), a);

    int pairs = 0;
    for (GeoFigure* f : store.List1().Visible()) {
        auto* link = dynamic_cast<GeoDependent40*>(f);
        if (link == nullptr) continue;
        ++pairs;
        ASSERT_NE(link->Partner(), nullptr);
        EXPECT_EQ(link->Partner()->Partner(), link);
        EXPECT_EQ(link->ParentA(), t);
        EXPECT_EQ(link->ParentB(), link->Value() == 1 ? static_cast<GeoFigure*>(a) : image);
    }
    EXPECT_EQ(pairs, 2);
}

// Names of the figures an operation deleted go back to the labeller when the
// next operation begins.
TEST_F(GeoFigureStoreTest, BeginOperationGivesTheNamesOfPurgedFiguresBack) {
    GeoLabeller labeller;
    store.SetLabeller(&labeller);
    GeoPoint* a = AddPoint(0, 0, labeller.GetLabel(2).Text());
    GeoPoint* b = AddPoint(1, 0, labeller.GetLabel(2).Text());
    EXPECT_EQ(b->UndoState(), 2);
    b->SetUndoState(1);
    store.BeginOperation();
    EXPECT_EQ(store.Count(), 1);
    EXPECT_EQ(store.List2().Size(), 1);
    EXPECT_EQ(a->UndoState(), 0);
    EXPECT_EQ(std::string(labeller.GetLabel(2).Text()), "B");
    store.Clear();
    EXPECT_EQ(store.List1().Size(), 0);
    EXPECT_EQ(store.UndoState(), GeoFigureStore::kNothingToUndo);
}

}  // namespace
}  // namespace tl
