// The Financial application through the real program: opened from the icon
// menu, Compound Interest chosen on the topic list with the pen, values typed
// into the fields and FV solved with its label button; and opened as Main's
// second window. The session checks after every event that the LCD views
// show the frame buffer.
#include <gtest/gtest.h>

#include <string>

#include "apps/financial/fin_app_window.h"
#include "apps/financial/fin_page.h"
#include "apps/financial/fin_page_rules.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "os/os_app_table.h"
#include "os/os_application.h"
#include "os/os_launcher.h"
#include "os/os_screen_halves.h"
#include "os/os_window_factory.h"

namespace tl {
namespace {

class FinancialEndToEnd : public test::HandheldSession {
protected:
    static FinAppWindow* Window() {
        OsApplication* app = OsCurrentApplication();
        if (app == nullptr) return nullptr;
        if (auto* w = dynamic_cast<FinAppWindow*>(app->ActiveWindow())) return w;
        return dynamic_cast<FinAppWindow*>(app->MainWindow());
    }
    // A pen tap in the middle of the object, found when the step runs.
    void TapOn(std::function<GuiObject*()> find) {
        Then([this, find] {
            GuiObject* object = find();
            ASSERT_NE(object, nullptr);
            const GuiRect& f = object->Frame();
            Tap((f.left + f.right) / 2, (f.top + f.bottom) / 2);
        });
    }
    void Fill(std::int32_t field, const std::string& text) {
        TapOn([field] { return Window()->CurrentPage()->Field(field); });
        Type(text);
    }
};

TEST_F(FinancialEndToEnd, SolvesFutureValueOnTheCompoundInterestPage) {
    // Financial is the twelfth icon: Main first, five rows down, one right.
    Key(Qt::Key_Right);
    for (int i = 0; i < 5; ++i) Key(Qt::Key_Down);
    Key(Qt::Key_Right);
    Click(HostCmd::kExe);
    Then([] {
        EXPECT_EQ(OsCurrentAppNumber(), OsApp::kFinancial);
        ASSERT_NE(Window(), nullptr);
        EXPECT_EQ(Window()->CurrentPage()->PageNumber(), kFinTopicListPage);
    });
    ExpectScreen("financial_topic_list");
    TapOn([] { return Window()->CurrentPage()->TopicButton(kFinPageCompoundInterest); });
    Then([] { EXPECT_EQ(Window()->CurrentPage()->PageNumber(), kFinPageCompoundInterest); });
    Fill(kFinFieldN, "10");
    Fill(kFinFieldRate, "5");
    Fill(kFinFieldPv, "-100");
    Fill(kFinFieldPmt, "0");
    TapOn([] { return Window()->CurrentPage()->LabelButton(kFinFieldFv); });
    Then([] {
        FinPage* page = Window()->CurrentPage();
        const BcdReal* fv = page->Record()->FirstValue(kFinFieldFv);
        ASSERT_NE(fv, nullptr);
        // 100 x 1.05^10 = 162.889462677744140625
        EXPECT_EQ(std::string(page->Field(kFinFieldFv)->Text()), FinValueText(*fv));
        EXPECT_EQ(FinValueText(*fv).substr(0, 8), "162.8894");
    });
    ExpectScreen("financial_compound_fv");
    ASSERT_TRUE(Run());
}

TEST_F(FinancialEndToEnd, OpensAsMainsSecondWindowInTheLowerHalf) {
    StartIn(OsApp::kMain);
    Then([] {
        OsApplication* app = OsCurrentApplication();
        ASSERT_NE(app, nullptr);
        OsAppView* main = app->MainWindow();
        ASSERT_NE(main, nullptr);
        OsAppView* opened = OsOpenWindowOfType(FinAppWindow::kWindowType, 0, 1);
        auto* fin = dynamic_cast<FinAppWindow*>(opened);
        ASSERT_NE(fin, nullptr);
        EXPECT_EQ(app->MainWindow(), main);
        EXPECT_EQ(fin->Frame(), OsLowerHalfRect());
        EXPECT_EQ(fin->CurrentPage()->PageNumber(), kFinTopicListPage);
    });
    ExpectScreen("financial_beside_main");
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
