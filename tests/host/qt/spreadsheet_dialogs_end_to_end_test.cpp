// The Spreadsheet's dialogs and statistics through the real program: the
// Edit menu's Goto Cell, Fill Sequence and Number Format answered with the
// pen and the keys, the Calc menu's One-Variable over a typed column, and
// the calculation wizard working on the sheet. The session checks after
// every event that the LCD views show the frame buffer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "algebra/text/expr_ref.h"
#include "apps/spreadsheet/sheet_cell.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_format_dialogs.h"
#include "apps/spreadsheet/sheet_grid_view.h"
#include "apps/spreadsheet/sheet_range_dialogs.h"
#include "apps/spreadsheet/sheet_ref_keyboard.h"
#include "apps/spreadsheet/sheet_var_io.h"
#include "apps/main/var_manager_window.h"
#include "apps/spreadsheet/sheet_stat_link.h"
#include "apps/spreadsheet/sheet_window.h"
#include "apps/statistics/stat_command_table.h"
#include "apps/statistics/stat_input_page.h"
#include "apps/statistics/stat_result_lines.h"
#include "apps/statistics/stat_result_window.h"
#include "apps/statistics/stat_sheet_output_panel.h"
#include "apps/statistics/stat_wizard_fields.h"
#include "apps/statistics/stat_wizard_results.h"
#include "apps/statistics/stat_wizard_window.h"
#include "base/mb_string.h"
#include "base/os_var_services.h"
#include "gui/gui_button.h"
#include "gui/gui_item_group.h"
#include "gui/gui_menu_bar.h"
#include "gui/gui_menu_item.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "gui/gui_toggle_button.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "os/dialogs/keyboard/os_kbd_key_row.h"
#include "os/dialogs/keyboard/os_kbd_keys.h"
#include "os/os_app_table.h"
#include "os/os_application.h"

namespace tl {
namespace {

class SpreadsheetDialogsEndToEnd : public test::HandheldSession {
protected:
    static SheetWindow* Window() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<SheetWindow*>(app->WindowOfType(SheetWindow::kWindowType)) : nullptr;
    }
    static std::string Cell(int row, int column) {
        const SheetCell* cell = Window() ? Window()->Doc().CellAt(row, column) : nullptr;
        return cell ? cell->ValueText() : "";
    }
    // The value of a variable of the current folder, as text.
    static std::string StoredText(const char* name) {
        ExprRef stored;
        stored.ParseText(name, 1, nullptr, 1);
        MbString text;
        stored.GetText(text);
        return text.Text() ? text.Text() : "";
    }
    // The open dialog of the type (the latest first).
    template <typename Dialog>
    static Dialog* Open() {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        for (GuiObject* c = pm ? pm->FirstChild() : nullptr; c; c = c->NextSibling())
            if (auto* d = dynamic_cast<Dialog*>(c)) return d;
        return nullptr;
    }
    template <typename Dialog>
    void TapOk(std::uint16_t button = GuiButtonId::kOk) {
        TapOn([button]() -> GuiObject* {
            Dialog* d = Open<Dialog>();
            return d ? d->Rows()->Find(button, true) : nullptr;
        });
    }
    void OpenSheet() {
        for (int i = 0; i < OsApp::kSpreadsheet; ++i) Key(Qt::Key_Right);
        Click(HostCmd::kExe);
        Then([] { ASSERT_NE(Window(), nullptr); });
    }
    void Enter(const std::string& text) {
        Type(text);
        Click(HostCmd::kExe);
    }
};

TEST_F(SpreadsheetDialogsEndToEnd, GotoFillSequenceAndNumberFormatFromTheEditMenu) {
    OpenSheet();
    TapMenu({"Edit", "Goto Cell"});
    Then([] { ASSERT_NE(Open<SheetGotoDialog>(), nullptr); });
    Type("B1000");
    TapOk<SheetGotoDialog>();
    // The refusal comes in a box over the dialog; its OK takes it away.
    Then([] {
        ASSERT_NE(Open<SheetGotoDialog>(), nullptr) << "the dialog stays open";
        EXPECT_EQ(Window()->Grid()->CurrentCell().row, 1);
    });
    ExpectScreen("spreadsheet_goto_out_of_range");
    Click(HostCmd::kExe);
    TapOn([]() -> GuiObject* { return Open<SheetGotoDialog>() ? Open<SheetGotoDialog>()->Field() : nullptr; });
    for (int i = 0; i < 6; ++i) Key(Qt::Key_Backspace);
    Type("B12");
    TapOk<SheetGotoDialog>();
    Then([] {
        EXPECT_EQ(Open<SheetGotoDialog>(), nullptr);
        EXPECT_EQ(Window()->Grid()->CurrentCell().row, 12);
        EXPECT_EQ(Window()->Grid()->CurrentCell().column, 2);
    });

    TapMenu({"Edit", "Fill Sequence"});
    ExpectScreen("spreadsheet_fill_sequence");
    Type("x^2");
    TapOn([]() -> GuiObject* {
        auto* d = Open<SheetFillSequenceDialog>();
        return d ? d->Control(SheetSeqRow::kLow) : nullptr;
    });
    Type("1");
    TapOn([]() -> GuiObject* {
        auto* d = Open<SheetFillSequenceDialog>();
        return d ? d->Control(SheetSeqRow::kHigh) : nullptr;
    });
    Type("5");
    TapOk<SheetFillSequenceDialog>();
    Then([] {
        EXPECT_EQ(Open<SheetFillSequenceDialog>(), nullptr);
        EXPECT_EQ(Cell(12, 2), "1");
        EXPECT_EQ(Cell(16, 2), "25");
        EXPECT_EQ(Cell(17, 2), "");
    });

    TapMenu({"Edit", "Number Format"});
    Then([] {
        auto* d = Open<SheetNumberFormatDialog>();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->List()->SelectedIndex(), 0) << "a new sheet follows the system";
    });
    ExpectScreen("spreadsheet_number_format");
    // Down to "Fix 3", the fourth entry after "System".
    for (int i = 0; i < 6; ++i) Key(Qt::Key_Down);
    TapOk<SheetNumberFormatDialog>();
    Then([] {
        const SheetCellFormat* f = Window()->Doc().FormatAt(12, 2);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Mode(), 1);
        EXPECT_EQ(f->Digits(), 3);
    });
    ASSERT_TRUE(Run());
}

TEST_F(SpreadsheetDialogsEndToEnd, OneVariableOverTypedCellsOpensTheResultWindow) {
    OpenSheet();
    for (int v = 1; v <= 5; ++v) Enter(std::to_string(v));
    TapMenu({"Edit", "Select Range"});
    Type("A1:A5");
    TapOk<SheetSelectRangeDialog>();
    Then([] { EXPECT_EQ(Window()->Grid()->SelectedRange().ToText(), "A1:A5"); });
    TapMenu({"Calc", "One-Variable"});
    Then([] {
        OsApplication* app = OsCurrentApplication();
        auto* result = dynamic_cast<StatResultWindow*>(app->OtherWindow(Window()));
        ASSERT_NE(result, nullptr);
        // Python: statistics.mean([1, 2, 3, 4, 5]) == 3.
        std::string rows;
        for (const std::string& row : result->Rows()) rows += row + "\n";
        EXPECT_NE(rows.find("|=|3\n"), std::string::npos) << rows;
        for (const char* name : {kSheetXList, kSheetYList, kSheetFreqList})
            EXPECT_FALSE(OsVarExists(kSheetStatFolder, name)) << name;
    });
    ExpectScreen("spreadsheet_one_variable");
    ASSERT_TRUE(Run());
}

// The result window's output rows take the pen: after One-Variable over
// A1:A5, Output>>, both rows cleared with a tap, Results ticked again and
// its cell typed: Paste puts the values there and nothing else anywhere.
TEST_F(SpreadsheetDialogsEndToEnd, TheResultWindowsOutputRowsTakeThePen) {
    OpenSheet();
    for (int v = 1; v <= 5; ++v) Enter(std::to_string(v));
    TapMenu({"Edit", "Select Range"});
    Type("A1:A5");
    TapOk<SheetSelectRangeDialog>();
    TapMenu({"Calc", "One-Variable"});
    static const auto result = [] {
        OsApplication* app = OsCurrentApplication();
        return app && Window() ? dynamic_cast<StatResultWindow*>(app->OtherWindow(Window())) : nullptr;
    };
    Then([] {
        ASSERT_NE(result(), nullptr);
        ASSERT_TRUE(result()->SheetMode());
        // The fields propose the free columns beside the data.
        EXPECT_STREQ(result()->RangeField(StatResultId::kLabels)->Text(), "B1");
        EXPECT_STREQ(result()->RangeField(StatResultId::kResults)->Text(), "C1");
    });
    // The first tap makes the window the active one.
    TapOn([]() -> GuiObject* { return result() ? result()->ResultView() : nullptr; });
    ExpectScreen("spreadsheet_result_sheet_buttons");
    TapOn([]() -> GuiObject* { return result() ? result()->Find(StatResultId::kOutput, true) : nullptr; });
    Then([] { ASSERT_TRUE(result()->OutputShown()); });
    TapOn([]() -> GuiObject* { return result() ? result()->Check(StatResultId::kLabels) : nullptr; });
    TapOn([]() -> GuiObject* { return result() ? result()->Check(StatResultId::kResults) : nullptr; });
    Then([] {
        EXPECT_FALSE(result()->Check(StatResultId::kLabels)->IsChecked());
        EXPECT_FALSE(result()->Check(StatResultId::kResults)->IsChecked());
    });
    TapOn([]() -> GuiObject* { return result() ? result()->Check(StatResultId::kResults) : nullptr; });
    TapOn([]() -> GuiObject* { return result() ? result()->RangeField(StatResultId::kResults) : nullptr; });
    for (int i = 0; i < 4; ++i) Key(Qt::Key_Backspace);
    for (int i = 0; i < 4; ++i) Key(Qt::Key_Delete);
    Type("E2");
    Then([] {
        EXPECT_TRUE(result()->Check(StatResultId::kResults)->IsChecked());
        EXPECT_STREQ(result()->RangeField(StatResultId::kResults)->Text(), "E2");
    });
    ExpectScreen("spreadsheet_result_output_rows");
    Screenshot("spreadsheet-result-output-rows");
    TapOn([]() -> GuiObject* { return result() ? result()->Find(StatResultId::kPaste, true) : nullptr; });
    Then([] {
        // Python: statistics.mean and sum of [1, 2, 3, 4, 5]: 3 and 15.
        EXPECT_EQ(Cell(2, 5), "3");
        EXPECT_EQ(Cell(3, 5), "15");
        EXPECT_EQ(Cell(1, 5), "");
        for (int column : {2, 3})
            for (int row = 1; row <= 8; ++row) EXPECT_EQ(Cell(row, column), "") << row << "," << column;
    });
    ASSERT_TRUE(Run());
}

// LinRegTTest over two typed columns: the wizard's list fields come from the
// selection, and Paste puts the result lines into cells beside the data.
TEST_F(SpreadsheetDialogsEndToEnd, TheWizardTakesTheSelectionAndPastesIntoCells) {
    OpenSheet();
    const char* ys[] = {"2", "4", "5", "4", "5", "7", "8", "9"};
    for (int v = 1; v <= 8; ++v) Enter(std::to_string(v));
    TapOn([]() -> GuiObject* { return Window()->Grid(); });
    TapMenu({"Edit", "Goto Cell"});
    Type("B1");
    TapOk<SheetGotoDialog>();
    for (const char* y : ys) Enter(y);
    TapMenu({"Edit", "Select Range"});
    Type("A1:B8");
    TapOk<SheetSelectRangeDialog>();
    TapMenu({"Calc", "Test"});
    auto wizard = [] {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<StatWizardWindow*>(app->ActiveWindow()) : nullptr;
    };
    Then([wizard] {
        ASSERT_NE(wizard(), nullptr);
        for (int i = 0; i < StatCategoryCount(0); ++i)
            if (StatCategoryCommand(0, i) == StatCmd::kLinRegTTest) wizard()->CommandPage()->ChooseCommand(i);
        EXPECT_EQ(wizard()->CommandPage()->Command(), StatCmd::kLinRegTTest);
    });
    TapOn([wizard]() -> GuiObject* { return wizard() ? wizard()->NextButton() : nullptr; });
    Then([wizard] {
        StatWizardWindow* w = wizard();
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->State(), StatWizardState::kInput);
        // The list fields read the selected columns.
        const std::string line = w->InputPage()->CommandText(0);
        EXPECT_NE(line.find("A1:A8,B1:B8"), std::string::npos) << line;
    });
    ExpectScreen("spreadsheet_wizard_input");
    TapOn([wizard]() -> GuiObject* { return wizard() ? wizard()->NextButton() : nullptr; });
    // What the result page shows for t, to be found again in the cells.
    auto shown = std::make_shared<std::string>();
    Then([wizard, shown] {
        StatWizardWindow* w = wizard();
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->State(), StatWizardState::kResult) << w->InputPage()->CommandText(0);
        *shown = StatFieldValueByCaption(*w->ResultPage(), "t");
        EXPECT_FALSE(shown->empty());
        EXPECT_TRUE(w->OutputButton()->IsShown()) << "Output>> with a sheet shown";
    });
    // Link goes back to the sheet; a tap on the wizard's page returns to it.
    auto kept = std::make_shared<StatWizardWindow*>(nullptr);
    Then([wizard, kept] { *kept = wizard(); });
    TapOn([]() -> GuiObject* {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        return pm ? pm->Find(StatWizardId::kLink, true) : nullptr;
    });
    Then([] { EXPECT_EQ(OsCurrentApplication()->ActiveWindow(), Window()) << "Link activates the sheet"; });
    TapOn([kept]() -> GuiObject* { return *kept ? (*kept)->ResultPage() : nullptr; });
    Then([wizard, kept] {
        ASSERT_EQ(wizard(), *kept);
        EXPECT_TRUE(wizard()->OutputButton()->IsShown());
    });
    TapOn([wizard]() -> GuiObject* { return wizard() ? wizard()->OutputButton() : nullptr; });
    Then([wizard] { ASSERT_EQ(wizard()->State(), StatWizardState::kOutput); });
    // The cells for the captions and the values, typed over what the panel
    // proposes.
    const auto retype = [this, wizard](bool labels, const char* cell) {
        TapOn([wizard, labels]() -> GuiObject* {
            StatSheetOutputPanel* panel = wizard() ? wizard()->OutputPanel() : nullptr;
            if (!panel) return nullptr;
            return labels ? static_cast<GuiObject*>(panel->LabelsField()) : panel->ResultsField();
        });
        for (int i = 0; i < 4; ++i) Key(Qt::Key_Backspace);
        for (int i = 0; i < 4; ++i) Key(Qt::Key_Delete);
        Type(cell);
    };
    retype(true, "D1");
    retype(false, "E1");
    ExpectScreen("spreadsheet_wizard_output");
    TapOn([wizard]() -> GuiObject* { return wizard() ? wizard()->PasteButton() : nullptr; });
    Then([shown] {
        const SheetCell* caption = Window()->Doc().CellAt(3, 4);
        const SheetCell* value = Window()->Doc().CellAt(3, 5);
        ASSERT_NE(caption, nullptr);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(caption->EditText(), "t");
        // Python: r = statistics.correlation(x, y), t = r sqrt(6 / (1 - r^2))
        // = 7.54983443527075.
        EXPECT_EQ(value->ValueText(), "7.549834435");
        EXPECT_EQ(value->ValueText(), *shown);
        EXPECT_EQ(Window()->Doc().CellAt(6, 4)->EditText(), "a");
        EXPECT_EQ(Window()->Doc().CellAt(6, 5)->ValueText(), "1.428571429");
    });
    ASSERT_TRUE(Run());
}

// The settings menu's View Window opens the sheet's Options dialog; Goto
// Cell brings the reference keyboard into the icon area, whose keys type
// into the dialog's field, and takes it away again.
TEST_F(SpreadsheetDialogsEndToEnd, ViewWindowOpensOptionsAndRangeDialogsBringTheReferenceKeyboard) {
    OpenSheet();
    // The settings menu is the bar's leftmost entry.
    TapOn([]() -> GuiObject* {
        GuiMenuBar* bar = Window()->MenuBar();
        GuiObject* first = nullptr;
        for (GuiObject* c = bar ? bar->FirstChild() : nullptr; c; c = c->NextSibling())
            if (GuiAsMenuItem(c) && (!first || c->Frame().left < first->Frame().left)) first = c;
        return first;
    });
    TapOn([]() -> GuiObject* { return ShownMenuEntry("View Window"); });
    Then([] { ASSERT_NE(Open<SheetOptionsDialog>(), nullptr); });
    Key(Qt::Key_Escape);
    Then([] { EXPECT_EQ(Open<SheetOptionsDialog>(), nullptr); });

    TapMenu({"Edit", "Goto Cell"});
    Then([] {
        ASSERT_NE(Open<SheetGotoDialog>(), nullptr);
        ASSERT_TRUE(Window()->KeyboardPane()->KeyboardShown());
    });
    ExpectScreen("spreadsheet_goto_keyboard");
    // B on the keyboard's first page, then 7 typed.
    auto key = std::make_shared<std::string>();
    Then([key] { *key = SheetRefKeyboard::KeyText(0, 4); });
    TapOn([]() -> GuiObject* { return Window()->KeyboardPane()->Keyboard()->Row()->KeyAt(4); });
    Then([key] {
        SheetGotoDialog* d = Open<SheetGotoDialog>();
        ASSERT_NE(d, nullptr) << "a tap on the keyboard stays in the dialog";
        ASSERT_NE(d->Field()->Text(), nullptr);
        EXPECT_EQ(std::string(d->Field()->Text()), *key);
    });
    Type("7");
    TapOk<SheetGotoDialog>();
    Then([key] {
        EXPECT_EQ(Open<SheetGotoDialog>(), nullptr);
        EXPECT_FALSE(Window()->KeyboardPane()->KeyboardShown()) << "the tools come back";
        EXPECT_EQ(Window()->Grid()->CurrentCell().ToText(), *key + "7");
    });
    ASSERT_TRUE(Run());
}

// Export of cells stores a list; of an empty range it stores nothing and
// says so. Import's Browse picks that list in the Variable Manager.
TEST_F(SpreadsheetDialogsEndToEnd, ExportStoresOnlyDataAndImportBrowseKeepsThePick) {
    OpenSheet();
    for (int v = 1; v <= 3; ++v) Enter(std::to_string(v));
    Then([] { Window()->Grid()->SelectRangeAndShow(SheetRange::Make(1, 1, 3, 1)); });
    TapMenu({"File", "Export"});
    Then([] { ASSERT_NE(Open<SheetExportDialog>(), nullptr); });
    Type("abc");
    TapOk<SheetExportDialog>();
    Then([] {
        EXPECT_EQ(Open<SheetExportDialog>(), nullptr);
        EXPECT_TRUE(OsVarExists("main", "abc"));
    });
    Then([] { Window()->Grid()->SelectRangeAndShow(SheetRange::Make(1, 4, 3, 4)); });
    TapMenu({"File", "Export"});
    Type("none");
    TapOk<SheetExportDialog>();
    Then([] {
        EXPECT_EQ(Open<SheetExportDialog>(), nullptr);
        EXPECT_FALSE(OsVarExists("main", "none"));
    });
    // The status line says "No data to export".
    ExpectScreen("spreadsheet_export_no_data");

    Then([] { Window()->Grid()->SelectCell(SheetCellRef::Make(1, 3)); });
    TapMenu({"File", "Import"});
    Then([] { ASSERT_NE(Open<SheetImportDialog>(), nullptr); });
    // The Browse button right of the name field, inside the dialog.
    ExpectScreen("spreadsheet_import_browse");
    TapOn([]() -> GuiObject* {
        SheetImportDialog* d = Open<SheetImportDialog>();
        return d ? d->Rows()->Find(SheetImportDialog::kBrowseId, true) : nullptr;
    });
    auto manager = [] {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        for (GuiObject* c = pm ? pm->FirstChild() : nullptr; c; c = c->NextSibling())
            if (auto* m = dynamic_cast<VarManagerWindow*>(c)) return m;
        return static_cast<VarManagerWindow*>(nullptr);
    };
    Then([manager] {
        VarManagerWindow* m = manager();
        ASSERT_NE(m, nullptr);
        m->ShowFolder("main");
        std::uint16_t item = 0;
        for (std::size_t i = 0; i < m->Variables().size(); ++i)
            if (m->Variables()[i].name == "abc") item = std::uint16_t(i + 1);
        ASSERT_NE(item, 0);
        m->SelectVariable(item);
    });
    TapOn([manager]() -> GuiObject* { return manager() ? manager()->Find(GuiButtonId::kOk, true) : nullptr; });
    Then([manager] {
        EXPECT_EQ(manager(), nullptr);
        SheetImportDialog* d = Open<SheetImportDialog>();
        ASSERT_NE(d, nullptr);
        ASSERT_NE(d->NameField()->Text(), nullptr);
        EXPECT_EQ(std::string(d->NameField()->Text()), "main\\abc");
    });
    TapOk<SheetImportDialog>();
    Then([] {
        EXPECT_EQ(Open<SheetImportDialog>(), nullptr);
        EXPECT_EQ(Cell(1, 3), "1");
        EXPECT_EQ(Cell(3, 3), "3");
    });
    ASSERT_TRUE(Run());
}

// Export, Sort and Search open on their first field, though a list stands
// among their rows: keys typed at once reach it, and OK stores what was
// typed.
TEST_F(SpreadsheetDialogsEndToEnd, DialogsWithAListStartOnTheirFirstField) {
    OpenSheet();
    for (int v = 1; v <= 3; ++v) Enter(std::to_string(v));
    Then([] { Window()->Grid()->SelectRangeAndShow(SheetRange::Make(1, 1, 3, 1)); });
    TapMenu({"File", "Export"});
    Then([] {
        SheetExportDialog* d = Open<SheetExportDialog>();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(GuiGetPresentationManager()->KeyOwner(), d->NameField());
    });
    Type("xs");
    Then([] {
        SheetExportDialog* d = Open<SheetExportDialog>();
        ASSERT_NE(d, nullptr);
        ASSERT_NE(d->NameField()->Text(), nullptr);
        EXPECT_EQ(std::string(d->NameField()->Text()), "xs");
        EXPECT_EQ(d->Type(), kSheetExportList) << "the keys left the list alone";
    });
    // The name stands in the dialog's first row.
    ExpectScreen("spreadsheet_export_typed");
    Screenshot("spreadsheet-export-typed");
    TapOk<SheetExportDialog>();
    Then([] {
        EXPECT_EQ(Open<SheetExportDialog>(), nullptr);
        // Python: [1, 2, 3] as the handheld writes a list.
        EXPECT_EQ(StoredText("xs"), "{1,2,3}");
    });

    TapMenu({"Edit", "Sort"});
    Then([] {
        SheetSortDialog* d = Open<SheetSortDialog>();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(GuiGetPresentationManager()->KeyOwner(), d->RangeField());
    });
    TapOk<SheetSortDialog>(GuiButtonId::kCancel);
    TapMenu({"Edit", "Search"});
    Type("2");
    Then([] {
        SheetSearchDialog* d = Open<SheetSearchDialog>();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(GuiGetPresentationManager()->KeyOwner(), d->TextField());
        ASSERT_NE(d->TextField()->Text(), nullptr);
        EXPECT_EQ(std::string(d->TextField()->Text()), "2");
    });
    TapOk<SheetSearchDialog>(GuiButtonId::kCancel);
    Then([] {
        EXPECT_EQ(Open<SheetSearchDialog>(), nullptr);
        EXPECT_EQ(Open<SheetSortDialog>(), nullptr);
    });
    ASSERT_TRUE(Run());
}

// The picture of the Fill Sequence dialog over the sheet, taken by
// scripts/screenshot-spreadsheet under Xvfb, which names the file; skipped
// otherwise.
TEST_F(SpreadsheetDialogsEndToEnd, FillSequencePicture) {
    const char* out = std::getenv("TL_SPREADSHEET_FILL_PICTURE");
    if (!out) GTEST_SKIP() << "taken by scripts/screenshot-spreadsheet";
    OpenSheet();
    TapMenu({"Edit", "Fill Sequence"});
    Type("x^2");
    TapOn([]() -> GuiObject* {
        auto* d = Open<SheetFillSequenceDialog>();
        return d ? d->Control(SheetSeqRow::kLow) : nullptr;
    });
    Type("1");
    TapOn([]() -> GuiObject* {
        auto* d = Open<SheetFillSequenceDialog>();
        return d ? d->Control(SheetSeqRow::kHigh) : nullptr;
    });
    Type("10");
    Then([this, out] { EXPECT_TRUE(Frame()->Widget()->grab().save(QString::fromUtf8(out), "PNG")); });
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
