// The multi-line edit box: keys, the pen and the clipboard commands through
// the event loop, the maximum length, two-byte characters, scrolling to the
// cursor, the memento and the drawing of a selection.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "base/mb_string.h"
#include "gui/gui_caret.h"
#include "gui/gui_edit_box.h"
#include "gui/gui_edit_state.h"
#include "gui/gui_font.h"
#include "gui/gui_font_table.h"
#include "gui/gui_os_services.h"
#include "gui/gui_probes.h"
#include "support/gui_loop_fixture.h"
#include "support/pbm_golden.h"

namespace tl {

void PrintTo(const GuiTextPosition& p, std::ostream* os) {
    *os << "(" << p.column << ", " << p.line << ")";
}

namespace {

constexpr uint16_t kBoxId = 7;
constexpr uint16_t kStyle = GuiTextBoxStyle::kEditable | GuiBorder::kThin;
constexpr uint16_t kShift = 3;
// A two-byte character whose second byte has a lead byte's value.
const std::string kWide = "\xEC\xED";

GuiTextPosition At(int column, int line) {
    return GuiTextPosition{int16_t(column), int16_t(line)};
}

// Ten lines "L0" to "L9", broken by carriage returns.
std::string TenLines() {
    std::string text;
    for (int i = 0; i < 10; ++i) text += (i ? "\rL" : "L") + std::to_string(i);
    return text;
}

class EditBoxTest : public GuiLoopFixture {
protected:
    EditBoxTest() {
        app = new ProbeWindow(GuiRect(0, 0, 159, 239), uint16_t{0});
        pm->Add(app, false);
        other = Make<Probe>(app, "other", GuiRect(0, 220, 159, 235));
    }

    // Four lines high.
    GuiEditBox* MakeBox(const std::string& text, uint16_t max = GuiTextBox::kMaxLength,
                        uint16_t style = kStyle) {
        const int h = GuiFontTextHeight(GuiGetFont(GuiTextBox::kFont), "A");
        // A box that does not edit shows the caller's text: keep it alive.
        given = text;
        box = Make<GuiEditBox>(app, GuiRect(10, 30, 129, int16_t(30 + 4 * h + 6)), kBoxId, style,
                               given.empty() ? nullptr : given.c_str(), max);
        box->SetSignalMask(0x0700);  // 8 selected, 9 changed, 10 caret given up
        return box;
    }
    void Focus() { pm->SetKeyOwner(box); }
    void Run() {
        script.Run(*pm);
        ASSERT_TRUE(script.UsedUp());
    }
    void Send(uint16_t type) {
        GuiMessage m;
        m.type = type;
        m.target = box;
        script.Post(m);
    }
    std::string Text() const { return box->Text() ? box->Text() : ""; }
    std::vector<unsigned> Signals() const {
        std::vector<unsigned> out;
        for (const GuiMessage& m : app->received) {
            uint16_t id = 0, n = 0;
            if (GuiDecodeSignal(m.type, &id, &n) && id == kBoxId) out.push_back(n);
        }
        return out;
    }
    std::string Clipboard() const {
        MbString clip;
        pm->GetClipboardText(clip);
        return clip.Text() ? clip.Text() : "";
    }
    // The screen y of a line's middle, and the x of a column in it.
    int LineY(int line) const {
        return box->Client().top + 2 + (line - box->FirstLine()) * box->LineHeight() +
               box->LineHeight() / 2;
    }
    int ColumnX(int line, int column) const {
        const char* s = box->LineText(line);
        return box->Client().left + 2 + box->HorizontalShift() +
               GuiFontTextWidth(box->GetFont(), s, column);
    }

    ProbeWindow* app = nullptr;
    Probe* other = nullptr;
    GuiEditBox* box = nullptr;
    std::string given;
};

TEST_F(EditBoxTest, BuiltAsALeftAlignedEditBoxHoldingACaretReference) {
    const bool hadCaret = GuiCaretExists();
    {
        GuiEditBox loose(GuiRect(0, 0, 59, 39), 1, kStyle | GuiTextBoxStyle::kAlignRight, "ab", 20);
        EXPECT_EQ(loose.TypeCode(), GuiType::kEditBox);
        EXPECT_EQ(loose.GetStyle() & GuiTextBoxStyle::kAlignMask, 0x40);
        EXPECT_EQ(loose.Anchor(), GuiEditBox::kNoPosition);
        EXPECT_TRUE(GuiCaretExists());
    }
    EXPECT_EQ(GuiCaretExists(), hadCaret);
    // An over-long text is cut at a character's end, even when the last
    // byte kept would be a second byte with a lead byte's value.
    GuiEditBox cut(GuiRect(0, 0, 59, 39), 1, kStyle, ("ab" + kWide + "cd").c_str(), 4);
    EXPECT_EQ(std::string(cut.Text()), "ab" + kWide);
}

TEST_F(EditBoxTest, BackspaceAtTheStartDoesNothingAndSendsNoSignal) {
    MakeBox("abc");
    Focus();
    EXPECT_EQ(box->Cursor(), At(3, 0));  // the focus put the cursor at the end
    script.Key(602).Key(8).Key(600);
    Run();
    EXPECT_EQ(Text(), "bc");
    EXPECT_EQ(box->Cursor(), At(0, 0));
    EXPECT_EQ(Signals(), std::vector<unsigned>{9});  // the delete only
}

TEST_F(EditBoxTest, AFullBoxKeepsItsLengthWhenTyping) {
    MakeBox("0123456789", 10);
    Focus();
    script.Key('x');
    Run();
    EXPECT_EQ(Text(), "0123456789");
    EXPECT_EQ(box->CursorOffset(), 10);
    script.Key(602);
    for (int i = 0; i < 5; ++i) script.Key(609);
    script.Key('x');
    Run();
    EXPECT_EQ(Text(), "01234x5678");
    EXPECT_EQ(box->CursorOffset(), 6);
    // A two-byte character pushes out a whole character, never half of one.
    box->SetText(("01234567" + kWide).c_str());
    box->SetCursorOffset(0);
    script.Key(0xEC41);
    Run();
    EXPECT_EQ(Text(),
              "\xEC\x41"
              "01234567");
    EXPECT_EQ(Signals(), (std::vector<unsigned>{9, 9, 9}));
}

TEST_F(EditBoxTest, TwoByteCharactersAreSteppedInsertedAndDeletedWhole) {
    MakeBox("a" + kWide + "b");
    Focus();
    std::vector<int> columns;
    auto note = [&] { columns.push_back(box->Cursor().column); };
    script.Key(608).Then(note).Key(608).Then(note).Key(609).Then(note);
    script.Key(8).Then(note);
    Run();
    EXPECT_EQ(columns, (std::vector<int>{3, 1, 3, 1}));
    EXPECT_EQ(Text(), "ab");
    script.Key(0xEE80).Key(608).Key(600);
    Run();
    EXPECT_EQ(Text(), "ab");
    script.Key(0xEE80).Key(608).Key(609).Key(600);
    Run();
    EXPECT_EQ(Text(), "a\xEE\x80");
    // The end of a line, by key or after appending, is found by walking its
    // characters: a last second byte with a lead byte's value stays inside.
    box->SetText(("x\rz" + kWide).c_str());
    box->SetCursorOffset(0);
    script.Key(607).Key(603);
    Run();
    EXPECT_EQ(box->Cursor(), At(3, 1));
    box->Append(("y" + kWide).c_str(), false);
    EXPECT_EQ(box->CursorOffset(), int(Text().size()));
}

TEST_F(EditBoxTest, APenClickPlacesTheCursorByTheNearerEdge) {
    MakeBox("mm" + kWide + "m\rnext");
    Focus();
    const int y = LineY(0);
    const int left = ColumnX(0, 1), right = ColumnX(0, 2);  // the second "m"
    const int middle = left + (right - left) / 2;
    const int wideLeft = ColumnX(0, 2), wideRight = ColumnX(0, 4);
    ASSERT_GT(wideRight - wideLeft, 2);
    ASSERT_GT(right - left, 2);
    struct Case {
        int x, y;
        GuiTextPosition cursor;
    };
    const Case cases[] = {
        {middle, y, At(1, 0)},         // on the middle or before it: before
        {middle + 1, y, At(2, 0)},     // past it: after
        {wideRight - 1, y, At(4, 0)},  // a two-byte character counts two columns
        {wideLeft + 1, y, At(2, 0)},   //
        {box->Client().left, y, At(0, 0)},
        {box->Client().right - 1, y, At(5, 0)},
        {left, LineY(1), At(1, 1)},
        {left, LineY(3), At(4, 1)},  // below the last line: its end
    };
    for (const Case& c : cases) {
        script.Tap(c.x, c.y).Then([&] {
            EXPECT_EQ(box->Cursor(), c.cursor) << c.x << "," << c.y;
            EXPECT_FALSE(box->HasSelection());
        });
    }
    Run();
    EXPECT_EQ(pm->TopModal(), nullptr);
    EXPECT_TRUE(Signals().empty());
}

TEST_F(EditBoxTest, CursorKeysWalkTheLinesAndScrollWithTheBar) {
    MakeBox(TenLines());
    box->SetScrollMode(GuiScrollMode::kVertical);
    ASSERT_NE(box->VerticalBar(), nullptr);
    Focus();
    const int page = box->LinesPerPage();
    ASSERT_EQ(page, 4);
    box->SetTopLine(6);
    EXPECT_EQ(box->Cursor(), At(2, 9));
    std::vector<int> lines, firsts;
    auto note = [&] {
        lines.push_back(box->Cursor().line);
        firsts.push_back(box->FirstLine());
    };
    // Down on the last line stays; up to the first shown line, then one
    // more up scrolls by one line.
    script.Key(607).Then(note);
    for (int i = 0; i < 4; ++i) script.Key(606).Then(note);
    Run();
    EXPECT_EQ(lines, (std::vector<int>{9, 8, 7, 6, 5}));
    EXPECT_EQ(firsts, (std::vector<int>{6, 6, 6, 6, 5}));
    EXPECT_EQ(box->Cursor().column, 2);

    // Left at column 0 goes to the end of the line before; EXE breaks the
    // line and the cursor starts the new one.
    script.Key(602).Key(608);
    Run();
    EXPECT_EQ(box->Cursor(), At(2, 4));
    EXPECT_EQ(box->FirstLine(), 4);
    script.Key(13);
    Run();
    EXPECT_EQ(box->Cursor(), At(0, 5));
    EXPECT_EQ(box->LineCount(), 11);
    EXPECT_EQ(Text().substr(0, 15), "L0\rL1\rL2\rL3\rL4\r");
    EXPECT_EQ(Text().substr(15, 3), "\rL5");
    // Backspace at a line's start joins it to the line before.
    script.Key(8);
    Run();
    EXPECT_EQ(Text(), TenLines());
    EXPECT_EQ(box->Cursor(), At(2, 4));

    // Down keeps the column by its x and scrolls the cursor into view.
    for (int i = 0; i < 5; ++i) script.Key(607);
    Run();
    EXPECT_EQ(box->Cursor(), At(2, 9));
    EXPECT_EQ(box->FirstLine(), 6);
    // Up on line 0 does nothing.
    box->SetTopLine(0);
    box->SetCursorOffset(1);
    script.Key(606);
    Run();
    EXPECT_EQ(box->Cursor(), At(1, 0));
    EXPECT_EQ(Signals(), (std::vector<unsigned>{9, 9}));
}

TEST_F(EditBoxTest, TypingPastTheLastShownLineScrollsDown) {
    MakeBox("a\rb\rc\rd");
    Focus();
    ASSERT_EQ(box->FirstLine(), 0);
    script.Key(13).Key('e');
    Run();
    EXPECT_EQ(box->Cursor(), At(1, 4));
    EXPECT_EQ(box->FirstLine(), 1);
    EXPECT_EQ(box->CursorPoint().y, box->Client().top + 2 + 3 * box->LineHeight());
    // The caret stands at the cursor, one below its point.
    GuiCaret* caret = GuiGetCaret();
    EXPECT_TRUE(caret->Placed());
    EXPECT_EQ(caret->Point().x, box->CursorPoint().x);
    EXPECT_EQ(caret->Point().y, box->CursorPoint().y + 1);
}

TEST_F(EditBoxTest, ABoxThatOnlyShowsItsTextSelectsAllOnFocusAndKeepsItsText) {
    MakeBox("shown\rtext", GuiTextBox::kMaxLength, GuiTextBoxStyle::kTakesInput);
    Focus();
    EXPECT_TRUE(box->HasSelection());
    EXPECT_EQ(box->SelectedText(), "shown\rtext");
    Send(GuiMsg::kCut);
    script.Key('x');
    Send(GuiMsg::kPaste);
    Run();
    EXPECT_EQ(Clipboard(), "shown\rtext");
    EXPECT_EQ(Text(), "shown\rtext");
    EXPECT_TRUE(Signals().empty());
}

TEST_F(EditBoxTest, ShiftedKeysSelectAndTheClipboardCommandsEdit) {
    MakeBox("abc\rdef\rghi");
    Focus();
    script.Key(602).Key(609).Key(606).Key(606).Key(607, kShift);
    Run();
    ASSERT_TRUE(box->HasSelection());
    EXPECT_EQ(box->Anchor(), At(1, 0));
    EXPECT_EQ(box->SelectionEnd(), At(1, 1));
    EXPECT_EQ(box->SelectedText(), "bc\rd");
    EXPECT_FALSE(box->Flags() & GuiEditBoxFlag::kCaretWanted);
    script.Key(609, kShift);
    Send(GuiMsg::kCut);
    Run();
    EXPECT_EQ(Clipboard(), "bc\rde");
    EXPECT_EQ(Text(), "af\rghi");
    EXPECT_EQ(box->Cursor(), At(1, 0));
    EXPECT_FALSE(box->HasSelection());
    EXPECT_TRUE(GuiCaretOwnedBy(box));

    script.Key(603);
    Send(GuiMsg::kPaste);
    Run();
    EXPECT_EQ(Text(), "afbc\rde\rghi");
    EXPECT_EQ(box->Cursor(), At(2, 1));
    // A selection shown: a printable key replaces it, Backspace deletes it.
    script.Key(608, kShift).Key(608, kShift).Key('X');
    Run();
    EXPECT_EQ(Text(), "afbc\rX\rghi");
    EXPECT_EQ(box->Cursor(), At(1, 1));
    EXPECT_EQ(Signals(), (std::vector<unsigned>{9, 9, 9}));

    // Deleting a selection of the whole text leaves none and the cursor at the start.
    box->SelectAll();
    EXPECT_EQ(box->SelectedText(), Text());
    script.Key(8);
    Run();
    EXPECT_EQ(box->Text(), nullptr);
    EXPECT_EQ(box->Cursor(), At(0, 0));
    EXPECT_TRUE(box->Flags() & GuiEditBoxFlag::kCaretWanted);
}

TEST_F(EditBoxTest, PasteWithoutASelectionNeedsRoomForTheTextAndTwoMore) {
    struct Case {
        const char* clip;
        std::string text;
    };
    const Case cases[] = {
        {"xy", "abxycdefgh"},  // 8 + 2 + 2 = 12: room
        {"xyz", "abcdefgh"},   // 13: none
        {"", "abcdefgh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        MakeBox("abcdefgh", 12);
        Focus();
        pm->SetClipboardText(c.clip);
        script.Key(602).Key(609).Key(609);
        Send(GuiMsg::kPaste);
        Run();
        EXPECT_EQ(Text(), c.text);
        delete box;
    }
    // Into an empty box the clipboard text goes whole, the cursor at its end;
    // a lead byte at its end stays out.
    MakeBox("");
    Focus();
    pm->SetClipboardText("p\rq\xEC");
    Send(GuiMsg::kPaste);
    Run();
    EXPECT_EQ(Text(), "p\rq");
    EXPECT_EQ(box->Cursor(), At(1, 1));
}

TEST_F(EditBoxTest, APenDragSelectsAcrossLinesAndSignalsEight) {
    MakeBox("first\rsecond\rthird");
    Focus();
    script.PenDown(ColumnX(0, 2), LineY(0))
        .PenMove(ColumnX(1, 3), LineY(1))
        .Then([&] { EXPECT_EQ(pm->TopModal(), box); })
        .PenUp(ColumnX(1, 3), LineY(1));
    Run();
    ASSERT_TRUE(box->HasSelection());
    EXPECT_EQ(box->SelectedText(), "rst\rsec");
    EXPECT_EQ(Signals(), std::vector<unsigned>{8});
    EXPECT_EQ(pm->TopModal(), nullptr);
    Send(GuiMsg::kCopy);
    Run();
    EXPECT_EQ(Clipboard(), "rst\rsec");
    // A tap without a drag drops the selection and wants the caret again.
    script.Tap(ColumnX(2, 1), LineY(2));
    Run();
    EXPECT_FALSE(box->HasSelection());
    EXPECT_EQ(box->Cursor(), At(1, 2));
    EXPECT_TRUE(GuiCaretOwnedBy(box));
    EXPECT_EQ(Signals(), std::vector<unsigned>{8});
    // A new text while the pen selects: the selection starts again in it.
    script.PenDown(ColumnX(0, 2), LineY(0))
        .PenMove(ColumnX(2, 3), LineY(2))
        .Then([&] { box->SetText("x"); })
        .PenUp(ColumnX(2, 3), LineY(2));
    Run();
    EXPECT_FALSE(box->HasSelection());
    EXPECT_EQ(box->Cursor(), At(1, 0));
    EXPECT_EQ(Signals(), std::vector<unsigned>{8});
    // The same after keys that delete a selection made while the pen is
    // down, and a pen up with no move before it, all handed straight to the box.
    auto key = [&](uint16_t code, uint16_t modifiers) {
        GuiMessage m;
        m.type = GuiMsg::kKey;
        m.target = box;
        m.SetKey(modifiers, code);
        box->Message(m);
    };
    script.PenDown(ColumnX(0, 1), LineY(0)).PenMove(ColumnX(0, 0), LineY(0)).Then([&] {
        box->SetText("a");
        box->SetCursorOffset(0);
        key(609, kShift);
        key(8, 0);
        GuiMessage up;
        up.type = GuiMsg::kPenUp;
        up.target = box;
        up.SetWord0(GuiPackPoint(int16_t(ColumnX(0, 0)), int16_t(LineY(0))));
        box->Message(up);
    });
    Run();
    EXPECT_EQ(box->Text(), nullptr);
    EXPECT_FALSE(box->HasSelection());
}

TEST_F(EditBoxTest, LosingTheFocusWithTheCaretWantedSignalsTen) {
    MakeBox("abc");
    Focus();
    EXPECT_TRUE(GuiCaretOwnedBy(box));
    script.Then([&] { pm->SetKeyOwner(other); });
    Run();
    EXPECT_EQ(Signals(), std::vector<unsigned>{10});
    EXPECT_FALSE(box->Flags() & GuiEditBoxFlag::kCaretWanted);
    EXPECT_FALSE(GuiCaretOwnedBy(box));
    // With a selection instead the selection goes, silently.
    app->received.clear();
    Focus();
    box->SelectAll();
    script.Then([&] { pm->SetKeyOwner(other); });
    Run();
    EXPECT_FALSE(box->HasSelection());
    EXPECT_TRUE(Signals().empty());
}

TEST_F(EditBoxTest, TheMementoPutsCursorSelectionAndTopLineBack) {
    MakeBox(TenLines());
    box->SetScrollMode(GuiScrollMode::kVertical);
    Focus();
    box->SetTopLine(3);
    box->SetCursorOffset(10);  // "L3" after its first character
    script.Key(609, kShift);
    Run();
    ASSERT_TRUE(box->HasSelection());
    GuiModalContext* slot = nullptr;
    GuiMessage m;
    m.type = GuiMsg::kModalStart;
    m.target = box;
    m.SetPointer0(&slot);
    box->Message(m);
    ASSERT_NE(slot, nullptr);

    script.Key(603);  // drops the selection
    for (int i = 0; i < 5; ++i) script.Key(607);
    Run();
    EXPECT_EQ(box->FirstLine(), 5);
    EXPECT_FALSE(box->HasSelection());
    GuiModalContextFinish(&slot);
    EXPECT_EQ(box->Cursor(), At(2, 3));
    EXPECT_EQ(box->Anchor(), At(1, 3));
    EXPECT_EQ(box->SelectionEnd(), At(2, 3));
    EXPECT_EQ(box->FirstLine(), 3);
    EXPECT_TRUE(box->HasSelection());
    EXPECT_EQ(GuiGetActiveEdit(), box);

    // A text of another length: nothing comes back. The handle clones and
    // deletes what it holds.
    box->Message(m);
    OwnerHandle handle(&slot);
    ASSERT_NE(handle.Get(), nullptr);
    box->SetText("short");
    box->SetCursorOffset(2);
    GuiModalContextFinish(&slot);
    EXPECT_EQ(box->Cursor(), At(2, 0));
    EXPECT_FALSE(box->HasSelection());
    // The same length with the lines broken elsewhere: the positions come
    // back held to the lines there are.
    box->SetText("abcd\rxy");
    box->SetCursorOffset(4);
    box->Message(m);
    box->SetText("a\rbcdxy");
    GuiModalContextFinish(&slot);
    EXPECT_EQ(box->Cursor(), At(1, 0));
    handle.DeleteObject();
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(EditBoxTest, ANewLayoutKeepsTheCursorAndTheSelectionOnTheirText) {
    MakeBox("one two three four five six", GuiTextBox::kMaxLength,
            kStyle | GuiTextBoxStyle::kWordWrap);
    Focus();
    box->SetCursorOffset(20);  // in "five"
    script.Key(609, kShift).Key(609, kShift);
    Run();
    ASSERT_EQ(box->SelectedText(), "iv");
    const GuiTextPosition before = box->Cursor();
    GuiRect narrow = box->Frame();
    narrow.right = int16_t(narrow.left + 50);
    box->Resize(narrow);
    EXPECT_EQ(box->CursorOffset(), 22);
    EXPECT_GT(box->Cursor().line, before.line);
    EXPECT_EQ(box->SelectedText(), "iv");
    // A bar that narrows the box lays the lines out again too.
    box->SetScrollMode(GuiScrollMode::kVertical);
    EXPECT_EQ(box->CursorOffset(), 22);
    EXPECT_EQ(box->SelectedText(), "iv");
}

TEST_F(EditBoxTest, ABoxLowerThanALineKeepsTheCursorOnALine) {
    box = Make<GuiEditBox>(app, GuiRect(10, 30, 80, 38), kBoxId, kStyle, "a\rb",
                           GuiTextBox::kMaxLength);
    box->SetScrollMode(GuiScrollMode::kVertical);
    Focus();
    script.Key('c');  // scrolls to the cursor on the last line
    Run();
    EXPECT_EQ(box->FirstLine(), 1);
    box->SetCursorOffset(0);
    script.Key(606, kShift).Key(606);
    Run();
    EXPECT_EQ(box->Cursor(), At(0, 0));
}

TEST_F(EditBoxTest, ASelectionOverThreeLinesDrawsInThreePieces) {
    MakeBox("first\r\rthird line");
    Focus();
    script.PenDown(ColumnX(0, 2), LineY(0)).PenUp(ColumnX(0, 2), LineY(0));
    script.Key(607, kShift).Key(607, kShift);
    for (int i = 0; i < 5; ++i) script.Key(609, kShift);
    Run();
    ASSERT_EQ(box->SelectedText(), "rst\r\rthird");
    screen->Invalidate(box->Frame());
    box->Draw();
    EXPECT_TRUE(test::MatchesGolden(Raster(), "edit_box_selection"));
    // A fresh drawing paints the same.
    const test::PbmImage shown = test::PbmFromRaster(Raster());
    box->InvalidateClient();
    box->Draw();
    EXPECT_EQ(test::PbmFromRaster(Raster()), shown);
}

}  // namespace
}  // namespace tl
