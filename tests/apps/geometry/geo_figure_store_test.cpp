#include "apps/geometry/geo_figure_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "apps/geometry/figures/geo_circle.h"
#include "apps/geometry/figures/geo_equal_length.h"
#include "apps/geometry/figures/geo_curve_kinds.h"
#include "apps/geometry/figures/geo_further_kinds.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_point.h"
#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/figures/geo_transform_figure.h"
#include "apps/geometry/geo_labeller.h"
#include "numbers/bcd_fallback.h"
#include "numbers/bcd_text.h"
#include "plot/geo_matrix3.h"
#include "plot/plot_constants.h"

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
    GeoSegment* AddSegment(GeoPoint* p, GeoPoint* q) {
        auto* s = new GeoSegment;
        s->SetEnds(p, q);
        store.Add(s);
        return s;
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

// A segment comes with the links that hold its ends on it, added in both
// lists ahead of it; deleting an end takes the segment and both links, the
// other end stays while another segment draws it, and undo brings all back.
TEST_F(GeoFigureStoreTest, AStoredSegmentMakesTheLinksOfItsEnds) {
    GeoPoint* a = AddPoint(0, 0, "A");
    GeoPoint* b = AddPoint(2, 0, "B");
    auto* s = new GeoSegment;
    s->SetEnds(a, b);
    EXPECT_EQ(store.Add(s), nullptr);
    ASSERT_EQ(store.List1().Size(), 5);
    ASSERT_EQ(store.List2().Size(), 5);
    EXPECT_EQ(store.List2().At(4), s);
    for (int i : {0, 1}) {
        auto* link = dynamic_cast<GeoDependent27*>(s->Link(i));
        ASSERT_NE(link, nullptr);
        GeoFigure* end = i == 0 ? static_cast<GeoFigure*>(a) : b;
        EXPECT_EQ(link->ParentA(), end);
        EXPECT_EQ(link->ParentB(), s);
        EXPECT_EQ(link->UndoState(), 2);
        EXPECT_TRUE(end->Dependents()->Contains(link));
        EXPECT_TRUE(s->Dependents()->Contains(link));
        EXPECT_EQ(store.List2().At(2 + i), link);
    }
    GeoPoint* c = AddPoint(2, 2, "C");
    auto* bc = new GeoSegment;
    bc->SetEnds(b, c);
    EXPECT_EQ(store.Add(bc), nullptr);
    store.BeginOperation();
    store.DeleteFigure(a);
    for (GeoFigure* f : {static_cast<GeoFigure*>(s), s->Link(0), s->Link(1)}) EXPECT_EQ(f->UndoState(), 1);
    for (GeoFigure* f : {static_cast<GeoFigure*>(b), static_cast<GeoFigure*>(bc), bc->Link(0), bc->Link(1)})
        EXPECT_EQ(f->UndoState(), 0);
    EXPECT_EQ(store.Count(), 5);
    store.Undo();
    EXPECT_EQ(store.Count(), 9);
    // Deleting the other segment takes its ends that nothing else draws.
    store.BeginOperation();
    store.DeleteFigure(bc);
    EXPECT_EQ(c->UndoState(), 1);
    EXPECT_EQ(b->UndoState(), 0);
    EXPECT_EQ(store.Count(), 5);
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

// Dragging a point moves its images under a rotation and a reflection: the
// planner recomputes each image from its source through its transformation.
TEST_F(GeoFigureStoreTest, ImagesUnderARotationAndAReflectionFollowTheDraggedSource) {
    GeoPoint* a = AddPoint(1, 0, "A");
    auto* quarter = new GeoRotation(BcdPoint(), BcdValDivByInt(PlotVal(kPlotPi), 2));
    store.Insert(quarter);
    // The mirror x = 2, bound to its line.
    auto* line = new GeoLine;
    line->SetLine(N(1), N(0), N(-2));
    store.Add(line);
    auto* mirror = new GeoReflection(GeoLineEq(N(1), N(0), N(-2)));
    store.Insert(mirror);
    store.Insert(new GeoDependent41(mirror, line));
    GeoFigure* turned = store.ImageOf(quarter, a, nullptr);
    GeoFigure* mirrored = store.ImageOf(mirror, a, nullptr);
    ASSERT_NE(turned, nullptr);
    ASSERT_NE(mirrored, nullptr);
    store.BeginOperation();
    ASSERT_EQ(store.Rebuild(), 0);
    for (int step = 1; step <= 2; ++step) {
        a->SetPosition(N(3 * step), N(1));
        store.MakeFree(a);
        ASSERT_EQ(store.Rebuild(), 0);
        BcdPoint at;
        turned->GetPoint(at);
        EXPECT_NEAR(BcdFallbackRealToDouble(at.x.Real()), -1, 1e-9);
        EXPECT_NEAR(BcdFallbackRealToDouble(at.y.Real()), 3 * step, 1e-9);
        mirrored->GetPoint(at);
        EXPECT_NEAR(BcdFallbackRealToDouble(at.x.Real()), 4 - 3 * step, 1e-9);
        EXPECT_NEAR(BcdFallbackRealToDouble(at.y.Real()), 1, 1e-9);
    }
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

double D(const BcdValue& v) { return BcdFallbackRealToDouble(v.Real()); }

BcdPoint At(const GeoFigure* f) {
    BcdPoint p;
    f->GetPoint(p);
    return p;
}

::testing::AssertionResult IsAt(const GeoFigure* f, double x, double y) {
    const BcdPoint p = At(f);
    if (std::fabs(D(p.x) - x) < 1e-9 && std::fabs(D(p.y) - y) < 1e-9) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at (" << D(p.x) << ", " << D(p.y) << ")";
}

// Deleting a point takes every relation on it along; undo brings them back
// and a second undo deletes them again.
TEST_F(GeoFigureStoreTest, DeletionIsUndoneAndRedone) {
    GeoPoint* a = AddPoint(0, 0, "A");
    GeoPoint* b = AddPoint(4, 0, "B");
    GeoPoint* c = AddPoint(0, 3, "C");
    auto* ab = new GeoDependent29(a, b, N(4));
    auto* ac = new GeoDependent29(a, c, N(3));
    auto* bc = new GeoDependent29(b, c, N(5));
    for (GeoFigure* r : {static_cast<GeoFigure*>(ab), static_cast<GeoFigure*>(ac), static_cast<GeoFigure*>(bc)})
        store.Add(r);
    store.BeginOperation();
    const int all = store.Count();
    store.DeleteFigure(a);
    EXPECT_TRUE(a->IsDeleted());
    EXPECT_TRUE(ab->IsDeleted());
    EXPECT_TRUE(ac->IsDeleted());
    EXPECT_FALSE(bc->IsDeleted());
    EXPECT_FALSE(b->IsDeleted());
    EXPECT_EQ(store.Count(), all - 3);
    EXPECT_TRUE(store.Dirty());

    store.Undo();
    EXPECT_EQ(store.UndoState(), GeoFigureStore::kUndone);
    EXPECT_EQ(store.Count(), all);
    EXPECT_FALSE(ab->IsDeleted());
    store.Undo();
    EXPECT_EQ(store.UndoState(), GeoFigureStore::kCanUndo);
    EXPECT_EQ(store.Count(), all - 3);
    EXPECT_TRUE(ac->IsDeleted());
    store.BeginOperation();
    EXPECT_EQ(store.List1().Size(), all - 3);
    EXPECT_FALSE(store.List2().Contains(a));
}

// The first length entered rescales the drawing so that it holds: about the
// origin, or about the one pinned point; with two pinned points not at all.
TEST_F(GeoFigureStoreTest, TheFirstLengthScalesTheSheet) {
    struct Case {
        int pins;
        double ax, ay, bx, by;
    } cases[] = {{0, 2, 2, 6, 2}, {1, 1, 1, 5, 1}, {2, 1, 1, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pins);
        GeoFigureStore sheet;
        auto* a = new GeoPoint(N(1), N(1));
        auto* b = new GeoPoint(N(3), N(1));
        sheet.Add(a);
        sheet.Add(b);
        if (c.pins >= 1) a->SetFlagsC(a->FlagsC() | kGeoCFixed);
        if (c.pins >= 2) b->SetFlagsC(b->FlagsC() | kGeoCFixed);
        GeoMatrix3 heard = GeoMatrix3::Identity();
        int told = 0;
        sheet.SetTransformListener([&](const GeoMatrix3& m) {
            heard = m;
            ++told;
        });
        sheet.Add(new GeoDependent29(a, b, N(4)));
        EXPECT_TRUE(IsAt(a, c.ax, c.ay));
        EXPECT_TRUE(IsAt(b, c.bx, c.by));
        EXPECT_EQ(told, c.pins < 2 ? 1 : 0);
        EXPECT_EQ(sheet.AnchorCount(), 1);
        // A second length changes nothing (an equal relation: it stays ours).
        OsRefHandle again(new GeoDependent29(b, a, N(9)));
        sheet.Add(static_cast<GeoFigure*>(again.Get()));
        EXPECT_TRUE(IsAt(b, c.bx, c.by));
    }
}

// The plan keeps a line at its held distance and angle: dragging the point
// the distance is held from moves the line.
TEST_F(GeoFigureStoreTest, DraggingAPointMovesTheLineHeldFromIt) {
    GeoPoint* p = AddPoint(1, 0, "P");
    auto* base = new GeoLine;  // the x-axis
    auto* held = new GeoLine;
    held->SetLine(N(0), N(1), N(-2));
    store.Add(base);
    store.Add(held);
    // Parallel to the base, 2 above the point.
    store.Add(new GeoDependent33(base, held, N(0)));
    store.Add(new GeoDependent29(p, held, N(2)));
    store.BeginOperation();
    ASSERT_EQ(store.Rebuild(), 0);
    EXPECT_GT(store.Plan().Count(), 0);
    GeoLineEq line;
    held->GetLine(line);
    EXPECT_NEAR(std::fabs(D(line.c)), 2, 1e-9) << D(line.a) << " " << D(line.b) << " " << D(line.c);

    // The drag begins: the plan is made with the point free where it is, so
    // the line keeps its side; each step then only runs the plan.
    store.BeginOperation();
    store.MakeFree(p);
    ASSERT_EQ(store.Rebuild(), 0);
    p->SetPoint(N(5), N(3));
    ASSERT_EQ(store.Rebuild(), 0);
    held->GetLine(line);
    // Still parallel to the base, still 2 from the point, on the same side.
    EXPECT_NEAR(D(line.a), 0, 1e-9);
    EXPECT_NEAR(D(line.b) * 5 + D(line.c), 0, 1e-9) << D(line.a) << " " << D(line.b) << " " << D(line.c);
    EXPECT_TRUE(IsAt(p, 5, 3));
    store.Undo();
    EXPECT_TRUE(IsAt(p, 1, 0));
}

// A sheet the planner cannot order keeps the plan it had.
TEST_F(GeoFigureStoreTest, AFailedReplanKeepsTheOldPlan) {
    AddPoint(0, 0, "A");
    ASSERT_EQ(store.Rebuild(), 0);
    const ConstructionList* before = &store.Plan();
    const int constructions = before->Count();
    // A line on three pinned points: no figure can give way.
    auto* line = new GeoLine;
    store.Add(line);
    for (int i = 0; i < 3; ++i) {
        auto* q = new GeoPoint(N(i), N(0));
        q->SetFlagsC(q->FlagsC() | kGeoCFixed);
        store.Add(q);
        store.Add(new GeoDependent27(q, line));
    }
    EXPECT_EQ(store.Rebuild(), 1);
    EXPECT_EQ(store.PlanResult(), 1);
    EXPECT_EQ(&store.Plan(), before);
    EXPECT_EQ(store.Plan().Count(), constructions);
    EXPECT_EQ(store.Rebuild(), 1);
}

// Image pairs list each other among their dependents: planning still ends.
TEST_F(GeoFigureStoreTest, PlanningEndsOverImagePairs) {
    GeoPoint* a = AddPoint(1, 1, "A");
    auto* t = new GeoTransformFigure;
    t->SetCurrent(GeoMatrix3::Translation(BcdPoint(N(2), N(3))));
    store.Insert(t);
    ASSERT_NE(store.ImageOf(t, a, nullptr), nullptr);
    store.Rebuild();
    for (GeoFigure* f : store.List1().Visible()) {
        if (dynamic_cast<GeoDependent40*>(f) != nullptr) EXPECT_NE(f->FlagsA() & kGeoASkipped, 0);
    }
}

BcdValue Dec(const std::string& text) {
    BcdReal r{};
    BcdFromText(text.c_str(), r);
    return BcdValue(r);
}

// A point held on a segment while an end is dragged, against the table
// tools/gen_geo_drag_cases.py writes: a segment that turns by more than a
// little carries the point round with it before dropping it onto the new line.
TEST_F(GeoFigureStoreTest, APointOnASegmentFollowsADraggedEnd) {
    std::ifstream file(std::string(TL_TEST_DATA_DIR) + "/apps/geometry/drag_cases.txt");
    std::string row;
    int cases = 0;
    while (std::getline(file, row)) {
        if (row.empty() || row[0] == '#') continue;
        SCOPED_TRACE(row);
        std::istringstream words(row);
        std::string kind, arrow, end, arrow2;
        std::string ax, ay, bx, by, px, py, tx, ty;
        double ex = 0, ey = 0;
        words >> kind >> ax >> ay >> bx >> by >> px >> py >> arrow >> end >> tx >> ty >> arrow2 >> ex >> ey;
        ASSERT_EQ(kind, "on_segment");
        GeoFigureStore sheet;
        auto* a = new GeoPoint(Dec(ax), Dec(ay));
        auto* b = new GeoPoint(Dec(bx), Dec(by));
        auto* p = new GeoPoint(Dec(px), Dec(py));
        for (GeoPoint* q : {a, b, p}) sheet.Add(q);
        auto* s = new GeoSegment;
        s->SetEnds(a, b);
        sheet.Add(s);
        sheet.Add(new GeoDependent27(p, s));
        sheet.BeginOperation();
        ASSERT_EQ(sheet.Rebuild(), 0);
        GeoPoint* dragged = end == "a" ? a : b;
        sheet.BeginOperation();
        sheet.MakeFree(dragged);
        ASSERT_EQ(sheet.Rebuild(), 0);
        dragged->SetPoint(Dec(tx), Dec(ty));
        ASSERT_EQ(sheet.Rebuild(), 0);
        EXPECT_TRUE(GeoIsValid(p));
        EXPECT_TRUE(IsAt(p, ex, ey));
        ++cases;
    }
    EXPECT_GE(cases, 5);
}

// A free triangle: dragging a vertex carries the two sides that end there,
// and the third side stays.
TEST_F(GeoFigureStoreTest, DraggingAVertexOfAFreeTriangleMovesItsSides) {
    GeoPoint* a = AddPoint(0, 0, "A");
    GeoPoint* b = AddPoint(4, 0, "B");
    GeoPoint* c = AddPoint(0, 3, "C");
    GeoSegment* ab = AddSegment(a, b);
    GeoSegment* bc = AddSegment(b, c);
    GeoSegment* ca = AddSegment(c, a);
    store.BeginOperation();
    ASSERT_EQ(store.Rebuild(), 0);
    store.MakeFree(a);
    ASSERT_EQ(store.Rebuild(), 0);
    a->SetPoint(N(1), N(-2));
    ASSERT_EQ(store.Rebuild(), 0);
    // Each side's line passes through both of its ends.
    for (GeoSegment* s : {ab, bc, ca}) {
        GeoLineEq line;
        s->GetLine(line);
        EXPECT_TRUE(GeoIsValid(s));
        for (GeoFigure* end : {s->EndA(), s->EndB()}) {
            const BcdPoint p = At(end);
            EXPECT_NEAR(D(line.a) * D(p.x) + D(line.b) * D(p.y) + D(line.c), 0, 1e-9);
        }
    }
    EXPECT_TRUE(IsAt(a, 1, -2));
    EXPECT_TRUE(IsAt(b, 4, 0));
    EXPECT_TRUE(IsAt(c, 0, 3));

    // A point on two segments is copied once with them.
    for (GeoFigure* f : {static_cast<GeoFigure*>(a), static_cast<GeoFigure*>(ab), static_cast<GeoFigure*>(ca)})
        f->SetFlagsB(static_cast<std::uint16_t>(f->FlagsB() | kGeoBSelected));
    for (GeoFigure* f : store.List1().Raw()) f->ClearCopy();
    FigureList copies;
    store.List1().DuplicateSelected(copies);
    int points = 0;
    for (GeoFigure* f : copies.Raw()) points += f->TypeCode() == 7 ? 1 : 0;
    EXPECT_EQ(points, 3);
    GeoFigure* copyOfA = a->CopyMemo();
    ASSERT_NE(copyOfA, nullptr);
    EXPECT_EQ(static_cast<GeoSegment*>(ab->CopyMemo())->EndA(), copyOfA);
    EXPECT_EQ(static_cast<GeoSegment*>(ca->CopyMemo())->EndB(), copyOfA);
    copies.DetachAll();
}

// Two equal-length marks sharing a segment put all three segments in one
// group; a segment without a mark stays in none.
TEST_F(GeoFigureStoreTest, MarksSharingASegmentFormOneGroup) {
    GeoPoint* a = AddPoint(0, 0, "A");
    GeoPoint* b = AddPoint(4, 0, "B");
    GeoPoint* c = AddPoint(0, 3, "C");
    GeoPoint* d = AddPoint(5, 5, "D");
    GeoSegment* ab = AddSegment(a, b);
    GeoSegment* bc = AddSegment(b, c);
    GeoSegment* ca = AddSegment(c, a);
    GeoSegment* cd = AddSegment(c, d);
    auto mark = [&](GeoSegment* p, GeoSegment* q) {
        auto* m = new GeoEqualLength;
        m->SetFigure(0, p);
        m->SetFigure(1, q);
        store.Add(m);
    };
    mark(ab, bc);
    EXPECT_EQ(ab->MarkGroup(), 1);
    EXPECT_EQ(bc->MarkGroup(), 1);
    EXPECT_EQ(ca->MarkGroup(), 0);
    mark(bc, ca);
    for (GeoSegment* s : {ab, bc, ca}) EXPECT_EQ(s->MarkGroup(), 1);
    EXPECT_EQ(cd->MarkGroup(), 0);
}

// Segments with a shared end get the mark on that point, others the general
// one; asking again for a pair's mark answers a new figure that is not stored.
TEST_F(GeoFigureStoreTest, MakeMarkStoresOneMarkForEachPair) {
    GeoPoint* a = AddPoint(0, 0, "A");
    GeoPoint* b = AddPoint(4, 0, "B");
    GeoPoint* c = AddPoint(4, 3, "C");
    GeoPoint* d = AddPoint(9, 9, "D");
    GeoSegment* ab = AddSegment(a, b);
    GeoSegment* bc = AddSegment(b, c);
    GeoSegment* cd = AddSegment(c, d);
    EXPECT_EQ(store.FindMark(ab, bc), nullptr);
    GeoFigure* atB = store.MakeMark(bc, ab);
    ASSERT_NE(atB, nullptr);
    EXPECT_EQ(atB->TypeCode(), 31);
    EXPECT_EQ(static_cast<GeoEqualLengthAtPoint*>(atB)->SharedPoint(), b);
    GeoFigure* apart = store.MakeMark(ab, cd);
    EXPECT_EQ(apart->TypeCode(), 32);
    EXPECT_EQ(store.FindMark(ab, bc), atB);
    EXPECT_EQ(store.FindMark(bc, ab), atB);
    EXPECT_EQ(store.FindMark(cd, ab), apart);
    EXPECT_EQ(store.FindMark(bc, cd), nullptr);
    EXPECT_EQ(store.List2().At(store.List2().Size() - 1), apart);
    for (GeoSegment* s : {ab, bc, cd}) EXPECT_EQ(s->MarkGroup(), 1);

    const int sizes[] = {store.List1().Size(), store.List2().Size()};
    GeoFigure* again = store.MakeMark(ab, bc);
    OsRefHandle mine(again);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, atB);
    EXPECT_FALSE(store.List1().Contains(again));
    EXPECT_EQ(store.List1().Size(), sizes[0]);
    EXPECT_EQ(store.List2().Size(), sizes[1]);
    EXPECT_EQ(store.MakeMark(ab, nullptr), nullptr);
}

TEST(GeoDenseMarkGroups, UsedNumbersBecomeTheirRanks) {
    // A number as large as a file may carry is ranked, not used as an index.
    GeoSegment s[5];
    const std::int32_t groups[] = {3, 7, 0, 3, 0x7FFFFFFF};
    std::vector<GeoSegment*> all;
    for (int i = 0; i < 5; ++i) {
        s[i].SetMarkGroup(groups[i]);
        all.push_back(&s[i]);
    }
    GeoDenseMarkGroups(all);
    EXPECT_EQ(s[0].MarkGroup(), 1);
    EXPECT_EQ(s[1].MarkGroup(), 2);
    EXPECT_EQ(s[2].MarkGroup(), 0);
    EXPECT_EQ(s[3].MarkGroup(), 1);
    EXPECT_EQ(s[4].MarkGroup(), 3);
}

// The first radius entered scales the sheet about the origin; deleting the
// circle at once leaves nothing to undo.
TEST_F(GeoFigureStoreTest, AnEnteredRadiusScalesTheSheetAndADeletionNowIsPurged) {
    GeoPoint* p = AddPoint(1, 1, "P");
    auto* circle = new GeoCircle(N(0), N(0), N(2));
    store.Add(circle);
    store.SetFigureValue(circle, N(6));
    EXPECT_TRUE(IsAt(p, 3, 3));
    BcdValue r;
    circle->GetRadius(r);
    EXPECT_DOUBLE_EQ(D(r), 6);
    EXPECT_EQ(store.AnchorCount(), 1);
    EXPECT_TRUE(store.DeleteFigureNowAndPurge(circle));
    EXPECT_EQ(store.Count(), 1);
    EXPECT_EQ(store.List2().Size(), 1);
}

// The image of a vector stands on the images of its ends and is named after
// it; the images of the ends are shared with their own image pairs.
TEST_F(GeoFigureStoreTest, TheImageOfAVectorStandsOnTheImagesOfItsEnds) {
    GeoPoint* a = AddPoint(1, 1, "A");
    GeoPoint* b = AddPoint(4, 5, "B");
    auto* v = new GeoVector;
    v->SetEnds(a, b);
    GeoTrimName(*v, MbString("v"));
    store.Add(v);
    auto* t = new GeoTransformFigure;
    t->SetCurrent(GeoMatrix3::Translation(BcdPoint(N(2), N(3))));
    store.Insert(t);
    v->MakeImageIn(store, t, nullptr);
    GeoVector* image = nullptr;
    for (GeoFigure* f : store.List2().Raw()) {
        if (f != v && f->TypeCode() == 13) image = static_cast<GeoVector*>(f);
    }
    ASSERT_NE(image, nullptr);
    EXPECT_STREQ(image->LabelText(), "v'");
    EXPECT_EQ(image->EndA(), store.ImageOf(t, a, nullptr));
    EXPECT_EQ(image->EndB(), store.ImageOf(t, b, nullptr));
    EXPECT_TRUE(IsAt(image->EndA(), 3, 4));
    EXPECT_TRUE(IsAt(image->EndB(), 6, 8));
}

// The sheet moves as a whole only while nothing in it is pinned.
TEST_F(GeoFigureStoreTest, TranslateAllStopsAtAPinnedPoint) {
    GeoPoint* a = AddPoint(1, 1, "A");
    GeoPoint* b = AddPoint(2, 5, "B");
    store.TranslateAll(N(3), N(-1));
    EXPECT_TRUE(IsAt(a, 4, 0));
    EXPECT_TRUE(IsAt(b, 5, 4));
    b->SetFlagsC(b->FlagsC() | kGeoCFixed);
    store.TranslateAll(N(3), N(-1));
    EXPECT_TRUE(IsAt(a, 4, 0));
    EXPECT_TRUE(IsAt(b, 5, 4));
}

// Counts what the store asks of a figure.
class ProbeCurve : public GeoFigure {
public:
    int ShapeClass() const override { return curveClass; }
    void ForgetConstraints(GeoSheetServices& sheet) override {
        (void)sheet;
        ++forgot;
    }
    void PrepareDrag(GeoSheetServices& sheet) override {
        (void)sheet;
        ++prepared;
    }
    void InvalidateCurveCache() override { ++invalidated; }
    int curveClass = 13;
    int forgot = 0;
    int prepared = 0;
    int invalidated = 0;
};

// Only visible curves drop their samples; the dragged figure is prepared.
TEST_F(GeoFigureStoreTest, CurvesDropTheirSamplesAndADraggedFigureIsPrepared) {
    auto* curve = new ProbeCurve;
    auto* other = new ProbeCurve;
    other->curveClass = 12;
    auto* hidden = new ProbeCurve;
    for (ProbeCurve* f : {curve, other, hidden}) store.Add(f);
    hidden->SetUndoState(1);
    store.InvalidateCurves();
    EXPECT_EQ(curve->invalidated, 1);
    EXPECT_EQ(other->invalidated, 0);
    EXPECT_EQ(hidden->invalidated, 0);
    store.MakeFree(curve);
    EXPECT_EQ(curve->prepared, 1);
    EXPECT_EQ(other->prepared, 0);
    EXPECT_EQ(store.List1().At(store.List1().Size() - 1), curve);
}

// Clear Constraints drops the relations a user may drop (a held length, a
// point bound on a line) but not what holds a segment's ends; the figures that
// stay lose their pins and entered values and forget their constraints.
TEST_F(GeoFigureStoreTest, ClearConstraintsDropsTheDisposableRelations) {
    GeoPoint* a = AddPoint(0, 0, "A");
    GeoPoint* b = AddPoint(4, 0, "B");
    a->SetFlagsC(static_cast<std::uint16_t>(a->FlagsC() | kGeoCFixed));
    auto* s = new GeoSegment;
    s->SetEnds(a, b);
    store.Add(s);
    auto* held = new GeoDependent29(a, b, N(6));
    store.Add(held);
    auto* line = new GeoLine;
    store.Add(line);
    auto* on = new GeoDependent27(b, line);
    store.Add(on);
    auto* kept = new GeoDependent37(a, b);
    store.Add(kept);
    auto* probe = new ProbeCurve;
    probe->SetFlagsB(static_cast<std::uint16_t>(probe->FlagsB() | kGeoBNoAttachment));
    store.Add(probe);
    store.BeginOperation();
    store.ClearConstraints();
    EXPECT_EQ(held->UndoState(), 1);
    EXPECT_EQ(on->UndoState(), 1);
    for (GeoFigure* f : {static_cast<GeoFigure*>(kept), s->Link(0), s->Link(1), static_cast<GeoFigure*>(s)})
        EXPECT_EQ(f->UndoState(), 0);
    EXPECT_EQ(a->FlagsC() & kGeoCFixed, 0);
    EXPECT_EQ(probe->FlagsB() & kGeoBNoAttachment, 0);
    EXPECT_EQ(probe->forgot, 1);
    store.Undo();
    EXPECT_FALSE(held->IsDeleted());
    EXPECT_FALSE(on->IsDeleted());
}

// The deletion forms: with undo (the full propagation or the short one), or
// dropped at once; and clearing the marks.
TEST_F(GeoFigureStoreTest, DeletionFormsKeepOrDropWhatTheyDelete) {
    GeoPoint* a = AddPoint(0, 0, "A");
    GeoPoint* b = AddPoint(4, 0, "B");
    auto* s = new GeoSegment;
    s->SetEnds(a, b);
    store.Add(s);
    store.BeginOperation();
    store.DeleteFigureNow(a);
    // The short form moves the mark to what hangs on the point: the segment
    // and both links.
    EXPECT_EQ(store.Count(), 1);
    EXPECT_EQ(store.List1().Size(), 5);
    store.Undo();
    EXPECT_EQ(store.Count(), 5);
    store.BeginOperation();
    s->SetFlagsA(static_cast<std::uint16_t>(s->FlagsA() | kGeoADeleteMark | kGeoADeleteRequest));
    store.ClearDeleteMarks();
    EXPECT_EQ(s->FlagsA() & (kGeoADeleteMark | kGeoADeleteRequest), 0);
    EXPECT_FALSE(store.DeleteFigureAndPurge(nullptr));
    EXPECT_TRUE(store.DeleteFigureAndPurge(a));
    // B went with the segment that was its only drawing figure.
    EXPECT_EQ(store.List1().Size(), 0);
    EXPECT_EQ(store.List2().Size(), 0);
}

// A transformation is stored with a link to the figure it is made from: the
// translation by a vector's direction, the rotation and the dilation about a
// point's position.
TEST_F(GeoFigureStoreTest, TransformationsAreStoredWithTheirLink) {
    GeoPoint* a = AddPoint(1, 1, "A");
    GeoPoint* b = AddPoint(3, 4, "B");
    auto* v = new GeoVector;
    v->SetEnds(a, b);
    store.Add(v);
    auto* t = dynamic_cast<GeoTranslation*>(store.MakeTranslation(v));
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->Vector().x == 2);
    EXPECT_TRUE(t->Vector().y == 3);
    auto* r = dynamic_cast<GeoRotation*>(store.MakeRotation(b, N(2)));
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->Centre().x == 3 && r->Centre().y == 4);
    EXPECT_TRUE(r->Parameter() == 2);
    auto* d = dynamic_cast<GeoDilation*>(store.MakeDilation(a, N(-3)));
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->Centre().x == 1 && d->Parameter() == -3);
    const std::pair<GeoFigure*, GeoFigure*> pairs[] = {{t, v}, {r, b}, {d, a}};
    for (const auto& [transform, source] : pairs) {
        EXPECT_TRUE(store.List1().Contains(transform));
        EXPECT_FALSE(store.List2().Contains(transform));
        ASSERT_NE(transform->Dependents(), nullptr);
        int first = 0;
        auto* link = dynamic_cast<GeoDependent41*>(transform->DependentFrom(first));
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->ParentA(), transform);
        EXPECT_EQ(link->ParentB(), source);
        EXPECT_TRUE(source->Dependents()->Contains(link));
    }
    EXPECT_EQ(store.MakeRotation(nullptr, N(1)), nullptr);
    EXPECT_EQ(store.AnchorCount(), 0);
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

::testing::AssertionResult CircleAt(const GeoFigure* f, double x, double y, double r) {
    BcdValue cx;
    BcdValue cy;
    BcdValue cr;
    f->GetCircle(cx, cy, cr);
    if (std::fabs(D(cx) - x) < 1e-9 && std::fabs(D(cy) - y) < 1e-9 && std::fabs(D(cr) - r) < 1e-9)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << D(cx) << ", " << D(cy) << ") r " << D(cr);
}

// A circle on its centre and a point follows either as it is dragged.
TEST_F(GeoFigureStoreTest, DraggingTheCentreOrThePointOfACircleOnPoints) {
    GeoPoint* c = AddPoint(0, 0, "C");
    GeoPoint* p = AddPoint(3, 0, "P");
    auto* circle = new GeoCircleByPoints;
    circle->SetFigure(0, c);
    circle->SetFigure(1, p);
    circle->SetCircleValue(N(0), N(0), N(3));
    store.Add(circle);
    circle->AddHelpers(store);
    store.BeginOperation();
    ASSERT_EQ(store.Rebuild(), 0);
    for (GeoPoint* dragged : {c, p}) {
        store.BeginOperation();
        store.MakeFree(dragged);
        ASSERT_EQ(store.Rebuild(), 0);
        dragged->SetPoint(N(1), dragged == c ? N(1) : N(5));
        ASSERT_EQ(store.Rebuild(), 0);
    }
    EXPECT_TRUE(GeoIsValid(circle));
    EXPECT_TRUE(CircleAt(circle, 1, 1, 4));
    EXPECT_TRUE(IsAt(c, 1, 1));
    EXPECT_TRUE(IsAt(p, 1, 5));
}

// An arc on its centre and two ends: dragging the centre keeps the start
// on the arc and carries the end along the circle.
TEST_F(GeoFigureStoreTest, DraggingTheCentreOfAnArc) {
    GeoPoint* c = AddPoint(0, 0, "C");
    GeoPoint* s = AddPoint(2, 0, "S");
    GeoPoint* e = AddPoint(0, 2, "E");
    auto* arc = new GeoArc;
    arc->SetFigure(0, c);
    arc->SetFigure(1, s);
    arc->SetArcFigure(0, e);
    arc->SetCircleValue(N(0), N(0), N(2));
    store.Add(arc);
    arc->AddHelpers(store);
    store.BeginOperation();
    ASSERT_EQ(store.Rebuild(), 0);
    store.BeginOperation();
    store.MakeFree(c);
    ASSERT_EQ(store.Rebuild(), 0);
    c->SetPoint(N(1), N(0));
    ASSERT_EQ(store.Rebuild(), 0);
    EXPECT_TRUE(GeoIsValid(arc));
    EXPECT_TRUE(CircleAt(arc, 1, 0, 1));
    EXPECT_TRUE(IsAt(s, 2, 0));
    const BcdPoint end = At(e);
    EXPECT_NEAR(std::hypot(D(end.x) - 1, D(end.y)), 1, 1e-9);
}

// A focal ellipse follows its dragged focus: the other focus and the point
// on it stay.
TEST_F(GeoFigureStoreTest, DraggingTheFocusOfAFocalEllipse) {
    GeoPoint* f1 = AddPoint(-4, 0, "F");
    GeoPoint* f2 = AddPoint(4, 0, "G");
    GeoPoint* on = AddPoint(0, 3, "P");
    auto* focal = new GeoEllipseArc(f1, f2, on, 0);
    store.Add(focal);
    store.BeginOperation();
    ASSERT_EQ(store.Rebuild(), 0);
    store.BeginOperation();
    store.MakeFree(f1);
    ASSERT_EQ(store.Rebuild(), 0);
    f1->SetPoint(N(-2), N(-1));
    ASSERT_EQ(store.Rebuild(), 0);
    BcdPoint g0;
    BcdPoint g1;
    focal->Frame().Foci(g0, g1);
    const double d = std::hypot(D(g0.x) + 2, D(g0.y) + 1) < 1e-9 ? std::hypot(D(g1.x) - 4, D(g1.y))
                                                                  : std::hypot(D(g0.x) - 4, D(g0.y));
    EXPECT_NEAR(d, 0, 1e-9);
    EXPECT_TRUE(IsAt(on, 0, 3));
    EXPECT_TRUE(IsAt(f2, 4, 0));
}

// An axis ellipse holds its two hidden axes at a right angle. Centre
// C = (5, 5), A = C + 25 (3, 4) / 5, B = C + 10 (-4, 3) / 5, or B on the
// other side of the first axis (clockwise). Dragging the centre carries the
// ellipse; dragging an axis point turns the other axis to stay perpendicular
// with its length (a clockwise frame stays clockwise); dragging B keeps B
// the second axis point, A taking A's length (25 / sqrt 2 = 17.6776695...
// along (1, 1) from C).
TEST_F(GeoFigureStoreTest, DraggingAnAxisEllipseKeepsItsAxesPerpendicular) {
    struct Case {
        bool clockwise;
        int dragged;  // 0 the centre, 1 A, 2 B
        int x, y;
        double want[3][2];
    };
    const double h = 25 / std::sqrt(2.0);
    const Case cases[] = {
        {false, 0, 7, 1, {{7, 1}, {22, 21}, {-1, 7}}},
        {true, 0, 7, 1, {{7, 1}, {22, 21}, {15, -5}}},
        {false, 1, 5, 20, {{5, 5}, {5, 20}, {-5, 5}}},
        {true, 1, 5, 20, {{5, 5}, {5, 20}, {15, 5}}},
        {false, 2, -5, 15, {{5, 5}, {5 + h, 5 + h}, {-5, 15}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "clockwise " << k.clockwise << " dragged " << k.dragged);
        store.Clear();
        GeoPoint* points[3] = {AddPoint(5, 5, "C"), AddPoint(20, 25, "A"),
                               k.clockwise ? AddPoint(13, -1, "B") : AddPoint(-3, 11, "B")};
        auto* axes = new GeoEllipseByPoints(points[0], points[1], points[2]);
        store.Add(axes);
        store.BeginOperation();
        ASSERT_EQ(store.Rebuild(), 0);
        store.BeginOperation();
        store.MakeFree(points[k.dragged]);
        ASSERT_EQ(store.Rebuild(), 0);
        // Only the drag moves anything.
        EXPECT_TRUE(IsAt(points[2], k.clockwise ? 13 : -3, k.clockwise ? -1 : 11));
        points[k.dragged]->SetPoint(N(k.x), N(k.y));
        ASSERT_EQ(store.Rebuild(), 0);
        const GeoAffine& frame = axes->Frame();
        const BcdPoint* got[3] = {&frame.centre, &frame.axisPoint1, &frame.axisPoint2};
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(IsAt(points[i], k.want[i][0], k.want[i][1])) << i;
            EXPECT_NEAR(D(got[i]->x), k.want[i][0], 1e-9) << i;
            EXPECT_NEAR(D(got[i]->y), k.want[i][1], 1e-9) << i;
        }
        if (k.dragged != 0 || k.clockwise) continue;
        // The next operation drags A: the centre no longer carries the
        // ellipse, which turns about it as in the third case, moved by
        // (2, -4).
        store.BeginOperation();
        store.MakeFree(points[1]);
        ASSERT_EQ(store.Rebuild(), 0);
        points[1]->SetPoint(N(7), N(16));
        ASSERT_EQ(store.Rebuild(), 0);
        EXPECT_TRUE(IsAt(points[0], 7, 1));
        EXPECT_TRUE(IsAt(points[2], -3, 1));
    }
}

// The hidden axes and their right angle: made with the ellipse, deleted with
// it and any of its points and back on undo; an image under a map keeps its axes
// but not the right angle.
TEST_F(GeoFigureStoreTest, AnAxisEllipseMakesItsHiddenAxesAndTheirRightAngle) {
    GeoPoint* c = AddPoint(0, 0, "C");
    GeoPoint* a = AddPoint(2, 0, "A");
    GeoPoint* b = AddPoint(0, 1, "B");
    auto* axes = new GeoEllipseByPoints(c, a, b);
    store.Add(axes);
    for (int i : {3, 4}) {
        const auto* axis = dynamic_cast<const GeoSegment*>(axes->Figure(i));
        ASSERT_NE(axis, nullptr) << i;
        EXPECT_EQ(axis->EndA(), c);
        EXPECT_EQ(axis->EndB(), i == 3 ? static_cast<GeoFigure*>(a) : b);
        EXPECT_FALSE(axis->IsVisible());
    }
    const auto* angle = dynamic_cast<const GeoDependent33*>(axes->Figure(8));
    ASSERT_NE(angle, nullptr);
    EXPECT_EQ(angle->ParentA(), axes->Figure(3));
    EXPECT_EQ(angle->ParentB(), axes->Figure(4));
    EXPECT_NEAR(D(angle->ExtraValue()), std::acos(-1.0) / 2, 1e-14);
    EXPECT_EQ(angle->Weight(), 1);

    store.BeginOperation();
    store.DeleteFigure(b);
    // Its points are its parts: nothing else keeps them.
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(axes->Figure(i)->IsDeleted()) << i;
    EXPECT_TRUE(axes->IsDeleted());
    store.Undo();
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(axes->Figure(i)->IsDeleted()) << i;

    store.BeginOperation();
    auto* shift = new GeoTranslation(N(1), N(0));
    store.Add(shift);
    axes->MakeImageIn(store, shift, nullptr);
    GeoEllipseByPoints* image = nullptr;
    auto angles = [&] {
        int n = 0;
        for (GeoFigure* f : store.List1().Visible()) {
            if (f != axes && f->TypeCode() == 3) image = static_cast<GeoEllipseByPoints*>(f);
            if (f->TypeCode() == 33) ++n;
        }
        return n;
    };
    EXPECT_EQ(angles(), 1);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(IsAt(image->Figure(1), 3, 0));
    EXPECT_NE(image->Figure(3), nullptr);
    EXPECT_EQ(image->Figure(8), nullptr);
    EXPECT_EQ(store.Rebuild(), 0);
    // Undone, the image goes, and its right angle does not come back
    // without its axes.
    store.Undo();
    EXPECT_EQ(angles(), 1);
    EXPECT_EQ(store.Rebuild(), 0);

}

}  // namespace
}  // namespace tl
