// Measurements keeping typed values in a real figure store: the store adds
// the fixing relation, recomputes the sheet and takes the relation out again.
#include <gtest/gtest.h>

#include "apps/geometry/figures/geo_measure_kinds.h"
#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/figures/measure_test_support.h"
#include "apps/geometry/geo_figure_store.h"
#include "plot/geo_distance.h"

namespace tl {
namespace {

using test::Dbl;
using test::Num;

class GeoMeasureStoreTest : public test::MeasureTest {};

TEST_F(GeoMeasureStoreTest, ATypedSegmentLengthIsHeldUntilItIsUnfixed) {
    GeoFigureStore store;
    auto* a = new GeoPoint(Num(1), Num(1));
    auto* b = new GeoPoint(Num(3), Num(1));
    auto* segment = new GeoSegment;
    segment->SetEnds(a, b);
    store.Add(a);
    store.Add(b);
    store.Add(segment);
    store.BeginOperation();
    ASSERT_EQ(store.Rebuild(), 0);

    GeoMeasureSegment m(segment);
    m.SetProperty(GeoProp::Length);
    ASSERT_TRUE(m.Apply(store, MbString("4")));
    EXPECT_NEAR(Dbl(GeoPointDistance(a->PointOf(pa_), b->PointOf(pb_))), 4, 1e-9);
    EXPECT_TRUE(m.IsFixed(store));
    // Fixed: another length is refused and the held one stays.
    EXPECT_FALSE(m.Apply(store, MbString("5")));
    EXPECT_NEAR(Dbl(GeoPointDistance(a->PointOf(pa_), b->PointOf(pb_))), 4, 1e-9);
    m.Unfix(store);
    EXPECT_FALSE(m.IsFixed(store));
    int relations = 0;
    for (GeoFigure* f : store.List1().Visible())
        if (f->TypeCode() == 29) ++relations;
    EXPECT_EQ(relations, 0);
    store.Clear();
}

}  // namespace
}  // namespace tl
