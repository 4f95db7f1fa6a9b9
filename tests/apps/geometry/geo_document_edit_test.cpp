// The document's edit commands: appearance of the selection, moving and
// dragging, and copying and pasting through the Geometry clipboard object.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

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

}  // namespace
}  // namespace tl
