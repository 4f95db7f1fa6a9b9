// The graph sub-view: its layers shown in the full and half layouts, the pan
// arrows and axis letters of the setup flags, the pan keys and arrow signals
// handed to the window, the arrows' repeat, and the layer scrolling.
#include <gtest/gtest.h>

#include <cstring>

#include "apps/graph/shared/window/graph_sub_view.h"
#include "apps/graph/shared/window/graph_window_link.h"
#include "graph_fixture.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_prompt.h"
#include "gui/gui_raster.h"
#include "gui/gui_widget_paint.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

class RecordingWindow : public GraphWindowLink {
public:
    bool GraphFullScreen() const override { return full; }
    int GraphMode() const override { return mode; }
    int GraphPanDx() const override { return panDx; }
    int GraphPanDy() const override { return panDy; }
    bool GraphNotFocused() const override { return notFocused; }
    bool GraphIsCurrent() const override { return current; }
    void GraphActivate() override { ++activations; }
    std::uint16_t GraphSubViewMessage(GuiMessage& m) override {
        if (m.type == GuiMsg::kKey) keys.push_back(m.data);
        return 0;
    }
    void GraphStatusRefresh() override { ++refreshes; }

    bool full = false;
    int mode = 0;
    int panDx = 0;
    int panDy = 0;
    bool notFocused = false;
    bool current = true;
    int activations = 0;
    int refreshes = 0;
    std::vector<std::uint16_t> keys;
};

constexpr int kFlagGController = 23;

class GraphSubViewTest : public GraphFixture {
protected:
    // A window holding a sub-view of the half layout's 156 x 77 pixels, or
    // of the full layout's 156 x 177.
    GraphSubView* Build(bool full, bool extra = true) {
        window.full = full;
        auto* frame = Make<GuiWindow>(pm, GuiRect(0, 20, 159, 239), GuiBorder::kPlainFrame);
        const GuiRect r = full ? GuiRect(2, 30, 157, 206) : GuiRect(2, 40, 157, 116);
        auto* view = new GraphSubView(r, extra, &window);
        frame->GuiObject::Add(view, false);
        return view;
    }
    static void SetLayerPixel(GuiBitmap* layer, int x, int y) {
        layer->data[y * 20 + x / 8] |= std::uint8_t(0x80 >> (x % 8));
    }
    int Screen(int x, int y) const { return GuiRasterGetPixel(Raster(), x, y); }

    RecordingWindow window;
};

TEST_F(GraphSubViewTest, TheLayersHaveTheFullPlotSizeAndTheHalfLayoutShowsTheirMiddleBand) {
    GraphSubView* half = Build(false);
    GuiBitmap* graph = half->GraphLayer();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->width, 156);
    EXPECT_EQ(graph->height, 177);
    ASSERT_NE(half->AxisLayer(), nullptr);
    ASSERT_NE(half->Overlay(), nullptr);
    ASSERT_NE(half->EdgeRow(), nullptr);
    EXPECT_EQ(half->EdgeRow()->height, 1);
    EXPECT_EQ(GraphSubView::HalfLayoutOffset(), 50);

    SetLayerPixel(graph, 10, 50);              // the band's first row
    SetLayerPixel(half->Overlay(), 20, 126);   // its last
    SetLayerPixel(half->AxisLayer(), 30, 49);  // above the band
    half->Draw();
    EXPECT_EQ(Screen(12, 40), 1);
    EXPECT_EQ(Screen(22, 116), 1);
    EXPECT_EQ(Screen(32, 39), 0);

    // The edge row shows the x axis at the band's edge.
    std::memset(half->EdgeRow()->data, 0xFF, 20);
    for (const auto& [position, row] :
         {std::pair{GraphSubView::kEdgeTop, 40}, std::pair{GraphSubView::kEdgeBelowTop, 41},
          std::pair{GraphSubView::kEdgeBottom, 116}}) {
        half->SetEdgePosition(position);
        half->Draw();
        EXPECT_EQ(Screen(80, row), 1) << position;
        half->SetEdgePosition(GraphSubView::kEdgeNone);
        half->ClearLayers();
        half->Draw();
        EXPECT_EQ(Screen(80, row), 0) << position;
        std::memset(half->EdgeRow()->data, 0xFF, 20);
    }
    // Without extra layers only the graph layer is kept and shown.
    GraphSubView* plain = Build(false, false);
    EXPECT_EQ(plain->AxisLayer(), nullptr);
    EXPECT_EQ(plain->Overlay(), nullptr);
}

TEST_F(GraphSubViewTest, TheFullLayoutShowsTheLayersFromTheirTopAndPixelsShowAtOnce) {
    GraphSubView* full = Build(true);
    SetLayerPixel(full->GraphLayer(), 10, 50);
    SetLayerPixel(full->AxisLayer(), 11, 0);
    full->Draw();
    EXPECT_EQ(Screen(12, 80), 1);
    EXPECT_EQ(Screen(13, 30), 1);
    // RedrawNow leaves the axis numbers out.
    full->RedrawNow();
    EXPECT_EQ(Screen(13, 30), 0);
    EXPECT_EQ(Screen(12, 80), 1);
    // One pixel relative to the sub-view, nothing outside it.
    full->ShowPixel(100, 3, true);
    EXPECT_EQ(Screen(102, 33), 1);
    full->ShowPixel(100, 3, false);
    EXPECT_EQ(Screen(102, 33), 0);
    full->ShowPixel(-3, 3, true);
    full->ShowPixel(156, 3, true);
    EXPECT_EQ(Screen(0, 33), 0);
    EXPECT_EQ(Screen(158, 33), 0);
    // While the window pans by pen the picture follows the drag.
    window.mode = 2;
    window.panDx = 5;
    window.panDy = -2;
    full->Draw();
    EXPECT_EQ(Screen(12, 80), 0);
    EXPECT_EQ(Screen(17, 78), 1);
}

TEST_F(GraphSubViewTest, ShiftingByAByteMovesTheGraphsAndOverlayAndClearsTheAxisNumbers) {
    GraphSubView* view = Build(true);
    for (GuiBitmap* layer : {view->GraphLayer(), view->Overlay(), view->AxisLayer()})
        for (int i = 0; i < 20; ++i) layer->data[20 * 7 + i] = std::uint8_t(i == 0 ? 0xFF : i);
    view->ShiftLayersByByte(GrfPanKey::kRight);
    std::vector<std::uint8_t> left(20);
    for (int i = 0; i < 19; ++i) left[std::size_t(i)] = std::uint8_t(i + 1);
    left[0] = 1 & 0x7F;
    left[18] = 19 & 0xE0;
    for (GuiBitmap* layer : {view->GraphLayer(), view->Overlay()})
        EXPECT_EQ(std::vector<std::uint8_t>(layer->data + 140, layer->data + 160), left);
    EXPECT_EQ(
        std::vector<std::uint8_t>(view->AxisLayer()->data + 140, view->AxisLayer()->data + 160),
        std::vector<std::uint8_t>(20, 0));
    view->ShiftLayersByByte(GrfPanKey::kLeft);
    std::vector<std::uint8_t> back(20);
    back[1] = left[0] & 0x3F;
    for (int i = 2; i < 20; ++i) back[std::size_t(i)] = left[std::size_t(i - 1)];
    EXPECT_EQ(
        std::vector<std::uint8_t>(view->GraphLayer()->data + 140, view->GraphLayer()->data + 160),
        back);
}

TEST_F(GraphSubViewTest, PenAndKeysGoToTheWindowAndTheArrowsPanOnlyWithTheFocus) {
    OsSetSetupFlag(kFlagGController, 0);
    GraphSubView* view = Build(false);
    for (std::uint16_t key : {606, 607, 608, 609}) EXPECT_EQ(view->Arrow(key), nullptr);
    // The keys still pan through the window.
    for (std::uint16_t key : {606, 607, 608, 609}) {
        GuiMessage m;
        m.type = GuiMsg::kKey;
        m.data = key;
        view->Message(m);
    }
    EXPECT_EQ(window.keys, (std::vector<std::uint16_t>{606, 607, 608, 609}));

    window.keys.clear();
    OsSetSetupFlag(kFlagGController, 1);
    view->UpdateDecorations();
    for (std::uint16_t key : {606, 607, 608, 609}) {
        GraphArrowButton* arrow = view->Arrow(key);
        ASSERT_NE(arrow, nullptr) << key;
        GuiMessage signal;
        signal.type = GuiSignalType(key, 8);
        signal.data = key;
        signal.source = arrow;
        window.notFocused = true;
        view->Message(signal);
        window.notFocused = false;
        view->Message(signal);
    }
    EXPECT_EQ(window.keys, (std::vector<std::uint16_t>{606, 607, 608, 609}));
    // Placed on the edges: up and down centred a column right of the middle,
    // left and right centred on the middle row.
    const GuiRect& f = view->Frame();
    EXPECT_EQ(view->Arrow(606)->Frame(), GuiRect(74, f.top, 86, std::int16_t(f.top + 7)));
    EXPECT_EQ(view->Arrow(607)->Frame(), GuiRect(74, std::int16_t(f.bottom - 7), 86, f.bottom));
    EXPECT_EQ(view->Arrow(608)->Frame(), GuiRect(3, 72, 10, 84));
    EXPECT_EQ(view->Arrow(609)->Frame(), GuiRect(150, 72, 157, 84));
    // Moved along when the sub-view is.
    view->Resize(GuiRect(2, 30, 157, 206));
    EXPECT_EQ(view->Arrow(607)->Frame().bottom, 206);
    EXPECT_EQ(view->Arrow(609)->Frame().top, 112);
    OsSetSetupFlag(kFlagGController, 0);
    view->UpdateDecorations();
    EXPECT_EQ(view->Arrow(606), nullptr);
}

TEST_F(GraphSubViewTest, AHeldArrowRepeatsAfterTwentyPenMovesThenOnEveryMove) {
    OsSetSetupFlag(kFlagGController, 1);
    GraphSubView* view = Build(false);
    GraphArrowButton* right = view->Arrow(GrfPanKey::kRight);
    ASSERT_NE(right, nullptr);
    const GuiRect f = right->Frame();
    const int x = (f.left + f.right) / 2, y = (f.top + f.bottom) / 2;
    window.current = false;
    std::vector<std::size_t> seen;
    script.PenDown(x, y);
    script.Then([&] { EXPECT_EQ(right->RepeatCounter(), GraphArrowButton::kRepeatDelay); });
    for (int i = 0; i < 23; ++i) {
        script.PenMove(x, y);
        script.Then([&] { seen.push_back(window.keys.size()); });
    }
    script.PenUp(x, y);
    script.Run(*pm);
    EXPECT_EQ(window.activations, 1);
    ASSERT_EQ(seen.size(), 23u);
    EXPECT_EQ(seen[19], 0u);  // the 20th move
    EXPECT_EQ(seen[20], 1u);
    EXPECT_EQ(seen[22], 3u);
    // The release comes after a last move at its point, and adds the
    // press's own signal.
    EXPECT_EQ(window.keys.size(), 5u);
    for (std::uint16_t key : window.keys) EXPECT_EQ(key, GrfPanKey::kRight);
}

TEST_F(GraphSubViewTest, TheAxisLettersFollowTheLabelsFlagAndShowWithTheArrows) {
    OsSetSetupFlag(kFlagLabels, 1);
    OsSetSetupFlag(kFlagGController, 1);
    GraphSubView* view = Build(true);
    ASSERT_NE(view->XLetter(), nullptr);
    ASSERT_NE(view->YLetter(), nullptr);
    EXPECT_STREQ(view->XLetter()->Text(), "x");
    EXPECT_EQ(view->YLetter()->Frame().left, 79 - 16);
    EXPECT_EQ(view->YLetter()->Frame().top, 32);
    EXPECT_EQ(view->XLetter()->Frame().right, 156);
    EXPECT_EQ(view->XLetter()->Frame().top, 118 + 15);
    SetLayerPixel(view->GraphLayer(), 78, 88);
    GuiRepaint(pm);
    EXPECT_TRUE(test::MatchesGolden(Raster(), "graph_sub_view_decorations"));
    // Only the graph window has letters.
    EXPECT_EQ(Build(true, false)->XLetter(), nullptr);
    OsSetSetupFlag(kFlagLabels, 0);
    view->UpdateDecorations();
    EXPECT_EQ(view->XLetter(), nullptr);
    EXPECT_EQ(view->YLetter(), nullptr);
}

TEST_F(GraphSubViewTest, NewLayersAreBlankAndAskTheWindowToRedraw) {
    GraphSubView* view = Build(true);
    SetLayerPixel(view->GraphLayer(), 5, 5);
    view->ReallocateAndReplot();
    EXPECT_EQ(view->GraphLayer()->data[5 * 20], 0);
    const GuiMessage* m = GuiGetMessageQueue()->Head();
    while (m && m->type != GuiSignalType(GraphSubView::kReDrawCommand, 8)) m = m->link;
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->type, 48360);
    EXPECT_EQ(m->target, view);
    // Pen leaving the sub-view refreshes the status bar, not while a mode runs.
    GuiMessage leave;
    leave.type = GuiMsg::kPointerLeave;
    view->Message(leave);
    window.mode = 3;
    view->Message(leave);
    EXPECT_EQ(window.refreshes, 1);
}

}  // namespace
}  // namespace tl
