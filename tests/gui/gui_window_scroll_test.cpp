// Scrolling a window's children: the scroll ranges, the rule that brings a
// rectangle into view, moving and repainting the content, and centring a
// rectangle in a view.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "gui/gui_probes.h"
#include "gui/gui_scroll_bar.h"
#include "gui/gui_scroll_thumb.h"
#include "gui/gui_window.h"
#include "support/gui_loop_fixture.h"
#include "support/gui_pixels.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

// A child that paints its frame in ink.
class Block : public GuiObject {
public:
    explicit Block(const GuiRect& frame) : GuiObject(frame, 0, 0) {}
    void DrawSelf(GuiScreen& screen) override {
        screen.DrawRectangle(this, Frame(), GuiPen{1, 1, GuiPen::kFilled}, 0, kGuiModeCopy);
    }
};

// Records the scroll messages it sends itself without moving anything.
struct ScrollProbe : ProbeWindow {
    ScrollProbe() : ProbeWindow(GuiRect(0, 0, 99, 99), uint16_t{0}) {
        handler = [](GuiMessage& m, uint16_t&) {
            return m.type == GuiMsg::kScrollVertical || m.type == GuiMsg::kScrollHorizontal;
        };
    }
    // The new position the last scroll asked for, if any.
    std::optional<int> Asked(uint16_t type) const {
        const GuiMessage* m = Last(type);
        if (!m) return std::nullopt;
        return int(int16_t(m->Word0() & 0xFFFF));
    }
};

using GuiWindowScroll = GuiLoopFixture;

TEST_F(GuiWindowScroll, TheRangesSpanTheClientAndTheClientChildren) {
    auto* w = Make<GuiWindow>(root.get(), GuiRect(0, 20, 99, 119), uint16_t{GuiBorder::kThin});
    Make<GuiObject>(w, GuiRect(10, 10, 49, 29), uint16_t{0}, uint16_t{0});
    Make<GuiObject>(w, GuiRect(-5, 150, 49, 169), uint16_t{0}, uint16_t{0});
    auto* bar = Make<GuiObject>(w, GuiRect(0, 300, 9, 309), uint16_t{0}, uint16_t{0});
    bar->AddStatus(GuiStatus::kNonClient);
    GuiScrollInfo v;
    w->VerticalScrollRange(v);
    EXPECT_EQ(v.visible, 98);
    EXPECT_EQ(v.position, 21);
    EXPECT_EQ(v.minimum, 10);
    EXPECT_EQ(v.maximum, 170);
    EXPECT_EQ(v.step, 9);
    GuiScrollInfo h;
    w->HorizontalScrollRange(h);
    EXPECT_EQ(h.minimum, -5);
    EXPECT_EQ(h.maximum, 50);
    EXPECT_EQ(h.position, 1);
    EXPECT_TRUE(w->ChildrenExtent().Equals(GuiRect(-5, 10, 49, 309)));
}

TEST_F(GuiWindowScroll, TheScrollRuleMovesAsLittleAsItCanWithinTheRange) {
    struct Case {
        int nearEdge, farEdge;
        std::optional<int> position;
    };
    // The view shows 100 rows from 0; the content spans -50..300.
    const Case cases[] = {
        {10, 29, std::nullopt},  // already in view
        {150, 169, 69},          // below: its bottom comes to the view's bottom
        {-20, 10, -20},          // above: its top comes to the view's top
        {50, 250, 50},           // longer than the view: it fills it from its top
        {-50, 80, -20},          // longer, ending inside: it fills it to its bottom
        {295, 320, 200},         // past the content: the content's end at the bottom
        {-90, -60, -50},         // before the content: its start at the top
    };
    for (const Case& c : cases) {
        auto* w = Make<ScrollProbe>(root.get());
        Make<GuiObject>(w, GuiRect(0, -50, 9, -41), uint16_t{0}, uint16_t{0});
        Make<GuiObject>(w, GuiRect(0, 290, 9, 299), uint16_t{0}, uint16_t{0});
        w->ScrollIntoView(GuiRect(0, int16_t(c.nearEdge), 9, int16_t(c.farEdge)));
        EXPECT_EQ(w->Asked(GuiMsg::kScrollVertical), c.position) << c.nearEdge << ".." << c.farEdge;
        if (c.position) {
            EXPECT_EQ(w->Last(GuiMsg::kScrollVertical)->data, 0);
        }
        delete w;
    }
}

TEST_F(GuiWindowScroll, ScrollingIntoViewMovesTheChildrenAndPostsARedrawOnlyWhenNeeded) {
    auto* w = Make<ProbeWindow>(root.get(), GuiRect(0, 0, 99, 99), uint16_t{0});
    auto* near = Make<GuiObject>(w, GuiRect(10, 10, 49, 29), uint16_t{0}, uint16_t{0});
    auto* far = Make<GuiObject>(w, GuiRect(120, 150, 149, 169), uint16_t{0}, uint16_t{0});
    w->ScrollIntoView(near->Frame());
    EXPECT_EQ(queue->Count(), 0u);
    EXPECT_FALSE(w->Got(GuiMsg::kScrollVertical));

    // The far edge comes to the end of the view, counted as the scroll range
    // counts it: one past the last row and column.
    w->ScrollRectIntoView(far->Frame(), 3);
    EXPECT_TRUE(far->Frame().Equals(GuiRect(71, 81, 100, 100)));
    EXPECT_TRUE(near->Frame().Equals(GuiRect(-39, -59, 0, -40)));
    EXPECT_EQ(w->Types({GuiMsg::kScrollVertical, GuiMsg::kScrollHorizontal}),
              (std::vector<uint16_t>{GuiMsg::kScrollVertical, GuiMsg::kScrollHorizontal}));
    GuiMessage m;
    ASSERT_TRUE(queue->Pop(m));
    EXPECT_EQ(m.type, GuiMsg::kRedraw);
    EXPECT_EQ(m.target, w);
    EXPECT_FALSE(queue->Pop(m));
}

// The window's own bar takes the position the rule chose along with the
// scroll: its thumb shows the new place at the next drawing.
TEST_F(GuiWindowScroll, ScrollingIntoViewMovesTheWindowsOwnBar) {
    auto* w = new GuiWindow(GuiRect(10, 10, 109, 109), GuiBorder::kThin);
    w->SetScrollMode(GuiScrollMode::kAutoVertical);
    pm->Add(w, false);
    Make<Block>(w, GuiRect(20, 20, 49, 39));
    auto* far = Make<Block>(w, GuiRect(20, 250, 49, 269));
    w->CheckScrollBars();
    auto* bar = static_cast<GuiScrollBar*>(w->VerticalBar());
    ASSERT_NE(bar, nullptr);
    const int thumbTop = bar->Thumb()->Frame().top;
    GuiScrollInfo before;
    w->VerticalScrollRange(before);
    const int farTop = far->Frame().top;
    w->ScrollIntoView(far->Frame());
    const int moved = far->Frame().top - farTop;
    ASSERT_LT(moved, 0);
    const GuiScrollInfo& shown = bar->Range();
    EXPECT_EQ(shown.position, before.position - moved);
    EXPECT_EQ(shown.minimum, before.minimum);
    EXPECT_EQ(shown.maximum, before.maximum);
    EXPECT_EQ(shown.visible, before.visible);
    EXPECT_GT(bar->Thumb()->Frame().top, thumbTop);
}

TEST_F(GuiWindowScroll, ScrollingAFocusedWindowPaintsWhatAFreshDrawPaints) {
    auto* w = new GuiWindow(GuiRect(10, 10, 109, 109), GuiBorder::kThin);
    pm->Add(w, false);
    ASSERT_TRUE(w->HasStatus(GuiStatus::kInFocusChain));
    Make<Block>(w, GuiRect(20, 20, 49, 39));
    Make<Block>(w, GuiRect(60, 100, 89, 139));
    GuiPostRedraw(pm);
    GuiRunModalLoop(queue.get());
    w->ScrollBy(0, -30, true);
    const test::PbmImage scrolled = test::PbmFromRaster(Raster());
    EXPECT_EQ(test::RowRuns(Raster(), 75),
              (std::vector<std::pair<int, int>>{{10, 10}, {60, 89}, {109, 109}}));

    // The same tree drawn over an inked screen.
    BeginWholeScreen();
    screen->DrawRectangle(pm, GuiRect(0, 0, 159, 239), GuiPen{1, 1, GuiPen::kFilled}, 0, kGuiModeCopy);
    screen->EndDraw();
    GuiMessage redraw;
    redraw.type = GuiMsg::kRedraw;
    redraw.target = pm;
    pm->Message(redraw);
    EXPECT_EQ(test::PbmFromRaster(Raster()), scrolled);
}

TEST_F(GuiWindowScroll, CentringARectangleMovesTheContentNoFurtherThanItsEdges) {
    struct Case {
        GuiRect content;
        GuiRect rect;
        bool edge;
        int dx, dy;
    };
    // The view's client is (0, 0)-(99, 99); its centre is (49, 49).
    const Case cases[] = {
        {GuiRect(0, 0, 299, 299), GuiRect(10, 10, 29, 29), true, 0, 0},
        {GuiRect(0, 0, 299, 299), GuiRect(150, 10, 169, 29), true, -70, 0},
        {GuiRect(0, 0, 299, 299), GuiRect(150, 10, 169, 29), false, -120, 0},
        {GuiRect(0, 0, 149, 299), GuiRect(130, 10, 149, 29), false, -50, 0},
        {GuiRect(0, 0, 299, 299), GuiRect(0, 10, 199, 29), true, 0, 0},
        {GuiRect(0, -100, 99, 199), GuiRect(10, -30, 29, -10), true, 0, 30},
        {GuiRect(0, -20, 99, 199), GuiRect(10, -30, 29, -10), false, 0, 20},
    };
    for (const Case& c : cases) {
        GuiObject view(GuiRect(0, 0, 99, 99), 0, 0);
        GuiObject content(c.content, 0, 0);
        const int moved = GuiCenterInRect(&view, &content, c.rect, c.edge);
        GuiRect expected = c.content;
        expected.Shift(c.dx, c.dy);
        EXPECT_EQ(moved, (c.dx || c.dy) ? 1 : 0);
        EXPECT_TRUE(content.Frame().Equals(expected))
            << c.rect.left << "," << c.rect.top << " edge " << c.edge << ": "
            << content.Frame().left << "," << content.Frame().top;
    }
}

}  // namespace
}  // namespace tl
