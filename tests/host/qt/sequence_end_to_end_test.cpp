// Sequence through the real program: opened from the icon menu, aₙ₊₁ = aₙ + 2
// with a₀ = 1 entered in the editor's rows and stored with EXE (which
// selects it), the table opened from the editor's tool bar, and the sum
// column switched on. The session checks after every step that the LCD
// views show the frame buffer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_item.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/dialogs/grf_input_dialogs.h"
#include "apps/graph/shared/window/graph_window.h"
#include "apps/graphfamily/seq_definitions.h"
#include "apps/graphfamily/seq_menus.h"
#include "apps/graphfamily/seq_table_compute.h"
#include "apps/graphfamily/sequence_editor.h"
#include "apps/graphfamily/sequence_run_window.h"
#include "apps/graphfamily/sequence_table_window.h"
#include "base/setup_flags.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_formula_line.h"
#include "gui/gui_icon_button.h"
#include "gui/gui_menu_bar.h"
#include "gui/gui_menu_item.h"
#include "gui/gui_presentation_manager.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_line_field.h"
#include "numbers/bcd_text.h"
#include "os/os_app_table.h"
#include "os/os_application.h"
#include "os/os_dialog.h"
#include "os/os_launcher.h"
#include "os/os_messages.h"
#include "os/os_tool_panel.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

class SequenceEndToEnd : public test::HandheldSession {
protected:
    static SequenceEditorWindow* Editor() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<SequenceEditorWindow*>(
                         app->WindowOfType(SequenceEditorWindow::kWindowType))
                   : nullptr;
    }
    static GraphWindow* Graph() {
        OsApplication* app = OsCurrentApplication();
        if (!app) return nullptr;
        for (OsAppView* w : {app->ActiveWindow(), app->ActivePartner()})
            if (auto* g = dynamic_cast<GraphWindow*>(w)) return g;
        return nullptr;
    }
    // The modal dialog on show, if any.
    static OsDialog* Dialog() {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        for (GuiObject* c = pm ? pm->FirstChild() : nullptr; c; c = c->NextSibling())
            if (auto* d = dynamic_cast<OsDialog*>(c)) return d;
        return nullptr;
    }
    static std::string Stored(int code) {
        BcdReal v{};
        GrfReadCodeNumber(code, &v);
        char text[kBcdTextCapacity] = {};
        BcdToTextNormalZ(v, text);
        return text;
    }
    static SequenceTableWindow* Table() {
        OsApplication* app = OsCurrentApplication();
        if (!app) return nullptr;
        for (OsAppView* w : {app->MainWindow(), app->ActiveWindow(), app->ActivePartner()})
            if (auto* t = dynamic_cast<SequenceTableWindow*>(w)) return t;
        return nullptr;
    }
    void TapOn(std::function<GuiObject*()> find) {
        Then([this, find] {
            GuiObject* object = find();
            ASSERT_NE(object, nullptr);
            const GuiRect& f = object->Frame();
            Tap((f.left + f.right) / 2, (f.top + f.bottom) / 2);
        });
    }
    // Sequence is the eleventh icon: row 5, column 0 of the two-column grid.
    void Launch() {
        Key(Qt::Key_Right);
        for (int i = 0; i < 5; ++i) Key(Qt::Key_Down);
        Click(HostCmd::kExe);
    }
    static std::string Cell(int row, int column) {
        BcdReal v{};
        if (GrfReadResultCell("system", kSeqResultName, row, column, &v) != 0) return "?";
        char text[kBcdTextCapacity] = {};
        BcdToTextNormalZ(v, text);
        return text;
    }
    // From the icon menu: aₙ₊₁ = aₙ + 2 and a₀ = 1 stored with EXE, the sum
    // column on, then the table from the editor's tool bar.
    void EnterOddNumbers() {
        DefineOddNumbers();
        OpenTable();
    }
    void DefineOddNumbers() {
        Launch();
        Then([] {
            EXPECT_EQ(OsCurrentAppNumber(), OsApp::kSequence);
            ASSERT_NE(Editor(), nullptr);
            ASSERT_EQ(Editor()->Panel()->Rows().size(), 6u);
            EXPECT_EQ(Editor()->Panel()->Rows()[0]->Label(), "a\xEC\xFE\xEC\xFA\xEC\xF1:");
            // The sum column and n from 0, as the Setup menu and the range
            // dialog set them.
            OsSetSetupFlag(7, 1);
            GrfWriteCodeNumber(kSeqStartCode, GrfRealInt(0));
        });
        TapOn([] { return Editor()->Panel()->Rows()[0]->Box(); });
        // aₙ comes from the variable menu; the rest is typed.
        TapNameItem(SeqMenuCommand::kTerm);
        Type("+2");
        Key(Qt::Key_Return);
        ExpectDefinition(SeqType::kNext, "a\xEC\xFE+2");
        Then([] { EXPECT_TRUE(Editor()->Panel()->Rows()[0]->Selected()); });
        // The a₀ row shows the reset value 0: it is replaced by 1.
        Key(Qt::Key_End);
        Key(Qt::Key_Backspace);
        Type("1");
        Key(Qt::Key_Return);
        Then([] {
            BcdReal a0{};
            GrfReadCodeNumber(SeqDefinitionCode(3136, 1, 1), &a0);
            char text[kBcdTextCapacity] = {};
            BcdToTextNormalZ(a0, text);
            EXPECT_STREQ(text, "1");
        });
    }
    // The tool bar's derived-column choice shows the plain table: its face
    // opens it.
    void OpenTable() {
        TapOn([]() -> GuiObject* {
            OsAppToolPanel* panel = Editor() ? Editor()->IconPanel() : nullptr;
            GuiIconButton* choice = DerivedChoice(panel);
            return choice ? choice->Find(GuiIconButton::kFaceId, true) : nullptr;
        });
    }
    // a's stored definition of the type, selected.
    void ExpectDefinition(int type, const std::string& want) {
        Then([type, want] {
            std::string text;
            bool selected = false;
            ASSERT_EQ(SeqReadSettingForCommand(1, text, selected, type), 1);
            EXPECT_EQ(text, want);
            EXPECT_TRUE(selected);
        });
    }
    // The tool bar's choice whose first choice is the command.
    static GuiIconButton* ChoiceOf(GuiObject* panel, std::uint16_t first) {
        for (GuiObject* o = panel ? panel->FirstChild() : nullptr; o; o = o->NextSibling()) {
            auto* b = dynamic_cast<GuiIconButton*>(o);
            if (b && b->Table() && b->Table()[0].id == first) return b;
            if (GuiIconButton* inner = ChoiceOf(o, first)) return inner;
        }
        return nullptr;
    }
    // The one whose first picture is the plain table.
    static GuiIconButton* DerivedChoice(GuiObject* panel) { return ChoiceOf(panel, 3104); }
    void TapTool(std::uint16_t command) {
        TapOn([command]() -> GuiObject* {
            OsAppView* view = OsCurrentApplication() ? OsCurrentApplication()->ActiveWindow() : nullptr;
            OsAppToolPanel* panel = view ? view->IconPanel() : nullptr;
            return panel ? panel->Find(command, true) : nullptr;
        });
    }
    // The "n,aₙ" menu of the active window, then its item.
    void TapNameItem(int command) {
        TapOn([]() -> GuiObject* {
            OsAppView* view = OsCurrentApplication() ? OsCurrentApplication()->ActiveWindow() : nullptr;
            return view && view->MenuBar() ? view->MenuBar()->FindItemByText(SeqNameMenuTitle())
                                           : nullptr;
        });
        TapOn([command]() -> GuiObject* {
            OsAppView* view = OsCurrentApplication() ? OsCurrentApplication()->ActiveWindow() : nullptr;
            return view && view->MenuBar() ? view->MenuBar()->Find(std::uint16_t(command), true)
                                           : nullptr;
        });
    }
    void TapMenuText(int title, int item) {
        for (int text : {title, item})
            TapOn([text]() -> GuiObject* {
                OsAppView* view =
                    OsCurrentApplication() ? OsCurrentApplication()->ActiveWindow() : nullptr;
                const char* t = OsGetMessage(text);
                return view && view->MenuBar() && t ? view->MenuBar()->FindItemByText(t) : nullptr;
            });
    }
};

TEST_F(SequenceEndToEnd, TabulatesOddNumbersWithSums) {
    EnterOddNumbers();
    Then([] {
        SequenceTableWindow* t = Table();
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->Rows(), 6);
        const char* terms[] = {"1", "3", "5", "7", "9", "11"};
        const char* sums[] = {"1", "4", "9", "16", "25", "36"};
        for (int r = 0; r < 6; ++r) {
            EXPECT_EQ(Cell(r + 1, 1), std::to_string(r));
            EXPECT_EQ(Cell(r + 1, 2), terms[r]);
            EXPECT_EQ(Cell(r + 1, 3), sums[r]);
        }
        EXPECT_TRUE(test::MatchesGolden(LcdRaster(), "sequence_table", "graphfamily"));
    });
    ASSERT_TRUE(Run());
}

TEST_F(SequenceEndToEnd, RangeDialogSetsTheRowsOfTheTable) {
    DefineOddNumbers();
    TapTool(3006);
    Tick(2);
    // Start and End, each typed over the shown value, then OK.
    for (const char* typed : {"3", "5"}) {
        Key(Qt::Key_End);
        for (int i = 0; i < 3; ++i) Key(Qt::Key_Backspace);
        Type(typed);
        if (*typed == '3') Key(Qt::Key_Return);
    }
    TapOn([]() -> GuiObject* {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        GuiObject* ok = nullptr;
        for (GuiObject* c = pm->FirstChild(); c; c = c->NextSibling())
            if (auto* d = dynamic_cast<OsDialog*>(c)) ok = d->Find(GuiButtonId::kOk, true);
        return ok;
    });
    Tick(2);
    Then([] {
        BcdReal start{}, end{};
        GrfReadCodeNumber(kSeqStartCode, &start);
        GrfReadCodeNumber(kSeqEndCode, &end);
        char a[kBcdTextCapacity] = {}, b[kBcdTextCapacity] = {};
        BcdToTextNormalZ(start, a);
        BcdToTextNormalZ(end, b);
        EXPECT_STREQ(a, "3");
        EXPECT_STREQ(b, "5");
    });
    OpenTable();
    Then([] {
        SequenceTableWindow* t = Table();
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->Rows(), 3);
        const char* terms[] = {"7", "9", "11"};
        const char* sums[] = {"16", "25", "36"};
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(Cell(r + 1, 1), std::to_string(r + 3));
            EXPECT_EQ(Cell(r + 1, 2), terms[r]);
            EXPECT_EQ(Cell(r + 1, 3), sums[r]);
        }
    });
    ASSERT_TRUE(Run());
}

TEST_F(SequenceEndToEnd, RunWindowSumsOverARangeAndKeepsTheTableRange) {
    DefineOddNumbers();
    TapTool(216);
    Tick(2);
    // Σ( and aₙ from the name menu, the range typed.
    TapNameItem(SeqMenuCommand::kSum);
    TapNameItem(SeqMenuCommand::kTerm);
    Type(",2,4)");
    Key(Qt::Key_Return);
    Tick(2);
    Then([] {
        auto* run = dynamic_cast<SequenceRunWindow*>(OsCurrentApplication()->ActiveWindow());
        ASSERT_NE(run, nullptr);
        ASSERT_GE(run->RowCount(), 2);
        MthEditor* result = run->Row(1)->GetEditor();
        ASSERT_NE(result, nullptr);
        const MbString text = MthEditGetText(*result, false);
        EXPECT_STREQ(text.Text(), "21");  // 5 + 7 + 9
        BcdReal start{}, end{};
        GrfReadCodeNumber(kSeqStartCode, &start);
        GrfReadCodeNumber(kSeqEndCode, &end);
        char a[kBcdTextCapacity] = {}, b[kBcdTextCapacity] = {};
        BcdToTextNormalZ(start, a);
        BcdToTextNormalZ(end, b);
        EXPECT_STREQ(a, "0");
        EXPECT_STREQ(b, "5");
        // Its tool bar: the derived-column choice, the editor, View Window and
        // the range.
        ASSERT_NE(run->IconPanel(), nullptr);
        EXPECT_NE(DerivedChoice(run->IconPanel()), nullptr);
        for (std::uint16_t id : {std::uint16_t(210), std::uint16_t(1905), std::uint16_t(3006)})
            EXPECT_NE(run->IconPanel()->Find(id, true), nullptr) << id;
    });
    // Back in the entry, the formula line shows what it holds.
    TapOn([]() -> GuiObject* {
        auto* run = dynamic_cast<SequenceRunWindow*>(OsCurrentApplication()->ActiveWindow());
        return run ? run->Row(0) : nullptr;
    });
    Then([] {
        auto* run = dynamic_cast<SequenceRunWindow*>(OsCurrentApplication()->ActiveWindow());
        ASSERT_NE(run, nullptr);
        const char* shown = run->FormulaLine()->Text();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(std::string(shown), "\xEE\x51(a\xEC\xFE,2,4)");
    });
    ASSERT_TRUE(Run());
}

// Fibonacci: type a₀, a₁ from the Type menu, aₙ₊₂ = aₙ₊₁ + aₙ from the
// name menu, a₀ = 0 and a₁ = 1 typed, then the table.
TEST_F(SequenceEndToEnd, FibonacciFromTheTwoStepType) {
    Launch();
    Then([] {
        ASSERT_NE(Editor(), nullptr);
        GrfWriteCodeNumber(kSeqStartCode, GrfRealInt(0));
        GrfWriteCodeNumber(kSeqEndCode, GrfRealInt(5));
    });
    TapMenuText(719, 805);
    TapOn([] { return Editor()->Panel()->Rows()[0]->Box(); });
    TapNameItem(SeqMenuCommand::kTerm + 1);
    Type("+");
    TapNameItem(SeqMenuCommand::kTerm);
    Key(Qt::Key_Return);
    for (const char* typed : {"0", "1"}) {
        Key(Qt::Key_End);
        Key(Qt::Key_Backspace);
        Type(typed);
        Key(Qt::Key_Return);
    }
    ExpectDefinition(SeqType::kTwoStep, "a\xEC\xFE\xEC\xFA\xEC\xF1+a\xEC\xFE");
    OpenTable();
    Then([] {
        SequenceTableWindow* t = Table();
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->Rows(), 6);
        const char* terms[] = {"0", "1", "1", "2", "3", "5"};
        for (int r = 0; r < 6; ++r) EXPECT_EQ(Cell(r + 1, 2), terms[r]) << "n = " << r;
    });
    ASSERT_TRUE(Run());
}

// The Explicit tab: its tool bar has n in place of the type choice, and n
// typed from it goes into the definition.
TEST_F(SequenceEndToEnd, ExplicitTabTypesNFromTheToolBar) {
    Launch();
    Tap(68, 41);  // the "Explicit" tab
    Tick(2);
    Then([] {
        ASSERT_NE(Editor(), nullptr);
        ASSERT_TRUE(Editor()->Panel()->ExplicitMode());
        OsAppToolPanel* panel = Editor()->IconPanel();
        EXPECT_EQ(ChoiceOf(panel, SeqType::kNext), nullptr);
        EXPECT_NE(panel->Find(SeqMenuCommand::kN, true), nullptr);
        EXPECT_NE(DerivedChoice(panel), nullptr);
    });
    TapOn([] { return Editor()->Panel()->Rows()[0]->Box(); });
    TapTool(SeqMenuCommand::kN);
    Type("^2");
    Key(Qt::Key_Return);
    ExpectDefinition(SeqType::kExplicit, "n^2");
    // Delete on the tool bar empties the box: the definition goes.
    TapOn([] { return Editor()->Panel()->Rows()[0]->Box(); });
    TapTool(1029);
    Then([] {
        EXPECT_EQ(Editor()->Panel()->Rows()[0]->Text(), "");
        std::string text;
        bool selected = true;
        EXPECT_EQ(SeqReadSettingForCommand(1, text, selected, SeqType::kExplicit), 0);
    });
    ASSERT_TRUE(Run());
}

// The tool bar's type choice: its grid opened with the arrow, the third
// picture (a₀, a₁) picked with the cursor and EXE.
TEST_F(SequenceEndToEnd, TypeChoiceOfTheToolBarSwitchesTheType) {
    DefineOddNumbers();
    TapOn([]() -> GuiObject* {
        GuiIconButton* choice = ChoiceOf(Editor() ? Editor()->IconPanel() : nullptr, SeqType::kNext);
        return choice ? choice->Find(GuiIconButton::kArrowId, true) : nullptr;
    });
    Tick(2);
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    Key(Qt::Key_Return);
    Tick(2);
    Then([] {
        ASSERT_NE(Editor(), nullptr);
        EXPECT_EQ(Editor()->Panel()->Type(), SeqType::kTwoStep);
        EXPECT_EQ(OsGetSetupFlag(30), 2);
    });
    ASSERT_TRUE(Run());
}

TEST_F(SequenceEndToEnd, TypeMenuSwitchesToTwoStepsAndKeepsTheOneStepText) {
    DefineOddNumbers();
    TapMenuText(719, 805);
    Tick(2);
    Then([] {
        SequenceEditorWindow* e = Editor();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Panel()->Type(), SeqType::kTwoStep);
        const auto& rows = e->Panel()->Rows();
        ASSERT_EQ(rows.size(), 9u);
        EXPECT_EQ(rows[0]->Label(), "a\xEC\xFE\xEC\xFA\xEC\xF2:");
        EXPECT_EQ(rows[1]->Label(), "a\xEC\xF0=");
        EXPECT_EQ(rows[2]->Label(), "a\xEC\xF1=");
        std::string text;
        bool selected = false;
        EXPECT_EQ(SeqReadSettingForCommand(1, text, selected, SeqType::kNext), 1);
        EXPECT_EQ(text, "a\xEC\xFE+2");
        // The name menu follows the type: aₙ₊₁ now, aₙ₊₂ and aₙE never here.
        GuiMenuBar* bar = e->MenuBar();
        ASSERT_NE(bar, nullptr);
        auto item = [bar](int c) { return dynamic_cast<GuiMenuItem*>(bar->Find(std::uint16_t(c), true)); };
        ASSERT_NE(item(3160), nullptr);
        EXPECT_TRUE(item(3159)->IsEnabled());
        EXPECT_TRUE(item(3160)->IsEnabled());
        EXPECT_FALSE(item(3161)->IsEnabled());
        EXPECT_FALSE(item(3168)->IsEnabled());
        EXPECT_TRUE(item(3138)->IsChecked());
        EXPECT_FALSE(item(3136)->IsChecked());
    });
    ASSERT_TRUE(Run());
}

// The web plot from the editor's tool bar: the graph window draws the
// sequence with y = x and traces it.
TEST_F(SequenceEndToEnd, WebPlotButtonOfTheEditorDrawsTheWeb) {
    DefineOddNumbers();
    Then([] {
        ASSERT_NE(Editor(), nullptr);
        EXPECT_NE(Editor()->IconPanel()->Find(3189, true), nullptr);
    });
    TapTool(3189);
    Tick(2);
    Then([] {
        GraphWindow* g = Graph();
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->PendingPlot(), 3189);
        const GraphController& c = g->Controller();
        ASSERT_EQ(c.ItemCount, 2);
        EXPECT_EQ(c.Items[0]->Text, "a\xEC\xFE+2");
        EXPECT_EQ(c.Items[1]->Text, "x");
        EXPECT_EQ(g->Mode(), GrfMode::kTrace);
    });
    ASSERT_TRUE(Run());
}

// Return goes down the range dialog's rows; on the End row it stores both
// values and closes the dialog.
TEST_F(SequenceEndToEnd, ReturnOnTheEndRowClosesTheRangeDialog) {
    DefineOddNumbers();
    TapTool(3006);
    Tick(2);
    for (const char* typed : {"2", "4"}) {
        Key(Qt::Key_End);
        for (int i = 0; i < 3; ++i) Key(Qt::Key_Backspace);
        Type(typed);
        Key(Qt::Key_Return);
    }
    Tick(2);
    Then([] {
        EXPECT_EQ(Dialog(), nullptr);
        EXPECT_EQ(Stored(kSeqStartCode), "2");
        EXPECT_EQ(Stored(kSeqEndCode), "4");
    });
    // A row that does not convert shows its error and keeps the dialog open
    // on that row.
    TapTool(3006);
    Tick(2);
    Key(Qt::Key_Down);
    Key(Qt::Key_End);
    Type("+");
    Key(Qt::Key_Return);
    Tick(2);
    Key(Qt::Key_Escape);  // the error box
    Tick(2);
    Then([] {
        ASSERT_NE(Dialog(), nullptr);
        EXPECT_EQ(GuiGetPresentationManager()->KeyOwner(),
                  Dialog()->Find(GrfInputDialog::kSecondId, true));
    });
    // Cancel: nothing stored.
    TapOn([]() -> GuiObject* { return Dialog() ? Dialog()->Find(GuiButtonId::kCancel, true) : nullptr; });
    Tick(2);
    Then([] {
        EXPECT_EQ(Dialog(), nullptr);
        EXPECT_EQ(Stored(kSeqEndCode), "4");
    });
    ASSERT_TRUE(Run());
}

// A row stored in the editor while the sequence graph is on show beside it
// has the graph drawn again from the new definition.
TEST_F(SequenceEndToEnd, StoredRowRedrawsTheSequenceGraphOnShow) {
    DefineOddNumbers();
    Then([] { OsSetSetupFlag(7, 0); });  // no question of sequence or sum
    OpenTable();
    TapTool(3111);
    Tick(2);
    // The editor back beside the graph, from the graph's tool bar.
    TapTool(210);
    Tick(2);
    Then([] {
        GraphWindow* g = Graph();
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(OsCurrentApplication()->ActiveWindow(), Editor());
        EXPECT_EQ(g->PendingPlot(), 3135);
        ASSERT_GE(g->Controller().ItemCount, 1);
        EXPECT_EQ(g->Controller().Items[0]->Text, "a\xEC\xFE+2");
    });
    TapOn([] { return Editor()->Panel()->Rows()[0]->Box(); });
    Key(Qt::Key_End);
    Key(Qt::Key_Backspace);
    Type("3");
    Key(Qt::Key_Return);
    Tick(2);
    Then([] {
        GraphWindow* g = Graph();
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->PendingPlot(), 3135);
        ASSERT_GE(g->Controller().ItemCount, 1);
        EXPECT_EQ(g->Controller().Items[0]->Text, "a\xEC\xFE+3");
    });
    ASSERT_TRUE(Run());
}

// The picture of the Sequence table, taken by scripts/screenshot-sequence
// under Xvfb, which names the file; skipped otherwise.
TEST_F(SequenceEndToEnd, TablePicture) {
    const char* out = std::getenv("TL_SEQUENCE_PICTURE");
    if (!out) GTEST_SKIP() << "taken by scripts/screenshot-sequence";
    EnterOddNumbers();
    Then([this, out] {
        ASSERT_NE(Table(), nullptr);
        EXPECT_TRUE(Frame()->Widget()->grab().save(QString::fromUtf8(out), "PNG"));
    });
    ASSERT_TRUE(Run());
}

// Opened again from the icon menu, the first row takes the keys after what
// it holds.
TEST_F(SequenceEndToEnd, TypingAfterReopeningAppendsToTheDefinition) {
    DefineOddNumbers();
    Click(HostCmd::kMenu);
    Then([] { ASSERT_NE(OsCurrentAppNumber(), OsApp::kSequence); });
    Launch();
    Type("+1");
    Then([] {
        ASSERT_NE(Editor(), nullptr);
        EXPECT_EQ(Editor()->Panel()->Rows()[0]->Text(), "a\xEC\xFE+2+1");
    });
    ASSERT_TRUE(Run());
}

// Right after opening: a tap on the aₙ₊₁ row's label, n,aₙ > aₙ inserts aₙ
// in that row, and the keys typed next go on there, not to the table
// window's entry line.
TEST_F(SequenceEndToEnd, NameMenuInsertsTheTermInTheTappedRow) {
    Launch();
    // The a₀ row first, so that the tap has to move the keys.
    TapOn([] { return Editor()->Panel()->Rows()[1]->Box(); });
    Then([this] {
        ASSERT_NE(Editor(), nullptr);
        const GuiRect& f = Editor()->Panel()->Rows()[0]->Frame();
        Tap(f.left + 2 + SequenceRow::kMarkSize + 5, (f.top + f.bottom) / 2);
    });
    TapNameItem(SeqMenuCommand::kTerm);
    Type("+1");
    Then([] {
        MthEditor* editor = Editor()->Panel()->Rows()[0]->Box()->GetEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(std::string(editor->GetText(false).Text()), "a\xEC\xFE+1");
        EXPECT_EQ(GuiGetPresentationManager()->KeyOwner(), editor);
        EXPECT_FALSE(Editor()->Panel()->Rows()[0]->Selected()) << "the tap was on the label, not the mark";
    });
    ASSERT_TRUE(Run());
}

// As a new user, with nothing set beforehand: aₙ₊₁ = aₙ + 2 from the name
// menu and the keys; in the a₀ row, which EXE reached with its caret after
// the 0, the 0 rubbed out and 1 typed; then the tool whose picture is a
// table. It lists 3, 5, 7, 9, 11 for n = 1 to 5. No other tool shows a
// table, and every tool of the table's own bar shows its picture.
TEST_F(SequenceEndToEnd, TheToolShowingATableListsTheTerms) {
    Launch();
    TapNameItem(SeqMenuCommand::kTerm);
    Type("+2");
    Key(Qt::Key_Return);
    Key(Qt::Key_Backspace);
    Type("1");
    Key(Qt::Key_Return);
    Then([] {
        EXPECT_EQ(Stored(SeqDefinitionCode(SeqType::kNext, 1, 1)), "1");
        // The run window and the range show no table: the picture of Graph
        // & Table's table tool is the derived-column choice's alone.
        const GuiBitmap* table = GrfGraphToolIcon(GrfCommand::kOpenTable);
        ASSERT_NE(table, nullptr);
        const auto looksLikeTable = [table](const GuiBitmap* b) {
            const std::size_t bytes = std::size_t((table->width + 7) / 8) * table->height;
            return b && b->width == table->width && b->height == table->height &&
                   std::memcmp(b->data, table->data, bytes) == 0;
        };
        OsAppToolPanel* panel = Editor()->IconPanel();
        ASSERT_NE(panel, nullptr);
        for (std::uint16_t id : {std::uint16_t(216), std::uint16_t(3006)}) {
            auto* button = dynamic_cast<GuiBitmapButton*>(panel->Find(id, true));
            ASSERT_NE(button, nullptr) << id;
            EXPECT_FALSE(looksLikeTable(button->Bitmap())) << id;
        }
    });
    ExpectScreen("sequence_editor_tools");
    OpenTable();
    Then([] {
        SequenceTableWindow* t = Table();
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->Rows(), 5);
        const char* terms[] = {"3", "5", "7", "9", "11"};
        for (int r = 0; r < 5; ++r) {
            EXPECT_EQ(Cell(r + 1, 1), std::to_string(r + 1));
            EXPECT_EQ(Cell(r + 1, 2), terms[r]);
        }
        ASSERT_NE(t->IconPanel(), nullptr);
        int buttons = 0;
        std::function<void(GuiObject*)> look = [&](GuiObject* o) {
            for (GuiObject* c = o->FirstChild(); c; c = c->NextSibling()) {
                if (auto* b = dynamic_cast<GuiBitmapButton*>(c)) {
                    ++buttons;
                    EXPECT_NE(b->Bitmap(), nullptr) << "tool " << b->Id();
                }
                look(c);
            }
        };
        look(t->IconPanel());
        EXPECT_GE(buttons, 6);
    });
    ExpectScreen("sequence_table_odd_numbers");
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
