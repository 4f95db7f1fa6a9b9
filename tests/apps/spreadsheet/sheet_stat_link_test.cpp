// The Spreadsheet's statistics: the shape and cell checks of a calculation
// over a range, the work lists it leaves behind (none), the range lists and
// matrix texts the wizard asks for, and the link the statistics application
// reaches the sheet through.
#include <string>
#include <vector>

#include "apps/spreadsheet/sheet_calc.h"
#include "apps/spreadsheet/sheet_cell.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_grid_view.h"
#include "apps/spreadsheet/sheet_stat_link.h"
#include "apps/spreadsheet/sheet_window.h"
#include "apps/statistics/stat_result_window.h"
#include "apps/statistics/stat_wizard_window.h"
#include "os/os_window_factory.h"
#include "base/mcs_list.h"
#include "base/mcs_store.h"
#include "base/os_var_services.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_text.h"
#include "numbers/os_real_bytes.h"
#include "os/os_screen_halves.h"
#include "sheet_dialog_fixture.h"
#include "stats/stat_calc_setup.h"

namespace tl {
namespace {

class SheetStatLinkTest : public SheetDialogFixture {
protected:
    SheetWindow* Open() {
        auto* w = new SheetWindow(OsFullAppRect(), nullptr, app, true);
        app->AddWindow(w, true);
        return w;
    }
    static void Column(SheetWindow* w, int column, const std::vector<std::string>& texts) {
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (!texts[i].empty()) w->Doc().SetCellText(texts[i], int(i) + 1, column, 2);
        w->Doc().SetNeedsRecalc(true);
    }
    static int Calc(SheetWindow* w, const SheetRange& range, int kind) {
        SheetStatRequest request;
        request.kind = std::int16_t(kind);
        return w->StatisticsCalc(range, request);
    }
    static bool WorkListsGone() {
        for (const char* name : {kSheetXList, kSheetYList, kSheetFreqList})
            if (OsVarExists(kSheetStatFolder, name)) return false;
        return true;
    }
    // The list's elements as numbers.
    static std::vector<double> List(const char* folder, const char* name) {
        std::vector<double> out;
        int count = 0;
        if (OsGetListCount(folder, name, nullptr, nullptr, nullptr, &count) != 0) return out;
        for (int i = 0; i < count; ++i) {
            std::uint8_t bytes[kOsRealBytes] = {};
            int kind = 0;
            OsReadListElement(folder, name, kOsRealBytes, i, &kind, bytes);
            char text[64] = {};
            BcdToTextNormalZ(OsRealFromBytes(bytes), text);
            out.push_back(std::stod(text));
        }
        return out;
    }
};

TEST_F(SheetStatLinkTest, OneVariableOverAColumnShowsTheResultsAndLeavesNoWorkLists) {
    SheetWindow* w = Open();
    // The data of Python's statistics documentation: mean 5, stdev
    // 2.138089935299395, pstdev 2.0 (statistics.mean/stdev/pstdev).
    Column(w, 1, {"2", "4", "4", "4", "5", "5", "7", "9"});
    w->Grid()->SelectRange(SheetRange::Make(1, 1, 8, 1));
    GuiMessage m;
    m.type = GuiSignalType(1313, 8);
    m.target = w;
    w->Message(m);
    EXPECT_TRUE(SheetBoxes().codes.empty());
    StatCalcSetup stored;
    ASSERT_EQ(stored.LoadResultVars(), 0);
    EXPECT_EQ(stored.kind, kStatKindOneVar);
    auto* result = dynamic_cast<StatResultWindow*>(app->OtherWindow(w));
    ASSERT_NE(result, nullptr) << "the result window opens beside the sheet";
    EXPECT_TRUE(result->SheetMode());
    std::string all;
    for (const std::string& row : result->Rows()) all += row + "\n";
    // Shown to nine digits.
    EXPECT_NE(all.find("|=|5\n"), std::string::npos) << all;
    EXPECT_NE(all.find("|=|2.13808994\n"), std::string::npos) << all;
    EXPECT_NE(all.find("|=|2\n"), std::string::npos) << all;
    EXPECT_TRUE(WorkListsGone());
    app->RemoveWindow(w);
}

TEST_F(SheetStatLinkTest, TheLinkedResultFollowsTheSheetUntilACalculationFails) {
    SheetWindow* w = Open();
    Column(w, 1, {"1", "2", "3"});
    w->Grid()->SelectRange(SheetRange::Make(1, 1, 3, 1));
    GuiMessage m;
    m.type = GuiSignalType(1313, 8);
    m.target = w;
    w->Message(m);
    ASSERT_NE(dynamic_cast<StatResultWindow*>(app->OtherWindow(w)), nullptr);
    ASSERT_EQ(app->ActiveWindow(), w);
    // A changed cell calculates the link again.
    w->Doc().SetCellText("6", 3, 1, 2);
    w->Doc().SetNeedsRecalc(true);
    w->Refresh();
    StatCalcSetup again;
    ASSERT_EQ(again.LoadResultVars(), 0);
    auto* result = dynamic_cast<StatResultWindow*>(app->OtherWindow(w));
    ASSERT_NE(result, nullptr);
    std::string rows;
    for (const std::string& row : result->Rows()) rows += row + "\n";
    EXPECT_NE(rows.find("|=|3\n"), std::string::npos) << "the mean of 1, 2, 6: " << rows;
    // A text in the data stops the link once, with its error.
    w->Doc().SetCellText("abc", 2, 1, 2);
    w->Doc().SetNeedsRecalc(true);
    script.Then([w] { w->Refresh(); });
    script.Run(*pm);
    EXPECT_EQ(SheetBoxes().codes, std::vector<int>{8});
    EXPECT_EQ(app->OtherWindow(w), nullptr) << "the result window is closed";
    script.Then([w] { w->Refresh(); });
    script.Run(*pm);
    EXPECT_EQ(SheetBoxes().codes, std::vector<int>{8}) << "the link is off";
    app->RemoveWindow(w);
}

TEST_F(SheetStatLinkTest, ShapesAndCellsThatCannotBeUsedAreRefused) {
    SheetWindow* w = Open();
    Column(w, 1, {"Data", "1", "2", "3"});
    Column(w, 2, {"", "1", "x+1", "3"});
    Column(w, 3, {"1", "2", "3", "4"});
    Column(w, 4, {"1", "2", "", "4"});
    Column(w, 5, {"1", "Head", "3", "4"});
    struct Case {
        SheetRange range;
        int kind;
        int code;
    };
    const Case cases[] = {
        {SheetRange::Make(1, 1, 4, 1), kStatKindOneVar, 0},  // a header over the data
        {SheetRange::Make(1, 5, 4, 5), kStatKindOneVar, 8},  // a text in the second row
        {SheetRange::Make(1, 2, 4, 2), kStatKindOneVar, 8},  // a formula without a number
        {SheetRange::Make(1, 1, 4, 3), kStatKindOneVar, 9},  // three columns
        {SheetRange::Make(1, 1, 4, 4), kStatKindLinear, 9},  // four columns
        {SheetRange::Make(1, 3, 4, 4), kStatKindLinear, 9},  // 4 numbers against 3
        {SheetRange::Make(1, 3, 4, 3), kStatKindTwoVar, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Calc(w, c.range, c.kind), c.code) << c.range.ToText();
        EXPECT_TRUE(WorkListsGone()) << c.range.ToText();
    }
    app->RemoveWindow(w);
}

// Without stored results both commands that show them say so with error 33;
// the scatter command still makes its chart.
TEST_F(SheetStatLinkTest, ShowingResultsWhenThereAreNoneIsError33) {
    SheetWindow* w = Open();
    Column(w, 1, {"1", "2", "3"});
    Column(w, 2, {"3", "5", "8"});
    w->Grid()->SelectRangeAndShow(SheetRange::Make(1, 1, 3, 2));
    for (std::uint16_t command : {SheetCmd::kDispStat, SheetCmd::kScatterStats}) {
        ClearBoxes();
        EXPECT_TRUE(SheetStatCommand(*w, command)) << command;
        EXPECT_EQ(Codes(), std::vector<int>{33}) << command;
    }
    ASSERT_NE(w->Doc().Chart(), nullptr);
    EXPECT_EQ(w->Doc().Chart()->kind, 4);
    app->RemoveWindow(w);
}

TEST_F(SheetStatLinkTest, OneColumnForTwoVariablesPairsTheValuesWithTheirOrder) {
    SheetWindow* w = Open();
    // x 1..5 against y: Python statistics.linear_regression gives slope 0.6,
    // intercept 2.2.
    Column(w, 1, {"2", "4", "", "5", "4", "5"});
    ASSERT_EQ(Calc(w, SheetRange::Make(1, 1, 6, 1), kStatKindLinear), 0);
    StatCalcSetup stored;
    ASSERT_EQ(stored.LoadResultVars(), 0);
    auto* result = dynamic_cast<StatResultWindow*>(app->OtherWindow(w));
    ASSERT_NE(result, nullptr);
    std::string all;
    for (const std::string& row : result->Rows()) all += row + "\n";
    EXPECT_NE(all.find("0.6"), std::string::npos) << all;
    EXPECT_NE(all.find("2.2"), std::string::npos) << all;
    app->RemoveWindow(w);
}

TEST_F(SheetStatLinkTest, RangeListsStopAtAGapAndSkipLeadingEmptyCells) {
    SheetWindow* w = Open();
    Column(w, 1, {"", "1", "2", "3"});
    Column(w, 2, {"", "1", "2", "3", "4"});
    Column(w, 3, {"1", "", "3"});
    SheetRecalcAll(&w->Doc());
    EXPECT_EQ(w->MakeRangeLists("A1:A5", 0, "main"), -1) << "A5 is empty after the numbers";
    EXPECT_EQ(w->MakeRangeLists("B1:B5", 1, "main"), 4);
    EXPECT_EQ(List("main", "cells01"), (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(w->MakeRangeLists("A1:B5", 2, "main"), 0) << "two columns";
    EXPECT_EQ(w->MakeRangeLists("nonsense+", 3, "main"), 0);
    EXPECT_EQ(w->MakeRangeLists("C1:C3", 4, "main"), -1);
    app->RemoveWindow(w);
}

TEST_F(SheetStatLinkTest, MatrixTextKeepsTheCommaOfAnAbsentCell) {
    SheetWindow* w = Open();
    Column(w, 1, {"1", "3", ""});
    Column(w, 2, {"2", "4", "6"});
    EXPECT_EQ(w->RangeToMatrixText("A1:B2"), "[[1,2],[3,4]]");
    EXPECT_EQ(w->RangeToMatrixText("A3:B3"), "[[,6]]");
    EXPECT_EQ(w->RangeToMatrixText("A1+"), "");
    app->RemoveWindow(w);
}

TEST_F(SheetStatLinkTest, TheRegisteredLinkReadsAndWritesTheShownSheet) {
    StatSheetLink* link = StatGetSheetLink();
    ASSERT_NE(link, nullptr) << "registered at start-up";
    EXPECT_FALSE(link->Shown());
    SheetWindow* w = Open();
    EXPECT_TRUE(link->Shown());
    Column(w, 1, {"1", "2", "3"});
    SheetRecalcAll(&w->Doc());
    w->Grid()->SelectRange(SheetRange::Make(1, 1, 20, 1));
    StatCellRange range;
    ASSERT_TRUE(link->Selection(range));
    EXPECT_EQ(StatCellRangeText(range), "A1:A3") << "narrowed to the data";
    ASSERT_TRUE(link->ParseRange("$C$2:D4", range));
    EXPECT_EQ(range.firstColumn, 2);
    EXPECT_EQ(range.lastRow, 4);
    EXPECT_FALSE(link->ParseRange("hello world", range));
    ASSERT_TRUE(link->ParseRange("C1", range));
    EXPECT_TRUE(link->PasteText(range, "{\"mean\",3.5}"));
    EXPECT_EQ(w->Doc().CellAt(1, 3)->EditText(), "mean");
    EXPECT_EQ(w->Doc().CellAt(2, 3)->EditText(), "3.5");
    EXPECT_TRUE(link->ColumnHasData(2));
    EXPECT_EQ(link->LastDataRow(2), 2);
    EXPECT_FALSE(link->ColumnHasData(3));
    std::string folder, name;
    link->SheetVariable(folder, name);
    EXPECT_EQ(folder + "\\" + name, "system\\SSSave");
    app->RemoveWindow(w);
}

TEST_F(SheetStatLinkTest, LinkWithoutAShownSheetBringsTheWizardsSheetIntoItsHalf) {
    SheetWindow* w = Open();
    w->Doc().SetCellText("7", 1, 1, 2);
    ASSERT_EQ(w->SaveSheet(), 0);
    auto* wizard = dynamic_cast<StatWizardWindow*>(OsOpenWindowOfType(3200, 0, 1));
    ASSERT_NE(wizard, nullptr);
    const auto signal = [wizard](std::uint16_t id) {
        GuiMessage m;
        m.type = GuiSignalType(id, 8);
        m.target = wizard;
        wizard->Message(m);
    };
    signal(StatWizardId::kNext);  // takes the sheet's folder and name
    ASSERT_EQ(wizard->State(), StatWizardState::kInput);
    app->RemoveWindow(w);
    ASSERT_FALSE(StatSheetShown());
    const GuiRect half = wizard->Frame();
    signal(StatWizardId::kLink);
    auto* sheet = dynamic_cast<SheetWindow*>(app->ActiveWindow());
    ASSERT_NE(sheet, nullptr) << "a Spreadsheet window took the wizard's place";
    EXPECT_EQ(sheet->Frame().top, half.top);
    EXPECT_EQ(sheet->SheetFolder() + "\\" + sheet->SheetName(), "system\\SSSave");
    ASSERT_NE(sheet->Doc().CellAt(1, 1), nullptr);
    EXPECT_EQ(sheet->Doc().CellAt(1, 1)->EditText(), "7");
    EXPECT_TRUE(StatSheetShown());
}

}  // namespace
}  // namespace tl
