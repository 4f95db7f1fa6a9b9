// Cells to and from variables: the name field's split and checks, the
// Export dialog's refusals and overwrite question, what the exporter stores,
// and what the importer writes into cells.
#include <cstdlib>
#include <string>
#include <vector>

#include "algebra/kernel/cas_result_codes.h"
#include "algebra/text/cas_app_parse_services.h"
#include "algebra/text/cas_app_tree_services.h"
#include "algebra/text/expr_ref.h"
#include "apps/spreadsheet/sheet_calc.h"
#include "apps/spreadsheet/sheet_eval.h"
#include "apps/spreadsheet/sheet_cell.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_var_io.h"
#include "base/mcs_list.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "gui/gui_button.h"
#include "gui/gui_list_box.h"
#include "gui/gui_message_window.h"
#include "gui/gui_text_box.h"
#include "gui/gui_presentation_manager.h"
#include "os/os_window_registry.h"
#include "sheet_dialog_fixture.h"

namespace tl {
namespace {

class SheetVarIoTest : public SheetDialogFixture {
protected:
    SheetVarIoTest() { SheetSetCurrentSheet(&doc); }
    ~SheetVarIoTest() override { SheetSetCurrentSheet(nullptr); }

    void Column(int column, const std::vector<std::string>& texts) {
        for (std::size_t i = 0; i < texts.size(); ++i) doc.SetCellText(texts[i], int(i) + 1, column, 2);
        SheetRecalcAll(&doc);
    }
    // The value of the text stored under the name in "main".
    static void Store(const char* text, const char* name) {
        std::int32_t code = 0, position = 0;
        ExprNode* parsed = CasParseCStr(text, &code, &position);
        ASSERT_EQ(code, 0) << text;
        ExprNode* value = CasEvaluateCopy(parsed, std::malloc, std::free);
        CasFreeTreeWith(parsed, std::free);
        EXPECT_EQ(SheetStoreTreeAs(value, "main", name), 0) << text;
        CasFreeTreeWith(value, std::free);
    }
    std::string Cell(int row, int column) const {
        const SheetCell* cell = doc.CellAt(row, column);
        return cell ? cell->EditText() : "";
    }
    // The next OS box (a real one) is answered OK; its text is kept.
    void AnswerOsBox(std::string& text) {
        script.Then([this, &text] {
            for (GuiObject* c = pm->FirstChild(); c; c = c->NextSibling())
                if (c->TypeCode() == GuiType::kMessageWindow) {
                    auto* box = static_cast<GuiMessageWindow*>(c);
                    if (box->MessageBox() && box->MessageBox()->Text()) text = box->MessageBox()->Text();
                    GuiMessage ok;
                    ok.type = GuiSignalType(GuiButtonId::kOk, 8);
                    ok.target = box;
                    ok.data = GuiButtonId::kOk;
                    GuiGetMessageQueue()->Push(ok);
                }
        });
    }

    SheetDocument doc;
};

TEST_F(SheetVarIoTest, TheNameFieldSplitsAtTheBackslashAndKnowsTheStatisticsLists) {
    SheetVarNameField field(90, "", 1, true);
    struct Case {
        const char* text;
        const char* folder;
        const char* name;
    };
    const Case cases[] = {{"main\\abc", "main", "abc"}, {"abc", "main", "abc"}, {"list3", "", "list3"},
                          {"main\\list1", "", "list1"}, {"list7", "main", "list7"}};
    for (const Case& c : cases) {
        field.SetText(c.text);
        field.SplitText();
        EXPECT_EQ(field.Folder(), c.folder) << c.text;
        EXPECT_EQ(field.Name(), c.name) << c.text;
    }
    field.SetText("nofolder\\abc");
    EXPECT_EQ(field.Validate(), GuiRowCheck::kShown);
    EXPECT_EQ(LastText(), "MCS Folder not found.");
    field.SetText("main\\abc");
    EXPECT_EQ(field.Validate(), 0);
}

TEST_F(SheetVarIoTest, ANameThatWouldLeaveItsFolderIsRefused) {
    SheetVarNameField field(90, "", 1, true);
    for (const char* text : {"main\\a/b", "main\\..", "..\\abc", "main\\a\\b"}) {
        std::string shown;
        std::uint16_t code = 0;
        script.Then([&] {
            field.SetText(text);
            code = field.Validate();
        });
        AnswerOsBox(shown);
        script.Run(*pm);
        EXPECT_EQ(code, GuiRowCheck::kShown) << text;
        EXPECT_FALSE(shown.empty() && LastText().empty()) << text << ": some box says why";
        ClearBoxes();
    }
}

TEST_F(SheetVarIoTest, ExportRefusesWhatTheTypeCannotHold) {
    Column(1, {"1", "2"});
    Column(2, {"3", "4"});
    auto* dialog = Show(new SheetExportDialog(SheetRange::Make(1, 1, 2, 2)));
    EXPECT_EQ(dialog->Type(), kSheetExportList) << "a range opens on LIST";
    dialog->NameField()->SetText("abc");
    dialog->TypeList()->SelectByIndex(kSheetExportExpr);
    EXPECT_EQ(dialog->Accept(), GuiRowCheck::kShown);
    EXPECT_EQ(LastText(), "Cannot export the chosen type with selected range.");
    dialog->NameField()->SetText("list1");
    dialog->TypeList()->SelectByIndex(kSheetExportMatrix);
    ClearBoxes();
    EXPECT_EQ(dialog->Accept(), GuiRowCheck::kShown);
    EXPECT_EQ(LastText(), "Reserved System Name: Cannot export as this type.");
    delete dialog;
    dialog = Show(new SheetExportDialog(SheetRange::Make(1, 1, 1, 1)));
    EXPECT_EQ(dialog->Type(), kSheetExportExpr) << "one cell opens on EXPR";
    delete dialog;
}

TEST_F(SheetVarIoTest, ExportToAStatisticsListAsksOnceAndStoresInSystem) {
    Column(1, {"1", "2", "3", "4", "5"});
    auto* dialog = Show(new SheetExportDialog(SheetRange::Make(1, 1, 5, 1)));
    dialog->NameField()->SetText("list3");
    SheetBoxes().answer = GuiButtonId::kCancel;
    EXPECT_EQ(dialog->Accept(), GuiRowCheck::kShown) << "Cancel keeps the dialog open";
    SheetBoxes() = SheetSeenBoxes{};
    ASSERT_EQ(dialog->Accept(), 0);
    EXPECT_EQ(SheetBoxes().questions, std::vector<std::string>{"Overwrite?|This variable already exists.  Overwrite?"});
    SheetListExporter exporter(dialog->RangeField()->Range(), dialog->NameField()->Folder(),
                               dialog->NameField()->Name(), dialog->Type());
    delete dialog;
    EXPECT_EQ(exporter.Run(), 2);
    int count = 0;
    ASSERT_EQ(OsGetListCount("system", SheetStatListVarName(3).c_str(), nullptr, nullptr, nullptr, &count), 0);
    EXPECT_EQ(count, 5);
    EXPECT_FALSE(OsVarExists("main", "list3"));
}

TEST_F(SheetVarIoTest, ExporterResultsFollowTheCells) {
    Column(1, {"1", "", "3"});
    Column(2, {"=\"ab\"", "5", "6"});
    struct Case {
        SheetRange range;
        int type;
        const char* name;
        int result;
        const char* value;
    };
    const Case cases[] = {
        {SheetRange::Make(1, 1, 3, 1), kSheetExportList, "l1", 1,
         "{1,Undefined,3}"},  // A2 has no value
        {SheetRange::Make(2, 2, 3, 2), kSheetExportMatrix, "m1", 2, "[[5],[6]]"},
        {SheetRange::Make(1, 2, 3, 2), kSheetExportMatrix, "m2", 4, nullptr},  // a string
        {SheetRange::Make(3, 1, 3, 1), kSheetExportExpr, "e1", 2, "3"},
        {SheetRange::Make(3, 1, 3, 1), kSheetExportList, "l2", 2, "{3}"},  // one cell
        {SheetRange::Make(2, 2, 2, 2), kSheetExportMatrix, "m3", 2, "[[5]]"},
    };
    for (const Case& c : cases) {
        SheetListExporter exporter(c.range, "main", c.name, c.type);
        EXPECT_EQ(exporter.Run(), c.result) << c.name;
        EXPECT_EQ(OsVarExists("main", c.name) == 1, c.value != nullptr) << c.name;
        if (c.value == nullptr) continue;
        ExprRef stored;
        stored.ParseText(c.name, 1, nullptr, 1);
        MbString text;
        stored.GetText(text);
        EXPECT_STREQ(text.Text(), c.value) << c.name;
    }
}

TEST_F(SheetVarIoTest, ImportWritesListsMatricesAndTexts) {
    Store("seq(k,k,1,2000)", "big");
    SheetListImporter big(doc, "big", SheetCellRef::Make(1, 1));
    EXPECT_EQ(big.Run(), 0);
    EXPECT_EQ(Cell(1, 1), "1");
    EXPECT_EQ(Cell(999, 1), "999");
    EXPECT_EQ(doc.PendingMessage(), std::uint32_t(kSheetMsgDataOutsideRange)) << "Data outside range";
    EXPECT_EQ(big.Filled().ToText(), "A1:A999");

    SheetListImporter matrix(doc, "[[1,2][3,4]]", SheetCellRef::Make(2, 3));
    EXPECT_EQ(matrix.Run(), 0);
    EXPECT_EQ(Cell(2, 3), "1");
    EXPECT_EQ(Cell(3, 4), "4");
    EXPECT_EQ(matrix.Filled().ToText(), "C2:D3");

    SheetListImporter text(doc, "\"a\\\\nb\"", SheetCellRef::Make(1, 6));
    EXPECT_EQ(text.Run(), 0);
    EXPECT_EQ(Cell(1, 6), "anb") << "the escape becomes a plain n";
}

// A stored expression whose ln lost its argument (as a file may bring it):
// the import gives "Incorrect Number of Arguments" and writes no cell.
TEST_F(SheetVarIoTest, ImportOfLnWithoutAnArgumentGivesTheArgumentCountError) {
    const std::uint8_t block[] = {0x08, 0x00, kExprLn, 0x00, 0x00, 0x00, 0x00, 0x00};
    ASSERT_EQ(McsStoreVar("main", "lnv", 18, sizeof block, block), 0);
    SheetListImporter importer(doc, "lnv", SheetCellRef::Make(1, 1));
    EXPECT_EQ(importer.Run(), kCasArgumentCount);
    EXPECT_EQ(Cell(1, 1), "");
}

// The Variable Manager as Browse runs it: a pick types the variable's name
// into the field that has the focus and answers 1002; closing answers 1000.
class FakeVariableManager : public GuiWindow {
public:
    FakeVariableManager(std::uint16_t answer, const char* picked)
        : GuiWindow(GuiRect(0, 0, 10, 10), 0), answer_(answer), picked_(picked) {}
    std::uint16_t RunModal() override {
        const std::uint16_t answer = answer_;
        if (picked_ != nullptr)
            if (auto* field = dynamic_cast<SheetVarNameField*>(GuiGetPresentationManager()->GetFocusObject()))
                field->SetText(picked_);
        delete this;
        return answer;
    }

private:
    std::uint16_t answer_;
    const char* picked_;
};

TEST_F(SheetVarIoTest, BrowseKeepsThePickedNameAndPutsTheOldTextBackWhenClosed) {
    struct Case {
        std::uint16_t answer;
        const char* picked;
        const char* field;
    } cases[] = {{1002, "main\\abc", "main\\abc"}, {1000, nullptr, "old"}};
    const auto saved = OsWindows().variableManager;
    for (const Case& c : cases) {
        OsWindows().variableManager = [c]() -> GuiWindow* { return new FakeVariableManager(c.answer, c.picked); };
        auto* dialog = Show(new SheetImportDialog(SheetCellRef::Make(1, 1)));
        dialog->NameField()->SetText("old");
        pm->MoveFocusTo(dialog->NameField());
        GuiMessage browse;
        browse.type = GuiSignalType(SheetImportDialog::kBrowseId, 8);
        browse.target = dialog;
        dialog->Message(browse);
        ASSERT_NE(dialog->NameField()->Text(), nullptr);
        EXPECT_STREQ(dialog->NameField()->Text(), c.field) << c.answer;
        delete dialog;
    }
    OsWindows().variableManager = saved;
}

TEST_F(SheetVarIoTest, ImportRefusesAVectorAndAMissingVariable) {
    McsAddr data = 0;
    ASSERT_EQ(OsCreateZeroedVar("main", "vec", 11, 16, &data), 0);
    SheetVarNameField field(70, "", 1, false, 17);
    field.SetText("main\\vec");
    EXPECT_EQ(field.Validate(), GuiRowCheck::kShown);
    EXPECT_EQ(LastText(), "Cannot import variable of this type.");
    field.SetText("nothere");
    EXPECT_EQ(field.Validate(), GuiRowCheck::kShown);
    EXPECT_EQ(LastText(), "MCS Variable not found.");
    Store("{1,2}", "lst");
    field.SetText("lst");
    EXPECT_EQ(field.Validate(), 0);
    EXPECT_EQ(field.FullName(), "main\\lst");
}

}  // namespace
}  // namespace tl
