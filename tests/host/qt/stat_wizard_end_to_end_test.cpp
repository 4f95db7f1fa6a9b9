// The calculation wizard through the real program: the Statistics
// application opened from the icon menu, 1 to 8 typed into list1, the
// wizard asked for with request 3200 (what the editor's Calc menu sends),
// One-Sample ZTest in the List form with mu0 0 and sigma 1 typed into its
// fields, Next. The session checks after every key and tap that the LCD
// views show the frame buffer.
#include <gtest/gtest.h>

#include <QScreen>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <string>

#include "apps/statistics/stat_command_table.h"
#include "apps/statistics/stat_input_page.h"
#include "apps/statistics/stat_result_lines.h"
#include "apps/statistics/stat_wizard_fields.h"
#include "apps/statistics/stat_wizard_results.h"
#include "apps/statistics/stat_wizard_window.h"
#include "gui/gui_button.h"
#include "gui/gui_prompt.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "apps/statistics/stat_app_window.h"
#include "apps/statistics/stat_list_grid.h"
#include "gui/gui_text_box.h"
#include "gui/gui_toggle_button.h"
#include "os/os_app_table.h"
#include "os/os_application.h"
#include "os/os_messages.h"
#include "os/os_window_factory.h"

namespace tl {
namespace {

// The command number of One-Sample TTest in the command table.
constexpr int kOneSampleTTest = 4;

class StatWizardEndToEnd : public test::HandheldSession {
protected:
    static StatWizardWindow* Wizard() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<StatWizardWindow*>(app->ActiveWindow()) : nullptr;
    }
    // A tap in the middle of what the step finds when it runs.
    void TapOn(std::function<GuiRect()> where) {
        Then([this, where] {
            const GuiRect r = where();
            ASSERT_LT(r.left, r.right);
            Tap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        });
    }
    void TapField(const char* caption) {
        TapOn([caption] {
            StatWizardWindow* w = Wizard();
            StatWizardField* f = w ? StatFindFieldByCaption(*w->InputPage(), caption) : nullptr;
            return f ? f->Bounds() : GuiRect();
        });
    }
    void TapNext() {
        TapOn([] { return Wizard() ? Wizard()->NextButton()->Frame() : GuiRect(); });
    }
    // Statistics with 1 to 8 in list1, typed on the keypad.
    void StatisticsWithOneToEight() {
        StartIn(OsApp::kStatistics);
        for (int d = 1; d <= 8; ++d) {
            Click(HostCmd::kDigit0 + std::uint32_t(d));
            Click(HostCmd::kExe);
        }
    }
    static StatAppWindow* Editor() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<StatAppWindow*>(app->MainWindow()) : nullptr;
    }
};

// Calc > Test run to its result, a tap on the list, then Calc >
// Distribution: the second command opens its own wizard over the old
// result, on its own page.
TEST_F(StatWizardEndToEnd, ASecondCalcCommandOpensItsOwnWizard) {
    StatisticsWithOneToEight();
    TapMenu({"Calc", "Test"});
    TapNext();
    TapField("\xED\x72\xEC\xF0");
    Type("0");
    TapField("\xED\x78");
    Type("1");
    TapNext();
    auto old = std::make_shared<StatWizardWindow*>(nullptr);
    Then([old] {
        ASSERT_NE(Wizard(), nullptr);
        ASSERT_EQ(Wizard()->State(), StatWizardState::kResult);
        *old = Wizard();
    });
    TapOn([] {
        GuiPrompt* cell = Editor() ? Editor()->Grid()->CursorCell() : nullptr;
        return cell ? cell->Frame() : GuiRect();
    });
    Then([] { ASSERT_EQ(OsCurrentApplication()->ActiveWindow(), Editor()) << "the tap goes to the list"; });
    TapMenu({"Calc", "Distribution"});
    Then([] {
        StatWizardWindow* w = Wizard();
        ASSERT_NE(w, nullptr) << "no wizard";
        EXPECT_EQ(w->State(), StatWizardState::kCommand);
        EXPECT_EQ(w->CommandPage()->Mode(), 2);
        EXPECT_EQ(w->CommandPage()->Command(), StatCmd::kNormPD);
        EXPECT_EQ(w->ResultPage(), nullptr);
        EXPECT_EQ(OsCurrentApplication()->OtherWindow(w), Editor());
    });
    ExpectScreen("stat_wizard_distribution_over_result");
    Screenshot("stat-wizard-distribution-over-result");
    // The category asked for last answers again, as it was left.
    TapOn([] {
        GuiPrompt* cell = Editor() ? Editor()->Grid()->CursorCell() : nullptr;
        return cell ? cell->Frame() : GuiRect();
    });
    TapMenu({"Calc", "Distribution"});
    Then([] {
        ASSERT_NE(Wizard(), nullptr);
        EXPECT_EQ(Wizard()->CommandPage()->Mode(), 2);
    });
    ASSERT_TRUE(Run());
}

// One-Sample TTest from the Calc menu: a pen tap on Help opens the help
// panel with the command's description, and the test runs with it open.
TEST_F(StatWizardEndToEnd, HelpTakesThePenAndATTestRuns) {
    StatisticsWithOneToEight();
    TapMenu({"Calc", "Test"});
    // The command is chosen as the list does it; this test is about Help.
    Then([] {
        ASSERT_NE(Wizard(), nullptr);
        for (int i = 0; i < StatCategoryCount(0); ++i)
            if (StatCategoryCommand(0, i) == kOneSampleTTest) Wizard()->CommandPage()->ChooseCommand(i);
        ASSERT_EQ(Wizard()->CommandPage()->Command(), kOneSampleTTest);
    });
    TapOn([] { return Wizard() ? Wizard()->HelpBox()->Frame() : GuiRect(); });
    Then([] {
        StatWizardWindow* w = Wizard();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->HelpShown());
        EXPECT_TRUE(w->HelpBox()->IsChecked());
        ASSERT_EQ(w->HelpPanel()->Parent(), w);
        const char* shown = w->HelpPanel()->Text();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(std::string(shown), w->CommandPage()->HelpText());
        EXPECT_FALSE(w->CommandPage()->HelpText().empty());
    });
    ExpectScreen("stat_wizard_help_panel");
    Screenshot("stat-wizard-help-panel");
    TapNext();
    TapField("\xED\x72\xEC\xF0");
    Type("4");
    TapNext();
    Then([] {
        StatWizardWindow* w = Wizard();
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->State(), StatWizardState::kResult) << w->InputPage()->CommandText(0);
        // scipy.stats.ttest_1samp(range(1, 9), 4): t 0.5773502691896258,
        // p 0.5817882345917442.
        EXPECT_EQ(StatFieldValueByCaption(*w->ResultPage(), "t"), "0.5773502692");
        EXPECT_EQ(StatFieldValueByCaption(*w->ResultPage(), "prob"), "0.5817882346");
    });
    // A second tap closes the panel.
    TapOn([] { return Wizard() ? Wizard()->HelpBox()->Frame() : GuiRect(); });
    Then([] {
        EXPECT_FALSE(Wizard()->HelpShown());
        EXPECT_NE(Wizard()->HelpPanel()->Parent(), Wizard());
    });
    ASSERT_TRUE(Run());
}

TEST_F(StatWizardEndToEnd, OneSampleZTestFromRequest3200) {
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    Click(HostCmd::kExe);
    for (int d = 1; d <= 8; ++d) {
        Click(HostCmd::kDigit0 + std::uint32_t(d));
        Click(HostCmd::kExe);
    }
    Then([] { ASSERT_NE(OsOpenWindowOfType(3200, 0, 1), nullptr); });
    Then([] {
        StatWizardWindow* w = Wizard();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->CommandPage()->Mode(), 0);
        EXPECT_EQ(w->CommandPage()->Command(), StatCmd::kOneSampleZTest);
        EXPECT_TRUE(w->CommandPage()->InputShown());
    });
    ExpectScreen("stat_wizard_command_page");
    TapOn([] { return Wizard() ? Wizard()->NextButton()->Frame() : GuiRect(); });
    Then([] {
        StatWizardWindow* w = Wizard();
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->State(), StatWizardState::kInput);
    });
    TapField("\xED\x72\xEC\xF0");
    Type("0");
    TapField("\xED\x78");
    Type("1");
    Then([] {
        StatWizardWindow* w = Wizard();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->InputPage()->CommandText(0), "OneSampleZTest \"\xEE\x11\",0,1,list1,1");
    });
    ExpectScreen("stat_wizard_input_page");
    TapOn([] { return Wizard() ? Wizard()->NextButton()->Frame() : GuiRect(); });
    Then([] {
        StatWizardWindow* w = Wizard();
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->State(), StatWizardState::kResult);
        StatWizardResultPage* page = w->ResultPage();
        ASSERT_NE(page, nullptr);
        // scipy: z = 4.5 / (1 / sqrt(8)), p = 2 norm.sf(z) (tools/gen_stat_wizard_cases.py).
        EXPECT_EQ(StatFieldValueByCaption(*page, "z"), "12.72792206");
        EXPECT_EQ(StatFieldValueByCaption(*page, "prob").rfind("4.1370317", 0), 0u)
            << StatFieldValueByCaption(*page, "prob");
        EXPECT_EQ(StatFieldValueByCaption(*page, "\xEE\x0C"), "4.5");
    });
    ExpectScreen("stat_wizard_result_page");
    // scripts/screenshot-stat-wizard runs this on an X display and asks for
    // a picture of the window as the display shows it.
    Then([this] {
        const char* out = std::getenv("TL_SCREENSHOT_OUT");
        if (!out) return;
        QWidget* window = Frame()->Widget()->window();
        QScreen* screen = window->screen();
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->grabWindow(window->winId()).save(out));
    });
    TapOn([] { return Wizard() ? Wizard()->BackButton()->Frame() : GuiRect(); });
    Then([] {
        StatWizardWindow* w = Wizard();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->State(), StatWizardState::kInput);
        EXPECT_EQ(w->InputPage()->CommandText(0), "OneSampleZTest \"\xEE\x11\",0,1,list1,1");
    });
    ASSERT_TRUE(Run());
}

// Request 3211 opens on Inv. Distribution; InvBinomialCD with prob 0.39
// (0.38, one step lower, gives another xInv) shows the separator, the
// reduced probability and the second xInv under the answer.
TEST_F(StatWizardEndToEnd, InvBinomialCdShowsTheReducedProbability) {
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    Click(HostCmd::kExe);
    Then([] { ASSERT_NE(OsOpenWindowOfType(3211, 0, 1), nullptr); });
    for (int i = 0; i < 4; ++i) Key(Qt::Key_Down);
    Then([] {
        StatWizardWindow* w = Wizard();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->CommandPage()->Mode(), 3);
        EXPECT_EQ(w->CommandPage()->Command(), StatCmd::kInvBinomialCD);
    });
    TapOn([] { return Wizard() ? Wizard()->NextButton()->Frame() : GuiRect(); });
    TapField("prob");
    Type("0.39");
    TapField(OsGetMessage(2082));
    Type("10");
    TapField("pos");
    Type("0.3");
    Then([] {
        StatWizardWindow* w = Wizard();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->InputPage()->CommandText(0), "InvBinomialCD 0.39,10,0.3");
    });
    TapOn([] { return Wizard() ? Wizard()->NextButton()->Frame() : GuiRect(); });
    Then([] {
        StatWizardWindow* w = Wizard();
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->State(), StatWizardState::kResult);
        auto* page = dynamic_cast<StatInvDiscretePage*>(w->ResultPage());
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->ExtraShown());
        EXPECT_EQ(StatFieldValueByCaption(*page, "xInv"), "3");
        EXPECT_EQ(StatFieldValueByCaption(*page, "prob-0.01"), "0.38");
        EXPECT_EQ(StatFieldValueByCaption(*page, "*xInv"), "2");
    });
    // The scroll bar's down arrow brings the extra lines into view.
    for (int i = 0; i < 8; ++i)
        TapOn([] {
            const GuiRect f = Wizard() ? Wizard()->ResultPage()->Frame() : GuiRect();
            return GuiRect(std::int16_t(f.right - 6), std::int16_t(f.bottom - 6),
                           std::int16_t(f.right - 2), std::int16_t(f.bottom - 2));
        });
    ExpectScreen("stat_wizard_inverse_result_page");
    ASSERT_TRUE(Run());
}

// ChiTest on a typed 2 x 2 matrix: the result page shows the Observed and
// Expected matrices in math fields below the numbers.
TEST_F(StatWizardEndToEnd, ChiTestShowsBothMatrices) {
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    Click(HostCmd::kExe);
    Then([] { ASSERT_NE(OsOpenWindowOfType(3200, 0, 1), nullptr); });
    // The list's eighth entry is chosen as the list does it; this test is
    // about the result page.
    Then([] {
        for (int i = 0; i < StatCategoryCount(0); ++i)
            if (StatCategoryCommand(0, i) == StatCmd::kChiTest) Wizard()->CommandPage()->ChooseCommand(i);
    });
    Then([] { EXPECT_EQ(Wizard()->CommandPage()->Command(), StatCmd::kChiTest); });
    TapOn([] { return Wizard() ? Wizard()->NextButton()->Frame() : GuiRect(); });
    TapField(OsGetMessage(2081));
    Type("[[10,20],[30,40]]");
    TapOn([] { return Wizard() ? Wizard()->NextButton()->Frame() : GuiRect(); });
    Then([] {
        StatWizardWindow* w = Wizard();
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->State(), StatWizardState::kResult) << w->InputPage()->CommandText(0);
        auto* page = dynamic_cast<StatChiMatrixPage*>(w->ResultPage());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->ObservedText(), "[[10,20],[30,40]]");
        EXPECT_EQ(page->ExpectedText(), "[[12,18],[28,42]]");
    });
    for (int i = 0; i < 16; ++i)
        TapOn([] {
            const GuiRect f = Wizard() ? Wizard()->ResultPage()->Frame() : GuiRect();
            return GuiRect(std::int16_t(f.right - 6), std::int16_t(f.bottom - 6),
                           std::int16_t(f.right - 2), std::int16_t(f.bottom - 2));
        });
    ExpectScreen("stat_wizard_chi_test_result_page");
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
