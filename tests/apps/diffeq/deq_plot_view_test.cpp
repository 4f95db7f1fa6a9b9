// The DiffEq plot view's views (zoom limits, the '=' swap, decimal view,
// following a traced point) and the stylus tools on it.
#include <memory>
#include <vector>

#include "apps/diffeq/deq_document.h"
#include "apps/diffeq/deq_plot_view.h"
#include "apps/diffeq/deq_marker.h"
#include "apps/diffeq/deq_tools.h"
#include "gui/gui_screen.h"
#include "deq_fixture.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_state.h"

namespace tl::test {
namespace {

class DeqPlotViewTest : public DeqTest {
protected:
    DeqPlotViewTest() {
        doc_.SetEquationType(1);
        doc_.SetEquation(0, Parse("x-y"));
        doc_.SelectEquation(0, true);
        doc_.SetXRange(RealRange(V("-10"), V("10")));
        doc_.SetYRange(RealRange(V("-10"), V("10")));
        // 159 pixels wide and high.
        view_ = Make<DeqPlotView>(pm, GuiRect(0, 40, 158, 198), &doc_);
        doc_.ApplyViewToCanvas(*view_->Canvas());
    }
    ~DeqPlotViewTest() override {
        delete view_;
        view_ = nullptr;
    }
    static long double Width(const RealRange& r) { return D(r.hi) - D(r.lo); }
    GuiEvent Pen(int x, int y) const {
        GuiEvent e;
        e.point = GuiPoint{std::int16_t(x - view_->Client().left), std::int16_t(y - view_->Client().top)}.Packed();
        return e;
    }
    GuiPoint PixelOf(const char* x, const char* y) const { return view_->WorldToPixel(BcdPoint(V(x), V(y))); }
    void Tap(int x, int y) {
        view_->OnPenDown(Pen(x, y));
        view_->OnPenUp(Pen(x, y));
    }
    void Drag(GuiPoint from, GuiPoint to) {
        view_->OnPenDown(Pen(from.x, from.y));
        view_->OnPenMove(Pen(to.x, to.y));
        view_->OnPenUp(Pen(to.x, to.y));
    }
    GuiEvent Arrow(std::uint32_t key) const {
        GuiEvent e;
        e.code = key;
        return e;
    }

    DeqDocument doc_;
    DeqPlotView* view_ = nullptr;
};

TEST_F(DeqPlotViewTest, ZoomStopsAtTheWidthLimitsAndEqualsSwapsBack) {
    // Widths of 4e-4 halve to 2e-4 and 1e-4, and no further.
    doc_.SetXRange(RealRange(V("0"), V("0.0004")));
    doc_.SetYRange(RealRange(V("0"), V("0.0004")));
    for (int i = 0; i < 3; ++i) view_->Zoom(-1);
    EXPECT_NEAR(Width(doc_.CopyXRange()), 1e-4L, 1e-15L);
    // 5e4 doubles to 1e5 and 2e5, and no further.
    doc_.SetXRange(RealRange(V("0"), V("50000")));
    doc_.SetYRange(RealRange(V("0"), V("50000")));
    for (int i = 0; i < 3; ++i) view_->Zoom(1);
    EXPECT_EQ(Width(doc_.CopyXRange()), 2e5L);

    doc_.SetXRange(RealRange(V("-10"), V("10")));
    doc_.SetYRange(RealRange(V("-10"), V("10")));
    view_->Zoom(-1);
    EXPECT_EQ(Width(doc_.CopyXRange()), 10);
    view_->SwapWithPrevious();
    EXPECT_EQ(Width(doc_.CopyXRange()), 20);
    view_->SwapWithPrevious();
    EXPECT_EQ(Width(doc_.CopyXRange()), 10);
}

TEST_F(DeqPlotViewTest, DecimalViewIsATenthPerPixelAboutTheOrigin) {
    view_->DecimalView();
    EXPECT_EQ(D(doc_.CopyXRange().lo), -7.95L);
    EXPECT_EQ(D(doc_.CopyXRange().hi), 7.95L);
}

TEST_F(DeqPlotViewTest, ATracedPointPastTheEdgeMovesTheViewByItsDistanceAndTwentyPixels) {
    const long double perPixel = 20.0L / D(view_->Canvas()->XScale()) / 20.0L;
    EXPECT_FALSE(view_->FollowPoint(BcdPoint(V("9"), V("0"))));
    // Three pixels beyond the right edge.
    const long double beyond = 10 + 3 * perPixel;
    EXPECT_TRUE(view_->FollowPoint(BcdPoint(V(beyond), V("0"))));
    EXPECT_NEAR(D(doc_.CopyXRange().lo), -10 + 23 * perPixel, 1e-9);
    EXPECT_NEAR(D(doc_.CopyXRange().hi), 10 + 23 * perPixel, 1e-9);
    EXPECT_EQ(D(doc_.CopyYRange().lo), -10);
}

TEST_F(DeqPlotViewTest, SelectMovesAConditionOnlyBeyondThreePixels) {
    doc_.AddInitialCondition(V("0"), V("0"));
    doc_.ApplyViewToCanvas(*view_->Canvas());
    const GuiPoint at = PixelOf("0", "0");
    view_->SetDeqTool(new DeqModifyTool(view_, true));
    Drag(at, GuiPoint{std::int16_t(at.x + 3), std::int16_t(at.y - 3)});
    EXPECT_EQ(D(doc_.GetInitialCondition(0)->PointX()), 0);
    EXPECT_EQ(D(doc_.GetInitialCondition(0)->PointY()), 0);
    Drag(at, GuiPoint{std::int16_t(at.x + 16), at.y});
    EXPECT_GT(D(doc_.GetInitialCondition(0)->PointX()), 1.5L);
    EXPECT_NEAR(D(doc_.GetInitialCondition(0)->PointY()), 0, 0.2);
    // A tap on empty space adds nothing.
    Tap(at.x - 40, at.y - 40);
    EXPECT_EQ(doc_.InitialConditionCount(), 1);
}

TEST_F(DeqPlotViewTest, ModifyAddsWhereTheTapEndsAndHandsBackToSelect) {
    GuiMessageQueue* queue = GuiGetMessageQueue();
    ASSERT_NE(queue, nullptr);
    auto* parent = Make<GuiContainer>(pm, GuiRect(0, 0, 159, 239), 0);
    pm->GuiObject::Remove(view_, false);
    parent->GuiObject::Add(view_, false);
    view_->SetDeqTool(new DeqModifyTool(view_, false));
    const GuiPoint at = PixelOf("2", "-3");
    Tap(at.x, at.y);
    ASSERT_EQ(doc_.InitialConditionCount(), 1);
    EXPECT_NEAR(D(doc_.GetInitialCondition(0)->PointX()), 2, 0.2);
    EXPECT_NEAR(D(doc_.GetInitialCondition(0)->PointY()), -3, 0.2);
    bool selectPosted = false;
    for (GuiMessage m; queue->Pop(m);)
        if (m.type == GuiSignalType(DeqToolKind::kSelect, 8) && m.target == parent) selectPosted = true;
    EXPECT_TRUE(selectPosted);

    // A pen lifted more than 3 pixels outside the view adds nothing.
    view_->SetDeqTool(new DeqModifyTool(view_, false));
    view_->OnPenDown(Pen(at.x, at.y));
    view_->OnPenUp(Pen(view_->Client().right + 4, at.y));
    EXPECT_EQ(doc_.InitialConditionCount(), 1);
    pm->GuiObject::Remove(parent, false);
    parent->GuiObject::Remove(view_, false);
    delete parent;
}

TEST_F(DeqPlotViewTest, CursorArrowsMoveTheReadoutAPixelEachAndPanIsIgnoredForOnePixel) {
    auto* cursor = new DeqCursorTool(view_);
    view_->SetDeqTool(cursor);
    const long double x0 = D(cursor->ReadoutPoint().x);
    for (int i = 0; i < 4; ++i) view_->OnKey(Arrow(DeqToolKey::kRight));
    EXPECT_NEAR(D(cursor->ReadoutPoint().x) - x0, 4 / D(view_->Canvas()->XScale()), 1e-9);

    view_->SetDeqTool(new DeqPanTool(view_));
    const GuiPoint c{80, 120};
    Drag(c, GuiPoint{81, 121});
    EXPECT_EQ(D(doc_.CopyXRange().lo), -10);
    Drag(c, GuiPoint{60, 120});
    EXPECT_GT(D(doc_.CopyXRange().lo), -10);
}

TEST_F(DeqPlotViewTest, TheCursorsMarkerFollowsItAndLeavesThePictureAsItWas) {
    view_->InvalidateAndRedraw();
    GuiScreen* screen = GuiGetScreen();
    ASSERT_NE(screen, nullptr);
    const GuiRect c = view_->Client();
    const GuiPoint centre{std::int16_t((c.left + c.right) / 2), std::int16_t((c.top + c.bottom) / 2)};
    const auto picture = [&] {
        std::vector<int> pixels;
        for (int y = centre.y - 5; y <= centre.y + 5; ++y)
            for (int x = centre.x - 5; x <= centre.x + 6; ++x) pixels.push_back(screen->GetPixel(x, y));
        return pixels;
    };
    const std::vector<int> before = picture();
    auto* cursor = new DeqCursorTool(view_);
    view_->SetDeqTool(cursor);
    ASSERT_NE(cursor->Marker(), nullptr);
    EXPECT_TRUE(cursor->Marker()->Shown());
    EXPECT_NE(picture(), before);
    EXPECT_EQ((cursor->Marker()->Frame().left + cursor->Marker()->Frame().right) / 2, centre.x);
    view_->OnKey(Arrow(DeqToolKey::kRight));
    EXPECT_EQ((cursor->Marker()->Frame().left + cursor->Marker()->Frame().right) / 2, centre.x + 1);
    // Another tool takes the marker away with its pixels.
    view_->SetDeqTool(new DeqModifyTool(view_, true));
    EXPECT_EQ(picture(), before);
}

TEST_F(DeqPlotViewTest, TheZoomBoxShowsTheDraggedRectangle) {
    view_->SetDeqTool(DeqMakeTool(kGraphZoomBoxToolKind, view_));
    const GuiPoint from = PixelOf("0", "5");
    const GuiPoint to = PixelOf("5", "0");
    Drag(from, to);
    EXPECT_NEAR(D(doc_.CopyXRange().lo), 0, 0.2);
    EXPECT_NEAR(D(doc_.CopyXRange().hi), 5, 0.2);
    EXPECT_NEAR(D(doc_.CopyYRange().lo), 0, 0.2);
    EXPECT_NEAR(D(doc_.CopyYRange().hi), 5, 0.2);
    // A box of three pixels or less changes nothing.
    const RealRange before = doc_.CopyXRange();
    view_->SetDeqTool(DeqMakeTool(kGraphZoomBoxToolKind, view_));
    Drag(GuiPoint{60, 100}, GuiPoint{62, 102});
    EXPECT_EQ(D(doc_.CopyXRange().lo), D(before.lo));
}

TEST_F(DeqPlotViewTest, TraceMovesAlongACurveAndUpToTheNextOne) {
    doc_.AddInitialCondition(V("0"), V("2"));
    doc_.AddInitialCondition(V("0"), V("-2"));
    view_->InvalidateAndRedraw();
    ASSERT_GT(doc_.CurvePointCount(0), 3);
    auto* trace = new DeqTraceTool(view_);
    view_->SetDeqTool(trace);
    ASSERT_GE(trace->CurveIndex(), 0);
    const int curve = trace->CurveIndex();
    const int point = trace->PointIndex();
    view_->OnKey(Arrow(DeqToolKey::kRight));
    EXPECT_EQ(trace->CurveIndex(), curve);
    EXPECT_EQ(trace->PointIndex(), std::min(point + 1, doc_.CurvePointCount(curve) - 1));
    BcdValue x, y;
    ASSERT_TRUE(doc_.CurvePoint(curve, trace->PointIndex(), x, y));
    EXPECT_EQ(D(trace->ReadoutPoint().x), D(x));
    view_->OnKey(Arrow(DeqToolKey::kUp));
    EXPECT_EQ(trace->CurveIndex(), 1 - curve);
    view_->OnKey(Arrow(DeqToolKey::kUp));
    EXPECT_EQ(trace->CurveIndex(), curve);
}

}  // namespace
}  // namespace tl::test
