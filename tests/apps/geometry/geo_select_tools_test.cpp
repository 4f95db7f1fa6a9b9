// The select tool: the jitter it ignores, and a move that ends where it began.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "apps/geometry/figures/geo_expr_text_link.h"
#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/os_ref_attached.h"
#include "apps/geometry/geo_clip_data.h"
#include "apps/geometry/geo_figure_link.h"
#include "apps/geometry/geo_select_tools.h"
#include "apps/geometry/geo_window.h"
#include "gui/gui_presentation_manager.h"
#include "numbers/bcd_fallback.h"
#include "os/os_app_fixture.h"
#include "plot/views/graph_view.h"

namespace tl {
namespace {

double DropCoord(const BcdValue& v) { return BcdFallbackRealToDouble(v.Real()); }

std::uint32_t At(int x, int y) { return GuiPoint{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}.Packed(); }

TEST(GeoPenJitter, OnePixelEitherWayIsNoMove) {
    struct Case {
        int dx, dy;
        bool moved;
    } cases[] = {{0, 0, false}, {1, 0, false}, {-1, 1, false}, {0, -1, false}, {2, 0, true}, {0, -2, true}, {2, 2, true}};
    for (const Case& c : cases)
        EXPECT_EQ(GeoPenMovedPastJitter(At(40, 40), At(40 + c.dx, 40 + c.dy)), c.moved) << c.dx << " " << c.dy;
}

class GeoSelectToolTest : public OsAppFixture {
protected:
    GeoSelectToolTest() {
        window = new GeoWindow(OsFullAppRect(), app, nullptr, false);
        app->AddWindow(window, true);
    }
    GuiTool* CurrentTool() {
        GuiToolRef tool;
        window->View()->PeekTool(tool);
        return tool.Get();
    }
    static GuiEvent Pen(std::uint32_t packed) {
        GuiEvent e;
        e.point = packed;
        return e;
    }
    GeoWindow* window = nullptr;
};

TEST_F(GeoSelectToolTest, AMoveEndingWhereItBeganChangesNothingButRestoresTheTool) {
    GeoDocument& doc = window->Doc();
    doc.BeginOperation();
    const std::uint32_t spot = At(60, 60);
    GeoFigure* point = window->Services().PlacePoint(spot, true);
    ASSERT_NE(point, nullptr);
    point->SetFlagsB(static_cast<std::uint16_t>(point->FlagsB() | kGeoBSelected));
    doc.BeginOperation();
    const std::int32_t undoBefore = doc.Store().UndoState();
    BcdPoint before;
    point->GetPoint(before);

    auto* tool = new GeoSelectTool(window, 0);
    window->View()->SetTool(tool);
    tool->PenDown(Pen(spot));
    EXPECT_TRUE(tool->Moving()) << "the gesture began on a selected figure";
    tool->PenMove(Pen(At(90, 90)));
    tool->PenMove(Pen(spot));
    tool->PenUp(Pen(spot));
    BcdPoint after;
    point->GetPoint(after);
    EXPECT_TRUE(BcdValIsTiny(after.x - before.x) && BcdValIsTiny(after.y - before.y));
    EXPECT_EQ(doc.Store().UndoState(), undoBefore) << "no operation was begun";
    GuiTool* now = CurrentTool();
    EXPECT_NE(now, tool);
    EXPECT_NE(dynamic_cast<GeoSelectTool*>(now), nullptr);
}

// With the pen down off the selection, the selection's box shows while the
// pen is over a selected figure and goes when it leaves or is lifted.
TEST_F(GeoSelectToolTest, TheSelectionsBoxShowsWhileThePenIsOverTheSelection) {
    GeoDocument& doc = window->Doc();
    doc.BeginOperation();
    GeoFigure* point = window->Services().PlacePoint(At(60, 60), true);
    ASSERT_NE(point, nullptr);
    point->SetFlagsB(static_cast<std::uint16_t>(point->FlagsB() | kGeoBSelected));
    auto* tool = new GeoSelectTool(window, 0);
    window->View()->SetTool(tool);
    tool->PenDown(Pen(At(20, 100)));
    EXPECT_FALSE(tool->Moving());
    EXPECT_FALSE(tool->RectangleShown());
    tool->PenMove(Pen(At(60, 61)));
    ASSERT_TRUE(tool->RectangleShown());
    const GuiRect& box = tool->Rectangle();
    EXPECT_TRUE(box.left < 60 && box.right > 60 && box.top < 60 && box.bottom > 60) << "around the point";
    tool->PenMove(Pen(At(61, 60)));
    EXPECT_TRUE(tool->RectangleShown()) << "a pixel's jitter changes nothing";
    tool->PenMove(Pen(At(100, 100)));
    EXPECT_FALSE(tool->RectangleShown());
    tool->PenMove(Pen(At(60, 60)));
    EXPECT_TRUE(tool->RectangleShown());
    tool->PenUp(Pen(At(60, 60)));
    EXPECT_FALSE(tool->RectangleShown());
    EXPECT_NE(point->IsSelected(), 0);
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

TEST(GeoTransformValues, DilationFactorsAreTakenBetweenTinyAndTenMillion) {
    struct Case {
        const char* what;
        BcdValue value;
        bool taken;
    } cases[] = {
        {"0", BcdValue(), false},
        {"1E-11", BcdValue::BcdValFromInt(1) / BcdValue::BcdValFromInt(100000) / BcdValue::BcdValFromInt(1000000), false},
        {"-2", BcdValue::BcdValFromInt(-2), true},
        {"0.5", BcdValue::BcdValFromInt(1) / 2, true},
        {"9999999", BcdValue::BcdValFromInt(9999999), true},
        {"10000000", BcdValue::BcdValFromInt(10000000), false},
        {"-10000000", BcdValue::BcdValFromInt(-10000000), false},
    };
    for (const Case& c : cases) EXPECT_EQ(GeoDilationFactorAccepted(c.value), c.taken) << c.what;
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

GeoPenRecord SheetPen(int x, int y) {
    GeoPenRecord pen;
    pen.x = BcdValue::BcdValFromInt(x);
    pen.y = BcdValue::BcdValFromInt(y);
    pen.tolerance = BcdValue::BcdValFromInt(1) / BcdValue::BcdValFromInt(5);
    pen.precision = BcdValue::BcdValFromInt(1) / BcdValue::BcdValFromInt(100);
    return pen;
}

// What the view hands the asker of the drag-data request.
std::unique_ptr<OsClipData> AskView(GraphView* view) {
    std::unique_ptr<OsClipData> slot;
    GuiMessage ask;
    ask.type = GuiMsg::kDraggedClip;
    ask.SetPointer0(&slot);
    view->Message(ask);
    return slot;
}

TEST_F(GeoSelectToolTest, ADragOutOffersTheSelectionAndOneMeasuredFiguresValuePort) {
    GeoDocument& doc = window->Doc();
    doc.BeginOperation();
    GeoFigure* segment = doc.DrawSegment(SheetPen(0, 0), SheetPen(2, 0));
    ASSERT_NE(segment, nullptr);
    segment->SetFlagsB(static_cast<std::uint16_t>(segment->FlagsB() | kGeoBSelected));

    auto* tool = new GeoSelectTool(window, 0);
    window->View()->SetTool(tool);
    EXPECT_EQ(AskView(window->View()), nullptr) << "no gesture, no answer";

    tool->PenDown(Pen(At(5, 5)));
    std::unique_ptr<OsClipData> offer = AskView(window->View());
    auto* clip = dynamic_cast<GeoClipData*>(offer.get());
    ASSERT_NE(clip, nullptr);
    int copied = 0;
    for (GeoFigure* f : clip->Figures().Visible())
        if (f->IsSelected() != 0) ++copied;
    EXPECT_EQ(copied, 1);
    MbString length;
    clip->GetText(length);
    EXPECT_EQ(std::string(length.Text()), "2");
    ASSERT_TRUE(clip->IsKind(OsClipKind::kHoldsData));
    std::unique_ptr<OsRefObject> taken = OsTakeOfferedObject(*clip);
    auto* port = dynamic_cast<GeoValueLink*>(taken.get());
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->Figure(), segment);
    std::unique_ptr<OsRefItem> item(port->Produce());
    auto* text = dynamic_cast<GeoExprTextItem*>(item.get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text->text.Text()), "2");

    // Two selected figures: the figures alone.
    for (GeoFigure* f : doc.Store().List1().Visible())
        f->SetFlagsB(static_cast<std::uint16_t>(f->FlagsB() | kGeoBSelected));
    offer = AskView(window->View());
    ASSERT_NE(dynamic_cast<GeoClipData*>(offer.get()), nullptr);
    EXPECT_FALSE(offer->IsKind(OsClipKind::kHoldsData));
    tool->PenUpDirect(0);
}

// A press on the selection lets the pen leave the sheet: the selection stays
// on offer while the window owns the stroke and moves nothing; a press
// elsewhere, the stroke's end or the pen coming back offers nothing.
TEST_F(GeoSelectToolTest, TheSelectionCarriedOutOfTheSheetStaysOnOfferAndStill) {
    GeoDocument& doc = window->Doc();
    doc.BeginOperation();
    const std::uint32_t spot = At(60, 60);
    GeoFigure* point = window->Services().PlacePoint(spot, true);
    ASSERT_NE(point, nullptr);
    point->SetFlagsB(static_cast<std::uint16_t>(point->FlagsB() | kGeoBSelected));
    BcdPoint before;
    point->GetPoint(before);
    auto* tool = new GeoSelectTool(window, 0);
    window->View()->SetTool(tool);
    GuiPresentationManager* pm = GuiGetPresentationManager();
    ASSERT_NE(pm, nullptr);

    tool->PenDown(Pen(spot));
    EXPECT_TRUE(GuiIsPointerOwner(window));
    EXPECT_NE(pm->TopModal(), window->View()) << "the view does not hold the pen";
    tool->PenMove(Pen(At(70, 40)));
    tool->PenUpDirect(0);
    EXPECT_NE(AskView(window->View()), nullptr);
    BcdPoint after;
    point->GetPoint(after);
    EXPECT_TRUE(BcdValIsTiny(after.x - before.x) && BcdValIsTiny(after.y - before.y));
    GuiSetPointerOwner(nullptr);
    EXPECT_EQ(AskView(window->View()), nullptr) << "the stroke is over";

    tool->PenDownDirect(0);
    tool->PenDown(Pen(spot));
    tool->PenUpDirect(0);
    tool->PenDownDirect(0);
    EXPECT_EQ(AskView(window->View()), nullptr) << "the pen came back";

    tool->PenDown(Pen(At(20, 100)));
    EXPECT_FALSE(tool->Moving());
    tool->PenUpDirect(0);
    EXPECT_EQ(AskView(window->View()), nullptr) << "nothing was carried";
    GuiSetPointerOwner(nullptr);
}

// One figure of another sheet dropped with its port: copied in with its end
// points, centred where the pen came up, and linked to what was dropped.
// The sheet's own figures are not dropped.
TEST_F(GeoSelectToolTest, AFigureDroppedFromAnotherSheetIsCopiedAndLinked) {
    GeoDocument other;
    other.BeginOperation();
    GeoFigure* segment = other.DrawSegment(SheetPen(0, 0), SheetPen(2, 0));
    ASSERT_NE(segment, nullptr);
    segment->SetFlagsB(static_cast<std::uint16_t>(segment->FlagsB() | kGeoBSelected));
    auto dragged = [&](GeoDocument& from, GeoFigure* figure) {
        std::unique_ptr<GeoClipData> copy = from.CopySelection();
        return std::make_unique<GeoClipData>(&from, copy->TakeFigures(),
                                             std::make_unique<OsRefAttached>(std::make_unique<GeoFigureLink>(&from, figure)));
    };

    GeoDocument& doc = window->Doc();
    const std::uint32_t pen = At(40, 50);
    EXPECT_FALSE(window->Clipboard().DropLinkedFigure(std::make_unique<GeoClipData>(&other, nullptr), pen)) << "no port";
    ASSERT_TRUE(window->Clipboard().DropLinkedFigure(dragged(other, segment), pen));
    GeoFigure* copy = nullptr;
    for (GeoFigure* f : doc.Store().List1().Visible())
        if (f->TypeCode() == segment->TypeCode()) copy = f;
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(doc.Members().Count(), 1);
    auto* link = dynamic_cast<GeoFigureLink*>(doc.MemberAt(0));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->Figure(), copy);
    int points = 0;
    for (GeoFigure* f : doc.Store().List1().Visible()) points += f->TypeCode() == 7 ? 1 : 0;
    EXPECT_EQ(points, 2) << "the segment's two ends came along";
    // Two units long as before, its middle under the pen.
    const BcdSegment ends = static_cast<GeoEndedLine*>(copy)->GetEndPoints();
    const BcdPoint middle = window->Services().PixelToWorld(pen);
    EXPECT_NEAR(DropCoord(ends.start.x), DropCoord(middle.x) - 1, 1e-9);
    EXPECT_NEAR(DropCoord(ends.end.x), DropCoord(middle.x) + 1, 1e-9);
    EXPECT_NEAR(DropCoord(ends.start.y), DropCoord(middle.y), 1e-9);
    EXPECT_NEAR(DropCoord(ends.end.y), DropCoord(middle.y), 1e-9);
    ASSERT_NE(link->Source(), nullptr) << "tied to the dropped data";
    EXPECT_TRUE(link->IsCurrent());
    EXPECT_EQ(link->RefreshFromSource(), 2);

    const int figures = doc.Store().Count();
    EXPECT_FALSE(window->Clipboard().DropLinkedFigure(dragged(doc, copy), pen)) << "a figure of this sheet";
    EXPECT_EQ(doc.Store().Count(), figures);
}

}  // namespace
}  // namespace tl
