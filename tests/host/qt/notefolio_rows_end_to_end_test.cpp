// The notebook's rows as a person types in them and moves between them,
// through the real program: what deleting leaves on the LCD, the scroll bar
// while Return adds rows, and the cursor keys on a strip's row and on a
// Geometry Link row.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "apps/notefolio/nfo_strip_row.h"
#include "apps/notefolio/nfo_window.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_scroll_bar.h"
#include "gui/gui_scroll_thumb.h"
#include "mathdisplay/mth_bracket_field.h"
#include "mathdisplay/mth_editor.h"
#include "notefolio_session.h"

namespace tl {
namespace {

class NotefolioRowsEndToEnd : public test::NotefolioSession {
protected:
    static NfoStripRow* Strip() {
        NfoStripRow* found = nullptr;
        Window()->WalkRows([&](GuiObject* row) {
            found = dynamic_cast<NfoStripRow*>(row);
            return found != nullptr;
        });
        return found;
    }
    // The keys are in the row's editor (a strip's title), with its caret.
    void ExpectKeysIn(int row, std::string what) {
        Then([row, what] {
            NfoWindow* w = Window();
            EXPECT_EQ(w->IndexOf(w->FocusedRow()), row) << what;
            const MthEditor* editor = NfoRowKeyEditor(w->FocusedRow());
            ASSERT_NE(editor, nullptr) << what;
            EXPECT_EQ(GuiGetPresentationManager()->KeyOwner(), editor) << what;
            EXPECT_TRUE(editor->CaretShown()) << what;
        });
    }
    static std::string FocusedText() {
        const MthEditor* editor = NfoRowEditor(Window()->FocusedRow());
        return editor != nullptr ? editor->GetText(false).Text() : "<no editor>";
    }
    // The notebook's scroll bar shows the rows as they are: its range is the
    // window's (a bar counts from where the content stood when it last took
    // its range, so only the distances count), and its thumb stands where
    // that range puts it.
    static void ExpectBarInStep(const std::string& after) {
        NfoWindow* w = Window();
        GuiScrollInfo want;
        w->VerticalScrollRange(want);
        auto* bar = static_cast<GuiScrollBar*>(w->VerticalBar());
        if (bar == nullptr) {
            EXPECT_GE(want.visible, want.maximum - want.minimum) << "no bar after " << after;
            return;
        }
        const GuiScrollInfo shown = bar->Range();
        EXPECT_EQ(shown.maximum - shown.minimum, want.maximum - want.minimum) << after;
        EXPECT_EQ(shown.position - shown.minimum, want.position - want.minimum) << after;
        EXPECT_EQ(shown.visible, want.visible) << after;
        const GuiRect thumb = bar->Thumb()->Frame();
        bar->SetRange(want);
        EXPECT_EQ(bar->Thumb()->Frame(), thumb) << after;
        bar->SetRange(shown);
    }
};

// A text row gets shorter by Backspace at its end, Backspace and Del in its
// middle and a cut: the columns it leaves are paper again.
TEST_F(NotefolioRowsEndToEnd, DeletedCharactersLeaveATextRow) {
    OpenNotefolio();
    Type("abcdef");
    Key(Qt::Key_Backspace);
    Then([] { EXPECT_EQ(FocusedText(), "abcde"); });
    ExpectNothingStray("Backspace at the end");
    Key(Qt::Key_Left);
    Key(Qt::Key_Left);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Delete);
    Then([] { EXPECT_EQ(FocusedText(), "abe"); });
    ExpectNothingStray("Backspace and Del in the middle");
    Key(Qt::Key_Left, Qt::ShiftModifier);
    Key(Qt::Key_X, Qt::ControlModifier);
    Then([] { EXPECT_EQ(FocusedText(), "ae"); });
    ExpectNothingStray("a cut");
    Key(Qt::Key_Right);
    ExpectScreen("notefolio_text_deleted");
    ASSERT_TRUE(Run());
}

// Return at the end of the last text row adds a row each time; past the
// window's height the column scrolls and the bar comes, and from then on
// every Return moves and shortens its thumb at once. Backspace in the empty
// rows at the end joins each to the one before: the thumb grows back and
// the bar goes when the rows fit again.
TEST_F(NotefolioRowsEndToEnd, TheScrollBarFollowsTheRowsThatReturnAddsAndBackspaceJoins) {
    OpenNotefolio();
    for (int i = 0; i < 24; ++i) {
        if (i < 16) Type("r" + std::to_string(i));
        Key(Qt::Key_Return);
        Then([i] { ExpectBarInStep("Return " + std::to_string(i)); });
    }
    Then([] {
        EXPECT_EQ(Window()->RowCount(), 25);
        EXPECT_NE(Window()->VerticalBar(), nullptr);
    });
    ExpectNothingStray("the rows added");
    ExpectScreen("notefolio_rows_scrolled");
    for (int i = 0; i < 9; ++i) {
        Key(Qt::Key_Backspace);
        Then([i] {
            EXPECT_EQ(Window()->RowCount(), 24 - i);
            ExpectBarInStep("Backspace " + std::to_string(i));
        });
    }
    Then([] { EXPECT_EQ(FocusedText(), "r15"); });
    ExpectNothingStray("the rows joined");
    ExpectScreen("notefolio_rows_joined");
    ASSERT_TRUE(Run());
}

// Up and Down go through a strip's row as through any other: onto its
// title, with the caret there, and on to the row beyond; from the title
// reached with the pen too, and Page Up from there. With the strip's window
// open in the lower half and with it closed.
TEST_F(NotefolioRowsEndToEnd, UpAndDownMoveThroughAStripsRow) {
    OpenNotefolio();
    Type("top");
    TapMenu({"Insert", "Strip", "Graph"});
    Then([] { ASSERT_NE(Strip(), nullptr); });
    TapOn([]() -> GuiObject* { return Window()->NextRow(Strip()); });
    Type("below");
    const auto at = [this](int row, const char* what) { ExpectKeysIn(row, what); };
    for (const bool open : {true, false}) {
        const char* state = open ? "open" : "closed";
        Then([open] { EXPECT_EQ(Strip()->IsOpen(), open); });
        Key(Qt::Key_Up);
        at(1, state);
        if (open) ExpectScreen("notefolio_strip_title_from_below");
        Key(Qt::Key_Up);
        at(0, state);
        Key(Qt::Key_Down);
        at(1, state);
        Key(Qt::Key_Down);
        at(2, state);
        TapOn([]() -> GuiObject* { return Strip()->TitleField(); });
        Key(Qt::Key_Up);
        at(0, state);
        TapOn([]() -> GuiObject* { return Strip()->TitleField(); });
        Key(Qt::Key_Down);
        at(2, state);
        TapOn([]() -> GuiObject* { return Strip()->TitleField(); });
        Key(Qt::Key_PageUp);
        at(0, state);
        if (open) {
            // The open button closes the strip and leaves the focus on the
            // row itself, without a caret: Down still goes on.
            Then([this] {
                const GuiRect r = Strip()->OpenButtonRect();
                Tap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
            });
            Key(Qt::Key_Down);
            at(2, "from the strip's row");
        }
        // The next round starts in the last row again.
        TapOn([]() -> GuiObject* { return Window()->NextRow(Strip()); });
    }
    ASSERT_TRUE(Run());
}

// A Geometry Link row between two text rows: Up, Down and the page keys go
// through it as through a text row, onto its entry and on beyond it; Left at
// the entry's start and Right at its end go on to the neighbours' ends.
// Backspace and Del at its ends stay in the entry: a link row joins no row.
TEST_F(NotefolioRowsEndToEnd, TheCursorKeysMoveThroughALinkRow) {
    OpenNotefolio();
    Type("top");
    TapMenu({"Insert", "Geometry Link"});
    Type("x+1");
    TapMenu({"Insert", "Text Row"});
    Type("below");
    Then([] {
        NfoWindow* w = Window();
        ASSERT_EQ(w->RowCount(), 3);
        EXPECT_TRUE(NfoIsLinkRow(w->NextRow(w->FirstRow())));
    });
    const struct {
        Qt::Key key;
        int row;
    } walk[] = {{Qt::Key_Up, 1},       {Qt::Key_Up, 0},   {Qt::Key_Down, 1},
                {Qt::Key_Down, 2},     {Qt::Key_Up, 1},   {Qt::Key_PageUp, 0},
                {Qt::Key_Down, 1},     {Qt::Key_PageDown, 2}};
    for (std::size_t i = 0; i < std::size(walk); ++i) {
        Key(walk[i].key);
        ExpectKeysIn(walk[i].row, "key " + std::to_string(i));
    }
    ExpectNothingStray("the walk");

    // The pen at the entry's left or right end puts the caret there.
    const auto tapLinkEnd = [this](bool right) {
        Then([this, right] {
            const GuiRect f = NfoRowEditor(Window()->NextRow(Window()->FirstRow()))->Frame();
            Tap(right ? f.right - 1 : f.left + 1, (f.top + f.bottom) / 2);
        });
        ExpectKeysIn(1, right ? "the entry's end" : "the entry's start");
    };
    tapLinkEnd(false);
    Key(Qt::Key_Backspace);
    ExpectKeysIn(1, "Backspace at the start");
    tapLinkEnd(true);
    Key(Qt::Key_Delete);
    ExpectKeysIn(1, "Del at the end");
    Then([] {
        EXPECT_EQ(Window()->RowCount(), 3);
        EXPECT_EQ(FocusedText(), "x+1");
    });
    Key(Qt::Key_Right);
    ExpectKeysIn(2, "Right at the end");
    Type("o");
    Then([] { EXPECT_EQ(FocusedText(), "obelow"); });
    tapLinkEnd(false);
    Key(Qt::Key_Left);
    ExpectKeysIn(0, "Left at the start");
    Type("!");
    Then([] { EXPECT_EQ(FocusedText(), "top!"); });
    ExpectNothingStray("Left and Right");
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
