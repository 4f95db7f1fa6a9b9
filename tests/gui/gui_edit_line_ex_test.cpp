// The drag-and-drop edit line: moving the selection with the pen inside a
// field and onto a field of another window, scrolling near an edge during a
// drag, inserting text, and the undo that the running application triggers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/gui_caret.h"
#include "gui/gui_edit_line_ex.h"
#include "gui/gui_font.h"
#include "gui/gui_state.h"
#include "gui/gui_window.h"
#include "gui/os_client_hook.h"
#include "support/gui_loop_fixture.h"

namespace tl {
namespace {

constexpr uint16_t kStyle = GuiEditLine::kEditable | 0x2000 | GuiBorder::kThin;

class EditLineExTest : public GuiLoopFixture {
protected:
    EditLineExTest() {
        upper = new GuiWindow(GuiRect(0, 0, 159, 119), GuiBorder::kThin);
        lower = new GuiWindow(GuiRect(0, 120, 159, 239), GuiBorder::kThin);
        pm->Add(lower, false);
        pm->Add(upper, false);
    }
    // The fields go after this fixture: they must not reach its hooks.
    ~EditLineExTest() override {
        GuiOsHooks& os = GuiGlobals().os;
        os.setInputHandler = nullptr;
        os.clearInputHandler = nullptr;
        os.inputHandler = nullptr;
    }

    GuiEditLineEx* MakeField(GuiObject* window, const char* text, int maxLength = 3072) {
        const int top = window->Frame().top + 40;
        return Make<GuiEditLineEx>(window, GuiRect(20, int16_t(top), 139, int16_t(top + 13)), text,
                                   uint16_t(5), kStyle, maxLength);
    }
    static std::string Text(const GuiEditLineEx* f) { return f->Text() ? f->Text() : ""; }
    static int MidY(const GuiEditLineEx* f) { return (f->Frame().top + f->Frame().bottom) / 2; }
    // The x of the boundary before the character at the offset.
    static int XOf(GuiEditLineEx* f, int offset) { return f->PointOfOffset(offset).x; }
    void Run() {
        script.Run(*pm);
        ASSERT_TRUE(script.UsedUp());
    }
    // The running application as the OS keeps its input handler: a new one
    // replaces the old, which is finished.
    void StartApplication() {
        GuiOsHooks& os = GuiGlobals().os;
        os.setInputHandler = [this](OsClientHook* h) {
            if (h == handler) return;
            OsClientHook* old = handler;
            handler = h;
            if (old) {
                old->Finish();
                if (!old->KeepAlive()) delete old;
            }
        };
        os.clearInputHandler = [this](OsClientHook* h) {
            if (h == handler) handler = nullptr;
        };
        os.inputHandler = [this] { return handler; };
    }

    GuiWindow* upper = nullptr;
    GuiWindow* lower = nullptr;
    OsClientHook* handler = nullptr;
};

TEST_F(EditLineExTest, PressingInsideTheSelectionWithoutADragOnlyPlacesTheCursor) {
    GuiEditLineEx* f = MakeField(upper, "abcde");
    pm->SetKeyOwner(f);
    f->SelectRange(1, 4);
    const int y = MidY(f);
    script.Tap(XOf(f, 3), y);
    Run();
    EXPECT_EQ(Text(f), "abcde");
    EXPECT_EQ(f->Cursor(), 3);
    EXPECT_FALSE(f->HasSelection());
    EXPECT_EQ(f->DragStateValue(), GuiEditLineEx::kNoDrag);

    // Out of the selection and back onto it: still no change.
    f->SelectRange(1, 4);
    script.PenDown(XOf(f, 2), y).PenMove(XOf(f, 5) + 4, y);
    script.Then([f] { EXPECT_EQ(f->DragStateValue(), GuiEditLineEx::kDragging); });
    script.PenMove(XOf(f, 2), y).PenUp(XOf(f, 2), y);
    Run();
    EXPECT_EQ(Text(f), "abcde");
    EXPECT_EQ(f->Cursor(), 2);
    EXPECT_EQ(pm->TopModal(), nullptr);
    EXPECT_EQ(pm->StrokeOwner(), nullptr);
}

TEST_F(EditLineExTest, DraggingTheSelectionToTheEndMovesIt) {
    StartApplication();
    GuiEditLineEx* f = MakeField(upper, "abcde");
    pm->SetKeyOwner(f);
    f->SelectRange(1, 3);
    const int y = MidY(f), end = XOf(f, 5) + 3;
    script.PenDown(XOf(f, 2), y).PenMove(end, y);
    script.Then([this, f] { EXPECT_EQ(pm->StrokeOwner(), f); });
    script.PenMove(end, y).PenUp(end, y);
    Run();
    EXPECT_EQ(Text(f), "adebc");
    EXPECT_EQ(f->Cursor(), 5);
    EXPECT_FALSE(f->HasSelection());
    EXPECT_FALSE(f->DropMarkShown());
    // The move can be taken back through the application.
    EXPECT_EQ(std::string(f->PreviousText().Text()), "abcde");
    EXPECT_EQ(handler, f);
}

TEST_F(EditLineExTest, DroppingOnAFieldOfAnotherWindowCopiesAtTheNearestBoundary) {
    GuiEditLineEx* source = MakeField(upper, "abcde");
    GuiEditLineEx* target = MakeField(lower, "xyz");
    pm->SetKeyOwner(source);
    source->SelectRange(1, 3);
    const int y = MidY(target);
    // Just right of the boundary after "x", nearer it than the next.
    const int x = XOf(target, 1) + 1;
    script.PenDown(XOf(source, 2), MidY(source)).PenMove(x, y).PenMove(x, y);
    script.Then([target] {
        EXPECT_TRUE(target->DropMarkShown());
        EXPECT_EQ(GuiGetActiveEdit(), target);
        EXPECT_EQ(GuiGetCaret()->Point().x, target->PointOfOffset(1).x);
    });
    script.PenUp(x, y);
    Run();
    EXPECT_EQ(Text(target), "xbcyz");
    EXPECT_EQ(target->Cursor(), 3);
    EXPECT_EQ(Text(source), "abcde");
    EXPECT_EQ(pm->KeyOwner(), target);
    EXPECT_EQ(source->DragStateValue(), GuiEditLineEx::kNoDrag);
    EXPECT_FALSE(target->DropMarkShown());
}

TEST_F(EditLineExTest, TheRequestForTheDraggedTextIsAnsweredOnlyDuringADrag) {
    GuiEditLineEx* source = MakeField(upper, "abcde");
    GuiEditLineEx* target = MakeField(lower, "xyz");
    pm->SetKeyOwner(source);
    source->SelectRange(1, 3);
    MbString out;
    // Not dragging yet, and no stroke owner.
    EXPECT_FALSE(target->FetchDraggedText(out));
    pm->SetStrokeOwner(source);
    EXPECT_FALSE(target->FetchDraggedText(out));
    GuiMessage leave;
    leave.type = GuiMsg::kPointerLeave;
    leave.target = source;
    source->Message(leave);
    ASSERT_EQ(source->DragStateValue(), GuiEditLineEx::kNoDrag);
    GuiMessage down;
    down.type = GuiMsg::kPenDown;
    down.target = source;
    down.SetWord0(GuiPackPoint(int16_t(XOf(source, 2)), int16_t(MidY(source))));
    source->Message(down);
    source->Message(leave);
    ASSERT_EQ(source->DragStateValue(), GuiEditLineEx::kDragging);
    EXPECT_TRUE(target->FetchDraggedText(out));
    EXPECT_EQ(std::string(out.Text()), "bc");
}

TEST_F(EditLineExTest, InsertingTakesTheFirstLineAndAdjustsForAMovedSelection) {
    struct Case {
        const char* text;
        int selStart, selEnd;  // -1: none
        const char* inserted;
        int offset;
        bool move;
        int maxLength;
        const char* expected;
        int cursor;
    };
    const Case cases[] = {
        {"abcde", 1, 3, "bc", 5, true, 3072, "adebc", 5},
        {"abcde", 1, 3, "bc", 0, true, 3072, "bcade", 2},
        // Inside the selection: back where it was.
        {"abcde", 1, 3, "bc", 2, true, 3072, "abcde", 3},
        // Without move the selection stays in the text.
        {"abcde", 1, 3, "bc", 5, false, 3072, "abcdebc", 7},
        {"abcde", -1, -1, "p\tq\nrest", 2, false, 3072, "abp qcde", 5},
        {"abc", -1, -1, "pq\rzz", 9, false, 3072, "abcpq", 5},
        // The maximum in bytes cuts the end.
        {"abcd", -1, -1, "xyz", 0, false, 5, "xyzab", 3},
    };
    for (const Case& c : cases) {
        GuiEditLineEx* f = MakeField(upper, c.text, c.maxLength);
        pm->SetKeyOwner(f);
        if (c.selStart >= 0) f->SelectRange(c.selStart, c.selEnd);
        f->InsertTextAt(c.inserted, c.offset, c.move);
        EXPECT_EQ(Text(f), c.expected) << c.text << " + " << c.inserted;
        EXPECT_EQ(f->Cursor(), c.cursor) << c.text << " + " << c.inserted;
        EXPECT_FALSE(f->HasSelection());
        EXPECT_TRUE(f->Flags() & GuiEditFlag::kCaretWanted);
        delete f;
    }
    // A read-only field takes nothing.
    auto* fixed = Make<GuiEditLineEx>(upper, GuiRect(20, 80, 139, 93), "abc", uint16_t(6),
                                      uint16_t(0x2000), 3072);
    fixed->InsertTextAt("x", 0, false);
    EXPECT_EQ(Text(fixed), "abc");
}

TEST_F(EditLineExTest, TheApplicationsUndoSwapsWithThePreviousTextBothWays) {
    StartApplication();
    GuiEditLineEx* f = MakeField(upper, "abc");
    GuiEditLineEx* other = MakeField(lower, "pq");
    pm->SetKeyOwner(f);
    script.Key('x');
    Run();
    ASSERT_EQ(Text(f), "x");
    ASSERT_EQ(handler, f);
    handler->Run();
    EXPECT_EQ(Text(f), "abc");
    handler->Run();
    EXPECT_EQ(Text(f), "x");
    // Cursor keys leave the previous text alone.
    script.Key(608);
    Run();
    EXPECT_EQ(std::string(f->PreviousText().Text()), "abc");
    // Another field taking over as handler ends this one's undo.
    pm->SetKeyOwner(other);
    script.Key('y');
    Run();
    EXPECT_EQ(handler, other);
    EXPECT_STREQ(f->PreviousText().Text(), "");
    // A deleted field unhooks itself.
    delete other;
    EXPECT_EQ(handler, nullptr);
}

TEST_F(EditLineExTest, ThePenNearTheLeftEdgeScrollsOnceThenEveryNineTicksAfterEighteen) {
    const std::string text = "0123456789abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ";
    GuiEditLineEx* f = MakeField(upper, text.c_str());
    pm->SetKeyOwner(f);
    const int n = int(text.size());
    script.Key(603);
    Run();
    ASSERT_GT(f->FirstShown(), 20);
    f->SelectRange(n - 3, n);
    const int y = MidY(f), edge = f->Client().left + 2;
    std::vector<int> firsts;
    auto note = [&] { firsts.push_back(f->FirstShown()); };
    note();
    script.PenDown(XOf(f, n - 2), y).PenMove(edge, y).PenMove(edge, y).Then(note);
    script.Ticks(17).Then(note).Ticks(1).Then(note).Ticks(8).Then(note).Ticks(1).Then(note);
    script.Then([f] { EXPECT_EQ(f->EdgeZoneValue(), GuiEditLineEx::kLeftEdge); });
    // Back in the middle: the scrolling stops.
    script.PenMove(f->Client().left + 60, y).Ticks(20).Then(note);
    Run();
    ASSERT_EQ(firsts.size(), 7u);
    EXPECT_LT(firsts[1], firsts[0]);  // at once
    EXPECT_EQ(firsts[2], firsts[1]);  // waiting
    EXPECT_LT(firsts[3], firsts[2]);  // after 18 ticks
    EXPECT_EQ(firsts[4], firsts[3]);
    EXPECT_LT(firsts[5], firsts[4]);  // after 9 more
    EXPECT_EQ(firsts[6], firsts[5]);
    // Each step brings a quarter of the width (less the first pixel) into view.
    const int span = f->Client().Width() / 4 - 1;
    for (int i : {1, 3, 5}) {
        const int brought =
            GuiFontTextWidth(f->GetFont(), text.c_str() + firsts[i], firsts[i - 1] - firsts[i]);
        EXPECT_GE(brought, span) << i;
        EXPECT_LT(brought, span + 8) << i;
    }
    EXPECT_EQ(f->EdgeZoneValue(), GuiEditLineEx::kNoEdge);
}

TEST_F(EditLineExTest, ADragPassingNearTheRightEdgeOfAnotherFieldScrollsIt) {
    GuiEditLineEx* source = MakeField(upper, "abcde");
    const std::string text = "0123456789abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ";
    GuiEditLineEx* target = MakeField(lower, text.c_str());
    pm->SetKeyOwner(source);
    source->SelectRange(1, 3);
    const int lastShown = target->LastShown();
    ASSERT_EQ(target->FirstShown(), 0);
    ASSERT_LT(lastShown, int(text.size()));
    const GuiRect c = target->Client();
    const int y = MidY(target), edge = c.right - 1;
    script.PenDown(XOf(source, 2), MidY(source)).PenMove(edge, y).PenMove(edge, y);
    script.Then([&] {
        EXPECT_EQ(target->EdgeZoneValue(), GuiEditLineEx::kRightEdge);
        EXPECT_GT(target->FirstShown(), 0);
        EXPECT_EQ(target->Cursor(), target->FirstShown());
        // What was shown now ends within three quarters of the width.
        EXPECT_LE(target->PointOfOffset(lastShown).x, c.left + 3 * c.Width() / 4);
        EXPECT_TRUE(target->DropMarkShown());
    });
    // Back onto the selection: the target stops, the source only places its cursor.
    script.PenMove(XOf(source, 2), MidY(source)).PenMove(XOf(source, 2), MidY(source));
    script.PenUp(XOf(source, 2), MidY(source));
    Run();
    EXPECT_EQ(target->EdgeZoneValue(), GuiEditLineEx::kNoEdge);
    EXPECT_FALSE(target->DropMarkShown());
    EXPECT_EQ(Text(target), text);
    EXPECT_EQ(Text(source), "abcde");
    EXPECT_EQ(source->Cursor(), 2);
    for (const GuiTimer* t = queue->Timers(); t; t = t->next) EXPECT_NE(t->owner, target);
}

}  // namespace
}  // namespace tl
