// The System view: the first focus builds the Main Memory page, the
// free-space line per tab, row checks and Delete, the commands that only a
// physical handheld has, and the restart after a setting dialog.
#include <gtest/gtest.h>

#include <string>

#include "apps/system/sys_main_view.h"
#include "apps/system/sys_settings_dialogs.h"
#include "apps/system/sys_usage_page.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "gui/gui_message_window.h"
#include "gui/gui_tab_panel.h"
#include "gui/gui_text_box.h"
#include "os/os_dialog.h"
#include "os/os_screen_halves.h"
#include "os/os_settings.h"
#include "sys_dialog_driver.h"
#include "sys_test_fixture.h"

namespace tl {
namespace {

class SysMainViewTest : public SysFixture {
protected:
    SysMainViewTest() {
        view = Make<SysMainView>(pm, OsFullAppRect(), nullptr);
        GuiMessage focus;
        focus.type = GuiMsg::kGainFocus;
        focus.target = view;
        view->Message(focus);
    }
    void Command(std::uint16_t id) {
        events.Then([this, id] {
            GuiMessage m;
            m.type = GuiSignalType(id, 8);
            m.data = id;
            m.target = view;
            view->Message(m);
        });
    }
    void Key(std::uint16_t code) {
        GuiMessage m;
        m.type = GuiMsg::kKey;
        m.data = code;
        m.target = view;
        view->Message(m);
        events.Ticks(1);
        events.Run(*pm);
    }
    SysMainView* view = nullptr;
};

TEST_F(SysMainViewTest, FirstFocusShowsMainMemoryInBytesAndTabsMoveWithTheCursor) {
    ASSERT_NE(view->Page(0), nullptr);
    EXPECT_EQ(view->CurrentTab(), 0);
    EXPECT_STREQ(view->FreeUnit(), "Bytes FREE");
    EXPECT_EQ(view->FreeNumber(), std::to_string(view->Page(0)->FreeBytes()));
    Key(608);
    EXPECT_EQ(view->CurrentTab(), 0);
    for (int i = 0; i < 4; ++i) Key(609);
    EXPECT_EQ(view->CurrentTab(), 3);
    for (int i = 1; i < 4; ++i) EXPECT_NE(view->Page(i), nullptr) << i;
    Key(608);
    EXPECT_EQ(view->CurrentTab(), 2);
    EXPECT_STREQ(view->FreeUnit(), "KBytes FREE");
    EXPECT_EQ(view->FreeNumber(), std::to_string(flash.FreeSpace() / 1000));
}

TEST_F(SysMainViewTest, ProtectedRowsStayUncheckedAndDeleteAsksFirst) {
    SysUsagePage* page = view->Page(0);
    int system = -1, library = -1;
    for (int i = 0; i < page->RowCount(); ++i) {
        if (page->Row(i)->Item()->name == "System") system = i;
        if (page->Row(i)->Item()->name == "Library") library = i;
    }
    ASSERT_GE(system, 0);
    ASSERT_GE(library, 0);
    std::uint8_t bytes[8] = {};
    ASSERT_EQ(McsStoreVar("library", "lib", 78, 8, bytes), 0);

    // Nothing checked: no question.
    Command(SysCommand::kDelete);
    events.Then([&] { EXPECT_EQ(TopOf<GuiWindow>(pm), view); });
    events.Run(*pm);

    // EXE on a row chooses it as the pen would: "System" stays unchecked.
    for (int row : {system, library}) {
        GuiMessage exe;
        exe.type = GuiMsg::kKey;
        exe.data = 0x0D;
        page->Row(row)->Message(exe);
    }
    EXPECT_FALSE(page->Row(system)->IsChecked());
    EXPECT_TRUE(page->Row(library)->IsChecked());
    Command(SysCommand::kDelete);
    events.Then([&] { Press<OsDialog>(pm, GuiButtonId::kCancel); });
    events.Run(*pm);
    EXPECT_EQ(OsVarExists("library", "lib"), 1);
    Command(SysCommand::kDelete);
    events.Then([&] { Press<OsDialog>(pm, GuiButtonId::kOk); });
    events.Run(*pm);
    EXPECT_EQ(OsVarExists("library", "lib"), 0);
}

TEST_F(SysMainViewTest, HandheldOnlyCommandsAnswerUnavailable) {
    int boxes = 0;
    for (std::uint16_t command : {SysCommand::kPower, SysCommand::kContrast, SysCommand::kMemoryManagement,
                                  SysCommand::kTouchPanel, SysCommand::kName, std::uint16_t(1101),
                                  std::uint16_t(1109)}) {
        Command(command);
        events.Then([&] {
            auto* box = TopOf<GuiMessageWindow>(pm);
            ASSERT_NE(box, nullptr) << command;
            EXPECT_STREQ(box->MessageBox()->Text(), "This feature is only available on the Tallimor");
            ++boxes;
            Press<GuiMessageWindow>(pm, GuiButtonId::kOk);
        });
        events.Run(*pm);
    }
    EXPECT_EQ(boxes, 7);
    EXPECT_EQ(counting.restarts, 0);
}

TEST_F(SysMainViewTest, SettingDialogsRestartOnlyOnSet) {
    Command(SysCommand::kImaginaryUnit);
    events.Then([&] { TapObject(TopOf<SysImaginaryUnitDialog>(pm)->Choice(1)); });
    events.Then([&] { Press<SysImaginaryUnitDialog>(pm, GuiButtonId::kOk); });
    events.Run(*pm);
    EXPECT_EQ(OsGetImageCharSetting(), 1);
    EXPECT_EQ(counting.restarts, 1);
    Command(SysCommand::kFont);
    events.Then([&] { Press<SysFontDialog>(pm, GuiButtonId::kCancel); });
    events.Run(*pm);
    EXPECT_EQ(counting.restarts, 1);
}

}  // namespace
}  // namespace tl
