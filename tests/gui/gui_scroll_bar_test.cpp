// Scroll bars from the pen: thumb geometry, trough and arrow steps, drags and
// the reports they send.
#include <gtest/gtest.h>

#include "gui/gui_bitmap_button.h"
#include "gui/gui_probes.h"
#include "gui/gui_scroll_bar.h"
#include "gui/gui_scroll_thumb.h"
#include "support/gui_loop_fixture.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

// Client areas 50 pixels long: y 21..70 (vertical) and x 21..70 (horizontal).
const GuiRect kVerticalFrame(10, 10, 20, 81);
const GuiRect kHorizontalFrame(10, 100, 81, 110);
constexpr uint16_t kBarId = 5;

class GuiScrollBars : public GuiLoopFixture {
protected:
    GuiScrollBars() { holder = Make<Probe>(root.get(), "holder", GuiRect(0, 0, 159, 239)); }

    GuiScrollBar* Vertical(const GuiScrollInfo& range, uint16_t id = kBarId) {
        auto* bar = new GuiVScrollBar(kVerticalFrame, range, id);
        holder->GuiObject::Add(bar, false);
        return bar;
    }
    GuiScrollBar* Horizontal(const GuiScrollInfo& range, uint16_t id = kBarId) {
        auto* bar = new GuiHScrollBar(kHorizontalFrame, range, id);
        holder->GuiObject::Add(bar, false);
        return bar;
    }
    // The reports (old, new) the holder got from bar kBarId.
    std::vector<std::pair<int, int>> Reports() const {
        std::vector<std::pair<int, int>> out;
        for (const GuiMessage& m : holder->received)
            if (m.type == GuiSignalType(kBarId, 8))
                out.emplace_back(int16_t(m.data), int32_t(m.Word0()));
        return out;
    }
    using Pairs = std::vector<std::pair<int, int>>;

    Probe* holder = nullptr;
};

GuiRect ThumbOf(const GuiScrollBar* bar) {
    return bar->Thumb()->Frame();
}

TEST_F(GuiScrollBars, ARangeThatFitsFillsTheClientAndNoClickMovesIt) {
    auto* bar = Vertical({0, 100, 0, 1, 100});
    EXPECT_EQ(ThumbOf(bar), bar->Client());
    EXPECT_EQ(bar->Client(), GuiRect(10, 21, 20, 70));
    script.Tap(15, 75).Tap(15, 12).Tap(15, 40);  // second arrow, first arrow, the thumb
    script.Run(*pm);
    EXPECT_EQ(bar->Range().position, 0);
    EXPECT_EQ(Reports(), Pairs{});
}

TEST_F(GuiScrollBars, TheThumbKeepsItsLengthAtTheEndVerticallyAndShortensHorizontally) {
    const GuiScrollInfo range{0, 100, 90, 1, 10};
    auto* v = Vertical(range);
    auto* h = Horizontal(range);
    EXPECT_EQ(ThumbOf(v), GuiRect(10, 21 + 38, 20, 21 + 49));
    EXPECT_EQ(ThumbOf(h), GuiRect(21 + 39, 100, 21 + 49, 110));
    // The arrows are squares at the two ends.
    EXPECT_EQ(v->SecondArrow()->Frame(), GuiRect(10, 71, 20, 81));
    EXPECT_EQ(h->FirstArrow()->Frame(), GuiRect(10, 100, 20, 110));
    EXPECT_EQ(h->SecondArrow()->Frame(), GuiRect(71, 100, 81, 110));
}

TEST_F(GuiScrollBars, TroughClicksPageAndAlwaysReportArrowClicksOnlyWhenTheyMove) {
    auto* bar = Vertical({0, 100, 5, 1, 10});
    ASSERT_GT(ThumbOf(bar).top, 21);
    script.Tap(15, 21);  // before the thumb
    // At 0 the thumb starts the client; a press before it still reports.
    script.Then([&] {
        GuiMessage press;
        press.type = GuiMsg::kPenDown;
        press.SetWord0(GuiPackPoint(15, 20));
        bar->Message(press);
    });
    script.Tap(15, 12);              // the first arrow at the start
    script.Tap(15, 75).Tap(15, 75);  // the second arrow steps by one
    script.Tap(15, 69);              // after the thumb: a page on
    script.Run(*pm);
    EXPECT_EQ(Reports(), (Pairs{{5, 0}, {0, 0}, {0, 1}, {1, 2}, {2, 12}}));
    EXPECT_EQ(bar->Range().position, 12);
    const GuiMessage* last = holder->Last(GuiSignalType(kBarId, 8));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->source, bar);
}

TEST_F(GuiScrollBars, ABarWithoutIdMovesSilently) {
    auto* bar = Horizontal({0, 100, 0, 1, 10}, 0);
    script.Tap(75, 105).Tap(65, 105);
    script.Run(*pm);
    EXPECT_EQ(bar->Range().position, 11);
    EXPECT_TRUE(holder->Types({GuiSignalType(0, 8)}).empty());
}

TEST_F(GuiScrollBars, AnOutOfRangePositionStaysUntilTheNextClickOrClamp) {
    auto* bar = Vertical({0, 100, 0, 1, 10});
    bar->SetRange({0, 100, 120, 1, 10});
    EXPECT_EQ(bar->Range().position, 120);
    EXPECT_EQ(ThumbOf(bar).bottom, 70);
    script.Tap(15, 12);
    script.Run(*pm);
    EXPECT_EQ(bar->Range().position, 90);
    bar->SetRange({0, 100, -4, 1, 10});
    bar->ClampPosition();
    EXPECT_EQ(bar->Range().position, 0);
    bar->ClampPosition();
    EXPECT_EQ(Reports(), (Pairs{{120, 90}, {-4, 0}}));
}

TEST_F(GuiScrollBars, DraggingTheThumbToTheEndReportsTheEndOnPenUp) {
    auto* v = Vertical({0, 100, 0, 1, 10});
    const GuiRect start = ThumbOf(v);
    script.PenDown(15, start.top + 2).PenMove(15, start.top + 20).PenMove(15, 200);
    script.Then([&] { EXPECT_EQ(Reports(), Pairs{}); });
    script.PenUp(15, 200);
    script.Run(*pm);
    EXPECT_EQ(ThumbOf(v).bottom, 70);
    EXPECT_EQ(ThumbOf(v).Height(), start.Height());
    EXPECT_EQ(Reports(), (Pairs{{0, 90}}));
    EXPECT_EQ(pm->ModalCount(), 0);
    EXPECT_FALSE(v->Thumb()->IsDragging());
}

TEST_F(GuiScrollBars, ADragReportThatTheClampUndoesIsSentOnlyHorizontally) {
    for (bool vertical : {true, false}) {
        SCOPED_TRACE(vertical);
        holder->received.clear();
        GuiScrollBar* bar =
            vertical ? Vertical({0, 100, 90, 1, 10}) : Horizontal({0, 100, 90, 1, 10});
        // The thumb stands past where the range ends: 90 * 45 / 39 > 90.
        GuiMessage m;
        m.type = vertical ? GuiMsg::kScrollVertical : GuiMsg::kScrollHorizontal;
        m.data = 11;
        m.SetWord0(21 + 45);
        bar->Message(m);
        EXPECT_EQ(bar->Range().position, 90);
        EXPECT_EQ(Reports(), (vertical ? Pairs{} : Pairs{{90, 90}}));
        delete bar;
    }
}

// A window whose content follows a dragged thumb while the pen moves.
TEST_F(GuiScrollBars, LiveScrollingMovesTheContentDuringTheDrag) {
    auto* w = Make<GuiWindow>(root.get(), GuiRect(0, 0, 99, 99), uint16_t{GuiBorder::kPlainFrame});
    auto* child = Make<GuiObject>(w, GuiRect(0, 0, 50, 399), uint16_t{0}, uint16_t{0});
    w->SetScrollMode(GuiScrollMode::kVertical | GuiScrollMode::kLive);
    auto* bar = static_cast<GuiScrollBar*>(w->VerticalBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Frame(), GuiRect(90, 0, 100, 99));
    bar->ResetRange();
    EXPECT_EQ(bar->Range().maximum, 400);
    EXPECT_EQ(bar->Range().visible, 100);
    const GuiRect thumb = ThumbOf(bar);
    int topDuringDrag = 0;
    script.PenDown(95, thumb.top + 1).PenMove(95, thumb.top + 31);
    script.Then([&] { topDuringDrag = child->Frame().top; });
    script.PenUp(95, thumb.top + 31);
    script.Run(*pm);
    EXPECT_LT(topDuringDrag, 0);
    EXPECT_EQ(child->Frame().top, -bar->Range().position);

    w->SetScrollMode(GuiScrollMode::kVertical);
    const int before = child->Frame().top;
    script.PenDown(95, ThumbOf(bar).top + 1).PenMove(95, ThumbOf(bar).top + 11);
    script.Then([&] { topDuringDrag = child->Frame().top; });
    script.PenUp(95, ThumbOf(bar).top + 11);
    script.Run(*pm);
    EXPECT_EQ(topDuringDrag, before);
    EXPECT_LT(child->Frame().top, before);
}

TEST_F(GuiScrollBars, BothOrientationsDrawTheirTroughArrowsAndThumb) {
    Vertical({0, 100, 30, 1, 25});
    Horizontal({0, 100, 60, 1, 25});
    GuiMessage redraw;
    redraw.type = GuiMsg::kRedraw;
    pm->Message(redraw);
    EXPECT_TRUE(test::MatchesGolden(Raster(), "scroll_bars"));
}

}  // namespace
}  // namespace tl
