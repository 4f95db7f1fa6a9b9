#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "algebra/kernel/cas_modes.h"
#include "apps/notefolio/nfo_undo.h"
#include "mathdisplay/mth_row_box.h"
#include "mathdisplay/mth_text_box.h"
#include "gui/gui_message_window.h"
#include "gui/gui_widget_paint.h"
#include "gui/gui_choice_button.h"
#include "gui/gui_icon_button.h"
#include "nfo_window_fixture.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

using Strings = std::vector<std::string>;

class NfoWindowTest : public NfoWindowFixture {
protected:
    void SetUp() override { ASSERT_NE(Launch(), nullptr); }
};

// ---- the command table ----

TEST_F(NfoWindowTest, EveryCommandOfTheMenusAndTheToolBarHasOneRowInTheCommandTable) {
    int count = 0;
    const NfoCommandRow* table = NfoCommands::Table(&count);
    std::vector<std::uint16_t> seen;
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(std::count(seen.begin(), seen.end(), table[i].command), 0) << table[i].text;
        seen.push_back(table[i].command);
    }
    int strips = 0;
    const NfoStripEntry* entries = NfoStripEntries(false, &strips);
    const auto known = [&](std::uint16_t command) {
        for (int i = 0; i < strips; ++i)
            if (entries[i].command == command) return true;
        return std::count(seen.begin(), seen.end(), command) == 1;
    };
    std::vector<const GuiMenuEntry*> menus{window->MenuDescription()};
    int leaves = 0;
    while (!menus.empty()) {
        const GuiMenuEntry* menu = menus.back();
        menus.pop_back();
        for (const GuiMenuEntry* e = menu; !e->IsTerminator(); ++e) {
            if (e->submenu != nullptr) menus.push_back(e->submenu);
            if (e->submenu != nullptr || e->command == 0 || e->command == kGuiMenuDeferredCommand) continue;
            ++leaves;
            EXPECT_TRUE(known(e->command)) << e->text;
        }
    }
    EXPECT_GT(leaves, 30);
}

// ---- rows and layout ----

TEST_F(NfoWindowTest, OpensFromTheLauncherWithOneEmptyTextRowFocused) {
    EXPECT_EQ(window->TypeCode(), kNfoWindowType);
    EXPECT_EQ(Rows(), (Strings{"[:"}));
    EXPECT_EQ(window->FocusedRow(), Row(0));
    EXPECT_EQ(pm->KeyOwner(), NfoRowEditor(Row(0)));
    EXPECT_TRUE(window->IsEmpty());
}

TEST_F(NfoWindowTest, TheThousandthRowIsMadeAndTheNextRefused) {
    // Made within the limits, put in without layout or focus (each focus
    // would scroll and redraw).
    while (window->RowCount() < kNfoMaxRows - 1) {
        GuiObject* row = window->Column().NewCalcRow(MbString(), false);
        ASSERT_NE(row, nullptr);
        window->Column().InsertRowAfter(window->LastRow(), row, false, false);
    }
    window->LayoutRows(false, false, 0);
    EXPECT_NE(window->Column().NewRow(kNfoTextRowMarker, false, nullptr), nullptr);
    EXPECT_EQ(window->RowCount(), kNfoMaxRows);
    EXPECT_EQ(window->Column().NewRow(kNfoTextRowMarker, false, nullptr), nullptr);
    EXPECT_EQ(window->Column().NewRow(204, false, nullptr), nullptr);
    EXPECT_EQ(window->RowCount(), kNfoMaxRows);
    // Laid out, the rows follow each other with one pixel between.
    EXPECT_EQ(Row(1)->Frame().top, Row(0)->Frame().bottom + 1);
}

TEST_F(NfoWindowTest, AdjacentStripsShareABorderLineAndAStripThenATextRowDoNot) {
    GuiObject* first = window->Column().NewRow(204, false, Row(0));
    GuiObject* second = window->Column().NewRow(236, false, first);
    // The last strip got a text row after it; the first one none.
    ASSERT_EQ(Rows(), (Strings{"[:", "\\:204", "\\:236", "[:"}));
    EXPECT_EQ(second->Frame().top, first->Frame().bottom);
    EXPECT_EQ(Row(3)->Frame().top, second->Frame().bottom + 1);
    const std::vector<GuiObject*> rows{Row(0), first, second, Row(3)};
    std::int32_t sum = 0;
    for (GuiObject* r : rows) sum += r->Frame().bottom - r->Frame().top + 2;
    EXPECT_EQ(NfoWindow::ContentHeight(rows), sum - 1);
    EXPECT_EQ(window->ContentHeightTotal(), sum - 1);
}

TEST_F(NfoWindowTest, AStripInsertedAsTheLastRowGetsATextRowAfterItAndOneBetweenRowsNone) {
    window->Column().NewRow(221, false, nullptr);
    EXPECT_EQ(Rows(), (Strings{"[:", "\\:221", "[:"}));
    window->Column().NewRow(231, false, Row(0));
    EXPECT_EQ(Rows(), (Strings{"[:", "\\:231", "\\:221", "[:"}));
    EXPECT_EQ(window->Commands().LastStripType(), 231);
}

TEST_F(NfoWindowTest, RowsBeyondTheLayoutLimitAreParkedLeftOfTheWindow) {
    // Strips 60 pixels high: 600 of them pass the limit.
    for (int i = 0; i < 600; ++i) {
        NfoStripRow* strip = NfoCreateStripRow(204);
        GuiRect r = window->Column().NewRowRect();
        r.bottom = GuiClamp16(r.top + 59);
        strip->Resize(r);
        window->Column().InsertRowAfter(i == 0 ? window->LastRow() : window->PreviousRow(window->LastRow()),
                               strip, false, false);
    }
    window->LayoutRows(false, false, 0);
    ASSERT_GT(window->ContentHeightTotal(), kNfoLayoutLimit);
    const int left = window->Client().left;
    std::int32_t total = 0;
    int parked = 0;
    int parkedBottom = -1;
    GuiObject* previous = nullptr;
    window->WalkRows([&](GuiObject* row) {
        total += row->Frame().bottom - row->Frame().top + 2;
        if (NfoIsStripRow(previous) && NfoIsStripRow(row)) --total;
        previous = row;
        // Counted with the shared border line it would have with the next strip.
        const bool beyond = total > kNfoLayoutLimit;
        EXPECT_EQ(row->Frame().right < left, beyond) << "total " << total;
        if (beyond) {
            if (parkedBottom >= 0) EXPECT_EQ(row->Frame().bottom, parkedBottom);
            parkedBottom = row->Frame().bottom;
            ++parked;
        }
        return false;
    });
    EXPECT_GT(parked, 0);
}

TEST_F(NfoWindowTest, InsertingAtAResultRowFollowedByAnInputRowGoesAfterTheResult) {
    GuiObject* input = Append('R', "1+1");
    window->FocusRow(input, false);
    ASSERT_TRUE(window->Editing().EvaluateRow(input));
    GuiObject* result = window->NextRow(input);
    ASSERT_TRUE(NfoIsResultRow(result));
    GuiObject* next = window->Column().NewRow(kNfoCalcRowMarker, false, result);
    ASSERT_EQ(Rows(), (Strings{"[:", "R:1+1", "=:2", "R:"}));
    // Inserting before the result row would split the pair: it goes after it.
    MthBracketField* text = window->Column().NewTextRow(MbString("t"));
    window->Column().InsertRow(result, text);
    EXPECT_EQ(window->NextRow(result), text);
    EXPECT_EQ(window->NextRow(text), next);
    // Inserting after an input row lands after its result.
    MthBracketField* other = window->Column().NewTextRow(MbString("u"));
    window->Column().InsertRowAfter(input, other, true, false);
    EXPECT_EQ(window->PreviousRow(other), result);
}

TEST_F(NfoWindowTest, ACalculationPairATextRowAndAStripMatchTheirGolden) {
    GuiObject* input = Append('R', "");
    Focus(input);
    Type("2^10");
    script.Key(13);
    Run();
    GuiObject* text = window->Column().NewTextRow(MbString("Powers of two"));
    window->Column().InsertRowAfter(window->NextRow(input), text, true, false);
    window->Column().NewRow(236, false, text);
    Focus(input);
    Drain();
    ASSERT_EQ(Rows(), (Strings{"[:", "R:2^10", "=:1024", "[:Powers of two", "\\:236", "R:"}));
    GuiRepaint(pm);
    EXPECT_TRUE(test::MatchesGolden(Raster(), "notebook_rows", "apps/notefolio"));
    // The calculation pair selected as two rows.
    GuiObject* result = window->NextRow(input);
    window->Selection().Begin(GuiPoint{window->Client().left, GuiClamp16(input->Frame().top + 1)});
    window->Selection().End(GuiPoint{window->Client().right, GuiClamp16(result->Frame().bottom - 1)});
    ASSERT_EQ(window->Selection().Spans().size(), 2u);
    Drain();
    GuiRepaint(pm);
    EXPECT_TRUE(test::MatchesGolden(Raster(), "notebook_rows_selected", "apps/notefolio"));
}

// ---- editing ----

TEST_F(NfoWindowTest, ExeOnTheLastInputRowAppendsAnEmptyCalculationRowAndMovesThere) {
    GuiObject* input = Append('R', "");
    Focus(input);
    Type("1/3+1/6");
    script.Key(13);
    Run();
    EXPECT_EQ(Rows(), (Strings{"[:", "R:1/3+1/6", "=:((1)/(2))", "R:"}));
    EXPECT_EQ(window->FocusedRow(), Row(3));
    EXPECT_EQ(pm->KeyOwner(), NfoRowEditor(Row(3)));
}

TEST_F(NfoWindowTest, ExeOnAnInputRowFollowedByATextRowInsertsACalculationRowBeforeIt) {
    GuiObject* input = Append('R', "2*3");
    Append('[', "notes");
    Focus(input);
    script.Key(13);
    Run();
    EXPECT_EQ(Rows(), (Strings{"[:", "R:2*3", "=:6", "R:", "[:notes"}));
    EXPECT_EQ(window->FocusedRow(), Row(3));
}

TEST_F(NfoWindowTest, EvaluatingAnEmptyInputRowRemovesItsResultRow) {
    GuiObject* input = Append('R', "5");
    ASSERT_TRUE(window->Editing().EvaluateRow(input));
    ASSERT_EQ(Rows(), (Strings{"[:", "R:5", "=:5"}));
    NfoRowEditor(input)->SetText(MbString(), false);
    EXPECT_TRUE(window->Editing().EvaluateRow(input));
    EXPECT_EQ(Rows(), (Strings{"[:", "R:"}));
}

TEST_F(NfoWindowTest, AResultTooLargeToShowLeavesTheMemoryErrorInTheResultRow) {
    GuiObject* input = Append('R', "1");
    ASSERT_TRUE(window->Editing().EvaluateRow(input));
    GuiObject* result = window->NextRow(input);
    // A box beyond the row's limits is refused by its editor.
    const std::string huge(kNfoRowFieldLimit + 10, '7');
    RefHandle box(MthTextBox::FromString(MbString(huge.c_str())));
    EXPECT_FALSE(window->Editing().SetRowContent(NfoRowEditor(result), box));
    EXPECT_EQ(std::string(NfoRowEditor(result)->GetText(false).Text()), "ERROR:Insufficient Memory");
}

TEST_F(NfoWindowTest, BackspaceAtTheStartOfATextRowAfterAResultRowDoesNothing) {
    GuiObject* input = Append('R', "4");
    ASSERT_TRUE(window->Editing().EvaluateRow(input));
    GuiObject* text = Append('[', "abc");
    Focus(text);
    NfoRowEditor(text)->Caret().SetCursorHome();
    script.Key(8);
    Run();
    EXPECT_EQ(Rows(), (Strings{"[:", "R:4", "=:4", "[:abc"}));
    EXPECT_EQ(window->FocusedRow(), text);
}

TEST_F(NfoWindowTest, BackspaceAtTheStartOfATextRowJoinsItWithTheTextRowBefore) {
    NfoRowEditor(Row(0))->SetText(MbString("ab"), false);
    GuiObject* text = Append('[', "cd");
    Focus(text);
    NfoRowEditor(text)->Caret().SetCursorHome();
    script.Key(8);
    Run();
    EXPECT_EQ(Rows(), (Strings{"[:abcd"}));
}

TEST_F(NfoWindowTest, DeleteLineOnAOneLineTextRowRemovesTheRow) {
    Append('R', "");
    GuiObject* text = Append('[', "only line");
    Focus(text);
    Send(Signal(NfoCmd::kDeleteLine));
    EXPECT_EQ(Rows(), (Strings{"[:", "R:"}));
}

TEST_F(NfoWindowTest, PageDownAtTheLastRowStaysAtTheEndOfTheScrollRange) {
    for (int i = 0; i < 40; ++i) Append('[', "x");
    GuiObject* last = window->LastRow();
    Focus(last);
    Drain();
    GuiScrollInfo before;
    window->VerticalScrollRange(before);
    script.Key(605);
    script.Key(605);
    Run();
    EXPECT_EQ(window->FocusedRow(), last);
    GuiScrollInfo after;
    window->VerticalScrollRange(after);
    EXPECT_EQ(after.maximum, before.maximum);
    // The end shows: the last row's caret is inside the window.
    EXPECT_LE(NfoRowEditor(last)->Caret().GetCaretScreenPos().y, window->Client().bottom);
    const int top = window->FirstRow()->Frame().top;
    script.Key(605);
    Run();
    EXPECT_EQ(window->FirstRow()->Frame().top, top);
    EXPECT_EQ(window->FocusedRow(), last);
    // Page up leaves the last row.
    script.Key(604);
    Run();
    EXPECT_NE(window->FocusedRow(), last);
}

TEST_F(NfoWindowTest, DeleteAtTheEndOfATextRowJoinsTheNextRow) {
    NfoRowEditor(Row(0))->SetText(MbString("ab"), false);
    Append('[', "cd");
    Focus(Row(0));
    NfoRowEditor(Row(0))->Caret().SetCursorEnd();
    script.Key(600);
    Run();
    EXPECT_EQ(Rows(), (Strings{"[:abcd"}));
}

TEST_F(NfoWindowTest, TheRowKindChoiceConvertsBetweenCalculationAndTextRows) {
    GuiObject* input = Append('R', "3+4");
    ASSERT_TRUE(window->Editing().EvaluateRow(input));
    Focus(input);
    // To text: the result row goes with it.
    Send(Signal(NfoCmd::kKindText));
    EXPECT_EQ(Rows(), (Strings{"[:", "[:3+4"}));
    EXPECT_EQ(window->Commands().RowKindValue(), kNfoTextRowMarker);
    // Back: the line with the cursor becomes a calculation row.
    Send(Signal(NfoCmd::kKindCalc));
    EXPECT_EQ(Rows(), (Strings{"[:", "R:3+4"}));
    EXPECT_EQ(window->Commands().RowKindValue(), kNfoCalcRowMarker);
    // Both changes undo as one each.
    OsCurrentApplication()->InputHandlerObject()->Run();
    EXPECT_EQ(Rows(), (Strings{"[:", "[:3+4"}));
}

TEST_F(NfoWindowTest, ASelectionCollapsesToItsEndBeforeACalculationRowBecomesText) {
    GuiObject* input = Append('R', "3+4");
    Focus(input);
    MthEditor* editor = NfoRowEditor(input);
    editor->Caret().SelectAll();
    ASSERT_TRUE(editor->SelectionShown());
    Send(Signal(NfoCmd::kKindText));
    EXPECT_EQ(Rows(), (Strings{"[:", "[:3+4"}));
    // The replaced row, kept for undo, lets its selection go at its end.
    EXPECT_FALSE(editor->SelectionShown());
    EXPECT_EQ(editor->Cursor().Offset(), 3);
    OsCurrentApplication()->InputHandlerObject()->Run();
    EXPECT_EQ(Rows(), (Strings{"[:", "R:3+4"}));
    EXPECT_EQ(NfoRowEditor(Row(1)), editor);
}

TEST_F(NfoWindowTest, AddStripHelpTogglesOnAStripAndDoesNothingElsewhere) {
    Focus(Row(0));
    Send(Signal(NfoCmd::kAddStripHelp));
    EXPECT_EQ(Rows(), (Strings{"[:"}));
    auto* strip = static_cast<NfoStripRow*>(window->Column().NewRow(204, false, Row(0)));
    window->FocusRow(strip, false);
    Send(Signal(NfoCmd::kAddStripHelp));
    EXPECT_TRUE(strip->NoteButtonShown());
    Send(Signal(NfoCmd::kAddStripHelp));
    EXPECT_FALSE(strip->NoteButtonShown());
}

TEST_F(NfoWindowTest, CursorKeysMoveBetweenRows) {
    GuiObject* a = Append('[', "first");
    GuiObject* b = Append('R', "2+2");
    Focus(a);
    NfoRowEditor(a)->Caret().SetCursorEnd();
    script.Key(607);
    Run();
    EXPECT_EQ(window->FocusedRow(), b);
    script.Key(606);
    Run();
    EXPECT_EQ(window->FocusedRow(), a);
}

// ---- commands ----

TEST_F(NfoWindowTest, AStripPickedInsideATextRowSplitsTheRowAroundTheStrip) {
    GuiObject* text = Row(0);
    NfoRowEditor(text)->SetText(MbString("headtail"), false);
    Focus(text);
    NfoRowEditor(text)->Caret().SetCursorAtTextOffset(4, false);
    Send(Signal(NfoCmd::kStripPicker), 236);
    EXPECT_EQ(Rows(), (Strings{"[:head", "\\:236", "[:tail"}));
}

TEST_F(NfoWindowTest, TheTextRowCommandInsideATextRowSplitsItAtTheCursor) {
    GuiObject* text = Row(0);
    NfoRowEditor(text)->SetText(MbString("onetwo"), false);
    Focus(text);
    NfoRowEditor(text)->Caret().SetCursorAtTextOffset(3, false);
    Send(Signal(NfoCmd::kTextRow));
    EXPECT_EQ(Rows(), (Strings{"[:one", "[:two"}));
    EXPECT_EQ(window->FocusedRow(), Row(1));
}

TEST_F(NfoWindowTest, InsertingAtTheVeryStartOfTheFirstTextRowPutsTheNewRowFirst) {
    NfoRowEditor(Row(0))->SetText(MbString("text"), false);
    Append('R', "9");
    Focus(Row(0));
    NfoRowEditor(Row(0))->Caret().SetCursorHome();
    Send(Signal(NfoCmd::kCalcRow));
    EXPECT_EQ(Rows(), (Strings{"R:", "[:text", "R:9"}));
    EXPECT_EQ(window->FocusedRow(), Row(0));
}

TEST_F(NfoWindowTest, GainingTheFocusWithAnEmptyDocumentAddsOneEmptyTextRow) {
    window->Column().RemoveRow(Row(0), false, false, false);
    ASSERT_EQ(window->RowCount(), 0);
    window->Message(*[] {
        static GuiMessage m;
        m.type = GuiMsg::kLoseFocus;
        return &m;
    }());
    GuiMessage m;
    m.type = GuiMsg::kGainFocus;
    m.target = window;
    window->Message(m);
    EXPECT_EQ(Rows(), (Strings{"[:"}));
}

TEST_F(NfoWindowTest, TheDecimalToggleOnAResultRowActsOnItsInputRow) {
    GuiObject* input = Append('R', "1/4");
    ASSERT_TRUE(window->Editing().EvaluateRow(input));
    GuiObject* result = window->NextRow(input);
    ASSERT_EQ(Rows(), (Strings{"[:", "R:1/4", "=:((1)/(4))"}));
    window->FocusRow(result, false);
    Send(Signal(NfoCmd::kDecimalOn));
    EXPECT_EQ(static_cast<MthLineField*>(input)->NumberMode(), MthNumberMode::kDecimal);
    // Executed alone: the next input row (made here) takes the focus.
    EXPECT_EQ(Rows(), (Strings{"[:", "R:1/4", "=:0.25", "R:"}));
    window->FocusRow(result, false);
    window->Commands().RefreshMenus();
    EXPECT_EQ(window->Commands().DecimalToggleValue(), NfoCmd::kDecimalOff);
    Send(Signal(NfoCmd::kDecimalOn));
    EXPECT_NE(static_cast<MthLineField*>(input)->NumberMode(), MthNumberMode::kDecimal);
    EXPECT_EQ(Rows(), (Strings{"[:", "R:1/4", "=:((1)/(4))", "R:"}));
}

TEST_F(NfoWindowTest, SignalOfDecimalResultsSetsTheModeAndSetupFlagFour) {
    CasSetDecimalMode(0);
    OsSetSetupFlag(4, 0);
    Send(38616);
    EXPECT_EQ(CasGetDecimalMode(), 1);
    EXPECT_EQ(OsGetSetupFlag(4), 1);
    Send(38632);
    EXPECT_EQ(CasGetDecimalMode(), 0);
    EXPECT_EQ(OsGetSetupFlag(4), 0);
}

TEST_F(NfoWindowTest, TheStripSubmenuTablesAndTheOpenButtonOfAStripWithoutItsWindow) {
    int full = 0;
    int reduced = 0;
    const NfoStripEntry* f = NfoStripEntries(false, &full);
    NfoStripEntries(true, &reduced);
    EXPECT_EQ(full, 20);
    EXPECT_EQ(reduced, 12);
    EXPECT_EQ(f[0].windowType, 204);
    EXPECT_EQ(f[19].windowType, 230);
    // The Notes command inserts a Notes strip.
    Focus(Row(0));
    EXPECT_TRUE(window->Commands().InsertStripCommand(Signal(NfoCmd::kNotesStrip)));
    EXPECT_EQ(Rows(), (Strings{"[:", "\\:237", "[:"}));
}

// ---- selection over rows ----

class NfoSelectionTest : public NfoWindowTest {
protected:
    // A point in the row's text, `fraction` of the way across its content.
    static GuiPoint In(GuiObject* row, double fraction) {
        const GuiRect& e = NfoRowEditor(row)->Frame();
        const int x = e.left + int((e.right - e.left) * fraction);
        return GuiPoint{GuiClamp16(x), GuiClamp16((row->Frame().top + row->Frame().bottom) / 2)};
    }
};

TEST_F(NfoSelectionTest, ASelectionInsideOneRowIsMadeByTheRowsEditor) {
    GuiObject* text = Row(0);
    NfoRowEditor(text)->SetText(MbString("abcdefgh"), false);
    Append('[', "other");
    NfoSelectionTool& tool = window->Selection();
    tool.Begin(In(text, 0.0));
    tool.End(In(text, 0.5));
    EXPECT_FALSE(tool.Active());
    MthEditor* editor = NfoRowEditor(text);
    EXPECT_TRUE(editor->SelectionShown());
    EXPECT_FALSE(editor->Caret().IsAllSelected());
    EXPECT_LT(editor->Selection().From(), editor->Selection().To());
}

TEST_F(NfoSelectionTest, APenDragFromOneRowIntoAnotherSelectsAcrossRows) {
    GuiObject* first = Row(0);
    NfoRowEditor(first)->SetText(MbString("first row"), false);
    Append('R', "1+2");
    GuiObject* last = Append('[', "last row");
    Drain();
    const GuiPoint from = In(first, 0.2);
    const GuiPoint to = In(last, 0.5);
    script.PenDown(from.x, from.y);
    for (int y = from.y + 3; y < to.y; y += 3) script.PenMove(to.x, y);
    script.PenMove(to.x, to.y);
    script.PenUp(to.x, to.y);
    Run();
    ASSERT_TRUE(window->Selection().Active());
    EXPECT_EQ(window->Selection().Spans().size(), 3u);
}

TEST_F(NfoSelectionTest, DeletingTheLastRowAndPartOfTheFirstKeepsTheHeadAndJoinsNothing) {
    GuiObject* first = Row(0);
    NfoRowEditor(first)->SetText(MbString("keep this"), false);
    GuiObject* last = Append('[', "all of it");
    NfoSelectionTool& tool = window->Selection();
    tool.Begin(In(first, 0.3));
    tool.End(GuiPoint{window->Client().right, GuiClamp16(last->Frame().bottom)});
    ASSERT_TRUE(tool.Active());
    const std::vector<NfoRowSpan> spans = tool.Spans();
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_FALSE(spans[0].whole);
    EXPECT_TRUE(spans[1].whole);
    tool.Delete();
    const Strings rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    const std::string kept = rows[0].substr(2);
    EXPECT_FALSE(kept.empty());
    EXPECT_LT(kept.size(), std::string("keep this").size());
    EXPECT_EQ(std::string("keep this").rfind(kept, 0), 0u);
    EXPECT_FALSE(tool.Active());
}

TEST_F(NfoSelectionTest, DeletingAcrossRowsJoinsTheKeptPartsAndUndoesAsOne) {
    GuiObject* first = Row(0);
    NfoRowEditor(first)->SetText(MbString("abcdef"), false);
    Append('R', "1+1");
    GuiObject* last = Append('[', "uvwxyz");
    NfoSelectionTool& tool = window->Selection();
    tool.Begin(In(first, 0.4));
    tool.End(In(last, 0.4));
    const GuiPoint anchor = tool.Anchor();
    const GuiPoint current = tool.Current();
    tool.Delete();
    const Strings rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    // The head of the first row and the tail of the last, in one row.
    EXPECT_EQ(rows[0].substr(0, 3), "[:a");
    EXPECT_EQ(rows[0].back(), 'z');
    EXPECT_LT(rows[0].size(), std::string("[:abcdefuvwxyz").size());
    EXPECT_FALSE(tool.Active());
    OsCurrentApplication()->InputHandlerObject()->Run();
    EXPECT_EQ(Rows(), (Strings{"[:abcdef", "R:1+1", "[:uvwxyz"}));
    // The selection is back with the rows, highlighted.
    EXPECT_TRUE(tool.Active());
    EXPECT_EQ(tool.Anchor().x, anchor.x);
    EXPECT_EQ(tool.Anchor().y, anchor.y);
    EXPECT_EQ(tool.Current().x, current.x);
    EXPECT_EQ(tool.Current().y, current.y);
    EXPECT_TRUE(NfoRowEditor(Row(1))->Caret().IsAllSelected());
    // Redone, the rows go again and the selection with them.
    OsCurrentApplication()->InputHandlerObject()->Run();
    EXPECT_EQ(Rows().size(), 1u);
    EXPECT_FALSE(tool.Active());
}

TEST_F(NfoSelectionTest, CopiedRowsAreADetachedDocumentOfferedAsTextBoxAndPicture) {
    GuiObject* first = Row(0);
    NfoRowEditor(first)->SetText(MbString("one"), false);
    GuiObject* second = Append('[', "two");
    NfoSelectionTool& tool = window->Selection();
    tool.Begin(GuiPoint{window->Client().left, GuiClamp16(first->Frame().top)});
    tool.End(GuiPoint{window->Client().right, GuiClamp16(second->Frame().bottom)});
    Send(Signal(NfoCmd::kCopy));
    auto* clip = dynamic_cast<const NfoClipData*>(pm->GetClipboard());
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->RowCount(), 2);
    // The copies belong to the clipboard's document, not to the window.
    EXPECT_TRUE(clip->Rows()->OwnsRows());
    EXPECT_EQ(clip->Rows()->Row(0)->Parent(), nullptr);
    EXPECT_TRUE(clip->IsKind(NfoClipData::kRowsKind));
    EXPECT_TRUE(clip->IsKind(OsClipKind::kExprWithLineBreak));
    EXPECT_TRUE(clip->IsKind(OsClipKind::kPicture));
    EXPECT_FALSE(clip->IsKind(OsClipKind::kExpr));
    // Not plain text either, so a row's editor leaves the paste to the window.
    EXPECT_FALSE(clip->IsKind(OsClipKind::kText));
    EXPECT_TRUE(clip->IsKind(OsClipKind::kTextWithLineBreak));
    MbString text;
    clip->GetText(text);
    EXPECT_EQ(std::string(text.Text()), "one\ntwo");
    // The selection stays after a copy.
    EXPECT_TRUE(tool.Active());
}

TEST_F(NfoSelectionTest, APartlyCoveredRowIsCopiedWithItsCoveredPartOnly) {
    GuiObject* row = Row(0);
    NfoRowEditor(row)->SetText(MbString("abcdef"), false);
    GuiObject* calc = Append('R', "1+2");
    std::vector<NfoRowSpan> spans(2);
    spans[0].row = row;
    spans[0].from = 2;
    spans[0].to = 5;
    spans[1].row = calc;
    spans[1].to = 3;
    spans[1].whole = true;
    NfoDocument* rows = window->Clipboard().CopyRows(spans);
    ASSERT_NE(rows, nullptr);
    NfoClipData clip(rows);
    ASSERT_EQ(clip.RowCount(), 2);
    EXPECT_EQ(std::string(NfoRowEditor(rows->Row(0))->GetText(false).Text()), "cde");
    EXPECT_TRUE(NfoIsInputRow(rows->Row(1)));
    // One row is offered as its expression.
    NfoDocument* one = window->Clipboard().CopyRows({spans[1]});
    ASSERT_NE(one, nullptr);
    NfoClipData single(one);
    EXPECT_TRUE(single.IsKind(OsClipKind::kExpr));
    EXPECT_TRUE(single.IsKind(OsClipKind::kText));
    EXPECT_FALSE(single.IsKind(OsClipKind::kExprWithLineBreak));
    RefHandle box;
    single.GetExpr(box);
    EXPECT_EQ(std::string(MthBoxOf(box)->GetLinearText(nullptr).Text()), "1+2");
}

TEST_F(NfoSelectionTest, PastingCopiedRowsInsertsThemOnce) {
    NfoRowEditor(Row(0))->SetText(MbString("one"), false);
    GuiObject* second = Append('[', "two");
    NfoSelectionTool& tool = window->Selection();
    tool.Begin(GuiPoint{window->Client().left, GuiClamp16(Row(0)->Frame().top)});
    tool.End(GuiPoint{window->Client().right, GuiClamp16(second->Frame().bottom)});
    Send(Signal(NfoCmd::kCopy));
    // The rows, their box and their text are all on offer; one paste takes one.
    ASSERT_TRUE(pm->GetClipboard()->IsKind(OsClipKind::kExprWithLineBreak));
    tool.Cancel();
    Focus(second);
    NfoRowEditor(second)->Caret().SetCursorEnd();
    Send(Signal(NfoCmd::kPaste));
    EXPECT_EQ(Rows(), (Strings{"[:one", "[:two", "[:one", "[:two"}));
}

TEST_F(NfoSelectionTest, PastedTextIsCutIntoTextRowsAtEveryKindOfLineEnd) {
    struct Case {
        const char* text;
        Strings rows;
    } cases[] = {
        {"a\r\nb\r\nc", {"[:a", "[:b", "[:c"}},
        {"a\n\rb", {"[:a", "[:b"}},
        {"a\n\nb", {"[:a", "[:", "[:b"}},
        {"a\rb\n", {"[:a", "[:b"}},
    };
    for (const Case& c : cases) {
        window->Column().ResetDocument();
        ASSERT_TRUE(window->Clipboard().PasteText(MbString(c.text), nullptr)) << c.text;
        Strings rows = Rows();
        rows.pop_back();  // the empty row that was there
        EXPECT_EQ(rows, c.rows) << c.text;
    }
    // A two-byte character whose second byte is a line end is one character.
    EXPECT_EQ(NfoSplitLines("x\xEC\x0Dy\xED\x0Az").size(), 1u);
    EXPECT_EQ(NfoSplitLines("x\xEC\x0Dy\rz").size(), 2u);
    // Through the command: a text with line breaks becomes rows.
    window->Column().ResetDocument();
    OsCurrentApplication()->SetClipboard(std::make_unique<OsClipText>("p\r\nq"));
    Send(Signal(NfoCmd::kPaste));
    EXPECT_EQ(Rows(), (Strings{"[:", "[:p", "[:q"}));
}

TEST_F(NfoSelectionTest, APastedBoxIsCutIntoTextRowsAtItsLineBreaks) {
    const auto run = [](const char* text) { return RefHandle(MthTextBox::FromString(MbString(text))); };
    struct Case {
        RefHandle box;
        Strings rows;
    } cases[] = {
        {run("a\rb\rc"), {"[:a", "[:b", "[:c"}},
        {run("a\r"), {"[:a"}},
        {run("a\r\rb"), {"[:a", "[:", "[:b"}},
        {MthJoinRow({run("x"), run("\r"), run("yz")}), {"[:x", "[:yz"}},
        {run("whole"), {"[:whole"}},
    };
    for (const Case& c : cases) {
        window->Column().ResetDocument();
        ASSERT_TRUE(window->Clipboard().PasteBox(c.box, nullptr));
        Strings rows = Rows();
        rows.pop_back();  // the empty row that was there
        EXPECT_EQ(rows, c.rows) << c.rows.front();
    }
    // The first line taken off; the rest keeps its later breaks.
    RefHandle line;
    RefHandle rest;
    NfoSplitFirstLine(run("p\rq\rr"), line, rest);
    EXPECT_STREQ(MthBoxOf(line)->GetLinearText(nullptr).Text(), "p");
    EXPECT_STREQ(MthBoxOf(rest)->GetLinearText(nullptr).Text(), "q\rr");
    NfoSplitFirstLine(run("p"), line, rest);
    EXPECT_STREQ(MthBoxOf(line)->GetLinearText(nullptr).Text(), "p");
    EXPECT_FALSE(rest.IsSet());
}

TEST_F(NfoSelectionTest, PastingRowsIntoANearlyFullDocumentStopsAtTheRowLimit) {
    NfoDocument rows;
    rows.SetOwnsRows(true);
    for (const char* text : {"x", "y"}) {
        GuiObject* row = Append('[', text);
        window->Column().TakeOutRows({row});
        rows.AppendRow(row);
    }
    while (window->RowCount() < kNfoMaxRows - 1) Append('[', "");
    EXPECT_FALSE(window->Clipboard().InsertRowsFrom(rows, window->LastRow()));
    EXPECT_EQ(window->RowCount(), kNfoMaxRows);
}

TEST_F(NfoSelectionTest, SelectAllOverSeveralRowsThenDeleteLeavesOneEmptyTextRow) {
    NfoRowEditor(Row(0))->SetText(MbString("a"), false);
    Append('R', "2");
    Append('[', "b");
    Send(Signal(NfoCmd::kSelectAll));
    ASSERT_TRUE(window->Selection().Active());
    EXPECT_EQ(window->FocusedRow(), nullptr);
    EXPECT_EQ(pm->KeyOwner(), window);
    script.Key(8);
    Run();
    EXPECT_EQ(Rows(), (Strings{"[:"}));
    EXPECT_FALSE(window->Selection().Active());
}

TEST_F(NfoSelectionTest, APenHeldBelowTheWindowScrollsEveryNineTicksAndExtendsTheSelection) {
    for (int i = 0; i < 40; ++i) Append('[', ("row " + std::to_string(i)).c_str());
    Focus(Row(0));
    Drain();
    const GuiRect c = window->Client();
    const GuiPoint from = In(Row(1), 0.3);
    const GuiPoint below{GuiClamp16((c.left + c.right) / 2), GuiClamp16(c.bottom + 4)};
    int tops[3] = {};
    script.PenDown(from.x, from.y);
    script.PenMove(from.x, GuiClamp16(Row(2)->Frame().top + 3));
    script.PenMove(below.x, below.y);
    script.Then([&] { tops[0] = Row(0)->Frame().top; });
    script.Ticks(8);
    script.Then([&] { tops[1] = Row(0)->Frame().top; });
    script.Ticks(1);
    script.Then([&] { tops[2] = Row(0)->Frame().top; });
    script.Ticks(9);
    script.PenUp(below.x, below.y);
    Run();
    // Nothing moves before the ninth tick; then the column moves up.
    EXPECT_EQ(tops[1], tops[0]);
    EXPECT_LT(tops[2], tops[1]);
    ASSERT_TRUE(window->Selection().Active());
    // The selection reaches the row now under the pen, past the first screen.
    const std::vector<NfoRowSpan> spans = window->Selection().Spans();
    ASSERT_FALSE(spans.empty());
    EXPECT_EQ(spans.front().row, Row(1));
    EXPECT_GT(spans.back().row->Frame().bottom, c.bottom);
    EXPECT_GT(window->IndexOf(spans.back().row), 10);
}

TEST_F(NfoSelectionTest, TheDecimalToggleOverASelectionSetsEveryPairsModeAndEvaluatesIt) {
    GuiObject* a = Append('R', "1/3");
    GuiObject* b = Append('R', "1/4");
    window->Editing().ExecuteFrom(NfoRowEditor(a), true, true);
    window->Editing().ExecuteFrom(NfoRowEditor(b), true, true);
    ASSERT_EQ(Rows()[1], "R:1/3");
    const std::string exact = Rows()[2];
    ASSERT_NE(exact.substr(0, 4), "=:0.");
    window->Selection().Begin(GuiPoint{window->Client().left, GuiClamp16(a->Frame().top)});
    window->Selection().End(GuiPoint{window->Client().right, GuiClamp16(window->NextRow(b)->Frame().bottom)});
    ASSERT_TRUE(window->Selection().Active());
    Send(Signal(NfoCmd::kDecimalOff));
    EXPECT_FALSE(window->Selection().Active());
    EXPECT_EQ(static_cast<MthLineField*>(a)->NumberMode(), MthNumberMode::kDecimal);
    EXPECT_EQ(static_cast<MthLineField*>(b)->NumberMode(), MthNumberMode::kDecimal);
    const Strings rows = Rows();
    EXPECT_EQ(rows[2].substr(0, 6), "=:0.33");
    EXPECT_EQ(rows[4], "=:0.25");
    // One Undo brings both back.
    OsCurrentApplication()->InputHandlerObject()->Run();
    EXPECT_EQ(Rows()[2], exact);
}

TEST_F(NfoSelectionTest, AKeyboardInsertCommandReplacesTheSelection) {
    NfoRowEditor(Row(0))->SetText(MbString("abc"), false);
    GuiObject* second = Append('[', "def");
    window->Selection().Begin(GuiPoint{window->Client().left, GuiClamp16(Row(0)->Frame().top)});
    window->Selection().End(GuiPoint{window->Client().right, GuiClamp16(second->Frame().bottom)});
    ASSERT_TRUE(window->Selection().Active());
    Send(61928);
    EXPECT_FALSE(window->Selection().Active());
    // The rows went; the command's text stands in their place.
    const Strings rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_GT(rows[0].size(), 2u);
    EXPECT_EQ(rows[0].find("abc"), std::string::npos);
    EXPECT_EQ(rows[0].find("def"), std::string::npos);
}

TEST_F(NfoWindowTest, TheTextStyleChoiceTurnsATextRowsSelectionIntoTheMathFontWithUndo) {
    GuiObject* row = Row(0);
    MthEditor* editor = NfoRowEditor(row);
    editor->SetText(MbString("area x+y"), false);
    Focus(row);
    const auto selectTail = [&] {
        editor->Caret().SetCursor(MthCursorPos(editor->GetContent(), 8));
        editor->Caret().SetAnchor(MthCursorPos(editor->GetContent(), 5));
        window->Commands().UpdateMenus(editor);
    };
    selectTail();
    ASSERT_TRUE(editor->SelectionShown());
    GuiChoiceButton* choice = window->Commands().StyleChoice();
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->Id(), NfoCmd::kStyleText);
    EXPECT_FALSE(editor->Fonts().IsSecondFontCurrent());
    Send(Signal(NfoCmd::kStyleMath));
    selectTail();
    EXPECT_TRUE(editor->Fonts().IsSecondFontCurrent());
    EXPECT_EQ(choice->Id(), NfoCmd::kStyleMath);
    EXPECT_TRUE(window->IsModified());
    // Undo/Redo puts the text font back.
    OsCurrentApplication()->InputHandlerObject()->Run();
    selectTail();
    EXPECT_FALSE(editor->Fonts().IsSecondFontCurrent());
    // On a calculation row the choice shows one neutral picture.
    GuiObject* calc = Append('R', "1");
    Focus(calc);
    window->Commands().UpdateMenus(NfoRowEditor(calc));
    EXPECT_EQ(choice->Id(), NfoCmd::kStyleText);
    EXPECT_EQ(choice->IndexOfValue(NfoCmd::kStyleMath), -1);
}

TEST_F(NfoWindowTest, TheStripPickersGridInsertsTheChosenStripAndShowsItNextTime) {
    GuiIconButton* picker = window->Commands().StripPicker();
    ASSERT_NE(picker, nullptr);
    // The full variant: Graph first, then Graph Editor.
    ASSERT_EQ(picker->LastIndex(), 19);
    EXPECT_EQ(picker->CurrentId(), 204);
    Drain();
    // The grid opened, one step right and EXE, as the grid takes the keys.
    picker->OpenGrid();
    for (std::uint16_t key : {std::uint16_t(609), std::uint16_t(13)}) {
        GuiMessage m;
        m.type = GuiMsg::kKey;
        m.data = key;
        m.target = picker;
        picker->Message(m);
    }
    Drain();
    EXPECT_EQ(Rows(), (Strings{"[:", "\\:208", "[:"}));
    EXPECT_EQ(window->Commands().LastStripType(), 208);
    EXPECT_EQ(picker->CurrentId(), 208);
}

TEST_F(NfoSelectionTest, SelectedTextDraggedWithThePenIntoAnotherRowIsDroppedThere) {
    GuiObject* first = Row(0);
    MthEditor* source = NfoRowEditor(first);
    source->SetText(MbString("abc xyz"), false);
    GuiObject* second = Append('[', "12");
    Focus(first);
    Drain();
    source->Caret().SetCursor(MthCursorPos(source->GetContent(), 3));
    source->Caret().SetAnchor(MthCursorPos(source->GetContent(), 0));
    Drain();
    ASSERT_TRUE(source->SelectionShown());
    const GuiPoint from = In(first, 0.05);
    const GuiPoint to = In(second, 0.9);
    script.PenDown(from.x, from.y);
    for (int y = from.y + 2; y < to.y; y += 2) script.PenMove(to.x, y);
    script.PenMove(to.x, to.y);
    script.PenUp(to.x, to.y);
    Run();
    EXPECT_FALSE(window->Selection().Active());
    const std::string dropped = NfoRowEditor(second)->GetText(false).Text();
    EXPECT_NE(dropped.find("abc"), std::string::npos) << dropped;
    EXPECT_EQ(window->FocusedRow(), second);
}

// ---- undo ----

TEST_F(NfoWindowTest, ASplitThenInsertThenDeleteUndoesAndRedoesAsOneGroup) {
    GuiObject* text = Row(0);
    NfoRowEditor(text)->SetText(MbString("abcdef"), false);
    Append('R', "7");
    Focus(text);
    NfoRowEditor(text)->Caret().SetCursorAtTextOffset(3, false);
    window->Undo().BeginUndoGroup();
    window->Editing().SplitTextRow(window->CurrentRow());
    window->Column().NewRow(kNfoCalcRowMarker, false, Row(0));
    window->Column().RemoveRow(window->LastRow(), false, false, true);
    window->Undo().EndUndoGroup();
    const Strings changed{"[:abc", "R:", "[:def"};
    ASSERT_EQ(Rows(), changed);
    OsApplication* app = OsCurrentApplication();
    ASSERT_NE(dynamic_cast<NfoUndoGroup*>(app->InputHandlerObject()), nullptr);
    app->InputHandlerObject()->Run();
    EXPECT_EQ(Rows(), (Strings{"[:abcdef", "R:7"}));
    app->InputHandlerObject()->Run();
    EXPECT_EQ(Rows(), changed);
    app->InputHandlerObject()->Run();
    EXPECT_EQ(Rows(), (Strings{"[:abcdef", "R:7"}));
}

TEST_F(NfoWindowTest, AnUndoGroupClosesAtItsOutermostEndAndOneThatRecordedNothingLeavesNoRecord) {
    NfoUndoGroups& undo = window->Undo();
    undo.BeginUndoGroup();
    undo.BeginUndoGroup();
    NfoUndoGroup* open = undo.Open();
    ASSERT_NE(open, nullptr);
    undo.EndUndoGroup();
    EXPECT_EQ(undo.Open(), open);
    undo.EndUndoGroup();
    EXPECT_EQ(undo.Open(), nullptr);
    EXPECT_EQ(OsCurrentApplication()->InputHandlerObject(), nullptr);
}

// A record added with no group open opens one, and the closed group becomes
// the application's undo record; DropUndo throws away the open group and
// that record.
TEST_F(NfoWindowTest, AddUndoRecordOpensAGroupAndDropUndoThrowsTheRecordAway) {
    GuiObject* text = Append('[', "abc");
    NfoUndoGroups& undo = window->Undo();
    undo.AddUndoRecord(new NfoRowTextUndo(*window, text));
    ASSERT_NE(undo.Open(), nullptr);
    NfoRowEditor(text)->SetText(MbString("xyz"), false);
    undo.EndUndoGroup();
    EXPECT_EQ(undo.Open(), nullptr);
    OsApplication* app = OsCurrentApplication();
    ASSERT_NE(dynamic_cast<NfoUndoGroup*>(app->InputHandlerObject()), nullptr);
    app->InputHandlerObject()->Run();
    EXPECT_EQ(Rows(), (Strings{"[:", "[:abc"}));

    undo.DropUndo();
    EXPECT_EQ(app->InputHandlerObject(), nullptr);
    undo.BeginUndoGroup();
    undo.AddUndoRecord(new NfoRowTextUndo(*window, text));
    ASSERT_NE(undo.Open(), nullptr);
    undo.DropUndo();
    EXPECT_EQ(undo.Open(), nullptr);
    undo.EndUndoGroup();
    EXPECT_EQ(app->InputHandlerObject(), nullptr);
}

TEST_F(NfoWindowTest, UndoRedoCommandRevertsAnEvaluation) {
    GuiObject* input = Append('R', "3+4");
    Focus(input);
    script.Key(13);
    Run();
    ASSERT_EQ(Rows(), (Strings{"[:", "R:3+4", "=:7", "R:"}));
    Send(Signal(NfoCmd::kUndoRedo));
    Drain();
    EXPECT_EQ(Rows(), (Strings{"[:", "R:3+4"}));
    Send(Signal(NfoCmd::kUndoRedo));
    Drain();
    EXPECT_EQ(Rows(), (Strings{"[:", "R:3+4", "=:7", "R:"}));
}

TEST_F(NfoWindowTest, BelowTheUndoReserveADeleteHappensWithoutAnUndoRecord) {
    Append('[', "gone");
    BaseGlobals().os.checkFreeMemory = [](std::uint32_t bytes) {
        return bytes >= std::uint32_t(kNfoRowFreeBytes) ? 0 : 1;
    };
    window->Undo().BeginUndoGroup();
    EXPECT_EQ(window->Undo().Open(), nullptr);
    // The low-memory box it asked for is not wanted here.
    GuiGetMessageQueue()->PurgeType(OsMsg::kLowMemory);
    window->Column().RemoveRow(window->LastRow(), false, false, true);
    window->Undo().EndUndoGroup();
    EXPECT_EQ(Rows(), (Strings{"[:"}));
    EXPECT_EQ(OsCurrentApplication()->InputHandlerObject(), nullptr);
}

// A copy of each row kind, not in any window; registered, its caret
// hidden. Without the bytes free, no copy.
TEST_F(NfoWindowTest, DuplicatedRowsKeepTheirKindAndContent) {
    GuiObject* text = Append('[', "note");
    GuiObject* input = Append('R', "1+2");
    auto* strip = static_cast<NfoStripRow*>(window->Column().NewRow(204, false, input));
    ASSERT_NE(strip, nullptr);
    strip->SetTitle(RefHandle(MthTextBox::FromString(MbString("plot"))));
    for (GuiObject* row : {text, input, static_cast<GuiObject*>(strip)}) {
        GuiObject* copy = NfoDuplicateRow(row, true, kNfoRowFreeBytes);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->Parent(), nullptr);
        EXPECT_EQ(NfoIsTextRow(copy), NfoIsTextRow(row));
        EXPECT_EQ(NfoIsCalcRow(copy), NfoIsCalcRow(row));
        if (auto* stripCopy = dynamic_cast<NfoStripRow*>(copy)) {
            EXPECT_EQ(stripCopy->Kind(), strip->Kind());
            ASSERT_NE(stripCopy->TitleEditor(), nullptr);
            EXPECT_STREQ(stripCopy->TitleEditor()->GetText(false).Text(), "plot");
        } else {
            EXPECT_STREQ(NfoRowEditor(copy)->GetText(false).Text(), NfoRowEditor(row)->GetText(false).Text());
        }
        MthEditor* editor = dynamic_cast<NfoStripRow*>(copy) != nullptr ? static_cast<NfoStripRow*>(copy)->TitleEditor()
                                                                        : NfoRowEditor(copy);
        EXPECT_FALSE(editor->CaretShown());
        delete copy;
    }
    BaseGlobals().os.checkFreeMemory = [](std::uint32_t bytes) {
        return bytes >= std::uint32_t(kNfoRowFreeBytes) ? 0 : 1;
    };
    EXPECT_EQ(NfoDuplicateRow(text, true, kNfoRowFreeBytes), nullptr);
    EXPECT_EQ(NfoDuplicateRow(text, false, kNfoRowFreeBytes), nullptr);
    GuiGetMessageQueue()->PurgeType(OsMsg::kLowMemory);
}

}  // namespace
}  // namespace tl
