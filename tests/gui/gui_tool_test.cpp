// Pen tools: counted references, the tool view's current and pending tools,
// a tool replacing itself while it handles an event, and the rectangle drag
// with its exclusive-or feedback, driven by the pen on the headless host.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gui/gui_drag_tool.h"
#include "gui/gui_tool_view.h"
#include "support/gui_loop_fixture.h"
#include "support/gui_pixels.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

// Logs what reaches it under its name and reports its deletion; a handler
// may run inside PenDown.
struct LogTool : GuiTool {
    LogTool(std::string name, std::vector<std::string>* log, bool* deleted = nullptr)
        : name(std::move(name)), log(log), deleted(deleted) {}
    ~LogTool() override {
        if (deleted) *deleted = true;
    }
    GuiTool* Clone() const override { return new LogTool(name + "'", log); }
    void PenDown(const GuiEvent&) override {
        if (onPenDown) onPenDown();
        // Touches the tool after the handler: a tool deleted under its own
        // call fails here under the address sanitizer.
        log->push_back(name + " down");
    }
    void PenUp(const GuiEvent&) override { log->push_back(name + " up"); }
    uint16_t Key(const GuiEvent& e) override {
        log->push_back(name + " key " + std::to_string(e.code));
        return 4;
    }

    std::string name;
    std::vector<std::string>* log;
    bool* deleted;
    std::function<void()> onPenDown;
};

class GuiToolTest : public GuiLoopFixture {
protected:
    GuiToolView* AddView() {
        auto* view = new GuiToolView(GuiRect(20, 30, 119, 129), GuiBorder::kThin);
        pm->Add(view, false);
        return view;
    }

    std::vector<std::string> log;
};

TEST_F(GuiToolTest, ReferencesCountTheToolAndTheLastOneDeletesIt) {
    bool deleted = false;
    auto* tool = new LogTool("a", &log, &deleted);
    EXPECT_EQ(tool->UseCount(), 0);
    {
        GuiToolRef one(tool), two(tool), three(tool);
        EXPECT_EQ(tool->UseCount(), 3);
        three.Drop();
        EXPECT_EQ(tool->UseCount(), 2);
        EXPECT_EQ(three.Get(), nullptr);
        one.Assign(tool);  // already held: no change
        EXPECT_EQ(tool->UseCount(), 2);
        two.Release();
        EXPECT_FALSE(deleted);
        EXPECT_EQ(tool->UseCount(), 1);
    }
    EXPECT_TRUE(deleted);
}

TEST_F(GuiToolTest, MakeUniqueAndCopyToolGiveClonesOfTheirOwn) {
    bool deleted = false;
    auto* tool = new LogTool("a", &log, &deleted);
    GuiToolRef shared(tool), mine(tool);
    GuiTool* unique = mine.MakeUnique();
    EXPECT_NE(unique, tool);
    EXPECT_EQ(unique->UseCount(), 1);
    EXPECT_EQ(tool->UseCount(), 1);
    EXPECT_EQ(mine.MakeUnique(), unique);  // held alone: kept

    GuiToolRef copy;
    shared.CopyTool(copy);
    ASSERT_NE(copy.Get(), nullptr);
    EXPECT_NE(copy.Get(), tool);
    EXPECT_EQ(copy->UseCount(), 1);
    EXPECT_EQ(static_cast<LogTool*>(copy.Get())->name, "a'");
    shared.Drop();
    EXPECT_TRUE(deleted);
}

TEST_F(GuiToolTest, AToolThatReplacesItselfInPenDownLivesUntilPenDownReturns) {
    GuiToolView* view = AddView();
    bool firstDeleted = false;
    auto* first = new LogTool("first", &log, &firstDeleted);
    view->SetTool(first);
    EXPECT_EQ(first->GetOwner(), view);
    EXPECT_EQ(first->UseCount(), 1);
    first->onPenDown = [&] { view->SetTool(new LogTool("second", &log)); };

    script.PenDown(30, 40).Then([&] { log.push_back(firstDeleted ? "gone" : "alive"); });
    script.PenUp(30, 40);
    script.Run(*pm);
    EXPECT_EQ(log, (std::vector<std::string>{"first down", "gone", "second up"}));
}

TEST_F(GuiToolTest, APendingToolBecomesCurrentAtTheNextEventOrGetToolNotBefore) {
    GuiToolView* view = AddView();
    bool firstDeleted = false;
    view->SetTool(new LogTool("first", &log, &firstDeleted));
    auto* second = new LogTool("second", &log);
    view->SetPendingTool(second);
    EXPECT_EQ(second->GetOwner(), view);
    {
        GuiToolRef peeked;
        view->PeekTool(peeked);
        EXPECT_EQ(static_cast<LogTool*>(peeked.Get())->name, "first");
    }
    EXPECT_FALSE(firstDeleted);

    script.Key(600);
    script.Run(*pm);
    EXPECT_TRUE(firstDeleted);
    EXPECT_EQ(log, (std::vector<std::string>{"second key 600"}));

    auto* third = new LogTool("third", &log);
    view->SetPendingTool(third);
    GuiToolRef got;
    view->GetTool(got);
    EXPECT_EQ(got.Get(), third);
    EXPECT_EQ(third->UseCount(), 2);
    EXPECT_EQ(view->PendingTool(), nullptr);
}

TEST_F(GuiToolTest, ForwardersAnswerTheToolsAnswerOrZeroWithoutATool) {
    GuiToolView* view = AddView();
    const GuiEvent key{GuiEventType::kKey, 600, 0};
    EXPECT_EQ(view->KeyToTool(key), 0);
    view->PenDownToTool(1);
    view->EndTool();
    view->SetTool(new LogTool("a", &log));
    EXPECT_EQ(view->KeyToTool(key), 4);
    view->SetTool(nullptr);
    EXPECT_EQ(view->KeyToTool(key), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"a key 600"}));
}

TEST_F(GuiToolTest, DrawWithToolDrawsTheViewAndThenTheToolsOverlay) {
    GuiToolView* view = AddView();
    struct Marker : GuiTool {
        GuiTool* Clone() const override { return new Marker; }
        void DrawOverlay() override { GetOwner()->DrawCross(GuiPoint{10, 10}); }
    };
    view->SetTool(new Marker);
    screen->Invalidate(view->Frame());
    view->DrawWithTool();
    const GuiRect f = view->Frame(), c = view->Client();
    EXPECT_EQ(GuiRasterGetPixel(Raster(), f.left, f.top), 1);            // the thin frame
    EXPECT_EQ(GuiRasterGetPixel(Raster(), c.left + 8, c.top + 10), 1);   // an arm of the cross
    EXPECT_EQ(GuiRasterGetPixel(Raster(), c.left + 10, c.top + 10), 0);  // its centre, drawn twice
}

// ---- the rectangle drag ----

class GuiRectDragTest : public GuiToolTest {
protected:
    GuiRectDragTest() {
        view = AddView();
        // Stripes under the view, so feedback that only set or only cleared
        // pixels would be seen.
        BeginWholeScreen();
        for (int y = 0; y < 240; y += 3) screen->HorizontalLineRaw(0, 159, y, 1, 1, kGuiModeCopy);
        screen->EndDraw();
        tool = new GuiRectDragTool();
        view->SetTool(tool);
    }

    GuiToolView* view = nullptr;
    GuiRectDragTool* tool = nullptr;
};

TEST_F(GuiRectDragTest, TheRectangleStaysInsideTheViewAndLeavesNoTraceAfterRelease) {
    const test::PbmImage before = test::PbmFromRaster(Raster());
    const GuiRect c = view->Client();
    GuiPoint during{};
    bool draggingAfter = true;
    script.PenDown(40, 50).PenMove(60, 70).PenMove(150, 200).Then([&] {
        during = tool->Current();
        EXPECT_TRUE(test::MatchesGolden(Raster(), "tool_rect_drag"));
    });
    script.PenUp(150, 200).Then([&] { draggingAfter = tool->Dragging(); });
    script.Run(*pm);

    // The pen left through the bottom edge: the corner is where the line
    // from the start to the pen crosses it.
    EXPECT_EQ(during.y, c.Height() - 1);
    EXPECT_GE(during.x, 40 - c.left);
    EXPECT_LE(during.x, c.Width() - 1);
    EXPECT_EQ(tool->Start(), (GuiPoint{int16_t(40 - c.left), int16_t(50 - c.top)}));
    EXPECT_FALSE(draggingAfter);
    EXPECT_EQ(test::PbmFromRaster(Raster()), before);
}

TEST_F(GuiRectDragTest, ASecondBeginDuringADragIsIgnored) {
    test::PbmImage before, after;
    GuiPoint start{}, startAfter{};
    script.PenDown(40, 50).PenMove(60, 70).Then([&] {
        before = test::PbmFromRaster(Raster());
        start = tool->Start();
        tool->BeginAt(GuiEvent{GuiEventType::kPenDown, 0, GuiPackPoint(5, 5)});
        after = test::PbmFromRaster(Raster());
        startAfter = tool->Start();

        // A clone carries the drag state and a count of its own.
        GuiToolRef clone(tool->Clone());
        auto* copy = static_cast<GuiRectDragTool*>(clone.Get());
        EXPECT_TRUE(copy->Dragging());
        EXPECT_EQ(copy->Start(), start);
        EXPECT_EQ(copy->GetOwner(), view);
        EXPECT_EQ(copy->UseCount(), 1);
    });
    script.PenUp(60, 70);
    script.Run(*pm);
    EXPECT_EQ(startAfter, start);
    EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace tl
