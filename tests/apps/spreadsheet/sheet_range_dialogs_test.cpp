// The range dialogs: what their fields accept and refuse, the sequence that
// Fill Sequence builds, and the lists of Sort and Search.
#include <string>
#include <vector>

#include "apps/spreadsheet/sheet_range_dialogs.h"
#include "gui/gui_list_box.h"
#include "gui/gui_prompt.h"
#include "sheet_dialog_fixture.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

class SheetRangeDialogTest : public SheetDialogFixture {};

std::string ListItems(const GuiListBox* list, std::vector<std::string>* all = nullptr) {
    std::string first;
    for (GuiObject* c = list->FirstChild(); c; c = c->NextSibling()) {
        if (c->TypeCode() != GuiType::kPrompt || c->Id() == 0) continue;
        const std::string text = static_cast<GuiPrompt*>(c)->Text();
        if (first.empty()) first = text;
        if (all) all->push_back(text);
    }
    return first;
}

TEST_F(SheetRangeDialogTest, GotoRefusesACellPastTheSheetAndTakesAPlainOne) {
    auto* dialog = Show(new SheetGotoDialog(SheetCellRef::Make(3, 2)));
    EXPECT_STREQ(dialog->Field()->Text(), "B3");
    struct Case {
        const char* text;
        std::uint16_t code;
        const char* box;
    };
    const Case cases[] = {
        {"B1000", GuiRowCheck::kShown, "Cell out of range"},
        {"BM1", GuiRowCheck::kShown, "Cell out of range"},
        {"", GuiRowCheck::kShown, "Please enter a value"},
    };
    for (const Case& c : cases) {
        ClearBoxes();
        dialog->Field()->SetText(c.text);
        EXPECT_EQ(dialog->Accept(), c.code) << c.text;
        EXPECT_EQ(LastText(), c.box) << c.text;
    }
    ClearBoxes();
    dialog->Field()->SetText("$B$12");
    EXPECT_EQ(dialog->Accept(), 0);
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(dialog->Field()->Cell().row, 12) << "the $ signs are dropped";
    EXPECT_EQ(dialog->Field()->Cell().column, 2);
    delete dialog;
}

TEST_F(SheetRangeDialogTest, FillRangeWantsAFormulaForReferencesAndAtMost500Cells) {
    auto* dialog = Show(new SheetFillRangeDialog(SheetRange::Make(1, 1, 1, 1), "A1+1"));
    EXPECT_EQ(dialog->Accept(), 33) << "a reference outside a formula: Invalid Variable Reference";
    dialog->Formula()->SetText("=A1+1");
    dialog->RangeField()->SetText("A1:B251");
    ClearBoxes();
    EXPECT_EQ(dialog->Accept(), GuiRowCheck::kShown);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Range too large\nMust contain less than 501 cells"});
    dialog->RangeField()->SetText("B250:A1");
    ClearBoxes();
    EXPECT_EQ(dialog->Accept(), 0);
    EXPECT_TRUE(Texts().empty());
    const SheetRange r = dialog->RangeField()->Range();
    EXPECT_EQ(r.ToText(), "A1:B250") << "corners ordered";
    delete dialog;
}

TEST_F(SheetRangeDialogTest, SequenceEndsOnTheLastRowWhenItWouldRunPast) {
    // 1..2000 from row 10 has 1999 steps: high becomes 990.
    EXPECT_EQ(SheetSequenceText("=x^2", "x", "1", "2000", "1", 10), "=seq(x^2,x,1,(989)*(1)+(1),1)");
    EXPECT_EQ(SheetSequenceText("x", "x", "1", "1000", "", 500), "=seq(x,x,1,(499)*(1)+(1),1)");
    EXPECT_EQ(SheetSequenceText("=x", "x", "1", "5", "", 1), "=seq(x,x,1,5,1)");
    // A count that is no whole number is left to seq.
    EXPECT_EQ(SheetSequenceText("=x", "x", "0", "1", "3", 998), "=seq(x,x,0,1,3)");
}

TEST_F(SheetRangeDialogTest, FillSequenceChecksItsRowsAndBuildsTheValues) {
    auto* dialog = Show(new SheetFillSequenceDialog(SheetCellRef::Make(10, 1)));
    const auto type = [&](std::uint16_t id, const char* text) {
        static_cast<GuiRowField*>(dialog->Control(id))->SetText(text);
    };
    type(SheetSeqRow::kExpr, "x^2");
    type(SheetSeqRow::kLow, "1");
    type(SheetSeqRow::kHigh, "2000");
    ASSERT_EQ(dialog->Accept(), 0);
    const ExprNode* values = dialog->Values().GetTree();
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->kind, kExprList);
    EXPECT_EQ(dialog->Values().ToMbString().Text() ? std::string(dialog->Values().ToMbString().Text()).substr(0, 9) : "",
              "{1,4,9,16");
    struct Case {
        std::uint16_t row;
        const char* text;
        int code;
    };
    const Case refusals[] = {
        {SheetSeqRow::kStep, "0", 16},      // Domain
        {SheetSeqRow::kVar, "A1", 43},      // a cell is no variable
        {SheetSeqRow::kVar, "x+1", 43},
        {SheetSeqRow::kLow, "{1,2}", 43},
        {SheetSeqRow::kExpr, "x=1", 43},
    };
    for (const Case& c : refusals) {
        GuiRowField* field = static_cast<GuiRowField*>(dialog->Control(c.row));
        const std::string kept = field->Text();
        field->SetText(c.text);
        ClearBoxes();
        EXPECT_EQ(dialog->Accept(), c.code) << c.text;
        EXPECT_EQ(Codes(), std::vector<int>{c.code}) << c.text;
        field->SetText(kept.c_str());
    }
    // An empty step counts by one.
    type(SheetSeqRow::kStep, "");
    type(SheetSeqRow::kHigh, "3");
    ASSERT_EQ(dialog->Accept(), 0);
    EXPECT_STREQ(dialog->Values().ToMbString().Text(), "{1,4,9}");
    delete dialog;
}

TEST_F(SheetRangeDialogTest, SortOverOneCellListsEveryColumnOfTheSheet) {
    auto* dialog = Show(new SheetSortDialog(SheetRange::Make(4, 2, 4, 2), false));
    std::vector<std::string> items;
    ListItems(dialog->KeyList(), &items);
    ASSERT_EQ(items.size(), 64u);
    EXPECT_EQ(items.front(), "Col A");
    EXPECT_EQ(items.back(), "Col BL");
    EXPECT_FALSE(dialog->Ascending()) << "the caller's order is kept";
    dialog->KeyList()->SelectByIndex(2);
    ASSERT_EQ(dialog->Accept(), 0);
    EXPECT_EQ(dialog->KeyColumn(), 3);
    delete dialog;

    dialog = Show(new SheetSortDialog(SheetRange::Make(1, 3, 5, 4), true));
    items.clear();
    ListItems(dialog->KeyList(), &items);
    EXPECT_EQ(items, (std::vector<std::string>{"Col C", "Col D"}));
    EXPECT_TRUE(dialog->Ascending());
    delete dialog;
}

TEST_F(SheetRangeDialogTest, SearchStartsFromTheKeptSettingsAndGivesThemBack) {
    SheetSearchSettings kept;
    kept.text = "pear";
    kept.byColumns = false;
    kept.matchCase = true;
    auto* dialog = Show(new SheetSearchDialog(SheetRange::Make(2, 2, 2, 2), kept));
    EXPECT_EQ(dialog->RangeField()->Range().ToText(), SheetRange::WholeSheet().ToText());
    const SheetSearchSettings back = dialog->Settings();
    EXPECT_EQ(back.text, "pear");
    EXPECT_FALSE(back.byColumns);
    EXPECT_TRUE(back.inValues);
    EXPECT_TRUE(back.matchCase);
    EXPECT_FALSE(back.entireCell);
    dialog->TextField()->SetText("");
    ClearBoxes();
    EXPECT_EQ(dialog->Accept(), GuiRowCheck::kShown);
    EXPECT_EQ(LastText(), "Please enter a value");
    delete dialog;
}

TEST_F(SheetRangeDialogTest, FillSequenceDialogMatchesItsGolden) {
    auto* dialog = Show(new SheetFillSequenceDialog(SheetCellRef::Make(1, 1)));
    EXPECT_TRUE(test::MatchesGolden(Raster(), "fill_sequence_dialog", "spreadsheet"));
    delete dialog;
}

}  // namespace
}  // namespace tl
