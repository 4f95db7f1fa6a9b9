// The Setup dialogs in the running program: Basic Format opened from Main's
// settings menu by keys, Decimal Calculation checked and the number formats
// opened with the pen, "Fix 3" chosen by keys and Set, which stores the
// flags and gives the screen back to Main, where 1/3 then gives 0.333. After every event the LCD view
// (the zoom taken out) must show the handheld's frame buffer.
#include <gtest/gtest.h>

#include <string>

#include "apps/main/main_work_area.h"
#include "base/setup_flags.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_button.h"
#include "gui/gui_toggle_button.h"
#include "gui/gui_list_box.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_prompt.h"
#include "gui/gui_state.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_line_field.h"
#include "os/dialogs/setup/os_setup_basic.h"
#include "os/os_application.h"

namespace tl {
namespace {

class SetupDialogsEndToEnd : public test::HandheldSession {
protected:
    static OsSetupBasicFormatDialog* Basic() {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        for (GuiObject* o = pm ? pm->FirstChild() : nullptr; o; o = o->NextSibling())
            if (auto* d = dynamic_cast<OsSetupBasicFormatDialog*>(o)) return d;
        return nullptr;
    }

    // A tap on the middle of an object that the step finds on the screen.
    template <typename Find>
    void TapOn(Find find) {
        Then([this, find] {
            GuiObject* o = find();
            ASSERT_NE(o, nullptr);
            const GuiRect& r = o->Frame();
            Tap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        });
    }

};

TEST_F(SetupDialogsEndToEnd, BasicFormatSetsFixThreeFromMainsSettingsMenu) {
    StartIn(1);
    Click(HostCmd::kSettings);
    // The first EXE highlights the Variable Manager; down to Basic Format.
    Key(Qt::Key_Return);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    Then([] { ASSERT_NE(Basic(), nullptr); });
    ExpectScreen("setup_basic_format");
    // Decimal results, so that the number format shows.
    TapOn([]() -> GuiObject* {
        return Basic() ? Basic()->Box(OsSetupBasicFormatDialog::kDecimalId) : nullptr;
    });
    TapOn([]() -> GuiObject* { return Basic() ? Basic()->NumberList()->DropButton() : nullptr; });
    Then([] { ASSERT_TRUE(Basic() && Basic()->NumberList()->IsOpen()); });
    ExpectScreen("setup_basic_format_numbers");
    // Down to "Fix 3" in the open list; EXE then takes it and sets.
    for (int i = 0; i < 5; ++i) Key(Qt::Key_Down);
    Then([] {
        ASSERT_NE(Basic(), nullptr);
        EXPECT_EQ(OsSetupListPosition(Basic()->NumberList()), 5);
    });
    ExpectScreen("setup_basic_format_fix3");
    Key(Qt::Key_Return);
    Then([] {
        EXPECT_EQ(Basic(), nullptr);
        EXPECT_EQ(OsGetSetupFlag(kFlagNumberMode), 1);
        EXPECT_EQ(OsGetSetupFlag(kFlagNumberDetail), 3);
        EXPECT_EQ(OsGetSetupFlag(kFlagDecimal), 1);
    });
    ExpectScreen("setup_main_after_set");
    // Main now computes in decimals and shows them in Fix 3.
    Type("1/3");
    Key(Qt::Key_Return);
    Then([] {
        OsApplication* app = OsCurrentApplication();
        auto* area = app ? dynamic_cast<MainWorkArea*>(app->MainWindow()) : nullptr;
        ASSERT_NE(area, nullptr);
        ASSERT_GE(area->RowCount(), 2);
        EXPECT_STREQ(area->Row(1)->GetEditor()->GetText(false).Text(), "0.333");
    });
    ExpectScreen("setup_main_decimal_fix3");
    Run();
}

}  // namespace
}  // namespace tl
