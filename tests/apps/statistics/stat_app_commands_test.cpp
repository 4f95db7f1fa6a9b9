// The Stat List editor's commands as its menus, tool bar and status bar send
// them, through the running application's event loop.
#include "apps/statistics/stat_app_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "algebra/text/txt_token_table.h"
#include "apps/graph/shared/controller/grf_view.h"
#include "apps/statistics/stat_app_window.h"
#include "apps/statistics/stat_cell_entry.h"
#include "apps/statistics/stat_list_grid.h"
#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "gui/gui_menu.h"
#include "gui/gui_menu_bar.h"
#include "gui/gui_menu_item.h"
#include "numbers/bcd_real.h"
#include "numbers/os_real_bytes.h"
#include "os/os_app_view.h"
#include "os/os_application.h"
#include "os/os_launcher.h"
#include "os/os_status.h"
#include "os/os_tool_panel.h"
#include "stat_app_fixture.h"
#include "stats/stat_calc_setup.h"
#include "stats/stat_cell_value.h"
#include "stats/stat_list_columns.h"
#include "stats/stat_list_elements.h"
#include "stats/stat_sys_vars.h"

namespace tl {
namespace {

std::string ListName(int k) {
    char name[3] = {};
    OsCodeName(TxtLookupToken(("list" + std::to_string(k)).c_str()), name);
    return name;
}

bool Exists(const char* folder, const char* name) {
    return McsFindVar(folder, name, nullptr, nullptr, nullptr, nullptr) == 0;
}

class StatAppCommandsTest : public StatAppFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(StatEnsureListSys());
        ASSERT_EQ(StatEnsureStatSys(kStatSysRecords), 0);
        for (int k = 1; k <= 6; ++k) MakeList("system", ListName(k).c_str(), {});
    }
    StatAppWindow* Launch() {
        EXPECT_EQ(OsLaunchStatistics(pm), 1);
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<StatAppWindow*>(app->MainWindow()) : nullptr;
    }
    // The signal of a menu item or tool-bar button (n 8), a check (9 on,
    // 10 off) or a radio item (11), queued for the window.
    void Send(StatAppWindow* w, std::uint16_t command, unsigned n = 8) {
        script.Then([w, command, n] {
            GuiMessage m;
            m.type = GuiSignalType(command, n);
            m.data = command;
            m.target = w;
            GuiGetMessageQueue()->Push(m);
        });
    }
    static std::vector<std::string> Cells(const std::string& name) {
        std::vector<std::string> out;
        for (int r = 1; r <= StatListLength("system", name.c_str()); ++r) {
            StatCellValue v;
            const char* t = StatReadCellValue("system", name.c_str(), r, v) ? v.LinearText() : nullptr;
            out.push_back(t ? t : "?");
        }
        return out;
    }
    // A real matrix "main"\"m" of the given rows.
    static void MakeMatrix(const std::vector<std::vector<std::string>>& rows) {
        McsDeleteVar("main", "m");
        char folder[9] = "main", name[9] = "m";
        const int columns = rows.empty() ? 0 : int(rows[0].size());
        ASSERT_EQ(OsCreateMatrix(folder, name, kOsRealBytes, int(rows.size()), columns, 1), 0);
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                std::uint8_t bytes[kOsRealBytes];
                OsRealTextToBytes(rows[r][c].c_str(), bytes);
                ASSERT_EQ(OsSetMatrixElement("main", "m", kOsRealBytes, int(r), int(c), 1, bytes), 0);
            }
    }
};

TEST_F(StatAppCommandsTest, ClearAllConfirmedPutsListsColumnsAndSettingsBack) {
    OsSetSetupFlag(6, 2);
    OsSetSetupFlag(24, 1);
    StatGraphSetting g;
    ASSERT_EQ(g.Read(1), 0);
    g.on = 0;
    g.type = kStatGraphHistogram;
    ASSERT_EQ(g.Write(1), 0);
    MakeList("main", "mine", {"1"});
    ASSERT_TRUE(StatSetColumnList(9, "main", "mine"));
    ASSERT_TRUE(StatSetColumnFormula(1, "list2*2"));
    StatAppWindow* w = Launch();
    ASSERT_NE(w, nullptr);
    script.Then([w] {
        EXPECT_EQ(w->Grid()->VisibleColumns(), 4);
        w->Grid()->MoveCursor(5, 7);
    });
    Send(w, StatCmd::kClearAll);
    AnswerBox();
    script.Then([w] {
        EXPECT_FALSE(Exists("system", "LISTCAL"));
        EXPECT_EQ(StatColumnCount(), 6);
        char folder[9] = {}, name[9] = {};
        EXPECT_FALSE(StatGetColumnList(9, folder, name));
        ASSERT_TRUE(StatGetColumnList(2, folder, name));
        EXPECT_EQ(std::string(folder) + "/" + name, "system/" + ListName(2));
        StatGraphSetting first;
        ASSERT_EQ(first.Read(1), 0);
        EXPECT_EQ(first.on, 1);
        EXPECT_EQ(first.type, kStatGraphScatter);
        EXPECT_EQ(OsGetSetupFlag(6), 1);
        EXPECT_EQ(OsGetSetupFlag(24), 0);
        EXPECT_EQ(w->Grid()->WidthCode(), 3);
        EXPECT_EQ(w->Grid()->Column(), 1);
        EXPECT_EQ(w->Grid()->Row(), 1);
        EXPECT_EQ(w->Grid()->FirstColumn(), 1);
        EXPECT_EQ(w->Grid()->HorizontalScroll().maximum, 7);
        ASSERT_NE(w->StatusBar(), nullptr);
        EXPECT_STREQ(w->StatusBar()->FieldText(StatStatusBar::kAutoField), "Auto");
        ASSERT_NE(w->WidthButton(), nullptr);
        EXPECT_EQ(w->WidthButton()->Index(), StatWidthChoiceIndex(3));
    });
    script.Run(*pm);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Clear All"), std::string::npos) << boxes[0];
}

TEST_F(StatAppCommandsTest, WidthCommandsSetTheColumnsAndTheButtonNamesTheNextWidth) {
    StatAppWindow* w = Launch();
    ASSERT_NE(w, nullptr);
    OsSetSetupFlag(6, 1);
    // From width 3 the button's presses give widths 4, 2, 3; it sits on the
    // tool bar's second page.
    script.Then([w] {
        w->RefreshMenus();
        ASSERT_NE(w->IconPanel(), nullptr);
        w->IconPanel()->SelectSecond();
    });
    const struct {
        int width, flag;
    } steps[] = {{4, 2}, {2, 0}, {3, 1}};
    for (const auto& step : steps) {
        script.Then([w] {
            ASSERT_NE(w->WidthButton(), nullptr);
            PushPress(w->WidthButton());
        });
        script.Ticks(1);
        script.Then([w, step] {
            EXPECT_EQ(w->Grid()->WidthCode(), step.width);
            EXPECT_EQ(OsGetSetupFlag(6), step.flag);
            EXPECT_EQ(w->WidthButton()->Index(), StatWidthChoiceIndex(w->Grid()->WidthCode()));
        });
    }
    script.Run(*pm);
}

TEST_F(StatAppCommandsTest, InsertCellAddsUndefinedUpToOneRowPastTheEnd) {
    MakeList("system", ListName(1).c_str(), {"1", "2", "3"});
    StatAppWindow* w = Launch();
    ASSERT_NE(w, nullptr);
    const struct {
        int row;
        std::vector<std::string> after;
    } cases[] = {
        {5, {"1", "2", "3"}},
        {kStatNameRow, {"1", "2", "3"}},
        {4, {"1", "2", "3", "Undefined"}},
        {2, {"1", "Undefined", "2", "3", "Undefined"}},
    };
    for (const auto& c : cases) {
        script.Then([w, c] { w->Grid()->MoveCursor(1, c.row); });
        Send(w, StatCmd::kInsertCell);
        script.Then([c] { EXPECT_EQ(Cells(ListName(1)), c.after) << "row " << c.row; });
    }
    script.Run(*pm);
}

TEST_F(StatAppCommandsTest, InsertCellInDebugModeFillsTheListWithZerosToItsLimit) {
    MakeList("system", ListName(1).c_str(), {"5"});
    StatAppWindow* w = Launch();
    ASSERT_NE(w, nullptr);
    OsSetDebugMode(1);
    Send(w, StatCmd::kInsertCell);
    script.Then([] {
        EXPECT_EQ(StatListLength("system", ListName(1).c_str()), 9999);
        BcdReal first{}, last{};
        EXPECT_EQ(StatReadListElement("system", ListName(1).c_str(), 1, first), 0);
        EXPECT_EQ(StatReadListElement("system", ListName(1).c_str(), 9999, last), 0);
        EXPECT_EQ(BcdIsZeroTest(last), 1);
        EXPECT_EQ(BcdIsZeroTest(first), 6) << "the old element stays first";
    });
    script.Run(*pm);
    OsSetDebugMode(0);
}

TEST_F(StatAppCommandsTest, DeleteCellTakesTheElementOutAndDeleteColumnEmptiesTheList) {
    MakeList("system", ListName(1).c_str(), {"1", "2", "3"});
    StatAppWindow* w = Launch();
    ASSERT_NE(w, nullptr);
    script.Then([w] { w->Grid()->MoveCursor(1, 2); });
    Send(w, StatCmd::kToolDeleteCell);
    script.Then([w] {
        EXPECT_EQ(Cells(ListName(1)), (std::vector<std::string>{"1", "3"}));
        w->Grid()->MoveCursor(1, 2);
    });
    Send(w, StatCmd::kDeleteColumn);
    AnswerBox();
    script.Then([w] {
        EXPECT_TRUE(Exists("system", ListName(1).c_str()));
        EXPECT_EQ(Cells(ListName(1)), std::vector<std::string>{});
        EXPECT_EQ(w->Grid()->Row(), 1);
        char folder[9] = {}, name[9] = {};
        EXPECT_TRUE(StatGetColumnList(1, folder, name)) << "the column keeps its list";
    });
    script.Run(*pm);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Delete Column: Delete column?");
}

TEST_F(StatAppCommandsTest, EvaluateCellsTurnsExpressionsIntoNumbersButNotInALockedColumn) {
    MakeList("system", ListName(1).c_str(), {});
    ASSERT_EQ(StatEnterCell(1, 1, "1/3").code, 0);
    ASSERT_EQ(StatEnterCell(1, 2, "2^(1/2)").code, 0);
    ASSERT_EQ(StatEnterCell(1, 3, "1/4").code, 0);
    auto kinds = [] {
        std::vector<int> out;
        for (int r = 1; r <= 3; ++r) {
            StatCellValue v;
            out.push_back(StatReadColumnCell(1, r, v) ? v.Kind() : -1);
        }
        return out;
    };
    const int expr = StatCellValue::kExpression, real = StatCellValue::kReal;
    ASSERT_EQ(kinds(), (std::vector<int>{expr, expr, expr}));
    MakeList("system", "abc", {"1"});
    ASSERT_TRUE(StatSetColumnList(2, "system", "abc"));
    StatAppWindow* w = Launch();
    ASSERT_NE(w, nullptr);
    // An element row: that element alone.
    script.Then([w] { w->Grid()->MoveCursor(1, 2); });
    Send(w, StatCmd::kToolEvaluate);
    script.Then([&] {
        EXPECT_EQ(kinds(), (std::vector<int>{expr, real, expr}));
        w->Grid()->MoveCursor(1, kStatNameRow);
    });
    // The name row: every element.
    Send(w, StatCmd::kToolEvaluate);
    script.Then([&] {
        EXPECT_EQ(kinds(), (std::vector<int>{real, real, real}));
        EXPECT_EQ(Cells(ListName(1))[2], "0.25");
        w->Grid()->MoveCursor(2, 1);
    });
    Send(w, StatCmd::kToolEvaluate);
    AnswerBox();
    script.Run(*pm);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Locked or Protected"), std::string::npos) << boxes[0];
}

TEST_F(StatAppCommandsTest, DeleteListVariableEmptiesADefaultListAndDeletesAUserList) {
    MakeList("system", ListName(2).c_str(), {"4", "5"});
    MakeList("main", "mine", {"1"});
    ASSERT_TRUE(StatSetColumnList(7, "main", "mine"));
    StatAppWindow* w = Launch();
    ASSERT_NE(w, nullptr);
    script.Then([w] { w->Grid()->MoveCursor(2, 1); });
    Send(w, StatCmd::kDeleteListVar);
    AnswerBox();
    script.Then([w] {
        EXPECT_EQ(StatListLength("system", ListName(2).c_str()), 0);
        char folder[9] = {}, name[9] = {};
        EXPECT_FALSE(StatGetColumnList(2, folder, name));
        EXPECT_EQ(w->Grid()->Row(), kStatNameRow);
        w->Grid()->MoveCursor(7, 1);
    });
    Send(w, StatCmd::kDeleteListVar);
    AnswerBox();
    script.Then([] {
        EXPECT_FALSE(Exists("main", "mine"));
        char folder[9] = {}, name[9] = {};
        EXPECT_FALSE(StatGetColumnList(7, folder, name));
    });
    script.Run(*pm);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "Delete List: Delete selected list in memory?");
}

TEST_F(StatAppCommandsTest, JumpToBottomReachesTheRowAfterTheLastElement) {
    char folder[9] = "system", name[9] = {};
    std::snprintf(name, sizeof name, "%s", ListName(1).c_str());
    McsDeleteVar(folder, name);
    ASSERT_EQ(OsCreateList(folder, name, kOsRealBytes, 9999, 1), 0);
    MakeList("system", ListName(2).c_str(), {"1", "2", "3"});
    StatAppWindow* w = Launch();
    ASSERT_NE(w, nullptr);
    const struct {
        int column, row;
    } cases[] = {{1, 9999}, {2, 4}, {8, kStatNameRow}};
    for (const auto& c : cases) {
        script.Then([w, c] { w->Grid()->MoveCursor(c.column, 1); });
        Send(w, StatCmd::kJumpToBottom);
        script.Then([w, c] {
            StatListGrid* g = w->Grid();
            EXPECT_EQ(g->Row(), c.row) << "column " << c.column;
            if (c.row >= 1) EXPECT_EQ(g->TopRow(), std::max(1, c.row - g->VisibleRows() + 1));
        });
    }
    Send(w, StatCmd::kJumpToTop);
    script.Then([w] { EXPECT_EQ(w->Grid()->Row(), kStatNameRow) << "column 8 holds no list"; });
    script.Run(*pm);
}

TEST_F(StatAppCommandsTest, AMatrixFillsTheFirstRunOfEmptyDefaultListsElseTheLastOnes) {
    const struct {
        int filled;  // list1 .. list(filled) hold data first
        int columns;
        int code;
        int firstTarget;
    } cases[] = {
        {1, 2, 0, 2}, {4, 2, 0, 5}, {5, 2, 0, 5}, {0, 6, 0, 1}, {6, 1, 0, 6}, {0, 7, 9, 0},
    };
    for (const auto& c : cases) {
        for (int k = 1; k <= 6; ++k) MakeList("system", ListName(k).c_str(), k <= c.filled ? std::vector<std::string>{"7"} : std::vector<std::string>{});
        std::vector<std::vector<std::string>> rows(2);
        for (int j = 0; j < c.columns; ++j) {
            rows[0].push_back(std::to_string(j + 1));
            rows[1].push_back(std::to_string(10 * (j + 1)));
        }
        MakeMatrix(rows);
        EXPECT_EQ(StatImportMatrix("main", "m"), c.code) << c.filled << " " << c.columns;
        for (int k = 1; k <= 6; ++k) {
            std::vector<std::string> want = k <= c.filled ? std::vector<std::string>{"7"} : std::vector<std::string>{};
            if (c.code == 0 && k >= c.firstTarget && k < c.firstTarget + c.columns)
                want = {std::to_string(k - c.firstTarget + 1), std::to_string(10 * (k - c.firstTarget + 1))};
            EXPECT_EQ(Cells(ListName(k)), want) << "list" << k << " after " << c.filled << " " << c.columns;
        }
    }
    EXPECT_EQ(StatImportMatrix("main", "none"), 4);
}

TEST_F(StatAppCommandsTest, AMatrixTextGoesThroughTheWorkVariableIntoTheLists) {
    MakeList("system", ListName(1).c_str(), {"7"});
    EXPECT_EQ(StatImportMatrixText("[[1,2][3,4]]"), 0);
    EXPECT_EQ(Cells(ListName(2)), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(Cells(ListName(3)), (std::vector<std::string>{"2", "4"}));
    EXPECT_FALSE(Exists("@APLWORK", "_STATMAT"));
    // Not a matrix: nothing changes.
    EXPECT_EQ(StatImportMatrixText("5"), 0);
    EXPECT_EQ(Cells(ListName(4)), std::vector<std::string>{});
}

TEST_F(StatAppCommandsTest, LinearRegWithTheABFormRunsKind14AndOpensTheGraphWindow) {
    OsSetSetupFlag(kFlagRegression, 1);
    MakeList("system", ListName(1).c_str(), {"1", "2", "3", "4"});
    MakeList("system", ListName(2).c_str(), {"3", "5", "7", "10"});
    // The StatGraphs' loader belongs to the graphs' preparation: a stand-in
    // that notes the call and hands one scatter record.
    GrfStatServices saved = GrfGlobals().stats;
    int loads = 0;
    bool preparing = false;
    StatAppWindow* w = Launch();
    ASSERT_NE(w, nullptr);
    GrfGlobals().stats.loadGraphColumns = [&](std::array<StatPlotData, 10>& out, bool, int& error, bool) {
        ++loads;
        preparing = w->PreparingGraphs();
        out = {};
        out[1].Type = kStatGraphScatter;
        error = 0;
        return true;
    };
    Send(w, StatCmd::kLinearReg);
    script.Ticks(2);
    script.Then([this] {
        auto* dialog = pm->FirstChild();
        ASSERT_NE(dialog, nullptr);
        PushPress(dialog->Find(GuiButtonId::kOk, true));
    });
    script.Ticks(2);
    script.Then([this] {
        // The result page.
        PushPress(pm->FirstChild()->Find(GuiButtonId::kOk, true));
    });
    script.Ticks(4);
    script.Then([&] {
        EXPECT_EQ(w->LastCalcKind(), 14);
        EXPECT_EQ(StatReadCalcKind(), 14);
        EXPECT_EQ(loads, 1);
        EXPECT_TRUE(preparing);
        EXPECT_FALSE(w->PreparingGraphs());
        EXPECT_FALSE(GrfGlobals().handedStatRecords.has_value()) << "the graph window took the records";
        OsApplication* app = OsCurrentApplication();
        ASSERT_NE(app, nullptr);
        OsAppView* active = app->ActiveWindow();
        ASSERT_NE(active, nullptr);
        EXPECT_EQ(active->WindowVariant(), 3002);
    });
    script.Run(*pm);
    GrfGlobals().stats = saved;
}

TEST_F(StatAppCommandsTest, DispStatWithoutALastResultShowsError33) {
    StatCalcSetup().ClearResultVars();
    StatAppWindow* w = Launch();
    ASSERT_NE(w, nullptr);
    Send(w, StatCmd::kDispStat);
    AnswerBox();
    script.Run(*pm);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Invalid Variable Reference"), std::string::npos) << boxes[0];
}

TEST_F(StatAppCommandsTest, SetGraphChecksAndAutoRadioWriteTheSettingsTheMenusShow) {
    StatAppWindow* w = Launch();
    ASSERT_NE(w, nullptr);
    Send(w, 1409, 9);    // StatGraph2 on
    Send(w, 1410, 10);   // StatGraph1 off
    Send(w, StatCmd::kGraphFunction, 9);
    Send(w, StatCmd::kAutoOff, 11);
    script.Then([w] {
        StatGraphSetting g;
        ASSERT_EQ(g.Read(2), 0);
        EXPECT_EQ(g.on, 1);
        ASSERT_EQ(g.Read(1), 0);
        EXPECT_EQ(g.on, 0);
        EXPECT_TRUE(StatSysReadFlag());
        EXPECT_EQ(OsGetSetupFlag(24), 1);
        EXPECT_STREQ(w->StatusBar()->FieldText(StatStatusBar::kAutoField), "");
        w->RefreshMenus();
        GuiMenuItem* graph1 = GuiMenuFindItem(w->MenuBar(), 1410);
        GuiMenuItem* graph2 = GuiMenuFindItem(w->MenuBar(), 1409);
        GuiMenuItem* function = GuiMenuFindItem(w->MenuBar(), StatCmd::kGraphFunction);
        GuiMenuItem* on = GuiMenuFindItem(w->MenuBar(), StatCmd::kAutoOn);
        GuiMenuItem* off = GuiMenuFindItem(w->MenuBar(), StatCmd::kAutoOff);
        ASSERT_TRUE(graph1 && graph2 && function && on && off);
        EXPECT_FALSE(graph1->IsChecked());
        EXPECT_TRUE(graph2->IsChecked());
        EXPECT_TRUE(function->IsChecked());
        EXPECT_FALSE(on->IsSelected());
        EXPECT_TRUE(off->IsSelected());
    });
    script.Run(*pm);
}

TEST_F(StatAppCommandsTest, StatusBarStepsTheAngleUnitAndTogglesTheNumberMode) {
    OsSetSetupFlag(kFlagAngleUnit, 0);
    OsSetSetupFlag(kFlagDecimal, 0);
    StatAppWindow* w = Launch();
    ASSERT_NE(w, nullptr);
    script.Then([w] {
        EXPECT_STREQ(w->StatusBar()->FieldText(StatStatusBar::kAngleField), "Deg");
        EXPECT_STREQ(w->StatusBar()->FieldText(StatStatusBar::kModeField), "Standard");
    });
    for (const char* want : {"Gra", "Rad", "Deg"}) {
        script.Then([w] { PushPress(w->StatusBar()->Find(StatStatusBar::kAngleField, true)); });
        script.Ticks(1);
        script.Then([w, want] { EXPECT_STREQ(w->StatusBar()->FieldText(StatStatusBar::kAngleField), want); });
    }
    script.Then([w] { PushPress(w->StatusBar()->Find(StatStatusBar::kModeField, true)); });
    script.Ticks(1);
    script.Then([w] {
        EXPECT_EQ(OsGetSetupFlag(kFlagDecimal), 1);
        EXPECT_STREQ(w->StatusBar()->FieldText(StatStatusBar::kModeField), "Decimal");
    });
    script.Run(*pm);
}

}  // namespace
}  // namespace tl
