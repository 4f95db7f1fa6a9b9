// The document's edit commands: appearance of the selection, moving and
// dragging, and copying and pasting through the Geometry clipboard object.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "apps/geometry/figures/geo_circle.h"
#include "apps/geometry/figures/geo_dependent_figure.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_point.h"
#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/geo_clip_data.h"
#include "apps/geometry/geo_document.h"
#include "numbers/bcd_fallback.h"

namespace tl {
namespace {

BcdValue N(int n) { return BcdValue::BcdValFromInt(n); }
double D(const BcdValue& v) { return BcdFallbackRealToDouble(v.Real()); }

GeoPenRecord Pen(int x, int y) {
    GeoPenRecord pen;
    pen.x = N(x);
    pen.y = N(y);
    pen.tolerance = N(1) / 5;
    pen.precision = N(1) / 100;
    return pen;
}

bool At(const GeoFigure* f, double x, double y) {
    BcdPoint p;
    f->GetPoint(p);
    return std::fabs(D(p.x) - x) < 1e-9 && std::fabs(D(p.y) - y) < 1e-9;
}

bool Near(const GeoFigure* f, double x, double y) {
    BcdPoint p;
    f->GetPoint(p);
    return std::fabs(D(p.x) - x) < 1e-6 && std::fabs(D(p.y) - y) < 1e-6;
}

void Select(GeoFigure* f) { f->SetFlagsB(static_cast<std::uint16_t>(f->FlagsB() | kGeoBSelected)); }

int Style(const GeoFigure* f) { return (f->FlagsB() & kGeoBPenMask) >> kGeoBPenShift; }

GeoFigure* Named(GeoDocument& doc, const char* name) {
    for (GeoFigure* f : doc.Store().List1().Visible())
        if (std::string(f->LabelText()) == name) return f;
    return nullptr;
}

int CountOfType(GeoDocument& doc, int code) {
    int n = 0;
    for (GeoFigure* f : doc.Store().List1().Visible())
        if (f->TypeCode() == code) ++n;
    return n;
}

class GeoDocumentEditTest : public ::testing::Test {
protected:
    GeoDocument doc;
};

TEST_F(GeoDocumentEditTest, ThicknessStepsByTwoWithinOneToFour) {
    struct Case {
        int style, step, expected;
    } cases[] = {{3, 1, 4}, {1, -1, 1}, {2, 1, 4}, {4, -1, 2}, {1, 1, 3}};
    for (const Case& c : cases) {
        GeoDocument sheet;
        sheet.BeginOperation();
        GeoFigure* chosen = sheet.DrawPoint(Pen(0, 0));
        GeoFigure* other = sheet.DrawPoint(Pen(3, 0));
        for (GeoFigure* f : {chosen, other})
            f->SetFlagsB(static_cast<std::uint16_t>((f->FlagsB() & ~kGeoBPenMask) | (c.style << kGeoBPenShift)));
        Select(chosen);
        sheet.ChangeThickness(c.step, false);
        EXPECT_EQ(Style(chosen), c.expected) << c.style << " " << c.step;
        EXPECT_EQ(Style(other), c.style) << "an unselected figure keeps its style";
        sheet.Undo();
        EXPECT_EQ(Style(chosen), c.style) << "undo gives the style back";
    }
}

TEST_F(GeoDocumentEditTest, HideShowAllAndNamesActOnTheSelection) {
    doc.BeginOperation();
    GeoFigure* a = doc.DrawPoint(Pen(0, 0));
    GeoFigure* b = doc.DrawPoint(Pen(2, 0));
    Select(a);
    doc.SetSelectedShown(false);
    EXPECT_FALSE(a->IsVisible());
    EXPECT_TRUE(b->IsVisible());
    doc.SetNameShown(false, true);
    doc.SetNameShown(true, false);
    EXPECT_NE(a->FlagsB() & kGeoBLabelShown, 0);
    EXPECT_EQ(b->FlagsB() & kGeoBLabelShown, 0);
    doc.SetNameShown(false, false);
    EXPECT_EQ(a->FlagsB() & kGeoBLabelShown, 0);
    doc.ShowAll();
    EXPECT_TRUE(a->IsVisible());
    EXPECT_EQ(doc.ToggleShade(), 1);
    EXPECT_NE(a->FlagsC() & kGeoCAreaShown, 0);
}

// The pickers go through the selectable kinds: a point beats the segment it
// ends; a hidden or unselected figure is not counted.
TEST_F(GeoDocumentEditTest, PickAtAndCountSelectedFollowTheSelectableKinds) {
    doc.BeginOperation();
    GeoFigure* segment = doc.DrawSegment(Pen(0, 0), Pen(4, 0));
    GeoFigure* a = Named(doc, "A");
    GeoFigure* b = Named(doc, "B");
    const struct {
        int x, y;
        std::int32_t kinds;
        GeoFigure* picked;
    } picks[] = {
        {0, 0, GeoDocument::kAllKinds, a},
        {2, 0, GeoDocument::kAllKinds, segment},
        {2, 0, 2, nullptr},  // points only
        {4, 0, 8, segment},  // segments only: the end's point is passed over
        {2, 3, GeoDocument::kAllKinds, nullptr},
    };
    for (const auto& c : picks) {
        doc.SetSelectableKinds(c.kinds);
        EXPECT_EQ(doc.PickAt(Pen(c.x, c.y)), c.picked) << c.x << " " << c.y << " kinds " << c.kinds;
    }
    doc.SetSelectableKinds(GeoDocument::kAllKinds);

    GeoFigure* first = nullptr;
    GeoFigure* second = nullptr;
    EXPECT_EQ(doc.CountSelected(first, second), 0);
    Select(b);
    Select(segment);
    Select(a);
    EXPECT_EQ(doc.CountSelected(first, second), 3);
    EXPECT_EQ(first, a) << "in the order the figures came";
    EXPECT_EQ(second, b);
    doc.SetSelectedShown(false);
    a->SetFlagsB(static_cast<std::uint16_t>(a->FlagsB() | kGeoBVisible));
    EXPECT_EQ(doc.CountSelected(first, second), 1) << "hidden figures are not counted";
    EXPECT_EQ(first, a);
    EXPECT_EQ(second, nullptr);
}

// The copies get their names newest first: B's copy is named before A's.
TEST_F(GeoDocumentEditTest, PastedCopiesAreRenamedInReverseAndMovedOnlyWithinTheirSheet) {
    doc.BeginOperation();
    GeoFigure* a = doc.DrawPoint(Pen(0, 0));
    GeoFigure* b = doc.DrawPoint(Pen(2, 0));
    ASSERT_STREQ(a->LabelText(), "A");
    ASSERT_STREQ(b->LabelText(), "B");
    doc.SelectAll(true);
    std::unique_ptr<GeoClipData> clip = doc.CopySelection();
    ASSERT_EQ(clip->Figures().Count(), 2);
    doc.SelectAll(false);
    ASSERT_TRUE(doc.PasteDefault(clip.get(), BcdPoint(N(1), N(-1))));
    GeoFigure* copyOfB = Named(doc, "C");
    GeoFigure* copyOfA = Named(doc, "D");
    ASSERT_NE(copyOfB, nullptr);
    ASSERT_NE(copyOfA, nullptr);
    EXPECT_TRUE(At(copyOfB, 3, -1));
    EXPECT_TRUE(At(copyOfA, 1, -1));
    EXPECT_TRUE(At(a, 0, 0));
    EXPECT_EQ(doc.Store().List2().Count(), 4);

    // Into another sheet the copies keep their places.
    GeoDocument other;
    ASSERT_TRUE(other.PasteDefault(clip.get(), BcdPoint(N(1), N(-1))));
    EXPECT_TRUE(At(Named(other, "A"), 2, 0));
    EXPECT_TRUE(At(Named(other, "B"), 0, 0));
}

TEST_F(GeoDocumentEditTest, ASegmentIsCopiedWithItsEndsAndDuplicateMovesTheCopies) {
    doc.BeginOperation();
    GeoFigure* segment = doc.DrawSegment(Pen(0, 0), Pen(2, 0));
    ASSERT_EQ(segment->TypeCode(), 10);
    doc.SelectAll(false);
    Select(segment);
    doc.Duplicate(N(0), N(3), N(1) / 5);
    EXPECT_EQ(CountOfType(doc, 10), 2);
    EXPECT_EQ(CountOfType(doc, 7), 4);
    int moved = 0;
    for (GeoFigure* f : doc.Store().List1().Visible())
        if (f->TypeCode() == 7 && (At(f, 0, 3) || At(f, 2, 3))) ++moved;
    EXPECT_EQ(moved, 2);
    doc.Undo();
    EXPECT_EQ(CountOfType(doc, 10), 1);
}

// Something that claims to hold Geometry figures but is not ours.
class ForeignClip : public OsClipData {
public:
    bool IsKind(int kind) const override { return kind == GeoClipKind::kFigures; }
};

// A figure whose kind cannot be copied.
class Uncopyable : public GeoFigure {
public:
    int TypeCode() const override { return 7; }
    void Write(DataOutStream&) override {}
    void Read(DataInStream&) override {}
};

TEST_F(GeoDocumentEditTest, UntrustedClipboardObjectsPasteNothing) {
    doc.BeginOperation();
    doc.DrawPoint(Pen(0, 0));
    ForeignClip foreign;
    EXPECT_FALSE(doc.PasteDefault(&foreign, BcdPoint()));
    EXPECT_FALSE(doc.PasteDefault(nullptr, BcdPoint()));

    auto figures = std::make_unique<FigureList>();
    auto* good = new GeoPoint(N(5), N(5));
    Select(good);
    figures->Append(good);
    auto* bad = new Uncopyable;
    Select(bad);
    figures->Append(bad);
    GeoClipData mixed(nullptr, std::move(figures));
    EXPECT_FALSE(doc.PasteDefault(&mixed, BcdPoint()));
    EXPECT_EQ(doc.Store().Count(), 1);
    EXPECT_EQ(doc.Store().List2().Count(), 1);
}

TEST_F(GeoDocumentEditTest, DraggingAFreePointMovesItAndAPinnedOneStays) {
    doc.BeginOperation();
    GeoFigure* p = doc.DrawPoint(Pen(1, 1));
    doc.DragPoint(p, BcdPoint(N(2), N(1)), N(1) / 100);
    EXPECT_TRUE(At(p, 3, 2));
    p->SetFlagsC(static_cast<std::uint16_t>(p->FlagsC() | kGeoCFixed));
    doc.DragPoint(p, BcdPoint(N(2), N(1)), N(1) / 100);
    EXPECT_TRUE(At(p, 3, 2));
}

// The crossing of two lines ends where it was dragged to, whether the lines
// give way or the whole drawing follows.
TEST_F(GeoDocumentEditTest, ADraggedCrossingEndsAtItsTarget) {
    doc.BeginOperation();
    auto* across = new GeoLine;  // y = 0
    auto* up = new GeoLine;
    up->SetLine(N(1), N(0), N(0));  // x = 0
    doc.Store().Add(across);
    doc.Store().Add(up);
    GeoFigure* crossing = doc.NewLabelledPoint(N(0), N(0), 1, true);
    doc.HoldOn(crossing, across);
    doc.HoldOn(crossing, up);
    ASSERT_EQ(doc.Store().Rebuild(), 0);
    doc.BeginOperation();
    doc.DragPoint(crossing, BcdPoint(N(1), N(2)), N(1) / 100);
    EXPECT_TRUE(At(crossing, 1, 2));
    GeoLineEq line;
    up->GetLine(line);
    EXPECT_NEAR(D(line.a) * 1 + D(line.b) * 2 + D(line.c), 0, 1e-9);
    across->GetLine(line);
    EXPECT_NEAR(D(line.a) * 1 + D(line.b) * 2 + D(line.c), 0, 1e-9);
}

TEST_F(GeoDocumentEditTest, MovingASelectionMovesItsPartsAndAnUnsolvableMoveIsTakenBack) {
    doc.BeginOperation();
    GeoFigure* segment = doc.DrawSegment(Pen(0, 0), Pen(2, 0));
    doc.SelectAll(false);
    Select(segment);
    EXPECT_TRUE(doc.MoveSelection(BcdPoint(N(0), N(0)), BcdPoint(N(1), N(2)), N(1) / 100));
    EXPECT_TRUE(At(Named(doc, "A"), 1, 2));
    EXPECT_TRUE(At(Named(doc, "B"), 3, 2));

    // A line on three pinned points: the planner finds no order.
    GeoDocument stuck;
    stuck.BeginOperation();
    GeoFigure* p = stuck.DrawPoint(Pen(5, 5));
    GeoFigure* q = stuck.DrawPoint(Pen(6, 5));
    auto* line = new GeoLine;
    stuck.Store().Add(line);
    for (int i = 0; i < 3; ++i) {
        auto* pin = new GeoPoint(N(i), N(0));
        pin->SetFlagsC(pin->FlagsC() | kGeoCFixed);
        stuck.Store().Add(pin);
        stuck.Store().Add(new GeoDependent27(pin, line));
    }
    Select(p);
    Select(q);
    EXPECT_FALSE(stuck.MoveSelection(BcdPoint(N(0), N(0)), BcdPoint(N(1), N(1)), N(1) / 100));
    EXPECT_TRUE(At(p, 5, 5));
    EXPECT_TRUE(At(q, 6, 5));
}

// Two points driven around one circle, a trace of the first, and where the
// two stand before anything is done.
class GeoAnimatedSheetTest : public ::testing::Test {
protected:
    GeoAnimatedSheetTest() {
        doc.BeginOperation();
        circle = doc.DrawCircle(Pen(0, 0), Pen(2, 0));
        p = doc.NewLabelledPoint(N(0), N(2), 1, true);
        q = doc.NewLabelledPoint(N(0), N(-2), 1, true);
        for (GeoFigure* point : {p, q}) {
            auto* relation = new GeoDependent53(point, circle, N(0), N(0), N(1));
            EXPECT_EQ(doc.Store().Add(relation), nullptr);
            doc.Animation().AddAnimated(relation);
        }
        // Adding puts every animation at their mean place: q goes apart.
        Driving(p)->SetFromFraction(N(1) / 10);
        Driving(q)->SetFromFraction(N(6) / 10);
        doc.Animation().AddTrace(p, &doc.Store());
        EXPECT_EQ(doc.Store().Rebuild(), 0);
        doc.BeginOperation();
        p->GetPoint(p0);
        q->GetPoint(q0);
        fp0 = Fraction(p);
        fq0 = Fraction(q);
    }
    // The relation driving the point (null when it is gone).
    GeoDependent53* Driving(const GeoFigure* point) {
        for (GeoDependent53* r : doc.Animation().Relations())
            if (r->ParentA() == point && !r->IsDeleted()) return r;
        return nullptr;
    }
    double Fraction(const GeoFigure* point) { return D(Driving(point)->InitialFraction()); }
    const GeoTraceEntry& Trace(std::size_t i) { return doc.Animation().Traces().at(i); }
    static bool CurveShown(const GeoTraceEntry& entry) {
        const auto* curve = static_cast<const GeoFigure*>(entry.curve.Get());
        return curve != nullptr && !curve->IsDeleted();
    }
    static bool Stands(const GeoFigure* f, const BcdPoint& at) {
        return Near(f, D(at.x), D(at.y));
    }
    int Holds() {
        int n = 0;
        for (GeoFigure* f : doc.Store().List1().Visible())
            if (f->TypeCode() == 27 || f->TypeCode() == 49) ++n;
        return n;
    }

    GeoDocument doc;
    GeoFigure* circle = nullptr;
    GeoFigure* p = nullptr;
    GeoFigure* q = nullptr;
    BcdPoint p0;
    BcdPoint q0;
    double fp0 = 0;
    double fq0 = 0;
};

// Dragging one animated point gives its place on the range to every
// animation; undo gives the old places back (also after a rebuild, which
// puts the points where their parameters say), and redo the new ones.
TEST_F(GeoAnimatedSheetTest, UndoAndRedoOfADragCarryEveryAnimationsFraction) {
    ASSERT_GT(std::fabs(fp0 - fq0), 0.1);
    doc.DragPoint(p, BcdPoint(N(1), N(-3)), N(1) / 100);
    const double dragged = Fraction(p);
    ASSERT_GT(std::fabs(dragged - fp0), 0.1);
    EXPECT_NEAR(Fraction(q), dragged, 1e-9) << "every animation takes the dragged one's fraction";
    BcdPoint now;
    p->GetPoint(now);
    EXPECT_TRUE(Stands(q, now)) << "both stand at the same place of the one circle";

    doc.Undo();
    EXPECT_NEAR(Fraction(p), fp0, 1e-9);
    EXPECT_NEAR(Fraction(q), fq0, 1e-9);
    EXPECT_TRUE(Stands(p, p0));
    EXPECT_TRUE(Stands(q, q0));
    doc.Store().MarkChanged();
    ASSERT_EQ(doc.Store().Rebuild(), 0);
    EXPECT_TRUE(Stands(p, p0));
    EXPECT_TRUE(Stands(q, q0));

    doc.Undo();  // redo
    EXPECT_NEAR(Fraction(p), dragged, 1e-9);
    EXPECT_NEAR(Fraction(q), dragged, 1e-9);
}

// Trace replaces the traces: undo brings the old one back with its curve and
// takes the new one away; redo the other way round.
TEST_F(GeoAnimatedSheetTest, UndoAndRedoOfATraceChangeSwapTheTraces) {
    doc.Animation().RemoveAllTraces(doc.Store());
    doc.Animation().AddTrace(q, &doc.Store());
    ASSERT_EQ(doc.Animation().Traces().size(), 2u);
    EXPECT_EQ(Trace(0).state, GeoTraceEntry::kRemoved);
    EXPECT_FALSE(CurveShown(Trace(0)));
    EXPECT_TRUE(CurveShown(Trace(1)));

    doc.Undo();
    EXPECT_NE(Trace(0).state, GeoTraceEntry::kRemoved);
    EXPECT_TRUE(CurveShown(Trace(0)));
    EXPECT_EQ(Trace(1).state, GeoTraceEntry::kRemoved);
    EXPECT_FALSE(CurveShown(Trace(1)));
    EXPECT_TRUE(doc.Animation().Changed());

    doc.Undo();  // redo
    EXPECT_EQ(Trace(0).state, GeoTraceEntry::kRemoved);
    EXPECT_FALSE(CurveShown(Trace(0)));
    EXPECT_NE(Trace(1).state, GeoTraceEntry::kRemoved);
    EXPECT_TRUE(CurveShown(Trace(1)));

    // The next operation keeps what stands: the trace of q alone.
    doc.BeginOperation();
    ASSERT_EQ(doc.Animation().Traces().size(), 1u);
    EXPECT_EQ(Trace(0).figure.Get(), q);
}

// Clear Constraints takes the animations and traces away through the store,
// so that undo gives them back as they were, and leaves no hold of its own.
TEST_F(GeoAnimatedSheetTest, ClearConstraintsRemovesAnimationsAndTracesAndUndoGivesThemBack) {
    const int holdsBefore = Holds();
    doc.ClearConstraints();
    EXPECT_EQ(Driving(p), nullptr);
    EXPECT_EQ(Driving(q), nullptr);
    EXPECT_EQ(Trace(0).state, GeoTraceEntry::kRemoved);
    EXPECT_FALSE(CurveShown(Trace(0)));
    EXPECT_TRUE(doc.Animation().StopRequested());
    EXPECT_EQ(Holds(), holdsBefore);

    doc.Undo();
    ASSERT_NE(Driving(p), nullptr);
    ASSERT_NE(Driving(q), nullptr);
    EXPECT_NEAR(Fraction(q), fq0, 1e-9);
    EXPECT_NE(Trace(0).state, GeoTraceEntry::kRemoved);
    EXPECT_TRUE(CurveShown(Trace(0)));
    EXPECT_EQ(Holds(), holdsBefore) << "the passing holds stay gone";
    doc.Store().MarkChanged();
    EXPECT_EQ(doc.Store().Rebuild(), 0);

    doc.Undo();  // redo
    EXPECT_EQ(Driving(p), nullptr);
    EXPECT_EQ(Trace(0).state, GeoTraceEntry::kRemoved);
    doc.BeginOperation();
    EXPECT_EQ(doc.Animation().Count(), 0);
    EXPECT_TRUE(doc.Animation().Traces().empty());
}

}  // namespace
}  // namespace tl
