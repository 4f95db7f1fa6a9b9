// NumSolve through the real program: opened from the icon menu, x^2=2 typed
// into the equation box and stored with EXE, 1 entered as x's value, and
// Execute from the tool bar's solve button: the Result box shows x and the
// residual. Then the convergence dialog (refused and accepted settings),
// the setup bar's tolerance, the offer to go on with a solve that did not
// converge, and a locked variable. The session checks after every step
// that the LCD views show the frame buffer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graphfamily/num_solve_bars.h"
#include "apps/graphfamily/num_solve_dialogs.h"
#include "apps/graphfamily/num_solve_model.h"
#include "apps/graphfamily/num_solve_window.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "base/os_var_services.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_menu_bar.h"
#include "gui/gui_menu_item.h"
#include "gui/gui_message_window.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_text_box.h"
#include "gui/gui_toggle_button.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "numbers/bcd_real.h"
#include "os/os_app_table.h"
#include "os/os_application.h"
#include "os/os_launcher.h"
#include "os/os_messages.h"
#include "os/os_tool_panel.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

class NumSolveEndToEnd : public test::HandheldSession {
protected:
    static NumSolveWindow* Window() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<NumSolveWindow*>(app->WindowOfType(NumSolveWindow::kWindowType))
                   : nullptr;
    }
    // The topmost child of the presentation manager of the given kind.
    template <class T>
    static T* Top() {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        T* found = nullptr;
        for (GuiObject* c = pm ? pm->FirstChild() : nullptr; c; c = c->NextSibling())
            if (auto* t = dynamic_cast<T*>(c)) found = t;
        return found;
    }
    void TapOn(std::function<GuiObject*()> find) {
        Then([this, find] {
            GuiObject* object = find();
            ASSERT_NE(object, nullptr);
            const GuiRect& f = object->Frame();
            Tap((f.left + f.right) / 2, (f.top + f.bottom) / 2);
        });
    }
    void TapTool(std::uint16_t command) {
        TapOn([command]() -> GuiObject* {
            OsAppToolPanel* panel = Window() ? Window()->IconPanel() : nullptr;
            return panel ? panel->Find(command, true) : nullptr;
        });
    }
    // A menu item by its text: the bar entry first, then the item.
    void TapMenu(int title, int item) {
        for (int text : {title, item})
            TapOn([text]() -> GuiObject* {
                NumSolveWindow* w = Window();
                const char* t = OsGetMessage(text);
                return w && w->MenuBar() && t ? w->MenuBar()->FindItemByText(t) : nullptr;
            });
    }
    static double Value(const char* name) {
        std::string text;
        EXPECT_EQ(NumSolveValueText(name, text), 0);
        return text.empty() ? NAN : std::stod(text);
    }
    // NumSolve is the tenth application: the icon left of Sequence's.
    void Launch() {
        Key(Qt::Key_Right);
        for (int i = 0; i < 4; ++i) Key(Qt::Key_Down);
        Key(Qt::Key_Right);
        Click(HostCmd::kExe);
        Then([] {
            ASSERT_EQ(OsCurrentAppNumber(), OsApp::kNumSolve);
            ASSERT_NE(Window(), nullptr);
        });
    }
    // The equation typed and stored with EXE: the rows come.
    void EnterEquation(const std::string& left, const std::string& right) {
        Type(left);
        Key(Qt::Key_Right);
        Type(right);
        Key(Qt::Key_Return);
    }
};

TEST_F(NumSolveEndToEnd, SolvesXSquaredEqualsTwoFromOne) {
    Launch();
    Then([] {
        // The setup bar shows the modes and the initial tolerance 1E-10.
        auto* bar = Window()->SetupBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_STREQ(bar->FieldText(NumSolveSetupBar::kAngleField), OsGetMessage(68));
        EXPECT_STREQ(bar->FieldText(NumSolveSetupBar::kToleranceField), "1\xEE\x03\xEC\xEB" "10");
        for (std::uint16_t tool : {3009, 204, 207, 203})
            EXPECT_NE(Window()->IconPanel()->Find(tool, true), nullptr) << tool;
    });
    // Taps on the angle unit step it from radians to degrees, grads and back
    // (the setting outlives the session); the tolerance stays shown.
    struct Step {
        int flag;
        int text;
    };
    for (const Step step : {Step{0, 67}, Step{2, 1526}, Step{1, 68}}) {
        TapOn([]() -> GuiObject* {
            return Window()->SetupBar()->Find(NumSolveSetupBar::kAngleField, true);
        });
        Then([step] {
            auto* bar = Window()->SetupBar();
            EXPECT_EQ(OsGetSetupFlag(kFlagAngleUnit), step.flag);
            EXPECT_STREQ(bar->FieldText(NumSolveSetupBar::kAngleField), OsGetMessage(step.text));
            EXPECT_STREQ(bar->FieldText(NumSolveSetupBar::kToleranceField),
                         "1\xEE\x03\xEC\xEB" "10");
        });
    }
    TapOn([]() -> GuiObject* { return Window()->Equation(); });
    EnterEquation("x^2", "=2");
    Then([] {
        NumSolveWindow* w = Window();
        EXPECT_EQ(NumSolveReadEquation(), "x^2=2");
        ASSERT_EQ(w->VariableRows(), 1);
        EXPECT_TRUE(w->Radio(0)->IsSelected());
        // x does not exist yet: an empty line; the bounds are the defaults.
        EXPECT_EQ(w->ValueLine(0)->Text(), nullptr);
        EXPECT_STREQ(w->LowerLine()->Text(), "-9\xEE\x03\xEC\xEA" "999");
        EXPECT_STREQ(w->UpperLine()->Text(), "9\xEE\x03\xEC\xEA" "999");
    });
    // The focus is on x's value line.
    Type("1");
    Key(Qt::Key_Return);
    Then([] { EXPECT_DOUBLE_EQ(Value("x"), 1); });
    TapTool(3009);
    Tick(2);
    Then([this] {
        auto* box = Top<GuiMessageWindow>();
        ASSERT_NE(box, nullptr) << "no Result box";
        EXPECT_EQ(Window()->LastResult().substr(0, 13), "x=1.41421356\r");
        const std::string residual = Window()->LastResult().substr(13);
        ASSERT_EQ(residual.rfind("Left-Right=", 0), 0u) << residual;
        EXPECT_NEAR(Value("x"), std::sqrt(2.0), 1e-10);
        EXPECT_TRUE(test::MatchesGolden(LcdRaster(), "num_solve_result", "graphfamily"));
        // scripts/screenshot-num-solve takes the window as the display shows it.
        if (const char* out = std::getenv("TL_NUM_SOLVE_PICTURE"))
            EXPECT_TRUE(Frame()->Widget()->grab().save(QString::fromUtf8(out), "PNG"));
    });
    Key(Qt::Key_Return);
    Tick(2);
    Then([] {
        NumSolveWindow* w = Window();
        EXPECT_EQ(Top<GuiMessageWindow>(), nullptr);
        // The rows are rebuilt with the root; x stays chosen.
        ASSERT_EQ(w->VariableRows(), 1);
        EXPECT_TRUE(w->Radio(0)->IsSelected());
        EXPECT_EQ(std::string(w->ValueLine(0)->Text()).substr(0, 8), "1.414213");
    });
    // The cursor keys walk the value lines and stop at both ends; EXE on
    // the upper bound hands the focus to the window.
    const auto focusIs = [this](std::function<GuiObject*()> want, const char* where) {
        Then([want, where] {
            EXPECT_EQ(GuiGetPresentationManager()->KeyOwner(), want()) << where;
        });
    };
    Key(Qt::Key_Up);
    focusIs([] { return Window()->ValueLine(0); }, "first row stays");
    Key(Qt::Key_Down);
    focusIs([] { return Window()->LowerLine(); }, "lower");
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    focusIs([] { return Window()->UpperLine(); }, "upper stays");
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    focusIs([] { return Window()->ValueLine(0); }, "back to x");
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    Then([] { EXPECT_NE(GuiGetPresentationManager()->KeyOwner(), Window()->UpperLine()); });
    // Into the equation: the rows go; EXE brings them back from it.
    TapOn([]() -> GuiObject* { return Window()->Equation(); });
    Then([] { EXPECT_EQ(Window()->VariableRows(), 0); });
    Key(Qt::Key_Return);
    Then([] {
        ASSERT_EQ(Window()->VariableRows(), 1);
        EXPECT_TRUE(Window()->Radio(0)->IsSelected());
    });
    ASSERT_TRUE(Run());
}

// Initialize Bound puts the default bounds back; Clear a-z deletes the
// one-letter variables; Clear All empties the equation and drops the rows
// once confirmed.
TEST_F(NumSolveEndToEnd, InitializeBoundClearAZAndClearAll) {
    Launch();
    EnterEquation("x^2", "=2");
    // x's line, then the lower bound: -5.
    Key(Qt::Key_Down);
    Key(Qt::Key_End);
    for (int i = 0; i < 8; ++i) Key(Qt::Key_Backspace);
    Type("-5");
    Key(Qt::Key_Return);
    Then([] { EXPECT_STREQ(Window()->LowerLine()->Text(), "-5"); });
    TapMenu(110, 871);
    Tick(2);
    Then([] {
        NumSolveWindow* w = Window();
        ASSERT_NE(w->LowerLine(), nullptr);
        EXPECT_STREQ(w->LowerLine()->Text(), "-9\xEE\x03\xEC\xEA" "999");
        EXPECT_EQ(w->VariableRows(), 1);
    });
    // Clear a-z takes x's value away, once confirmed.
    Then([] {
        std::string shown;
        ASSERT_EQ(NumSolveCommitValue(1, "x", "3", shown), 0);
    });
    TapMenu(110, 119);
    Tick(2);
    Key(Qt::Key_Return);  // Yes
    Tick(2);
    Then([] {
        std::string text = "?";
        EXPECT_EQ(NumSolveValueText("x", text), 0);
        EXPECT_EQ(text, "");
        ASSERT_EQ(Window()->VariableRows(), 1);
        EXPECT_EQ(Window()->ValueLine(0)->Text(), nullptr);
    });
    TapMenu(41, 48);
    Tick(2);
    Key(Qt::Key_Return);  // Yes
    Tick(2);
    Then([] {
        NumSolveWindow* w = Window();
        EXPECT_EQ(w->VariableRows(), 0);
        EXPECT_EQ(w->LowerLine(), nullptr);
        EXPECT_EQ(NumSolveReadEquation(), "");
    });
    ASSERT_TRUE(Run());
}

// More rows than the window holds: the line the cursor moves to is
// scrolled into view.
TEST_F(NumSolveEndToEnd, CursorScrollsTheValueLinesIntoView) {
    Launch();
    Type("a+b+c+d+f+g+h+k+m+p+q+r+s+u+v+w=1");
    Key(Qt::Key_Return);
    Then([] { ASSERT_EQ(Window()->VariableRows(), 16); });
    for (int i = 0; i < 15; ++i) Key(Qt::Key_Down);
    Then([] {
        // Scrolled just far enough.
        NumSolveWindow* w = Window();
        GuiEditLine* last = w->ValueLine(15);
        EXPECT_EQ(GuiGetPresentationManager()->KeyOwner(), last);
        EXPECT_LE(last->Frame().bottom, w->Client().bottom);
        EXPECT_GE(last->Frame().top, w->Client().top);
        EXPECT_TRUE(test::MatchesGolden(LcdRaster(), "num_solve_scrolled", "graphfamily"));
    });
    ASSERT_TRUE(Run());
}

// Newton on x^50 shrinks x by 2% a step: 100 steps from 1 end at 0.98^100
// without converging, and each continuation goes on from the last root.
TEST_F(NumSolveEndToEnd, ContinuesASolveThatDidNotConverge) {
    Launch();
    Type("x^50");
    Key(Qt::Key_Return);
    Type("1");
    Key(Qt::Key_Return);
    TapTool(3009);
    Tick(2);
    Then([] {
        auto* ask = Top<NumSolveContinueDialog>();
        ASSERT_NE(ask, nullptr) << "no offer to continue";
        EXPECT_EQ(Window()->LastResult().substr(0, 13), "x=0.13261956\r");
        // Newton's slope is numeric: near 0.98^100, not exactly.
        EXPECT_NEAR(Value("x"), std::pow(0.98, 100), 1e-6);
        EXPECT_TRUE(test::MatchesGolden(LcdRaster(), "num_solve_continue", "graphfamily"));
    });
    TapOn([]() -> GuiObject* {
        auto* ask = Top<NumSolveContinueDialog>();
        return ask ? ask->Find(GuiButtonId::kYes, true) : nullptr;
    });
    Tick(2);
    Then([] {
        ASSERT_NE(Top<NumSolveContinueDialog>(), nullptr);
        // Another hundred steps from the stored root.
        EXPECT_NEAR(Value("x"), std::pow(0.98, 200), 1e-6);
    });
    TapOn([]() -> GuiObject* {
        auto* ask = Top<NumSolveContinueDialog>();
        return ask ? ask->Find(GuiButtonId::kNo, true) : nullptr;
    });
    Tick(2);
    Then([] {
        EXPECT_EQ(Top<NumSolveContinueDialog>(), nullptr);
        EXPECT_NEAR(Value("x"), std::pow(0.98, 200), 1e-6);
        ASSERT_EQ(Window()->VariableRows(), 1);
        EXPECT_TRUE(Window()->Radio(0)->IsSelected());
    });
    ASSERT_TRUE(Run());
}

TEST_F(NumSolveEndToEnd, ConvergenceDialogTakesOneToThirteen) {
    Launch();
    TapMenu(110, 1545);
    Tick(2);
    Then([] {
        auto* d = Top<NumSolveConvergenceDialog>();
        ASSERT_NE(d, nullptr);
        EXPECT_STREQ(d->EditLine()->Text(), "10");
        EXPECT_TRUE(test::MatchesGolden(LcdRaster(), "num_solve_convergence", "graphfamily"));
    });
    // Refused settings show their error and open the dialog again.
    struct Case {
        const char* typed;
        int code;
    };
    for (const Case c : {Case{"0", 16}, Case{"14", 16}, Case{"1a", 43}}) {
        Key(Qt::Key_End);
        Key(Qt::Key_Backspace);
        Key(Qt::Key_Backspace);
        Type(c.typed);
        Key(Qt::Key_Return);
        Tick(2);
        Then([c] {
            auto* box = Top<GuiMessageWindow>();
            ASSERT_NE(box, nullptr) << c.typed;
            ASSERT_NE(box->MessageBox(), nullptr);
            EXPECT_EQ(std::string(box->MessageBox()->Text()),
                      OsGetMessage(OsErrorMessageId(c.code)))
                << c.typed;
        });
        Key(Qt::Key_Return);
        Tick(2);
        Then([] { ASSERT_NE(Top<NumSolveConvergenceDialog>(), nullptr); });
    }
    Then([] { EXPECT_EQ(NumSolveConvergenceDigits(Window()->Tolerance()), 10); });
    Key(Qt::Key_End);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Backspace);
    Type("13");
    Key(Qt::Key_Return);
    Tick(2);
    Then([] {
        EXPECT_EQ(Top<NumSolveConvergenceDialog>(), nullptr);
        EXPECT_EQ(NumSolveConvergenceDigits(Window()->Tolerance()), 13);
        EXPECT_STREQ(Window()->SetupBar()->FieldText(NumSolveSetupBar::kToleranceField),
                     "1\xEE\x03\xEC\xEB" "13");
    });
    // An empty setting keeps the tolerance.
    TapMenu(110, 1545);
    Tick(2);
    Key(Qt::Key_End);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Return);
    Tick(2);
    Then([] {
        EXPECT_EQ(Top<NumSolveConvergenceDialog>(), nullptr);
        EXPECT_EQ(NumSolveConvergenceDigits(Window()->Tolerance()), 13);
    });
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
