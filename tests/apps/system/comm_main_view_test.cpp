// The Communication view: its setting lines from setup flags 47 to 49, the
// corrections of out-of-range values and the commands.
#include <gtest/gtest.h>

#include <string>

#include "apps/system/communication/comm_main_view.h"
#include "apps/system/sys_settings_dialogs.h"
#include "base/setup_flags.h"
#include "gui/gui_message_window.h"
#include "gui/gui_prompt.h"
#include "gui/gui_text_box.h"
#include "gui/gui_title_bar.h"
#include "os/os_screen_halves.h"
#include "os/os_state.h"
#include "sys_dialog_driver.h"
#include "sys_test_fixture.h"

namespace tl {
namespace {

class CommTest : public SysFixture {
protected:
    CommMainView* Open() { return Make<CommMainView>(pm, OsFullAppRect(), nullptr); }
    static std::string Line(CommMainView* view, int n) {
        const char* t = view->Prompt(n)->Text();
        return t ? t : "";
    }
    static void Flags(int port, int cable, int speed, int wakeup) {
        OsSetSetupFlag(46, std::uint8_t(port));
        OsSetSetupFlag(47, std::uint8_t(cable));
        OsSetSetupFlag(48, std::uint8_t(speed));
        OsSetSetupFlag(49, std::uint8_t(wakeup));
    }
    // The command as its menu item sends it, from a host event.
    void Signal(CommMainView* view, std::uint16_t command) {
        events.Then([view, command] {
            GuiMessage m;
            m.type = GuiSignalType(command, 8);
            m.data = command;
            m.target = view;
            view->Message(m);
        });
    }
};

TEST_F(CommTest, SettingLinesFollowTheFlagsAndCorrectBadValues) {
    const struct {
        int port, cable, speed, wakeup;
        const char* lines[4];
        int flags[4];
    } cases[] = {
        {0, 0, 1, 0, {"Current Setting:", "3pin cable", "38400 bps", "Wakeup Disabled"}, {0, 0, 1, 0}},
        {0, 2, 0, 1, {"Current Setting:", "USB cable", "", "Wakeup Enabled"}, {0, 2, 0, 1}},
        {0, 1, 2, 0, {"Current Setting:", "Serial cable", "115200 bps", ""}, {0, 1, 2, 0}},
        {0, 7, 0, 0, {"Current Setting:", "USB cable", "", "Wakeup Disabled"}, {0, 2, 0, 0}},
        {0, 0, 0, 5, {"Current Setting:", "3pin cable", "9600 bps", "Wakeup Enabled"}, {0, 0, 0, 1}},
        {3, 1, 9, 5, {"Current Setting:", "Serial cable", "115200 bps", ""}, {0, 1, 2, 1}},
    };
    for (const auto& c : cases) {
        Flags(c.port, c.cable, c.speed, c.wakeup);
        CommMainView* view = Open();
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Line(view, i), c.lines[i]) << c.cable << " line " << i;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(OsGetSetupFlag(46 + i), c.flags[i]) << c.cable << " flag " << 46 + i;
        delete view;
    }
}

TEST_F(CommTest, LinkCommandsShowTheUnavailableBoxAndSetupRedraws) {
    Flags(0, 0, 0, 0);
    CommMainView* view = Open();
    int unavailable = 0;
    for (std::uint16_t command : {CommCommand::kTransmit, CommCommand::kReceive, CommCommand::kScreenReceive,
                                  CommCommand::kOsUpdate, CommCommand::kAddIn}) {
        Signal(view, command);
        events.Then([&] {
            auto* box = TopOf<GuiMessageWindow>(pm);
            ASSERT_NE(box, nullptr) << command;
            ASSERT_NE(box->MessageBox(), nullptr);
            EXPECT_STREQ(box->MessageBox()->Text(), "This feature is only available on the Tallimor");
            ++unavailable;
            Press<GuiMessageWindow>(pm, GuiButtonId::kOk);
        });
        events.Ticks(2);
        events.Run(*pm);
    }
    EXPECT_EQ(unavailable, 5);

    // The setup dialog is the OS's; here a stand-in that moves to the USB cable.
    OsWindows().setupDialogs[1912] = []() -> GuiWindow* {
        OsSetSetupFlag(47, 2);
        return nullptr;
    };
    Signal(view, CommCommand::kSetup);
    events.Ticks(1);
    events.Run(*pm);
    EXPECT_EQ(Line(view, 1), "USB cable");
    EXPECT_EQ(Line(view, 2), "");
    delete view;
}

TEST_F(CommTest, TheOsUpdateWarningReturnsTheAnswer) {
    for (std::uint16_t answer : {GuiButtonId::kOk, GuiButtonId::kCancel}) {
        std::uint16_t result = 0;
        events.Then([&] { result = CommConfirmOsUpdate(); });
        events.Then([&] {
            auto* box = TopOf<GuiMessageWindow>(pm);
            ASSERT_NE(box, nullptr);
            ASSERT_NE(box->TitleBar(), nullptr);
            EXPECT_STREQ(box->TitleBar()->Title().Text(), "WARNING!");
            ASSERT_NE(box->MessageBox(), nullptr);
            EXPECT_STREQ(box->MessageBox()->Text(),
                         "Operating system will be updated.\rThis operation cannot be canceled.\r"
                         "Do you want to continue?");
            Press<GuiMessageWindow>(pm, answer);
        });
        events.Ticks(2);
        events.Run(*pm);
        EXPECT_EQ(result, answer);
    }
}

TEST_F(CommTest, ApplicationsAreRegistered) {
    const auto& apps = OsWindows().applications;
    ASSERT_TRUE(apps.count(16) && apps.at(16));
    ASSERT_TRUE(apps.count(17) && apps.at(17));
    OsApplication* comm = apps.at(16)(GuiRect(0, 0, 159, 239));
    ASSERT_NE(dynamic_cast<CommAppFrame*>(comm), nullptr);
    EXPECT_NE(static_cast<CommAppFrame*>(comm)->View(), nullptr);
    delete comm;
    EXPECT_TRUE(OsWindows().initializeDialog);
    EXPECT_TRUE(OsWindows().versionDialog);
    ASSERT_TRUE(OsWindows().languageDialog);
    GuiWindow* language = OsWindows().languageDialog();
    EXPECT_NE(dynamic_cast<SysLanguageDialog*>(language), nullptr);
    delete language;
}

}  // namespace
}  // namespace tl
