// The window's frame and scroll corner, the bar window's decorations and the
// canvas's hooks.
#include <gtest/gtest.h>

#include <vector>

#include "gui/gui_bar_window.h"
#include "gui/gui_canvas.h"
#include "gui/gui_probes.h"
#include "gui/gui_window.h"
#include "support/gui_loop_fixture.h"
#include "support/gui_pixels.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

// A window given scroll bars by hand (the bars' own code lives elsewhere).
struct BarredWindow : GuiWindow {
    using GuiWindow::GuiWindow;
    void SetBars(GuiObject* v, GuiObject* h) {
        vBar_ = v;
        hBar_ = h;
        InitClient();
    }
};

GuiObject* Decoration(uint8_t type, const GuiRect& frame) {
    struct Typed : Probe {
        Typed(uint8_t t, const GuiRect& f) : Probe("bar", f) { type_ = t; }
    };
    return new Typed(type, frame);
}

using GuiWindowKinds = GuiLoopFixture;

TEST_F(GuiWindowKinds, ABevelledWindowDrawsItsFrame) {
    Make<GuiWindow>(root.get(), GuiRect(10, 10, 109, 89), GuiWindow::kStyleDraggable);
    Make<GuiWindow>(root.get(), GuiRect(20, 120, 79, 159), uint16_t{GuiBorder::kThin});
    GuiPostRedraw(pm);
    GuiRunModalLoop(queue.get());
    EXPECT_TRUE(test::MatchesGolden(Raster(), "window_frames"));
}

TEST_F(GuiWindowKinds, ScrollBarsTakeTheirRoomAndLeaveAPaperCorner) {
    auto* w = Make<BarredWindow>(root.get(), GuiRect(0, 0, 99, 99), uint16_t{0});
    w->SetColor(0, 1);
    auto* v = Make<Probe>(w, "v", GuiRect(90, 0, 99, 89), 0, GuiStatus::kNonClient);
    auto* h = Make<Probe>(w, "h", GuiRect(0, 90, 89, 99), 0, GuiStatus::kNonClient);
    w->SetBars(v, h);
    EXPECT_TRUE(w->Client().Equals(GuiRect(0, 0, 89, 89)));
    EXPECT_EQ(v->Count(GuiMsg::kParentResized), 1);
    EXPECT_EQ(h->Count(GuiMsg::kParentResized), 1);
    GuiPostRedraw(w);
    GuiRunModalLoop(queue.get());
    // The window is inked; only the square between the bars is paper.
    std::vector<std::pair<int, int>> paper;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if (!GuiRasterGetPixel(Raster(), x, y)) paper.emplace_back(x, y);
    ASSERT_FALSE(paper.empty());
    for (const auto& [x, y] : paper) {
        EXPECT_TRUE(x >= 90 && x <= 98 && y >= 90 && y <= 98) << x << "," << y;
    }
}

TEST_F(GuiWindowKinds, DecorationsTakeTheirHeightFromTheClientAndGiveItBack) {
    auto* w = Make<GuiBarWindow>(root.get(), GuiRect(0, 0, 159, 239), uint16_t{0});
    EXPECT_EQ(w->TypeCode(), GuiType::kBarWindow);
    GuiObject* title = Decoration(GuiType::kTitleBar, GuiRect(0, 0, 159, 11));
    GuiObject* menu = Decoration(GuiType::kMenuBar2, GuiRect(0, 12, 159, 21));
    GuiObject* bottom = Decoration(GuiType::kBottomBar, GuiRect(0, 230, 159, 239));
    w->AddDecoration(title, false);
    w->AddDecoration(menu, false);
    w->AddDecoration(bottom, false);
    EXPECT_TRUE(w->Client().Equals(GuiRect(0, 22, 159, 229)));
    EXPECT_EQ(w->MenuBar(), menu);
    w->LayoutDecorations();
    EXPECT_TRUE(w->Client().Equals(GuiRect(0, 22, 159, 229)));
    w->Remove(title, false);
    EXPECT_EQ(w->TitleBar(), nullptr);
    EXPECT_TRUE(w->Client().Equals(GuiRect(0, 10, 159, 229)));
    w->Remove(bottom, false);
    EXPECT_TRUE(w->Client().Equals(GuiRect(0, 10, 159, 239)));
    delete title;
    delete bottom;
}

TEST_F(GuiWindowKinds, TheMenuKeyGoesToTheMenuBarAndFocusRedrawsTheTitle) {
    auto* w = new GuiBarWindow(GuiRect(0, 0, 159, 239), 0);
    auto* title = static_cast<Probe*>(Decoration(GuiType::kTitleBar, GuiRect(0, 0, 159, 11)));
    auto* menu = static_cast<Probe*>(Decoration(GuiType::kMenuBar, GuiRect(0, 12, 159, 21)));
    std::vector<std::string> drawn;
    title->drawLog = &drawn;
    w->AddDecoration(title, false);
    w->AddDecoration(menu, false);
    pm->Add(w, false);
    EXPECT_FALSE(drawn.empty());
    GuiMessage key;
    key.type = GuiMsg::kKey2;
    key.SetKeyCode(650);
    EXPECT_EQ(w->Message(key), 0);
    ASSERT_TRUE(menu->Got(GuiMsg::kKey));
    EXPECT_EQ(menu->Last(GuiMsg::kKey)->data, 650);
}

TEST_F(GuiWindowKinds, ACanvasHandsPenPointsInClientCoordinatesToItsHooks) {
    struct Sketch : GuiCanvas {
        using GuiCanvas::GuiCanvas;
        void PenDown(uint32_t p) override { points.push_back({'d', p}); }
        void PenMove(uint32_t p) override { points.push_back({'m', p}); }
        void PenUp(uint32_t p) override { points.push_back({'u', p}); }
        uint16_t TranslateKey(GuiMessage& m) override {
            points.push_back({'k', m.data});
            return 0;
        }
        std::vector<std::pair<char, uint32_t>> points;
    };
    bool deleted = false;
    struct Watched : Sketch {
        using Sketch::Sketch;
        ~Watched() override { *flag = true; }
        bool* flag = nullptr;
    };
    auto* canvas = new Watched(GuiRect(10, 20, 109, 119), GuiBorder::kThin);
    canvas->flag = &deleted;
    pm->Add(canvas, false);
    EXPECT_EQ(canvas->TypeCode(), GuiType::kWindow);
    script.PenDown(12, 22).PenMove(50, 60).PenUp(50, 60).Key(77);
    script.Run(*pm);
    using P = std::pair<char, uint32_t>;
    EXPECT_EQ(canvas->points,
              (std::vector<P>{{'d', GuiPackPoint(1, 1)}, {'m', GuiPackPoint(39, 39)},
                              {'m', GuiPackPoint(39, 39)}, {'u', GuiPackPoint(39, 39)},
                              {'k', 77}}));
    GuiMessage close;
    close.type = GuiMsg::kClose;
    EXPECT_EQ(canvas->Message(close), GuiButtonId::kClose);
    GuiRunModalLoop(queue.get());
    EXPECT_TRUE(deleted);
}

}  // namespace
}  // namespace tl
