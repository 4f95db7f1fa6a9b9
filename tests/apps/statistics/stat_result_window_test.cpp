// The statistics result window: the table of a result, the linear-form
// switch, what sheet mode offers by kind, Paste against the sheet double,
// and the window opened through the factory and by DispStat's entry.
#include "apps/statistics/stat_result_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/graph/shared/controller/grf_stat_data.h"
#include "apps/graph/shared/controller/grf_view.h"
#include "apps/statistics/stat_app_entries.h"
#include "base/setup_flags.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_list_box.h"
#include "gui/gui_toggle_button.h"
#include "gui/gui_widget_paint.h"
#include "numbers/bcd_real.h"
#include "os/os_application.h"
#include "os/os_launcher.h"
#include "os/os_state.h"
#include "os/os_window_registry.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_bottom_bar.h"
#include "os/os_window_factory.h"
#include "stat_app_fixture.h"
#include "stat_sheet_double.h"
#include "stats/stat_result_vars.h"
#include "stats/stat_sys_vars.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

class StatResultWindowTest : public StatAppFixture {
protected:
    StatResultWindow* Open(bool sheet) {
        auto* w = new StatResultWindow(GuiRect(0, 0, 159, 200), nullptr, sheet);
        pm->GuiObject::Add(w, false);
        return w;
    }
    static void Signal(GuiObject* to, std::uint16_t id, unsigned n, std::uint16_t data = 0) {
        GuiMessage m;
        m.type = GuiSignalType(id, n);
        m.data = data ? data : id;
        m.target = to;
        to->Message(m);
    }
    static BcdReal Real(const char* text) { return OsRealFromText(text); }
    static std::string Coef(StatResult r) {
        BcdReal v{};
        if (!StatReadResultVar(StatResultCode(r), v)) return "?";
        return StatFormatResultReal(v);
    }
    // A LinearReg result: slope 2, intercept 0.5, r 0.9, r² 0.81, MSe 0.1.
    static void Linear(StatCalcSetup& s) {
        s.kind = kStatKindLinear;
        const char* v[] = {"2", "0.5", "0", "0", "0", "0.9", "0.81", "0.1"};
        for (int i = 0; i < 8; ++i) s.values.Set(i, Real(v[i]));
    }
    static void TwoVariable(StatCalcSetup& s) {
        s.kind = kStatKindTwoVar;
        for (int i = 0; i < 14; ++i) s.values.Set(i, Real(std::to_string(i + 1).c_str()));
    }
    StatSheetDouble sheet;
};

TEST_F(StatResultWindowTest, TheLinearFormSwitchSwapsAAndB) {
    OsSetSetupFlag(kFlagRegression, 0);
    StatResultWindow* w = Open(false);
    EXPECT_FALSE(w->SheetMode());
    StatCalcSetup s;
    Linear(s);
    w->ShowResult(s, false);
    ASSERT_NE(w->FormList(), nullptr) << "the form choice stands for the formula line";
    EXPECT_EQ(w->Rows(), (std::vector<std::string>{"", "Linear Reg", "a|=|2", "b|=|0.5", "r|=|0.9",
                                                   "r\xED\xF2|=|0.81", "MSe|=|0.1", ""}));
    EXPECT_EQ(w->ResultsText(), "2,0.5,0.9,0.81,0.1");
    EXPECT_EQ(Coef(StatResult::kACoef), "2");

    Signal(w, StatResultId::kForm, 13, 2);
    EXPECT_EQ(w->Kind(), kStatKindLinearAB);
    EXPECT_EQ(StatReadCalcKind(), kStatKindLinearAB);
    EXPECT_EQ(OsGetSetupFlag(kFlagRegression), 1);
    EXPECT_EQ(w->ResultsText(), "0.5,2,0.9,0.81,0.1");
    EXPECT_EQ(Coef(StatResult::kACoef), "0.5");
    EXPECT_EQ(Coef(StatResult::kBCoef), "2");
    ASSERT_NE(w->FormList(), nullptr);
    EXPECT_EQ(w->FormList()->SelectedIndex(), 1);
    // The same item again does nothing; back to a·x+b.
    Signal(w, StatResultId::kForm, 13, 2);
    EXPECT_EQ(w->Kind(), kStatKindLinearAB);
    Signal(w, StatResultId::kForm, 13, 1);
    EXPECT_EQ(w->Kind(), kStatKindLinear);
    EXPECT_EQ(w->ResultsText(), "2,0.5,0.9,0.81,0.1");
    OsSetSetupFlag(kFlagRegression, 0);
}

TEST_F(StatResultWindowTest, SheetModeOffersByKind) {
    StatCalcSetup test;
    test.kind = 100;
    StatResultWindow* w = Open(true);
    ASSERT_TRUE(w->SheetMode());
    ASSERT_NE(w->LinkBox(), nullptr);
    EXPECT_TRUE(w->Has(w->LinkBox()));
    EXPECT_EQ(w->Check(StatResultId::kResiduals)->Parent(), w->OutputPanel());
    w->ShowResult(test, false);
    EXPECT_FALSE(w->Has(w->LinkBox())) << "a test result has no Link";
    EXPECT_FALSE(w->Check(StatResultId::kResiduals)->Parent());
    EXPECT_FALSE(w->RangeField(StatResultId::kResiduals)->Parent());

    StatCalcSetup two;
    TwoVariable(two);
    StatResultWindow* w2 = Open(true);
    w2->ShowResult(two, false);
    EXPECT_TRUE(w2->Has(w2->LinkBox()));
    EXPECT_FALSE(w2->Check(StatResultId::kResiduals)->Parent());
    // x̄ and Σx first, each quoted.
    EXPECT_EQ(w2->LabelsText().rfind("\"\xEE\x0C\",\"\xEC\x78x\",", 0), 0u) << w2->LabelsText();
}

TEST_F(StatResultWindowTest, PasteWritesTheCheckedTextsIntoTheRanges) {
    StatCalcSetup two;
    TwoVariable(two);
    BcdReal undefined{};
    BcdSetUndefined(undefined);
    two.values.Set(1, undefined);
    StatResultWindow* w = Open(true);
    w->ShowResult(two, false);
    EXPECT_NE(w->ResultsText().find("Undefined"), std::string::npos) << w->ResultsText();
    Signal(w, StatResultId::kOutput, 8);
    EXPECT_TRUE(w->OutputShown());
    w->RangeField(StatResultId::kLabels)->SetText("A1");
    w->RangeField(StatResultId::kResults)->SetText("B1");
    EXPECT_EQ(w->Paste(), 0);
    ASSERT_EQ(sheet.pastes.size(), 2u);
    EXPECT_EQ(sheet.pastes[0].first, "A1");
    EXPECT_EQ(sheet.pastes[0].second, "{" + w->LabelsText() + "}");
    EXPECT_EQ(sheet.pastes[1].second, "{" + w->ResultsText() + "}");

    // Only Residuals, and no `residual`: nothing, silently. Nothing checked: 49.
    sheet.pastes.clear();
    Signal(w, StatResultId::kLabels, 10);
    Signal(w, StatResultId::kResults, 10);
    Signal(w, StatResultId::kResiduals, 9);
    EXPECT_EQ(w->Paste(), 0);
    EXPECT_TRUE(sheet.pastes.empty());
    Signal(w, StatResultId::kBack, 8);
    EXPECT_FALSE(w->OutputShown());
}

TEST_F(StatResultWindowTest, NothingCheckedGives49) {
    StatResultWindow* w = Open(true);
    StatCalcSetup two;
    TwoVariable(two);
    w->ShowResult(two, false);
    for (std::uint16_t id : {StatResultId::kLabels, StatResultId::kResults}) Signal(w, id, 10);
    AnswerBox();
    EXPECT_EQ(w->Paste(), 49);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("No Item"), std::string::npos) << boxes[0];
    EXPECT_TRUE(sheet.pastes.empty());
}

// In sheet mode the status bar ends in the sheet button; a click opens the
// Spreadsheet through the factory and the link no longer holds.
TEST_F(StatResultWindowTest, TheSheetButtonOpensTheSpreadsheet) {
    EXPECT_EQ(Open(false)->SheetButton(), nullptr);
    ASSERT_EQ(OsLaunchStatistics(pm), 1);
    StatResultWindow* w = Open(true);
    ASSERT_NE(w->SheetButton(), nullptr);
    EXPECT_EQ(StatResultWindow::SheetFolder(), "main");
    EXPECT_EQ(StatResultWindow::SheetName(), "sheet1");
    w->BuildBars();
    ASSERT_NE(w->BottomBar(), nullptr);
    EXPECT_EQ(w->SheetButton()->Parent(), w->BottomBar());
    EXPECT_EQ(w->SheetButton()->Frame().Width(), 21);
    EXPECT_EQ(w->SheetButton()->Frame().right, w->BottomBar()->Frame().right - 28 + 3 + 20);

    // Without a Spreadsheet to open nothing changes.
    OsGlobals().windows.windows.erase(228);
    w->SetViewMode(1);
    Signal(w, StatResultId::kSheet, 8);
    EXPECT_EQ(w->LinkFlag(), 1);
    int made = 0;
    OsRegisterWindowMaker(228, [&made](const GuiRect& r, OsApplication* app, const OsWindowArgs&) -> OsAppView* {
        ++made;
        return new StatResultWindow(r, app, false);
    });
    Signal(w, StatResultId::kSheet, 8);
    OsGlobals().windows.windows.erase(228);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(w->LinkFlag(), 0);
}

TEST_F(StatResultWindowTest, TheFactoryBuildsTheWindowForDispStat) {
    ASSERT_EQ(OsLaunchStatistics(pm), 1);
    OsAppView* view = OsOpenWindowOfType(StatResultWindow::kRequest, 0, 1);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->TypeCode(), StatResultWindow::kWindowType);
    StatCalcSetup s;
    Linear(s);
    EXPECT_TRUE(StatShowResultIn(view, s, false));
    EXPECT_FALSE(static_cast<StatResultWindow*>(view)->SheetMode());
    EXPECT_TRUE(StatSetResultViewMode(view, 0));
    EXPECT_EQ(static_cast<StatResultWindow*>(view)->LinkFlag(), 0);
}

// The statistics graph window's DispStat reaches this window through the
// graph library's hook: the last saved result, or false when there is none.
TEST_F(StatResultWindowTest, TheGraphWindowsDispStatShowsTheLastSavedResult) {
    ASSERT_EQ(OsLaunchStatistics(pm), 1);
    StatCalcSetup().ClearResultVars();
    EXPECT_FALSE(GrfGlobals().stats.showLastResult());
    StatCalcSetup saved;
    Linear(saved);
    ASSERT_EQ(saved.SaveResultVars(), 0);
    ASSERT_TRUE(GrfGlobals().stats.showLastResult());
    OsAppView* view = OsCurrentApplication()->WindowOfType(StatResultWindow::kWindowType);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Coef(StatResult::kACoef), "2");
}

}  // namespace
}  // namespace tl
