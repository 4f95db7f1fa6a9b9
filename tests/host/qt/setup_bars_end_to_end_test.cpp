// Main's mode bar in the running program, tapped with the pen: the angle unit
// steps round, the Assistant asks first, the complex field swaps only its two
// values, and a pen that leaves the field before coming up changes nothing.
// Every change reaches Main as a settings change. After every event the LCD
// view (the zoom taken out) must show the handheld's frame buffer.
#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_modes.h"
#include "apps/main/main_work_area.h"
#include "base/setup_flags.h"
#include "gui/gui_bottom_bar.h"
#include "gui/gui_font.h"
#include "gui/gui_message_window.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_prompt.h"
#include "gui/gui_state.h"
#include "handheld_session.h"
#include "os/dialogs/setup/os_setup_bars.h"
#include "os/os_application.h"
#include "os/os_state.h"

namespace tl {
namespace {

class SetupBarsEndToEnd : public test::HandheldSession {
protected:
    static GuiBottomBar* Bar() {
        OsApplication* app = OsCurrentApplication();
        auto* area = app ? dynamic_cast<MainWorkArea*>(app->MainWindow()) : nullptr;
        return area ? area->BottomBar() : nullptr;
    }
    static std::string Text(std::uint16_t id) {
        GuiPrompt* field = Bar() ? Bar()->FindField(id) : nullptr;
        if (!field) return "<none>";
        return field->Text() ? field->Text() : "";
    }
    // The middle of the field's text, where a tap takes.
    static QPoint OnText(std::uint16_t id) {
        GuiPrompt* field = Bar() ? Bar()->FindField(id) : nullptr;
        if (!field) return {-1, -1};
        const GuiRect& r = field->Frame();
        return {r.left + 1 + GuiFontTextWidth(field->Font(), field->Text()) / 2,
                (r.top + r.bottom) / 2};
    }

    void TapField(std::uint16_t id) {
        Then([this, id] {
            const QPoint p = OnText(id);
            ASSERT_GE(p.x(), 0) << "no field " << id;
            CLcdViewBase* view = View();
            QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, ViewPoint(*view, p.x(), p.y()));
        });
    }
    // The pen goes down on the field's text and comes up at (x, y).
    void PressFieldReleaseAt(std::uint16_t id, int x, int y) {
        Then([this, id] {
            const QPoint p = OnText(id);
            ASSERT_GE(p.x(), 0) << "no field " << id;
            QTest::mousePress(View(), Qt::LeftButton, {}, ViewPoint(*View(), p.x(), p.y()));
        });
        Then([this, x, y] { QTest::mouseMove(View(), ViewPoint(*View(), x, y)); });
        Then([this, x, y] {
            QTest::mouseRelease(View(), Qt::LeftButton, {}, ViewPoint(*View(), x, y));
        });
    }
    // A button of the message box on the screen.
    void TapBoxButton(std::uint16_t id) {
        Then([this, id] {
            GuiPresentationManager* pm = GuiGetPresentationManager();
            GuiObject* button = nullptr;
            for (GuiObject* o = pm ? pm->FirstChild() : nullptr; o && !button;
                 o = o->NextSibling())
                if (o->TypeCode() == GuiType::kMessageWindow) button = o->Find(id, true);
            ASSERT_NE(button, nullptr) << "no box button " << id;
            const GuiRect& r = button->Frame();
            Tap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        });
    }

    // Main is told of every settings change: it shows the modes again.
    void CountMainsRefreshes() {
        Then([this] {
            auto& refresh = OsGlobals().windows.refreshSetupBar;
            ASSERT_TRUE(refresh);
            refresh = [this, inner = refresh](GuiBottomBar* bar) {
                ++refreshes_;
                inner(bar);
            };
        });
    }
    void ExpectTold(int times) {
        Then([this, times] {
            EXPECT_EQ(refreshes_, times);
            refreshes_ = 0;
        });
    }

    int refreshes_ = 0;
};

TEST_F(SetupBarsEndToEnd, TheAngleFieldStepsRoundAndAPenLeavingItChangesNothing) {
    StartIn(1);
    Then([] {
        EXPECT_EQ(Text(OsSetupBarId::kAngle), "Rad");
        EXPECT_EQ(Text(OsSetupBarId::kDecimal), "Standard");
        EXPECT_EQ(Text(OsSetupBarId::kComplex), "Real");
        if (!CasNoSymbolicMode()) EXPECT_EQ(Text(OsSetupBarId::kAssistant), "Alg");
    });
    ExpectScreen("setup_bar_main");
    CountMainsRefreshes();
    const char* seen[] = {"Deg", "Gra", "Rad"};
    const int flags[] = {0, 2, 1};
    for (int i = 0; i < 3; ++i) {
        TapField(OsSetupBarId::kAngle);
        Then([text = seen[i], flag = flags[i]] {
            EXPECT_EQ(Text(OsSetupBarId::kAngle), text);
            EXPECT_EQ(OsGetSetupFlag(kFlagAngleUnit), flag);
        });
        ExpectTold(1);
        if (i == 0) ExpectScreen("setup_bar_deg");
    }
    // Down on "Rad", up on the work area.
    PressFieldReleaseAt(OsSetupBarId::kAngle, 80, 120);
    Then([] {
        EXPECT_EQ(Text(OsSetupBarId::kAngle), "Rad");
        EXPECT_EQ(OsGetSetupFlag(kFlagAngleUnit), 1);
    });
    ExpectTold(0);
    ExpectScreen("setup_bar_main");
    ASSERT_TRUE(Run());
}

TEST_F(SetupBarsEndToEnd, TheAssistantAsksAndTheComplexFieldSwapsOnlyItsTwoValues) {
    if (CasNoSymbolicMode()) GTEST_SKIP() << "no symbolic commands";
    StartIn(1);
    CountMainsRefreshes();
    // Decimal results first, so that the Assistant's standard results show.
    TapField(OsSetupBarId::kDecimal);
    Then([] {
        EXPECT_EQ(Text(OsSetupBarId::kDecimal), "Decimal");
        EXPECT_EQ(CasGetDecimalMode(), 1);
    });
    ExpectTold(1);
    TapField(OsSetupBarId::kAssistant);
    ExpectScreen("setup_bar_assistant_question");
    TapBoxButton(GuiButtonId::kNo);
    Then([] {
        EXPECT_EQ(OsGetSetupFlag(kFlagAssistant), 0);
        EXPECT_EQ(Text(OsSetupBarId::kAssistant), "Alg");
        EXPECT_EQ(Text(OsSetupBarId::kDecimal), "Decimal");
    });
    ExpectTold(1);
    TapField(OsSetupBarId::kAssistant);
    TapBoxButton(GuiButtonId::kYes);
    Then([] {
        EXPECT_EQ(OsGetSetupFlag(kFlagAssistant), 1);
        EXPECT_EQ(Text(OsSetupBarId::kAssistant), "Assist");
        EXPECT_EQ(Text(OsSetupBarId::kDecimal), "");
        EXPECT_EQ(CasGetDecimalMode(), 0);
    });
    ExpectTold(1);
    ExpectScreen("setup_bar_assist");
    // Off again without a question.
    TapField(OsSetupBarId::kAssistant);
    Then([] {
        EXPECT_EQ(OsGetSetupFlag(kFlagAssistant), 0);
        EXPECT_EQ(Text(OsSetupBarId::kAssistant), "Alg");
        EXPECT_EQ(Text(OsSetupBarId::kDecimal), "Standard");
    });
    ExpectTold(1);

    TapField(OsSetupBarId::kComplex);
    Then([] {
        EXPECT_EQ(OsGetSetupFlag(kFlagComplex), 2);
        EXPECT_EQ(Text(OsSetupBarId::kComplex), "Cplx");
    });
    TapField(OsSetupBarId::kComplex);
    Then([] {
        EXPECT_EQ(OsGetSetupFlag(kFlagComplex), 1);
        EXPECT_EQ(Text(OsSetupBarId::kComplex), "Real");
    });
    ExpectTold(2);
    // A complex flag outside the two shows "Cplx" and stays.
    Then([] {
        OsSetSetupFlag(kFlagComplex, 0);
        OsPostAfterLoop(1911);
    });
    Then([] { EXPECT_EQ(Text(OsSetupBarId::kComplex), "Cplx"); });
    TapField(OsSetupBarId::kComplex);
    Then([] {
        EXPECT_EQ(OsGetSetupFlag(kFlagComplex), 0);
        EXPECT_EQ(Text(OsSetupBarId::kComplex), "Cplx");
    });
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
