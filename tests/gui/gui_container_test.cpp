// The event container: keys, pen and child signals as typed events, the
// handler view's handler exchange, and the drawing operations in client
// coordinates, driven through the event loop on the headless host.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "gui/gui_button.h"
#include "gui/gui_container.h"
#include "gui/gui_font_table.h"
#include "gui/gui_handler_view.h"
#include "gui/gui_probes.h"
#include "support/gui_loop_fixture.h"
#include "support/gui_pixels.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

GuiEvent Event(uint32_t type, uint32_t code, int x = 0, int y = 0) {
    return GuiEvent{type, code, GuiPackPoint(int16_t(x), int16_t(y))};
}

// Records every typed event; takes child signals when told to.
struct EventView : GuiContainer {
    using GuiContainer::GuiContainer;
    uint16_t OnSignal(const GuiEvent& e) override {
        events.push_back(e);
        return takeSignals;
    }
    void OnPenDown(const GuiEvent& e) override { events.push_back(e); }
    void OnPenUp(const GuiEvent& e) override { events.push_back(e); }
    void OnPenMove(const GuiEvent& e) override { events.push_back(e); }
    uint16_t OnChar(const GuiEvent& e) override {
        events.push_back(e);
        return 5;
    }
    uint16_t OnKey(const GuiEvent& e) override {
        events.push_back(e);
        return 5;
    }

    std::vector<GuiEvent> events;
    uint16_t takeSignals = 1;
};

int Ink(const test::PbmImage& image) {
    int n = 0;
    for (uint8_t b : image.bits) n += __builtin_popcount(b);
    return n;
}

class GuiContainerTest : public GuiLoopFixture {
protected:
    // A shown view at (10, 20)-(109, 119) with a thin border, the key owner.
    template <typename View>
    View* AddView() {
        auto* view = new View(GuiRect(10, 20, 109, 119), GuiBorder::kThin);
        pm->Add(view, false);
        return view;
    }
    void Blank() {
        BeginWholeScreen();
        screen->HorizontalLineRaw(0, 159, 0, 0, 240, kGuiModeCopy);
        screen->EndDraw();
    }
    // The screen pixel of a client point of the view.
    static std::pair<int, int> OnScreen(const GuiObject& view, int x, int y) {
        return {view.Client().left + x, view.Client().top + y};
    }
};

TEST_F(GuiContainerTest, KeysBecomeKeyOrCharacterEventsAndPenPointsAreClientRelative) {
    auto* view = AddView<EventView>();
    script.PenDown(12, 22).PenUp(50, 60);
    for (uint16_t code : {8, 65, 13, 255, 256, 600, 607}) script.Key(code);
    script.Run(*pm);
    const std::vector<GuiEvent> expected = {
        Event(GuiEventType::kPenDown, 0, 1, 1), Event(GuiEventType::kPenMove, 0, 39, 39),
        Event(GuiEventType::kPenUp, 0, 39, 39), Event(GuiEventType::kKey, 8),
        Event(GuiEventType::kChar, 65),         Event(GuiEventType::kChar, 13),
        Event(GuiEventType::kChar, 255),        Event(GuiEventType::kKey, 256),
        Event(GuiEventType::kKey, 600),         Event(GuiEventType::kKey, 607)};
    EXPECT_EQ(view->events, expected);
}

TEST_F(GuiContainerTest, AKeyEventsAnswerDoesNotEndAModalLoop) {
    AddView<EventView>();
    GuiMessage key;
    key.type = GuiMsg::kKey;
    key.SetKeyCode(65);
    EXPECT_EQ(pm->KeyOwner()->Message(key), 0);
}

TEST_F(GuiContainerTest, SignalEightOfAChildReachesOnSignalWithItsIdOtherSignalsPassOn) {
    auto* holder = Make<Probe>(root.get(), "holder", GuiRect(0, 0, 159, 239));
    auto* view = new EventView(GuiRect(10, 20, 109, 119), GuiBorder::kThin);
    holder->GuiObject::Add(view, false);
    auto* child = new GuiButton(GuiRect(20, 30, 50, 50), 3, GuiButtonStyle::kEnabled);
    view->GuiObject::Add(child, false);

    script.Tap(30, 40).Then([&] { child->SendSignal(7); });
    script.Run(*pm);
    EXPECT_EQ(view->events, (std::vector<GuiEvent>{Event(GuiEventType::kSignal, 3)}));
    EXPECT_EQ(GuiSignalType(3, 8), 184);
    EXPECT_FALSE(holder->Got(184));
    EXPECT_TRUE(holder->Got(183));

    // A signal the view does not take goes on as any other message.
    view->takeSignals = 0;
    script.Tap(30, 40);
    script.Run(*pm);
    EXPECT_TRUE(holder->Got(184));
}

TEST_F(GuiContainerTest, ResizeAllHandsMessage23StraightToEveryChildAndAnswersTheLast) {
    auto* view = AddView<EventView>();
    auto* back = Make<Probe>(view, "back", GuiRect(20, 30, 30, 40), uint16_t{7});
    auto* front = Make<Probe>(view, "front", GuiRect(40, 30, 50, 40), uint16_t{3});
    for (Probe* p : {back, front}) {
        p->handler = [p](GuiMessage& m, uint16_t& answer) {
            answer = m.type == GuiMsg::kParentResized ? p->Id() : 0;
            return true;
        };
    }
    EXPECT_EQ(view->ResizeAll(GuiRect(0, 0, 79, 79)), 7);
    EXPECT_EQ(view->Frame(), GuiRect(0, 0, 79, 79));
    EXPECT_EQ(back->Count(GuiMsg::kParentResized), 1);
    EXPECT_EQ(front->Count(GuiMsg::kParentResized), 1);
}

// ---- the handler view ----

struct Mode : GuiViewHandler {
    explicit Mode(std::vector<std::pair<int, GuiEvent>>* log, int name, bool* deleted = nullptr)
        : log_(log), name_(name), deleted_(deleted) {}
    ~Mode() override {
        if (deleted_) *deleted_ = true;
    }
    void PenDown(const GuiEvent& e) override { log_->push_back({name_, e}); }
    uint16_t Key(const GuiEvent& e) override {
        log_->push_back({name_, e});
        return 0;
    }

    std::vector<std::pair<int, GuiEvent>>* log_;
    int name_;
    bool* deleted_;
};

TEST_F(GuiContainerTest, APendingHandlerTakesOverAtTheNextEventAndTheOldOneIsDeleted) {
    // Border style 1: the client is the whole frame.
    auto* view = new GuiHandlerView(GuiRect(10, 20, 109, 119));
    pm->Add(view, false);
    std::vector<std::pair<int, GuiEvent>> log;
    bool firstDeleted = false, secondDeleted = false;
    auto* first = new Mode(&log, 1, &firstDeleted);
    view->SetHandler(first);
    EXPECT_EQ(first->View(), view);

    script.PenDown(12, 22).PenUp(12, 22).Then([&] {
        view->SetPendingHandler(new Mode(&log, 2, &secondDeleted));
        EXPECT_FALSE(firstDeleted);
        EXPECT_EQ(view->GetHandler(), first);
    });
    script.Key(600);
    script.Run(*pm);
    EXPECT_TRUE(firstDeleted);
    EXPECT_EQ(log,
              (std::vector<std::pair<int, GuiEvent>>{{1, Event(GuiEventType::kPenDown, 0, 2, 2)},
                                                     {2, Event(GuiEventType::kKey, 600)}}));
    EXPECT_EQ(view->GetHandler()->View(), view);

    // SetHandler drops any pending handler; the view deletes the current one.
    bool pendingDeleted = false;
    view->SetPendingHandler(new Mode(&log, 3, &pendingDeleted));
    view->SetHandler(view->GetHandler());
    EXPECT_TRUE(pendingDeleted);
    EXPECT_FALSE(secondDeleted);
    delete view;
    EXPECT_TRUE(secondDeleted);
}

// Records the two hooks with their arguments.
struct HookMode : GuiViewHandler {
    explicit HookMode(std::vector<std::pair<int, uintptr_t>>* log) : log_(log) {}
    void Hook1(uintptr_t a) override { log_->push_back({1, a}); }
    void Hook2(uintptr_t a) override { log_->push_back({2, a}); }
    std::vector<std::pair<int, uintptr_t>>* log_;
};

TEST_F(GuiContainerTest, TheViewsHooksReachTheCurrentHandlerAfterACommit) {
    auto* view = new GuiHandlerView(GuiRect(10, 20, 109, 119));
    pm->Add(view, false);
    view->HandlerHook1(5);  // no handler: nothing
    std::vector<std::pair<int, uintptr_t>> first, second;
    view->SetHandler(new HookMode(&first));
    view->HandlerHook1(7);
    view->HandlerHook2(8);
    view->SetPendingHandler(new HookMode(&second));
    view->HandlerHook2(9);
    EXPECT_EQ(first, (std::vector<std::pair<int, uintptr_t>>{{1, 7}, {2, 8}}));
    EXPECT_EQ(second, (std::vector<std::pair<int, uintptr_t>>{{2, 9}}));
    EXPECT_EQ(view->PendingHandler(), nullptr);
}

TEST_F(GuiContainerTest, WithoutAHandlerEventsGoNowhere) {
    auto* view = new GuiHandlerView(GuiRect(10, 20, 109, 119));
    pm->Add(view, false);
    EXPECT_EQ(view->HandleEvent(Event(GuiEventType::kKey, 600)), 1);
    EXPECT_EQ(view->OnChar(Event(GuiEventType::kChar, 65)), 0);
    EXPECT_EQ(view->CurrentHandler(), nullptr);
}

// ---- drawing ----

TEST_F(GuiContainerTest, ADiskBelowRadiusOneIsOnePixelAndLargerOnesAreWholeDisks) {
    auto* view = AddView<EventView>();
    struct Case {
        int radius;
        int pixels;
    };
    // 37 is the radius-3 disk of the circle table (tests/data/gui/circle_oracle.txt).
    for (const Case c : {Case{0, 1}, Case{-3, 1}, Case{3, 37}}) {
        SCOPED_TRACE(c.radius);
        Blank();
        view->DrawDisk(GuiPoint{30, 40}, c.radius);
        EXPECT_EQ(test::CountSet(Raster()), c.pixels);
        const auto [x, y] = OnScreen(*view, 30, 40);
        EXPECT_EQ(GuiRasterGetPixel(Raster(), x, y), 1);
    }
    Blank();
    view->DrawCircleOrDisk(GuiPoint{30, 40}, 3, false);
    const auto [x, y] = OnScreen(*view, 30, 40);
    EXPECT_EQ(GuiRasterGetPixel(Raster(), x, y), 0);
    EXPECT_GT(test::CountSet(Raster()), 0);
}

TEST_F(GuiContainerTest, ExclusiveOrAndInvertingOperationsDrawnTwiceLeaveTheScreenAsItWas) {
    auto* view = AddView<EventView>();
    // Stripes, so that an operation that only sets or only clears would show.
    BeginWholeScreen();
    for (int y = 0; y < 240; y += 2) screen->HorizontalLineRaw(0, 159, y, 1, 1, kGuiModeCopy);
    screen->EndDraw();
    const test::PbmImage before = test::PbmFromRaster(Raster());

    struct Case {
        const char* name;
        std::function<void()> draw;
        int changed;  // pixels one drawing changes
    };
    const std::vector<Case> cases = {
        {"cross",
         [&] {
             view->DrawCross(GuiPoint{30, 40});
         },
         8},
        {"box", [&] { view->InvertBox(GuiRect(5, 6, 14, 10), false); }, 50},
        {"square",
         [&] {
             view->InvertSquare(GuiPoint{30, 40}, false, 3);
         },
         49},
        {"segment",
         [&] {
             view->DrawSegment(GuiSegment{2, 3, 12, 3}, false);
         },
         11},
        {"circle",
         [&] {
             view->DrawCircleXor(GuiPoint{40, 40}, 5, false);
         },
         28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.draw();
        test::PbmImage changed = test::PbmFromRaster(Raster());
        for (size_t i = 0; i < changed.bits.size(); ++i) changed.bits[i] ^= before.bits[i];
        EXPECT_EQ(Ink(changed), c.changed);
        c.draw();
        EXPECT_EQ(test::PbmFromRaster(Raster()), before);
    }
}

// The styled polygon is filled and lies at the client points; the free line
// drawer takes screen coordinates as they are.
TEST_F(GuiContainerTest, StyledPolygonAndFreeLineLandWhereTheirCoordinatesSay) {
    auto* view = AddView<EventView>();
    view->SetLineWidth(2);
    const uint32_t triangle[] = {GuiPackPoint(20, 30), GuiPackPoint(40, 30), GuiPackPoint(30, 50)};
    // What the screen draws for the same points shifted by the client origin,
    // with the filled pen and the line width.
    Blank();
    BeginWholeScreen();
    std::vector<uint32_t> onScreen;
    for (uint32_t p : triangle) {
        const auto [x, y] = OnScreen(*view, GuiPackedX(p), GuiPackedY(p));
        onScreen.push_back(GuiPackPoint(int16_t(x), int16_t(y)));
    }
    screen->DrawPolygon(view, onScreen, GuiPen{1, 1, 1}, 2);
    screen->EndDraw();
    const test::PbmImage expected = test::PbmFromRaster(Raster());
    ASSERT_GT(test::CountSet(Raster()), 100) << "a filled triangle";

    Blank();
    view->DrawPolygonStyled(triangle);
    EXPECT_EQ(test::PbmFromRaster(Raster()), expected);
    Blank();
    view->DrawPolygonStyled({});
    EXPECT_EQ(test::CountSet(Raster()), 0);

    BeginWholeScreen();
    const auto [x0, y0] = OnScreen(*view, 3, 4);
    GuiDrawLine(view, x0, y0, x0 + 9, y0, GuiPen{1, 1, 0}, 1, kGuiModeCopy);
    screen->EndDraw();
    EXPECT_EQ(test::CountSet(Raster()), 10);
    EXPECT_EQ(GuiRasterGetPixel(Raster(), x0, y0), 1);
    EXPECT_EQ(GuiRasterGetPixel(Raster(), x0 + 9, y0), 1);
}

TEST_F(GuiContainerTest, InsideASequenceOperationsDrawOnlyWhereTheSequenceAllows) {
    auto* view = AddView<EventView>();
    // The caller's sequence has nothing invalid: the in-sequence form draws
    // nothing, the other one invalidates what it draws in a sequence of its own.
    screen->BeginDraw(view);
    view->InvertBox(GuiRect(5, 6, 14, 10), true);
    EXPECT_EQ(test::CountSet(Raster()), 0);
    view->InvertBox(GuiRect(5, 6, 14, 10), false);
    EXPECT_EQ(test::CountSet(Raster()), 50);
    screen->EndDraw();
}

TEST_F(GuiContainerTest, TextIsDrawnOneColumnRightOfThePointInFont18UnlessGiven) {
    auto* view = AddView<EventView>();
    const MbString text("Ab1");
    view->DrawTextAt(GuiPoint{4, 5}, text, nullptr);
    const test::PbmImage viaView = test::PbmFromRaster(Raster());

    Blank();
    BeginWholeScreen();
    const auto [x, y] = OnScreen(*view, 5, 5);
    GuiDrawText(view, GuiPoint{int16_t(x), int16_t(y)}, "Ab1", GuiPen{1, 1, 0}, GuiGetFont(18), -1);
    screen->EndDraw();
    EXPECT_EQ(viaView, test::PbmFromRaster(Raster()));
    EXPECT_GT(test::CountSet(Raster()), 0);

    // A length limit draws a prefix; screen coordinates skip the client shift.
    Blank();
    view->DrawTextAtLength(GuiPoint{4, 5}, text, nullptr, 1);
    const int prefix = test::CountSet(Raster());
    EXPECT_GT(prefix, 0);
    EXPECT_LT(prefix, Ink(viaView));
    Blank();
    view->DrawTextScreen(GuiPoint{int16_t(x - 1), int16_t(y)}, text, nullptr);
    EXPECT_EQ(viaView, test::PbmFromRaster(Raster()));
}

TEST_F(GuiContainerTest, MeasuringUsesFont18WithoutAFontAndRecordsStartCleared) {
    int width = 0, height = 0;
    GuiMeasureText(MbString("Ab1"), &width, &height, nullptr);
    EXPECT_EQ(width, GuiFontTextWidth(GuiGetFont(18), "Ab1"));
    EXPECT_EQ(height, GuiFontTextHeight(GuiGetFont(18), "Ab1"));
    GuiMeasureText(MbString("Ab1"), &width, &height, GuiGetFont(30));
    EXPECT_EQ(width, GuiFontTextWidth(GuiGetFont(30), "Ab1"));

    GuiRectRecord record{0, 0, GuiRect(1, 2, 3, 4)};
    GuiRectInit(record, 7, 9);
    EXPECT_EQ(record.a, 7u);
    EXPECT_EQ(record.b, 9u);
    EXPECT_EQ(record.rect, GuiRect());
    EXPECT_EQ(GuiIsNonNegative(0), 1);
    EXPECT_EQ(GuiIsNonNegative(-1), 0);
}

}  // namespace
}  // namespace tl
