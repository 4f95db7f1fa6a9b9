// The edit line: editing from keys and the pen through the event loop, the
// maximum length, the clipboard, the memento and the caret that follows it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/os_clip_data.h"
#include "gui/gui_caret.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_edit_state.h"
#include "gui/gui_os_services.h"
#include "gui/gui_probes.h"
#include "gui/gui_window.h"
#include "support/gui_loop_fixture.h"
#include "support/gui_pixels.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

constexpr uint16_t kFieldId = 5;
constexpr uint16_t kStyle = GuiEditLine::kEditable | 0x2000 | GuiBorder::kThin;
// Two-byte characters.
const std::string kWide = "\xEC\x41";

class EditLineTest : public GuiLoopFixture {
protected:
    EditLineTest() {
        app = new Probe("app", GuiRect(0, 0, 159, 239));
        pm->Add(app, false);
        other = Make<Probe>(app, "other", GuiRect(0, 200, 159, 219));
    }

    GuiEditLine* MakeField(const char* text, int maxLength = GuiEditLine::kNoMaximum,
                           bool countBytes = false) {
        field = Make<GuiEditLine>(app, GuiRect(40, 100, 119, 113), text, kFieldId, kStyle,
                                  maxLength, countBytes);
        field->SetSignalMask(0x3F00);  // also 8 (selected) and 9 (changed)
        return field;
    }
    void Focus() { pm->SetKeyOwner(field); }
    void Run() {
        script.Run(*pm);
        ASSERT_TRUE(script.UsedUp());
    }
    void Type(const std::string& keys) {
        for (unsigned char c : keys) script.Key(c);
    }
    std::string Text() const { return field->Text() ? field->Text() : ""; }
    // The signals the field sent its parent, in order.
    std::vector<unsigned> Signals() const {
        std::vector<unsigned> out;
        for (const GuiMessage& m : app->received) {
            uint16_t id = 0, n = 0;
            if (GuiDecodeSignal(m.type, &id, &n) && id == kFieldId) out.push_back(n);
        }
        return out;
    }
    int MidY() const { return (field->Frame().top + field->Frame().bottom) / 2; }

    Probe* app = nullptr;
    Probe* other = nullptr;
    GuiEditLine* field = nullptr;
};

TEST_F(EditLineTest, FocusSelectsAllTypingReplacesAndEscPutsTheTextBack) {
    MakeField("abc");
    Focus();
    EXPECT_EQ(field->Flags() & (GuiEditFlag::kSelectionShown | GuiEditFlag::kSelectAll),
              GuiEditFlag::kSelectionShown | GuiEditFlag::kSelectAll);
    EXPECT_EQ(std::string(field->UndoText()), "abc");
    EXPECT_EQ(GuiGetActiveEdit(), field);
    Type("xyz");
    Run();
    EXPECT_EQ(Text(), "xyz");
    EXPECT_EQ(field->Cursor(), 3);
    EXPECT_TRUE(GuiCaretOwnedBy(field));
    EXPECT_EQ(Signals(), (std::vector<unsigned>{9, 9, 9}));
    script.Key(27);
    Run();
    EXPECT_EQ(Text(), "abc");
    EXPECT_EQ(field->SelectionStart(), 0);
    EXPECT_EQ(field->SelectionEnd(), 3);
    EXPECT_TRUE(field->HasSelection());
    EXPECT_FALSE(GuiCaretOwnedBy(field));  // not wanted while all is selected
}

TEST_F(EditLineTest, EnterSignalsThirteenAndLeavingAfterAChangeSignalsTen) {
    MakeField("abc");
    Focus();
    script.Key(13);
    Run();
    EXPECT_EQ(Signals(), (std::vector<unsigned>{13}));
    app->received.clear();
    script.Then([this] { pm->SetKeyOwner(other); });
    Run();
    EXPECT_EQ(Signals(), (std::vector<unsigned>{10}));
    EXPECT_EQ(field->UndoText(), nullptr);
    // Without a change, leaving says nothing.
    Focus();
    app->received.clear();
    script.Then([this] { pm->SetKeyOwner(other); });
    Run();
    EXPECT_TRUE(Signals().empty());
}

TEST_F(EditLineTest, TheMaximumCountsCharactersOrBytes) {
    MakeField((kWide + kWide + kWide + kWide + kWide).c_str(), 5, false);
    EXPECT_TRUE(field->IsFull(field->Text()));
    Focus();
    script.Key(603).Key(0xEC42);
    Run();
    EXPECT_EQ(Text().size(), 10u);
    EXPECT_EQ(Signals(), std::vector<unsigned>{});

    struct Case {
        int max;
        bool bytes;
        std::string in, out;
    };
    const Case cases[] = {
        {5, true, "abcd" + kWide, "abcd"},
        {5, true, "abc" + kWide, "abc" + kWide},
        {3, false, "a" + kWide + "bc", "a" + kWide + "b"},
        {-1, false, "ab\ncd", "ab"},
        {-1, false, "ab" + std::string("\xEC\n") + "c\rd", "ab\xEC\nc"},
    };
    for (const Case& c : cases) {
        GuiEditLine line(GuiRect(0, 0, 99, 12), nullptr, 1, kStyle, c.max, c.bytes);
        line.SetText(c.in.c_str());
        EXPECT_EQ(std::string(line.Text()), c.out) << c.in;
    }
}

TEST_F(EditLineTest, BackspaceAndDeleteTakeTwoByteCharactersWhole) {
    MakeField(("a" + kWide + "b").c_str());
    Focus();
    const int right = field->Client().right;
    script.Tap(right, MidY());  // ends the select-all state
    script.Tap(right, MidY());  // the end
    script.Key(8).Key(8);
    Run();
    EXPECT_EQ(Text(), "a");
    EXPECT_EQ(field->Cursor(), 1);
    field->SetText(("x" + kWide + "y").c_str());
    script.Key(609).Key(600);
    Run();
    EXPECT_EQ(Text(), "xy");
}

TEST_F(EditLineTest, ThePenPlacesTheCursorAndDragSelects) {
    MakeField("hello world");
    Focus();
    const GuiRect f = field->Frame();
    const int inside = f.left + 10;
    script.Tap(inside, MidY());  // the first press only ends the select-all state
    // While the pen is down the field follows it outside.
    script.PenDown(inside, MidY()).PenMove(f.left - 20, MidY());
    script.Then([this] { EXPECT_EQ(field->Cursor(), 0); });
    script.PenMove(f.right + 20, MidY()).PenUp(f.right + 20, MidY());
    Run();
    EXPECT_EQ(field->Cursor(), 11);
    app->received.clear();
    script.PenDown(field->Client().left + 1, MidY())
        .PenMove(field->Client().left + 20, MidY())
        .PenUp(field->Client().left + 20, MidY());
    Run();
    EXPECT_TRUE(field->HasSelection());
    EXPECT_EQ(field->SelectionStart(), 0);
    EXPECT_GT(field->SelectionEnd(), 0);
    EXPECT_EQ(Signals(), std::vector<unsigned>{8});
    EXPECT_EQ(pm->TopModal(), nullptr);
}

TEST_F(EditLineTest, TheShownPartFollowsTheCursorThroughALongText) {
    const std::string text = "the quick brown fox jumps over the lazy dog";
    MakeField(text.c_str());
    Focus();
    const GuiRect c = field->Client();
    EXPECT_LT(field->LastShown(), int(text.size()));
    script.Key(603);
    Run();
    EXPECT_EQ(field->Cursor(), int(text.size()));
    EXPECT_EQ(field->LastShown(), int(text.size()));
    EXPECT_GT(field->FirstShown(), 0);
    EXPECT_LE(field->CursorPoint().x, c.right);
    // Typing at the end keeps the end in view.
    Type("!!");
    Run();
    EXPECT_EQ(field->LastShown(), int(text.size()) + 2);
    EXPECT_LE(field->CursorPoint().x, c.right);
    // Stepping left past the shown part brings a quarter of the width back.
    for (int i = 0; i < 40; ++i) script.Key(608);
    Run();
    EXPECT_EQ(field->Cursor(), int(text.size()) + 2 - 40);
    EXPECT_LE(field->FirstShown(), field->Cursor());
    EXPECT_GE(field->CursorPoint().x, c.left + 1);
    script.Key(602);
    Run();
    EXPECT_EQ(field->FirstShown(), 0);
    EXPECT_EQ(field->CursorPoint().x, c.left + 1);
}

TEST_F(EditLineTest, ShiftedArrowsExtendTheSelectionByOneCharacter) {
    MakeField(("ab" + kWide + "c").c_str());
    Focus();
    script.Key(602).Key(609).Key(609, 1).Key(609, 1);
    Run();
    EXPECT_EQ(field->SelectionStart(), 1);
    EXPECT_EQ(field->SelectionEnd(), 4);
    script.Key(608, 1);
    Run();
    EXPECT_EQ(field->SelectionEnd(), 2);
    EXPECT_EQ(Signals(), (std::vector<unsigned>{8, 8, 8}));
}

TEST_F(EditLineTest, PastingALineBreakKeepsTheRestOfTheField) {
    MakeField("abc");
    Focus();
    pm->SetClipboardText("xy\rz");
    GuiMessage paste;
    paste.type = GuiMsg::kPaste;
    paste.target = field;
    script.Key(602).Key(609).Post(paste);
    Run();
    EXPECT_EQ(Text(), "axybc");
    EXPECT_EQ(field->Cursor(), 3);
}

TEST_F(EditLineTest, CutAndCopyGoThroughTheClipboardText) {
    MakeField("hello");
    Focus();
    field->SelectRange(1, 3);
    GuiMessage m;
    m.type = GuiMsg::kCut;
    m.target = field;
    script.Post(m);
    Run();
    EXPECT_EQ(Text(), "hlo");
    MbString clip;
    pm->GetClipboardText(clip);
    EXPECT_EQ(std::string(clip.Text()), "el");
    EXPECT_EQ(Signals(), std::vector<unsigned>{9});
}

TEST_F(EditLineTest, TheMementoRestoresWhenTheLengthIsUnchanged) {
    MakeField("hello");
    Focus();
    field->SelectRange(1, 3);
    GuiModalContext* slot = nullptr;
    GuiMessage m;
    m.type = GuiMsg::kModalStart;
    m.target = field;
    m.SetPointer0(&slot);
    field->Message(m);
    ASSERT_NE(slot, nullptr);
    field->SetCursorChars(4);
    EXPECT_FALSE(field->HasSelection());
    GuiModalContextFinish(&slot);
    EXPECT_EQ(field->SelectionStart(), 1);
    EXPECT_EQ(field->SelectionEnd(), 3);
    EXPECT_TRUE(field->HasSelection());
    // A text of another length is left alone; a deleted field too.
    field->Message(m);
    field->SetText("hi");
    GuiModalContextFinish(&slot);
    EXPECT_FALSE(field->HasSelection());
    field->Message(m);
    delete field;
    GuiModalContextFinish(&slot);
    OwnerHandle(&slot).DeleteObject();
}

TEST_F(EditLineTest, TheCaretMovesWithTheScrolledContentAndKeepsBlinking) {
    auto* w = new GuiWindow(GuiRect(10, 10, 149, 149), GuiBorder::kThin);
    pm->Add(w, false);
    field = Make<GuiEditLine>(w, GuiRect(30, 60, 109, 73), "abc", kFieldId, kStyle,
                              GuiEditLine::kNoMaximum, false);
    GuiPostRedraw(pm);
    GuiRunModalLoop(queue.get());
    Focus();
    script.Key(603);
    Run();
    GuiCaret* caret = GuiGetCaret();
    ASSERT_EQ(caret->BlinkState(), GuiCaret::kDrawnOn);
    const GuiPoint before = caret->Point();
    EXPECT_EQ(before.x, field->CursorPoint().x);

    w->ScrollBy(0, -20, true);
    EXPECT_EQ(caret->Point().y, before.y - 20);
    EXPECT_EQ(caret->BlinkState(), GuiCaret::kDrawnOn);
    EXPECT_TRUE(test::MatchesGolden(Raster(), "edit_line_scrolled"));
    // A fresh drawing of the tree paints the same, caret and all.
    const test::PbmImage scrolled = test::PbmFromRaster(Raster());
    GuiMessage redraw;
    redraw.type = GuiMsg::kRedraw;
    redraw.target = pm;
    pm->Message(redraw);
    EXPECT_EQ(test::PbmFromRaster(Raster()), scrolled);

    script.Ticks(9);
    Run();
    EXPECT_EQ(caret->BlinkState(), GuiCaret::kDrawnOff);
    script.Ticks(9);
    Run();
    EXPECT_EQ(caret->BlinkState(), GuiCaret::kDrawnOn);
}

}  // namespace
}  // namespace tl
