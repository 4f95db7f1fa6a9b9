// The Notefolio application through the real program: opened from the icon
// menu, a calculation row inserted from the Insert menu, 1/3+1/6 typed and
// evaluated with EXE, the next row turned into a text row with the tool bar's
// row-kind choice and text typed there. The session
// checks after every event that the LCD views show the frame buffer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apps/main/main_work_area.h"
#include "apps/notefolio/nfo_file_dialog.h"
#include "apps/notefolio/nfo_strip_row.h"
#include "apps/notefolio/nfo_window.h"
#include "base/host_flash.h"
#include "base/os_clip_data.h"
#include "base/setup_flags.h"
#include "gui/gui_bottom_bar.h"
#include "gui/gui_button.h"
#include "gui/gui_edit_line_ex.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_message_window.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "gui/gui_choice_button.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "mathdisplay/mth_box.h"
#include "mathdisplay/mth_bracket_field.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_field_state.h"
#include "mathdisplay/mth_row_box.h"
#include "mathdisplay/mth_text_box.h"
#include "mathdisplay/os_clip_expr.h"
#include "mathdisplay/mth_line_field.h"
#include "notefolio_session.h"
#include "os/os_app_table.h"
#include "os/os_application.h"
#include "os/os_launcher.h"
#include "os/os_tool_panel.h"
#include "os/dialogs/setup/os_setup_bars.h"

namespace tl {
namespace {

class NotefolioEndToEnd : public test::NotefolioSession {
protected:
    static std::string RowText(int index) {
        NfoWindow* w = Window();
        std::string text = "<none>";
        int i = 0;
        w->WalkRows([&](GuiObject* row) {
            if (i++ != index) return false;
            const MthEditor* editor = NfoRowEditor(row);
            text = editor != nullptr ? editor->GetText(false).Text() : "<strip>";
            return true;
        });
        return text;
    }
};

TEST_F(NotefolioEndToEnd, EvaluatesACalculationRowThenTakesTextInTheNextRow) {
    OpenNotefolio();
    Then([] {
        EXPECT_EQ(OsCurrentAppNumber(), OsApp::kNotefolio);
        ASSERT_NE(Window(), nullptr);
        EXPECT_EQ(Window()->RowCount(), 1);
        EXPECT_TRUE(NfoIsTextRow(Window()->FirstRow()));
    });
    ExpectScreen("notefolio_opened");
    // A calculation row before the empty text row: Insert > Calculation Row.
    Command(NfoCmd::kCalcRow);
    Then([] {
        NfoWindow* w = Window();
        ASSERT_EQ(w->RowCount(), 2);
        EXPECT_TRUE(NfoIsInputRow(w->FocusedRow()));
    });
    Type("1/3+1/6");
    ExpectScreen("notefolio_typed");
    Click(HostCmd::kExe);
    Then([] {
        NfoWindow* w = Window();
        EXPECT_EQ(RowText(0), "");
        EXPECT_EQ(RowText(1), "1/3+1/6");
        EXPECT_EQ(RowText(2), "((1)/(2))");
        EXPECT_TRUE(NfoIsInputRow(w->FocusedRow()));
        EXPECT_EQ(w->IndexOf(w->FocusedRow()), 3);
    });
    ExpectScreen("notefolio_evaluated");
    // The row-kind choice of the tool bar turns the new calculation row into
    // a text row, and text is typed there.
    Then([this] {
        GuiChoiceButton* choice = Window()->Commands().RowKindChoice();
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(choice->Id(), NfoCmd::kKindCalc);
        const GuiRect& f = choice->Frame();
        Tap((f.left + f.right) / 2, (f.top + f.bottom) / 2);
    });
    Then([] { EXPECT_EQ(Window()->Commands().RowKindChoice()->Id(), NfoCmd::kKindText); });
    Type("hello");
    Then([] {
        NfoWindow* w = Window();
        EXPECT_TRUE(NfoIsTextRow(w->FocusedRow()));
        EXPECT_EQ(RowText(w->IndexOf(w->FocusedRow())), "hello");
    });
    ExpectScreen("notefolio_text");
    ASSERT_TRUE(Run());
}

TEST_F(NotefolioEndToEnd, SavesTheNotebookAsAFileAndOpensItAgain) {
    OpenNotefolio();
    Type("plan");
    // The tool bar's save-as button: the notebook's file dialog over the
    // storage folders, the name typed, Save.
    QueueCommand(NfoCmd::kSaveAs);
    Then([] {
        ASSERT_NE(Dialog(), nullptr);
        EXPECT_STREQ(Dialog()->GetFolder().Text(), "main");
    });
    Type("TRIP");
    ExpectScreen("notefolio_save_as");
    TapButtonOf([] { return Dialog() ? Dialog()->Find(GuiButtonId::kYes, true) : nullptr; });
    Then([] {
        EXPECT_EQ(Dialog(), nullptr);
        std::uint32_t size = 0;
        int type = 0;
        std::uint16_t attributes = 0;
        EXPECT_EQ(HostFlashGetInfo("main.NFQ\\TRIP.NFX", &size, &type, &attributes), 0);
        EXPECT_STREQ(Window()->Doc().Name(), "TRIP.NFX");
        EXPECT_FALSE(Window()->IsModified());
    });
    // File > New asks before it empties the notebook; OK.
    QueueCommand(NfoCmd::kNew);
    TapButtonOf([]() -> GuiObject* {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        for (GuiObject* o = pm ? pm->FirstChild() : nullptr; o; o = o->NextSibling())
            if (o->TypeCode() == GuiType::kMessageWindow && o->IsShown()) return o->Find(GuiButtonId::kOk, true);
        return nullptr;
    });
    Then([] {
        EXPECT_EQ(Window()->RowCount(), 1);
        EXPECT_EQ(RowText(0), "");
    });
    // File > Open: the document is listed in "main"; its name typed and EXE.
    QueueCommand(NfoCmd::kOpen);
    Then([] { ASSERT_NE(Dialog(), nullptr); });
    Type("TRIP");
    Click(HostCmd::kExe);
    Then([] {
        EXPECT_EQ(Dialog(), nullptr);
        EXPECT_EQ(RowText(0), "plan");
        EXPECT_STREQ(Window()->Doc().Name(), "TRIP.NFX");
    });
    ExpectScreen("notefolio_reopened");
    ASSERT_TRUE(Run());
}

TEST_F(NotefolioEndToEnd, ALockedNotebookShowsItsMarkAndKeepsItsSetUp) {
    OpenNotefolio();
    Type("fixed");
    QueueCommand(NfoCmd::kSaveAs);
    Then([] { ASSERT_NE(Dialog(), nullptr); });
    Type("LOCKED");
    TapButtonOf([] { return Dialog() ? Dialog()->Find(GuiButtonId::kYes, true) : nullptr; });
    Then([] {
        EXPECT_EQ(Dialog(), nullptr);
        ASSERT_EQ(HostFlashSetAttributes("main.NFQ\\LOCKED.NFX", kFlashAttrNormal | kFlashAttrReadOnly), 0);
    });
    // Opened again, the file's lock puts the mark in front of the modes.
    QueueCommand(NfoCmd::kOpen);
    Then([] { ASSERT_NE(Dialog(), nullptr); });
    Type("LOCKED");
    TapButtonOf([] { return Dialog() ? Dialog()->Find(GuiButtonId::kOk, true) : nullptr; });
    // The warning that the file is locked, when one is shown, is closed.
    Then([this] {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        for (GuiObject* o = pm ? pm->FirstChild() : nullptr; o; o = o->NextSibling())
            if (o->TypeCode() == GuiType::kMessageWindow && o->IsShown()) {
                GuiObject* ok = o->Find(GuiButtonId::kOk, true);
                if (ok == nullptr) ok = o->Find(GuiButtonId::kYes, true);
                ASSERT_NE(ok, nullptr);
                const GuiRect& r = ok->Frame();
                Tap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
                return;
            }
    });
    Then([] {
        EXPECT_EQ(Dialog(), nullptr);
        EXPECT_TRUE(Window()->IsLocked());
        auto* bar = dynamic_cast<OsDocumentSetupBar*>(Window()->BottomBar());
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->Mark());
    });
    ExpectScreen("notefolio_locked");
    // A tap on the Assistant field leaves the mode as it is.
    TapButtonOf([]() -> GuiObject* {
        GuiBottomBar* bar = Window()->BottomBar();
        return bar ? bar->FindField(OsSetupBarId::kAssistant) : nullptr;
    });
    Then([] { EXPECT_EQ(OsGetSetupFlag(kFlagAssistant), 0); });
    ExpectScreen("notefolio_locked");
    ASSERT_TRUE(Run());
}

TEST_F(NotefolioEndToEnd, TheNotebookComesBackAfterTheApplicationIsLeftAndOpenedAgain) {
    OpenNotefolio();
    Type("kept");
    // The Menu key leaves Notefolio for the icon menu; the notebook is kept.
    Click(HostCmd::kMenu);
    Then([] {
        EXPECT_NE(OsCurrentAppNumber(), OsApp::kNotefolio);
        std::uint32_t size = 0;
        int type = 0;
        std::uint16_t attributes = 0;
        EXPECT_EQ(HostFlashGetInfo("main.NFQ\\Notefolio Save.NFX", &size, &type, &attributes), 0);
    });
    // Opened again through its launcher.
    Then([] { EXPECT_EQ(OsLaunchNotefolio(GuiGetPresentationManager()), 1); });
    Then([] {
        ASSERT_NE(Window(), nullptr);
        EXPECT_EQ(RowText(0), "kept");
    });
    ASSERT_TRUE(Run());
}


// A calculation row made as a person makes one, by the tool bar's row-kind
// choice or by Insert > Calculation Row with the pen, evaluates 1+2 on the
// PC's Enter and keeps its line with the result under it.
TEST_F(NotefolioEndToEnd, ACalculationRowEvaluatesOnEnterAndKeepsItsLine) {
    OpenNotefolio();
    TapButtonOf([]() -> GuiObject* { return Window()->Commands().RowKindChoice(); });
    Then([] { EXPECT_TRUE(NfoIsInputRow(Window()->FocusedRow())); });
    Type("1+2");
    Key(Qt::Key_Return);
    Then([] {
        NfoWindow* w = Window();
        ASSERT_GE(w->RowCount(), 2);
        EXPECT_EQ(RowText(0), "1+2");
        EXPECT_EQ(RowText(1), "3");
    });
    ExpectScreen("notefolio_calculation_row");
    Screenshot("notefolio-calculation");
    // The next row is a calculation row too: Insert > Calculation Row from
    // the menu there makes one more, which evaluates the same way.
    TapMenu({"Insert", "Calculation Row"});
    Then([] { EXPECT_TRUE(NfoIsInputRow(Window()->FocusedRow())); });
    Type("2*5");
    Key(Qt::Key_Return);
    Then([] {
        NfoWindow* w = Window();
        bool found = false;
        for (int i = 0; i + 1 < w->RowCount(); ++i)
            if (RowText(i) == "2*5") {
                found = true;
                EXPECT_EQ(RowText(i + 1), "10");
            }
        EXPECT_TRUE(found) << "the line 2*5 is gone";
        EXPECT_EQ(RowText(0), "1+2");
        EXPECT_EQ(RowText(1), "3");
    });
    ASSERT_TRUE(Run());
}

// The run tool on the first, empty row, then 1+2 and Enter: the line stays.
TEST_F(NotefolioEndToEnd, TheRunToolKeepsTheLineTypedAfterIt) {
    OpenNotefolio();
    TapButtonOf([]() -> GuiObject* { return Window()->IconPanel()->Find(NfoCmd::kRun, true); });
    Type("1+2");
    Key(Qt::Key_Return);
    Then([] {
        NfoWindow* w = Window();
        bool found = false;
        for (int i = 0; i < w->RowCount(); ++i) found = found || RowText(i) == "1+2";
        EXPECT_TRUE(found) << "the line 1+2 is gone";
    });
    ASSERT_TRUE(Run());
}

// A Main strip: inserted from Insert > Strip > Main, it opens its work area
// in the lower half; 1+1 and EXE there; its open button closes it. Saved as
// "A", emptied with New and opened again, the strip's history comes back
// when it is opened.
class NotefolioStripEndToEnd : public NotefolioEndToEnd {
protected:
    static NfoStripRow* FirstStrip() {
        NfoStripRow* found = nullptr;
        Window()->WalkRows([&](GuiObject* row) {
            found = dynamic_cast<NfoStripRow*>(row);
            return found != nullptr;
        });
        return found;
    }
    static MainWorkArea* WorkArea() {
        OsApplication* app = OsCurrentApplication();
        return app != nullptr ? dynamic_cast<MainWorkArea*>(app->OtherWindow(Window())) : nullptr;
    }
    static std::string WorkRow(int i) {
        MainWorkArea* work = WorkArea();
        MthLineField* row = work != nullptr && i < work->RowCount() ? work->Row(i) : nullptr;
        return row != nullptr ? row->GetEditor()->GetText(false).Text() : "<none>";
    }
    void TapOpenButton() {
        Then([this] {
            NfoStripRow* strip = FirstStrip();
            ASSERT_NE(strip, nullptr);
            const GuiRect r = strip->OpenButtonRect();
            Tap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        });
    }
    void OpenWithMainStrip() {
        OpenNotefolio();
        TapMenu({"Insert", "Strip", "Main"});
        Then([] {
            ASSERT_NE(FirstStrip(), nullptr);
            EXPECT_TRUE(FirstStrip()->IsOpen());
            ASSERT_NE(WorkArea(), nullptr);
            EXPECT_EQ(OsCurrentApplication()->LayoutMode(), OsLayout::kSplit);
        });
        Type("1+1");
        Click(HostCmd::kExe);
        Then([] {
            EXPECT_EQ(WorkRow(0), "1+1");
            EXPECT_EQ(WorkRow(1), "2");
        });
    }
};

TEST_F(NotefolioStripEndToEnd, AMainStripKeepsItsHistoryInTheSavedNotebook) {
    OpenWithMainStrip();
    ExpectScreen("notefolio_main_strip_open");
    // The open button of the open strip closes it.
    TapOpenButton();
    Then([] {
        EXPECT_FALSE(FirstStrip()->IsOpen());
        EXPECT_EQ(WorkArea(), nullptr);
        EXPECT_EQ(OsCurrentApplication()->LayoutMode(), OsLayout::kFull);
    });
    ExpectScreen("notefolio_main_strip_closed");
    QueueCommand(NfoCmd::kSaveAs);
    Then([] { ASSERT_NE(Dialog(), nullptr); });
    Type("A");
    TapButtonOf([] { return Dialog() ? Dialog()->Find(GuiButtonId::kYes, true) : nullptr; });
    Then([] {
        EXPECT_EQ(Dialog(), nullptr);
        EXPECT_STREQ(Window()->Doc().Name(), "A.NFX");
    });
    QueueCommand(NfoCmd::kNew);
    TapButtonOf([]() -> GuiObject* {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        for (GuiObject* o = pm ? pm->FirstChild() : nullptr; o; o = o->NextSibling())
            if (o->TypeCode() == GuiType::kMessageWindow && o->IsShown()) return o->Find(GuiButtonId::kOk, true);
        return nullptr;
    });
    Then([] {
        EXPECT_EQ(FirstStrip(), nullptr);
        EXPECT_EQ(Window()->RowCount(), 1);
    });
    QueueCommand(NfoCmd::kOpen);
    Then([] { ASSERT_NE(Dialog(), nullptr); });
    Type("A");
    Click(HostCmd::kExe);
    Then([] {
        EXPECT_EQ(Dialog(), nullptr);
        ASSERT_NE(FirstStrip(), nullptr);
        EXPECT_FALSE(FirstStrip()->IsOpen());
    });
    TapOpenButton();
    Then([] {
        ASSERT_NE(WorkArea(), nullptr);
        EXPECT_EQ(WorkRow(0), "1+1");
        EXPECT_EQ(WorkRow(1), "2");
    });
    ExpectScreen("notefolio_main_strip_back");
    ASSERT_TRUE(Run());
}

// The picture of a notebook with its Main strip open, taken by
// scripts/screenshot-notefolio under Xvfb, which names the file.
TEST_F(NotefolioStripEndToEnd, MainStripPicture) {
    const char* out = std::getenv("TL_NOTEFOLIO_PICTURE");
    if (!out) GTEST_SKIP() << "taken by scripts/screenshot-notefolio";
    OpenWithMainStrip();
    Then([this, out] { EXPECT_TRUE(Frame()->Widget()->grab().save(QString::fromUtf8(out), "PNG")); });
    ASSERT_TRUE(Run());
}

// A box of two lines on the clipboard, as Main offers a selection that
// holds a line break, pasted with Ctrl+V: a text row with the first line
// and, below it, a text row with the rest, still two-dimensional.
TEST_F(NotefolioEndToEnd, ABoxOfTwoLinesPastesAsATextRowAndTheBoxBelowIt) {
    OpenNotefolio();
    std::string firstLine;
    std::string secondLine;
    Then([&] {
        const auto& lineToBox = MthFieldGlobals().services.lineToBox;
        ASSERT_TRUE(static_cast<bool>(lineToBox));
        const RefHandle first = lineToBox(MbString("x^2"), 1, 0, 1, nullptr, nullptr);
        const RefHandle second = lineToBox(MbString("1/2"), 1, 0, 1, nullptr, nullptr);
        ASSERT_NE(MthBoxOf(first), nullptr);
        ASSERT_NE(MthBoxOf(second), nullptr);
        firstLine = MthBoxOf(first)->GetLinearText(nullptr).Text();
        secondLine = MthBoxOf(second)->GetLinearText(nullptr).Text();
        const RefHandle lineBreak(MthTextBox::FromString(MbString("\r")));
        const RefHandle box = MthJoinRow({first, lineBreak, second});
        auto clip = std::make_unique<OsClipExpr>(box);
        ASSERT_TRUE(clip->IsKind(OsClipKind::kExprWithLineBreak));
        OsCurrentApplication()->SetClipboard(std::move(clip));
    });
    Key(Qt::Key_V, Qt::ControlModifier);
    Then([&] {
        NfoWindow* w = Window();
        std::vector<GuiObject*> rows;
        w->WalkRows([&](GuiObject* row) {
            const MthEditor* editor = NfoRowEditor(row);
            if (editor != nullptr && editor->GetText(false).ByteLength() != 0) rows.push_back(row);
            return false;
        });
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_TRUE(NfoIsTextRow(rows[0]));
        EXPECT_TRUE(NfoIsTextRow(rows[1]));
        EXPECT_EQ(NfoRowEditor(rows[0])->GetText(false).Text(), firstLine);
        EXPECT_EQ(NfoRowEditor(rows[1])->GetText(false).Text(), secondLine);
        // The rest stays a box: not its linear text as a run.
        EXPECT_EQ(MthAsPlainText(NfoRowEditor(rows[1])->Root()), nullptr);
        EXPECT_NE(secondLine.find("/"), std::string::npos);
    });
    ExpectScreen("notefolio_box_pasted");
    Screenshot("notefolio-box-pasted");
    ASSERT_TRUE(Run());
}

// Two whole text rows selected with the pen; a text on the clipboard pasted
// with Ctrl+V or from the Edit menu: the selected rows give way to the
// pasted text (rows of their own for several lines, the next row's start
// for one line), and one Undo brings them back.
class NotefolioPasteEndToEnd : public NotefolioEndToEnd {
protected:
    // The texts of the rows that are not empty.
    static std::vector<std::string> Texts() {
        std::vector<std::string> out;
        Window()->WalkRows([&](GuiObject* row) {
            if (const MthEditor* editor = NfoRowEditor(row); editor != nullptr && editor->GetText(false).ByteLength() != 0)
                out.push_back(editor->GetText(false).Text());
            return false;
        });
        return out;
    }
    void PasteOverTwoSelectedRows(const char* clip, const std::function<void()>& paste,
                                  const std::vector<std::string>& pasted, const std::string& screen) {
        OpenNotefolio();
        Type("aaa");
        Key(Qt::Key_Return);
        Type("bbb");
        Key(Qt::Key_Return);
        Type("ccc");
        Then([this] {
            ASSERT_EQ(RowText(0), "aaa");
            ASSERT_EQ(RowText(1), "bbb");
            GuiObject* top = Window()->FirstRow();
            GuiObject* second = Window()->NextRow(top);
            Drag(top->Frame().left + 1, (top->Frame().top + top->Frame().bottom) / 2, second->Frame().right - 4,
                 (second->Frame().top + second->Frame().bottom) / 2);
        });
        Then([clip] {
            ASSERT_TRUE(Window()->Selection().Active());
            OsCurrentApplication()->SetClipboard(std::make_unique<OsClipText>(clip));
        });
        paste();
        Then([pasted] {
            EXPECT_FALSE(Window()->Selection().Active());
            EXPECT_EQ(Texts(), pasted);
        });
        ExpectScreen(screen);
        TapMenu({"Edit", "Undo/Redo"});
        Then([] { EXPECT_EQ(Texts(), (std::vector<std::string>{"aaa", "bbb", "ccc"})); });
    }
};

TEST_F(NotefolioPasteEndToEnd, CtrlVOverASelectionReplacesTheSelectedRows) {
    PasteOverTwoSelectedRows("xx\ryy", [this] { Key(Qt::Key_V, Qt::ControlModifier); }, {"xx", "yy", "ccc"},
                             "notefolio_selection_pasted_over");
    ASSERT_TRUE(Run());
}

TEST_F(NotefolioPasteEndToEnd, EditPasteOverASelectionReplacesTheSelectedRows) {
    PasteOverTwoSelectedRows("xx", [this] { TapMenu({"Edit", "Paste"}); }, {"xxccc"},
                             "notefolio_selection_pasted_over_one_line");
    ASSERT_TRUE(Run());
}

// A Graph strip's title tapped and typed; saved, emptied and opened again,
// the title is there.
TEST_F(NotefolioStripEndToEnd, AStripsTypedTitleComesBackWithTheSavedNotebook) {
    OpenNotefolio();
    TapMenu({"Insert", "Strip", "Graph"});
    Then([] { ASSERT_NE(FirstStrip(), nullptr); });
    TapOn([]() -> GuiObject* { return FirstStrip()->TitleField(); });
    Type("parabola");
    Then([] {
        ASSERT_NE(FirstStrip()->TitleEditor(), nullptr);
        EXPECT_STREQ(FirstStrip()->TitleEditor()->GetText(false).Text(), "parabola");
    });
    ExpectScreen("notefolio_strip_titled");
    Screenshot("notefolio-strip-titled");
    SaveEmptyAndReopen("T");
    Then([] {
        ASSERT_NE(FirstStrip(), nullptr);
        EXPECT_STREQ(FirstStrip()->TitleEditor()->GetText(false).Text(), "parabola");
    });
    ExpectScreen("notefolio_strip_title_reopened");
    Screenshot("notefolio-strip-title-reopened");
    ASSERT_TRUE(Run());
}

// A closed strip opened from its button while another row has the focus:
// the focus moves to the strip's title before its window takes it, so the
// title is what the notebook gives the keys back to.
TEST_F(NotefolioStripEndToEnd, OpeningAStripMovesTheNotebooksFocusToItsTitle) {
    OpenNotefolio();
    TapMenu({"Insert", "Strip", "Graph"});
    TapOpenButton();
    Then([this] {
        ASSERT_FALSE(FirstStrip()->IsOpen());
        GuiObject* after = Window()->NextRow(FirstStrip());
        ASSERT_NE(after, nullptr);
        Tap(after->Frame().left + 20, (after->Frame().top + after->Frame().bottom) / 2);
    });
    Type("below");
    TapOpenButton();
    Then([] {
        ASSERT_TRUE(FirstStrip()->IsOpen());
        EXPECT_EQ(Window()->FocusChild(), FirstStrip()->TitleEditor());
        EXPECT_STREQ(NfoRowEditor(Window()->NextRow(FirstStrip()))->GetText(false).Text(), "below");
    });
    ExpectScreen("notefolio_strip_opened_from_button");
    ASSERT_TRUE(Run());
}

// Three rows across a strip selected with the pen and deleted: Undo brings
// the rows back and the selection with them, highlighted.
TEST_F(NotefolioStripEndToEnd, UndoingADeletionAcrossAStripBringsTheSelectionBack) {
    OpenNotefolio();
    Type("top");
    TapMenu({"Insert", "Strip", "Graph"});
    // The row after the strip takes a text.
    Then([this] {
        GuiObject* after = Window()->NextRow(FirstStrip());
        ASSERT_NE(after, nullptr);
        ASSERT_TRUE(NfoIsTextRow(after));
        Tap(after->Frame().left + 20, (after->Frame().top + after->Frame().bottom) / 2);
    });
    Type("below");
    Then([this] {
        GuiObject* top = Window()->FirstRow();
        GuiObject* below = Window()->NextRow(FirstStrip());
        ASSERT_EQ(RowText(0), "top");
        Drag(top->Frame().left + 4, (top->Frame().top + top->Frame().bottom) / 2, below->Frame().right - 4,
             (below->Frame().top + below->Frame().bottom) / 2);
    });
    Then([] {
        EXPECT_TRUE(Window()->Selection().Active());
        EXPECT_EQ(Window()->Selection().Spans().size(), 3u);
    });
    ExpectScreen("notefolio_selection_across_strip");
    Key(Qt::Key_Backspace);
    Then([] {
        EXPECT_FALSE(Window()->Selection().Active());
        EXPECT_EQ(FirstStrip(), nullptr);
        EXPECT_NE(RowText(0), "top");
    });
    TapMenu({"Edit", "Undo/Redo"});
    Then([] {
        NfoWindow* w = Window();
        ASSERT_NE(FirstStrip(), nullptr);
        EXPECT_EQ(RowText(0), "top");
        EXPECT_EQ(RowText(w->IndexOf(w->NextRow(FirstStrip()))), "below");
        EXPECT_TRUE(w->Selection().Active());
        EXPECT_EQ(w->Selection().Spans().size(), 3u);
        EXPECT_TRUE(NfoRowEditor(w->NextRow(FirstStrip()))->Caret().IsAllSelected())
            << "the last row highlighted whole";
    });
    ExpectScreen("notefolio_selection_undone");
    Screenshot("notefolio-selection-undone");
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
