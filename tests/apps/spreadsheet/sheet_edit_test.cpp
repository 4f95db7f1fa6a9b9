// Editing cells in the Spreadsheet window: the formula rule, references
// written by pointing at cells, the pen modes that copy and resize, the
// sheet's clipboard object and its paste rules, and the cell viewer.
#include <string>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "apps/spreadsheet/sheet_calc.h"
#include "apps/spreadsheet/sheet_cell.h"
#include "apps/spreadsheet/sheet_cell_viewer.h"
#include "apps/spreadsheet/sheet_clipboard.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_edit_bar.h"
#include "apps/spreadsheet/sheet_grid_view.h"
#include "apps/spreadsheet/sheet_ref_keyboard.h"
#include "apps/spreadsheet/sheet_window.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "gui/gui_button.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_message_window.h"
#include "gui/gui_toggle_button.h"
#include "mathdisplay/mth_binary_box.h"
#include "mathdisplay/mth_piecewise_box.h"
#include "mathdisplay/mth_edit_box.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_grid_box.h"
#include "mathdisplay/mth_text_box.h"
#include "os/dialogs/keyboard/os_kbd_key_row.h"
#include "os/dialogs/keyboard/os_kbd_keys.h"
#include "os/os_app_fixture.h"
#include "os/os_messages.h"
#include "os/os_low_memory_dialog.h"
#include "os/os_app_view.h"
#include "os/os_tool_panel.h"
#include "os/os_screen_halves.h"

namespace tl {
namespace {

class SheetEditTest : public OsAppFixture {
protected:
    SheetEditTest() {
        GuiGlobals().os.delayMs = [](uint32_t) {};
        CasTextBufferOpen();
    }
    ~SheetEditTest() override { CasTextBufferClose(); }

    SheetWindow* Open() {
        auto* w = new SheetWindow(OsFullAppRect(), nullptr, app, false);
        app->AddWindow(w, true);
        return w;
    }
    static void Put(SheetWindow* w, int row, int column, const std::string& text) {
        w->Doc().SetCellText(text, row, column, 2);
        w->Doc().SetNeedsRecalc(true);
        SheetRecalcAll(&w->Doc());
    }
    static std::string Cell(SheetWindow* w, int row, int column) {
        const SheetCell* cell = w->Doc().CellAt(row, column);
        return cell ? cell->EditText() : std::string();
    }
    static std::string Line(SheetWindow* w) { return w->EditBar()->Line()->Text(); }
    static GuiPoint Middle(SheetGridView* g, int row, int column) {
        const GuiRect r = g->CellRect(SheetCellRef::Make(row, column));
        return GuiPoint{int16_t((r.left + r.right) / 2), int16_t((r.top + r.bottom) / 2)};
    }
    // A key as the focused object gets it.
    void KeyTo(GuiObject* o, uint16_t code) {
        GuiMessage m;
        m.type = GuiMsg::kKey;
        m.SetKeyCode(code);
        m.target = o;
        o->Message(m);
    }
    void TypeTo(GuiObject* o, const std::string& text) {
        for (char c : text) KeyTo(o, uint16_t(static_cast<unsigned char>(c)));
    }
    GuiMessageWindow* OpenBox() {
        for (GuiObject* c = pm->FirstChild(); c; c = c->NextSibling())
            if (c->TypeCode() == GuiType::kMessageWindow) return static_cast<GuiMessageWindow*>(c);
        return nullptr;
    }
    void Close(SheetWindow* w) { app->RemoveWindow(w); }
    // The box then shown is counted and its OK tapped.
    void Answer(int& boxes) {
        script.Then([this, &boxes] {
            GuiMessageWindow* box = OpenBox();
            ASSERT_NE(box, nullptr);
            ++boxes;
            GuiObject* ok = box->Find(GuiButtonId::kOk, true);
            ASSERT_NE(ok, nullptr);
            const GuiRect& f = ok->Frame();
            for (uint16_t type : {GuiMsg::kPenDown, GuiMsg::kPenUp}) {
                GuiMessage m;
                m.type = type;
                m.SetWord0(GuiPackPoint(int16_t((f.left + f.right) / 2), int16_t((f.top + f.bottom) / 2)));
                GuiGetMessageQueue()->Push(m);
            }
        });
        script.Ticks(2);
    }
};

// ---- the formula rule and the edit line ----------------------------------------

TEST(SheetFormulaRule, OnlyAFunctionOpenedWithoutASignBecomesAFormula) {
    struct Case {
        const char* in;
        const char* out;
        bool changed;
    } cases[] = {
        {"sum(", "=sum(", true}, {"(", "(", false},   {"=A1(", "=A1(", false},
        {"sum", "sum", false},   {"", "", false},     {"a(", "=a(", true},
    };
    for (const Case& c : cases) {
        std::string text = c.in;
        EXPECT_EQ(SheetApplyFormulaRule(text), c.changed) << c.in;
        EXPECT_EQ(text, c.out) << c.in;
    }
}

TEST_F(SheetEditTest, TypingAFunctionGivesAFormulaAndAFreshLineIsReplacedRaw) {
    SheetWindow* w = Open();
    SheetGridView* g = w->Grid();
    KeyTo(g, 's');
    ASSERT_TRUE(w->IsEditing());
    SheetEditLine* line = w->EditBar()->Line();
    TypeTo(line, "um(");
    EXPECT_EQ(Line(w), "=sum(");
    EXPECT_EQ(line->Cursor(), 5) << "the caret after the parenthesis";
    w->CancelEdit();
    // A fresh line with its text all selected takes a text as it is.
    Put(w, 1, 1, "abc");
    w->ShowCellInEditLine();
    GuiSetFocus(line);
    ASSERT_TRUE(line->FreshlySelected()) << "the line is entered with its text selected";
    EXPECT_FALSE(line->EnterFunctionIfFormula());
    EXPECT_FALSE(line->SetFormulaText("max("));
    EXPECT_EQ(Line(w), "max(");
    line->SetText("x");
    line->SetCursorChars(1);
    EXPECT_TRUE(line->SetFormulaText("min("));
    EXPECT_EQ(Line(w), "=min(");
    Close(w);
}

TEST_F(SheetEditTest, DraggingOverCellsWritesTheRangeAtTheCaretAndBackspaceTakesItOut) {
    SheetWindow* w = nullptr;
    SheetGridView* g = nullptr;
    script.Then([&] {
        w = Open();
        g = w->Grid();
        KeyTo(g, 's');
        TypeTo(w->EditBar()->Line(), "um(");
    });
    script.Run(*pm);
    ASSERT_NE(g, nullptr);
    const GuiPoint b2 = Middle(g, 2, 2), c3 = Middle(g, 3, 3), c4 = Middle(g, 4, 3);
    std::vector<std::string> seen;
    script.PenDown(b2.x, b2.y).Then([&] { seen.push_back(Line(w)); });
    script.PenMove(c3.x, c3.y).Then([&] { seen.push_back(Line(w)); });
    script.PenMove(c4.x, c4.y).Then([&] { seen.push_back(Line(w)); });
    script.PenUp(c4.x, c4.y).Then([&] { seen.push_back(Line(w)); });
    script.Run(*pm);
    EXPECT_EQ(seen, (std::vector<std::string>{"=sum(B2", "=sum(B2:C3", "=sum(B2:C4", "=sum(B2:C4"}));
    EXPECT_TRUE(g->IsEditing());
    EXPECT_TRUE(g->MarqueeShown());
    KeyTo(g, 8);
    EXPECT_EQ(Line(w), "=sum(");
    EXPECT_FALSE(g->MarqueeShown());
    // Typed on, the reference of a new drag goes after what was typed.
    script.PenDown(b2.x, b2.y).PenUp(b2.x, b2.y);
    script.Run(*pm);
    EXPECT_EQ(Line(w), "=sum(B2");
    KeyTo(g, ')');
    EXPECT_EQ(Line(w), "=sum(B2)");
    KeyTo(g, 27);
    EXPECT_FALSE(g->IsEditing());
    EXPECT_FALSE(w->IsEditing());
    EXPECT_EQ(Cell(w, 1, 1), "") << "ESC stores nothing";
    Close(w);
}

TEST_F(SheetEditTest, TheReferenceKeyboardTakesTheToolBarWhileEditingAndTypesIntoTheLine) {
    SheetWindow* w = nullptr;
    script.Then([&] { w = Open(); });
    script.Run(*pm);
    ASSERT_NE(w, nullptr);
    SheetRefKeyboardPane* pane = w->KeyboardPane();
    ASSERT_NE(pane, nullptr);
    EXPECT_FALSE(pane->KeyboardShown());
    OsToolPage* tools = pane->Page1();
    ASSERT_EQ(tools->Parent(), pane);
    KeyTo(w->Grid(), 's');
    ASSERT_TRUE(pane->KeyboardShown());
    EXPECT_NE(tools->Parent(), pane) << "the tools make room for the keyboard";
    SheetRefKeyboard* keyboard = pane->Keyboard();
    ASSERT_NE(keyboard, nullptr);
    // Page 1 cannot go left, page 3 cannot go right.
    struct Case {
        int page;
        bool left, right;
        const char* first;
        const char* last;
    } cases[] = {{0, false, true, "A", "I"}, {1, true, true, "J", "R"}, {2, true, false, "S", "="}};
    for (const Case& c : cases) {
        keyboard->SetPage(c.page);
        EXPECT_EQ(keyboard->LeftEnabled(), c.left) << c.page;
        EXPECT_EQ(keyboard->RightEnabled(), c.right) << c.page;
        ASSERT_EQ(keyboard->Row()->Count(), SheetRefKeyboard::kKeys);
        EXPECT_STREQ(keyboard->Row()->KeyAt(0)->Caption(), ":");
        EXPECT_STREQ(keyboard->Row()->KeyAt(3)->Caption(), c.first);
        EXPECT_STREQ(keyboard->Row()->KeyAt(11)->Caption(), c.last);
    }
    // The arrows move one page; on page 3 the right one does nothing.
    GuiMessage arrow;
    arrow.type = GuiSignalType(SheetRefKeyboard::kArrowId, 8);
    arrow.source = keyboard->RightArrow();
    keyboard->Message(arrow);
    EXPECT_EQ(keyboard->Page(), 2);
    arrow.source = keyboard->LeftArrow();
    keyboard->Message(arrow);
    EXPECT_EQ(keyboard->Page(), 1);
    // A key types its character into the line being edited.
    script.Then([&] {
        GuiMessage key;
        key.type = GuiSignalType(SheetRefKeyboard::kFirstKeyId + 4, 8);
        key.source = keyboard->Row()->KeyAt(4);
        keyboard->Message(key);
    });
    script.Run(*pm);
    EXPECT_EQ(Line(w), "sK");
    w->CancelEdit();
    EXPECT_FALSE(pane->KeyboardShown());
    EXPECT_EQ(tools->Parent(), pane) << "the tools are back";
    Close(w);
}

TEST_F(SheetEditTest, AFunctionChosenFromTheCalcMenuStartsAFormulaThePenCompletes) {
    SheetWindow* w = nullptr;
    SheetGridView* g = nullptr;
    script.Then([&] {
        w = Open();
        g = w->Grid();
        GuiSetFocus(g);
        GuiMessage sum;
        sum.type = GuiSignalType(362, 8);  // "sum"
        sum.target = w;
        w->Message(sum);
    });
    script.Run(*pm);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(Line(w), "=sum(");
    EXPECT_TRUE(g->IsEditing());
    const GuiPoint b2 = Middle(g, 2, 2), b3 = Middle(g, 3, 2);
    script.PenDown(b2.x, b2.y).PenMove(b3.x, b3.y).PenUp(b3.x, b3.y);
    script.Run(*pm);
    EXPECT_EQ(Line(w), "=sum(B2:B3");
    KeyTo(g, ')');
    KeyTo(g, 13);
    EXPECT_FALSE(g->IsEditing());
    EXPECT_EQ(Cell(w, 1, 1), "=sum(B2:B3)");
    EXPECT_EQ(g->CurrentCell().row, 2) << "EXE commits and moves down";
    Close(w);
}

// ---- pen modes ------------------------------------------------------------------

TEST_F(SheetEditTest, AColumnBorderDraggedInTheHeaderKeepsTheWidthBetween10And80) {
    SheetWindow* w = nullptr;
    SheetGridView* g = nullptr;
    script.Then([&] {
        w = Open();
        g = w->Grid();
    });
    script.Run(*pm);
    ASSERT_NE(g, nullptr);
    struct Case {
        int dx;
        int width;
    } cases[] = {{15, 55}, {-35, 10}, {50, 80}};
    for (const Case& c : cases) {
        g->SetColumnWidth(2, 40);
        const GuiRect b = g->CellRect(SheetCellRef::Make(1, 2));
        const int y = g->Frame().top + 3;
        const int x = b.right - 2;
        script.PenDown(x, y).PenMove(x + c.dx / 2, y).PenUp(x + c.dx, y);
        script.Run(*pm);
        EXPECT_EQ(g->ColumnWidth(2), c.width) << c.dx;
        EXPECT_EQ(g->PenMode(), SheetPenMode::kSelection);
    }
    Close(w);
}

TEST_F(SheetEditTest, DraggingTheSelectionCopiesItUnlessReleasedOnItsStartOrOverTheWholeSheet) {
    SheetWindow* w = nullptr;
    SheetGridView* g = nullptr;
    script.Then([&] {
        w = Open();
        g = w->Grid();
        Put(w, 1, 1, "1");
        Put(w, 2, 1, "2");
        g->SelectRangeAndShow(SheetRange::Make(1, 1, 2, 1));
    });
    script.Run(*pm);
    ASSERT_NE(g, nullptr);
    const GuiPoint a1 = Middle(g, 1, 1), c1 = Middle(g, 1, 3), c2 = Middle(g, 2, 3);
    // Released where it started: nothing is copied.
    script.PenDown(a1.x, a1.y).PenMove(c1.x, c1.y).PenMove(a1.x, a1.y).PenUp(a1.x, a1.y);
    script.Run(*pm);
    EXPECT_EQ(Cell(w, 1, 3), "");
    EXPECT_FALSE(g->TargetShown());
    // Dropped on C1: C1:C2 take the cells.
    script.Then([&] { g->SelectRangeAndShow(SheetRange::Make(1, 1, 2, 1)); });
    script.PenDown(a1.x, a1.y).PenMove(c2.x, c2.y).PenMove(c1.x, c1.y);
    script.Then([&] {
        EXPECT_TRUE(g->TargetShown());
        EXPECT_EQ(g->TargetCell().column, 3);
    });
    script.PenUp(c1.x, c1.y);
    script.Run(*pm);
    EXPECT_EQ(Cell(w, 1, 3), "1");
    EXPECT_EQ(Cell(w, 2, 3), "2");
    // The whole sheet selected: nothing.
    script.Then([&] { g->SelectAll(); });
    const GuiPoint e1 = Middle(g, 1, 4);
    script.PenDown(a1.x, a1.y).PenMove(e1.x, e1.y).PenUp(e1.x, e1.y);
    script.Run(*pm);
    EXPECT_EQ(Cell(w, 1, 4), "");
    Close(w);
}

// ---- the clipboard --------------------------------------------------------------

TEST_F(SheetEditTest, CopiesOfMoreCellsOfferFewerKinds) {
    SheetWindow* w = Open();
    struct Case {
        int rows, columns;
        bool text, math;
    } cases[] = {{9, 11, true, true}, {10, 10, false, true}, {10, 50, false, false}};
    for (const Case& c : cases) {
        Put(w, c.rows, c.columns, "1");
        SheetClipData clip(&w->Doc(), SheetRange::Make(1, 1, c.rows, c.columns));
        EXPECT_EQ(clip.CellCount(), c.rows * c.columns);
        EXPECT_TRUE(clip.CanProvide(SheetClipKind::kNative));
        EXPECT_EQ(clip.CanProvide(SheetClipKind::kText), c.text) << c.rows * c.columns;
        EXPECT_EQ(clip.CanProvide(SheetClipKind::kMath), c.math) << c.rows * c.columns;
        w->Doc().ClearAll();
    }
    // With too little main memory free only the sheet's own form is offered.
    Put(w, 1, 1, "1");
    SheetClipData small(&w->Doc(), SheetRange::Make(1, 1, 1, 1));
    std::uint32_t free = 0;
    McsGetMemoryStatus(nullptr, nullptr, &free);
    ASSERT_GT(free, kSheetClipMemory);
    std::vector<std::uint8_t> filler(free - kSheetClipMemory + 64, 0);
    ASSERT_EQ(McsStoreVar("main", "filler", 78, std::uint32_t(filler.size()), filler.data()), 0);
    EXPECT_FALSE(SheetClipMemoryOk());
    EXPECT_TRUE(small.CanProvide(SheetClipKind::kNative));
    EXPECT_FALSE(small.CanProvide(SheetClipKind::kText));
    EXPECT_FALSE(small.CanProvide(SheetClipKind::kMath));
    McsDeleteVar("main", "filler");
    Close(w);
}

TEST_F(SheetEditTest, ThePlainTextJoinsCellsByTabsAndRowsByReturnsAndWritesTheExponentAsE) {
    SheetWindow* w = Open();
    Put(w, 2, 2, "1");
    Put(w, 2, 3, "2");
    Put(w, 3, 2, "3");
    Put(w, 3, 3, "4");
    EXPECT_EQ(SheetClipData(&w->Doc(), SheetRange::Make(2, 2, 3, 3)).GetPlainText(), "1\t2\r3\t4");
    Put(w, 5, 1, "1.5\xEE\x03" "20");
    const std::string one = SheetClipData(&w->Doc(), SheetRange::Make(5, 1, 5, 1)).GetPlainText();
    // Only the exponent character changes; its sign stays the handheld's.
    EXPECT_EQ(one, "1.5E\xEC\xEA" "20");
    // Copy hands the same text to the desktop, after the object itself.
    struct Recorder : HeadlessHost {
        std::vector<std::string> texts;
        void PutClipboard(OsClipData* clip, int) override {
            MbString text;
            if (clip) clip->GetText(text);
            texts.push_back(text.Text() ? text.Text() : "");
        }
    } recorder;
    w->Grid()->SelectRangeAndShow(SheetRange::Make(2, 2, 3, 3));
    HostSetCurrent(&recorder);
    w->CutOrCopy(false);
    HostSetCurrent(&host);
    ASSERT_FALSE(recorder.texts.empty());
    EXPECT_EQ(recorder.texts.back(), "1\t2\r3\t4");
    EXPECT_NE(dynamic_cast<SheetClipData*>(app->GetClipboard()), nullptr);
    Close(w);
}

TEST_F(SheetEditTest, OneCopiedCellFillsUpTo500SelectedCellsAndRefusesMore) {
    SheetWindow* w = nullptr;
    SheetGridView* g = nullptr;
    script.Then([&] {
        w = Open();
        g = w->Grid();
        Put(w, 1, 1, "7");
    });
    script.Run(*pm);
    ASSERT_NE(g, nullptr);
    SheetClipData clip(&w->Doc(), SheetRange::Make(1, 1, 1, 1));
    g->SelectRangeAndShow(SheetRange::Make(2, 1, 51, 10));
    EXPECT_TRUE(g->PasteData(&clip, false));
    EXPECT_EQ(Cell(w, 51, 10), "7");
    EXPECT_EQ(Cell(w, 2, 1), "7");
    w->Doc().ClearAll();
    Put(w, 1, 1, "7");
    g->SelectRangeAndShow(SheetRange::Make(2, 1, 52, 10));
    int boxes = 0;
    script.Then([&] { EXPECT_TRUE(g->PasteData(&clip, false)); });
    Answer(boxes);
    script.Run(*pm);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(Cell(w, 2, 1), "") << "nothing changes";
    Close(w);
}

TEST_F(SheetEditTest, PastedBlocksStartWhereTheirKindSaysAndStopAtTheSheetsEdge) {
    SheetWindow* w = Open();
    SheetGridView* g = w->Grid();
    // A copied whole column pasted at D5 starts at D1.
    Put(w, 1, 1, "1");
    Put(w, 2, 1, "2");
    {
        SheetClipData column(&w->Doc(), SheetRange::Make(1, 1, kSheetRows, 1));
        g->SelectCell(SheetCellRef::Make(5, 4));
        EXPECT_TRUE(g->PasteData(&column, false));
        EXPECT_EQ(Cell(w, 1, 4), "1");
        EXPECT_EQ(Cell(w, 2, 4), "2");
        EXPECT_EQ(Cell(w, 5, 4), "");
    }
    // A list typed as text fills down and is selected.
    {
        OsClipText list("{1,2,3}");
        g->SelectCell(SheetCellRef::Make(2, 2));
        EXPECT_TRUE(g->PasteData(&list, false));
        EXPECT_EQ(Cell(w, 2, 2), "1");
        EXPECT_EQ(Cell(w, 4, 2), "3");
        const SheetRange r = g->SelectedRange();
        EXPECT_EQ(r.ToText(), "B2:B4");
    }
    // A table running past BL and row 999 keeps the cells inside.
    {
        OsClipText table("1\t2\t3\r4\t5\t6\r7\t8\t9");
        g->SelectCell(SheetCellRef::Make(998, 63));
        EXPECT_TRUE(g->PasteData(&table, false));
        EXPECT_EQ(Cell(w, 998, 63), "1");
        EXPECT_EQ(Cell(w, 998, 64), "2");
        EXPECT_EQ(Cell(w, 999, 64), "5");
        EXPECT_EQ(w->Doc().RowsInUse(), kSheetRows);
    }
    Close(w);
}

// A clip object offering one two-dimensional box.
class BoxClip : public OsClipData {
public:
    explicit BoxClip(RefHandle box) : box_(std::move(box)) {}
    bool IsKind(int kind) const override { return kind == OsClipKind::kExpr; }
    void GetExpr(RefHandle& out) const override { out = box_; }

private:
    RefHandle box_;
};

RefHandle Text(const char* text) {
    return RefHandle(MthTextBox::FromString(MbString(text)));
}

TEST_F(SheetEditTest, AGridBoxIsCutAtTheEdgeAndSystemsOfEquationsPasteNothing) {
    SheetWindow* w = Open();
    SheetGridView* g = w->Grid();
    std::vector<RefHandle> cells;
    for (const char* t : {"1", "2", "3", "4", "5", "6", "7", "8", "9"}) cells.push_back(Text(t));
    BoxClip grid(RefHandle(MthGridBox::InitEmpty(std::move(cells), 3, 3)));
    g->SelectCell(SheetCellRef::Make(998, 63));
    w->Doc().SetPendingMessage(0);
    EXPECT_TRUE(g->PasteData(&grid, false));
    EXPECT_EQ(Cell(w, 998, 63), "1");
    EXPECT_EQ(Cell(w, 998, 64), "2");
    EXPECT_EQ(Cell(w, 999, 64), "5");
    EXPECT_EQ(w->Doc().ColumnsInUse(), kSheetColumns);
    bool told = false;
    for (const GuiMessage* m = GuiGetMessageQueue()->Head(); m; m = m->link)
        told |= m->type == OsMsg::kBottomBarText && m->data == kSheetMsgDataOutsideRange;
    EXPECT_TRUE(told) << "the status line is told that data fell outside";
    script.Then([] {});
    script.Run(*pm);
    // A system of equations and a piecewise definition hold grids too, but
    // they paste nothing.
    std::vector<RefHandle> two{Text("x=1"), Text("y=2")};
    BoxClip system(RefHandle(new MthSimulEqBox(RefHandle(MthGridBox::InitEmpty(std::move(two), 2, 1)), Text("x,y"))));
    std::vector<RefHandle> pieces{Text("1"), Text("x<0"), Text("2"), Text("x>=0")};
    BoxClip piecewise(RefHandle(new MthPiecewiseBox(RefHandle(MthGridBox::InitEmpty(std::move(pieces), 2, 2)))));
    for (BoxClip* clip : {&system, &piecewise}) {
        g->SelectCell(SheetCellRef::Make(1, 1));
        EXPECT_TRUE(g->PasteData(clip, false));
        EXPECT_EQ(Cell(w, 1, 1), "");
        EXPECT_EQ(Cell(w, 2, 2), "");
    }
    Close(w);
}

TEST_F(SheetEditTest, CutEmptiesTheRangeAndAPasteWithoutUndoRoomSaysSo) {
    SheetWindow* w = nullptr;
    SheetGridView* g = nullptr;
    script.Then([&] {
        w = Open();
        g = w->Grid();
        Put(w, 1, 1, "5");
        Put(w, 2, 1, "6");
        g->SelectRangeAndShow(SheetRange::Make(1, 1, 2, 1));
        w->CutOrCopy(true);
    });
    script.Run(*pm);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(Cell(w, 1, 1), "");
    EXPECT_EQ(Cell(w, 2, 1), "");
    auto* clip = dynamic_cast<SheetClipData*>(app->GetClipboard());
    ASSERT_NE(clip, nullptr);
    // Without room for the undo copy the paste is refused aloud.
    g->SelectCell(SheetCellRef::Make(1, 3));
    const auto saved = GuiGlobals().os.inputHandler;
    GuiGlobals().os.inputHandler = [] { return static_cast<OsClientHook*>(nullptr); };
    bool handled = false;
    bool boxShown = false;
    script.Then([&] { handled = g->PasteData(clip, true); });
    script.Then([&] {
        for (GuiObject* c = pm->FirstChild(); c; c = c->NextSibling())
            if (dynamic_cast<OsLowMemoryDialog*>(c) != nullptr && c->IsShown()) boxShown = true;
        GuiMessage esc;
        esc.type = GuiMsg::kKey;
        esc.data = 27;
        GuiGetMessageQueue()->Push(esc);
    });
    script.Ticks(2);
    script.Run(*pm);
    GuiGlobals().os.inputHandler = saved;
    EXPECT_TRUE(handled);
    EXPECT_TRUE(boxShown);
    EXPECT_EQ(Cell(w, 1, 3), "");
    // With room it pastes.
    EXPECT_TRUE(g->PasteData(clip, true));
    EXPECT_EQ(Cell(w, 2, 3), "6");
    Close(w);
}

TEST_F(SheetEditTest, ADragFromTheWindowsOwnEditLineShowsNoTargetCell) {
    SheetWindow* w = nullptr;
    SheetGridView* g = nullptr;
    script.Then([&] {
        w = Open();
        g = w->Grid();
        g->EnterDropMode();
    });
    script.Run(*pm);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->PenMode(), SheetPenMode::kDrop);
    // A field that answers the clip request with its text.
    struct Source : GuiObject {
        Source() : GuiObject(GuiRect(0, 0, 1, 1), 0, 0) {}
        std::uint16_t Message(GuiMessage& m) override {
            if (m.type == GuiMsg::kDraggedClip)
                *static_cast<std::unique_ptr<OsClipData>*>(m.Pointer0()) = std::make_unique<OsClipText>("9");
            return 0;
        }
    } other;
    const GuiPoint b2 = Middle(g, 2, 2);
    GuiMessage enter;
    enter.type = GuiMsg::kPointerEnter;
    enter.SetWord0(GuiPackPoint(b2.x, b2.y));
    enter.target = g;
    pm->SetStrokeOwner(w->EditLine());
    g->Message(enter);
    EXPECT_FALSE(g->TargetShown());
    pm->SetStrokeOwner(&other);
    g->Message(enter);
    EXPECT_TRUE(g->TargetShown()) << "another object's drag aims at a cell";
    EXPECT_EQ(g->TargetCell().row, 2);
    GuiMessage leave;
    leave.type = GuiMsg::kPointerLeave;
    leave.target = g;
    g->Message(leave);
    EXPECT_FALSE(g->TargetShown());
    pm->SetStrokeOwner(nullptr);
    Close(w);
}

// Released over the grid, another object's drag pastes that object's data at
// the cell under the pen (not the clipboard's), and the grid goes back to
// selecting with the focus.
TEST_F(SheetEditTest, AnotherObjectsDropPastesItsOwnDataAndEndsInSelection) {
    SheetWindow* w = nullptr;
    SheetGridView* g = nullptr;
    script.Then([&] {
        w = Open();
        g = w->Grid();
        g->EnterDropMode();
    });
    script.Run(*pm);
    ASSERT_NE(g, nullptr);
    struct Source : GuiObject {
        Source() : GuiObject(GuiRect(0, 0, 1, 1), 0, 0) {}
        std::uint16_t Message(GuiMessage& m) override {
            if (m.type == GuiMsg::kDraggedClip)
                *static_cast<std::unique_ptr<OsClipData>*>(m.Pointer0()) =
                    std::make_unique<OsClipText>("9");
            return 0;
        }
    } other;
    std::unique_ptr<OsClipData> held;
    pm->ExchangeClipboard(std::make_unique<OsClipText>("5"), held);
    const GuiPoint b2 = Middle(g, 2, 2), c3 = Middle(g, 3, 3);
    pm->SetStrokeOwner(&other);
    GuiMessage enter;
    enter.type = GuiMsg::kPointerEnter;
    enter.SetWord0(GuiPackPoint(b2.x, b2.y));
    enter.target = g;
    g->Message(enter);
    ASSERT_TRUE(g->TargetShown());
    GuiMessage up;
    up.type = GuiMsg::kPenUp;
    up.SetWord0(GuiPackPoint(c3.x, c3.y));
    up.target = g;
    g->Message(up);
    pm->SetStrokeOwner(nullptr);
    EXPECT_EQ(Cell(w, 3, 3), "9");
    EXPECT_EQ(Cell(w, 2, 2), "");
    EXPECT_FALSE(g->TargetShown());
    EXPECT_EQ(g->PenMode(), SheetPenMode::kSelection);
    EXPECT_TRUE(g->HasStatus(GuiStatus::kInFocusChain));
    Close(w);
}

// ---- the cell viewer -------------------------------------------------------------

TEST_F(SheetEditTest, TheViewerShowsTheCurrentCellsValueAndFormulaAndIgnoresForeignGrids) {
    SheetWindow* w = nullptr;
    SheetCellViewerView* v = nullptr;
    script.Then([&] {
        w = Open();
        Put(w, 2, 1, "hello");
        Put(w, 3, 1, "=1/4");
        w->ToggleCellViewer();
        v = dynamic_cast<SheetCellViewerView*>(app->OtherWindow(w));
    });
    script.Run(*pm);
    ASSERT_NE(v, nullptr);
    SheetCellViewerPane* pane = v->Pane();
    auto text = [](MthEditBox* field) {
        MthEditor* editor = field ? field->GetEditor() : nullptr;
        return editor ? std::string(editor->GetText(false).Text() ? editor->GetText(false).Text() : "") : "(none)";
    };
    EXPECT_EQ(std::string(pane->ValueCheck()->Text()), "A1 Value:");
    EXPECT_EQ(std::string(pane->FormulaCheck()->Text()), "A1 Formula:");
    EXPECT_EQ(text(pane->ValueField()), " ");
    EXPECT_EQ(text(pane->FormulaField()), " ");
    w->Grid()->SelectCell(SheetCellRef::Make(2, 1));
    EXPECT_EQ(std::string(pane->ValueCheck()->Text()), "A2 Value:");
    EXPECT_EQ(text(pane->ValueField()), "hello");
    EXPECT_EQ(text(pane->FormulaField()), "hello");
    w->Grid()->SelectCell(SheetCellRef::Make(3, 1));
    // A fraction box: its linear text is written with its parentheses.
    EXPECT_EQ(text(pane->FormulaField()), "((1)/(4))");
    // The value half switched off stays empty as the cell moves.
    pane->ValueCheck()->SetChecked(false);
    w->Grid()->SelectCell(SheetCellRef::Make(2, 1));
    EXPECT_FALSE(pane->ValueCheck()->IsChecked());
    EXPECT_EQ(text(pane->ValueField()), " ");
    EXPECT_EQ(text(pane->FormulaField()), "hello");
    // Down from the value moves the focus to the formula, up brings it back.
    script.Then([&] { GuiSetFocus(pane->ValueField()); });
    script.Key(607);
    script.Then([&] { EXPECT_TRUE(pane->FormulaField()->HasStatus(GuiStatus::kInFocusChain)); });
    script.Key(606);
    script.Run(*pm);
    EXPECT_TRUE(pane->ValueField()->HasStatus(GuiStatus::kInFocusChain));
    // A grid of type 88 changes nothing.
    struct ForeignGrid : SheetGridView {
        using SheetGridView::SheetGridView;
        void MakeForeign() { type_ = 88; }
    };
    ForeignGrid foreign(GuiRect(0, 0, 100, 100), &w->Doc(), nullptr);
    foreign.MakeForeign();
    foreign.SelectCell(SheetCellRef::Make(3, 1));
    GuiMessage notice;
    notice.type = SheetGridMsg::kCurrentCellChanged;
    notice.source = &foreign;
    notice.target = v;
    v->Message(notice);
    EXPECT_EQ(v->ShownCell().row, 2);
    Close(w);
}

}  // namespace
}  // namespace tl
