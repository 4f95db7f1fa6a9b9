// Presentation through the real program: a file named in the first row and
// selected, two pages captured with the desktop's capture command, two more
// files beside it, and the file played page by page in ManualPlay. The
// session checks after every event that the LCD views show the frame buffer.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "apps/notefolio/presentation/pres_import.h"
#include "apps/notefolio/presentation/pres_player.h"
#include "apps/notefolio/presentation/pres_storage.h"
#include "apps/notefolio/presentation/pres_window.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_prompt.h"
#include "gui/gui_toggle_button.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "os/os_application.h"
#include "os/os_keyboard.h"
#include "os/os_tool_panel.h"

namespace tl {
namespace {

class PresentationEndToEnd : public test::HandheldSession {
protected:
    static PresWindow* Window() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<PresWindow*>(app->MainWindow()) : nullptr;
    }
    static PresPlayer* Player() {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        for (GuiObject* c = pm ? pm->FirstChild() : nullptr; c; c = c->NextSibling())
            if (auto* p = dynamic_cast<PresPlayer*>(c)) return p;
        return nullptr;
    }
    // The open chooser: the window holding its list of files.
    static GuiObject* Chooser() {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        for (GuiObject* c = pm ? pm->FirstChild() : nullptr; c; c = c->NextSibling())
            if (c->Find(kPresChooserListId, true)) return c;
        return nullptr;
    }
    static std::uint16_t PageCount(const char* folder) {
        std::uint16_t pages = 0;
        OsGetFileCount(folder, &pages);
        return pages;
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
};

TEST_F(PresentationEndToEnd, NamesAFileCapturesTwiceAndPlaysItByHand) {
    StartIn(kPresApplicationNumber);
    Then([] {
        ASSERT_NE(Window(), nullptr);
        EXPECT_EQ(Window()->TypeCode(), kPresWindowType);
    });
    TapOn([] { return Window()->View()->NameLine(0); });
    Type("DEMO");
    Key(Qt::Key_Return);
    Then([] {
        char name[9] = {};
        EXPECT_TRUE(OsReadPreFile(0, name));
        EXPECT_STREQ(name, "DEMO");
        std::uint8_t slot = 255;
        OsReadPreFilNo(&slot);
        EXPECT_EQ(slot, 0);
        EXPECT_TRUE(Window()->View()->Radio(0)->IsSelected());
    });
    Click(HostCmd::kCapture);
    Click(HostCmd::kCapture);
    Then([] {
        EXPECT_EQ(PageCount("DEMO"), 2);
        EXPECT_EQ(std::string(Window()->View()->CountPrompt(0)->Text()), "2");
    });
    // Two more files, one with a page; the first stays selected.
    Then([] {
        ASSERT_EQ(PresSetFileName("TALK", 1), 0);
        char folder[8], page[8];
        ASSERT_EQ(PresCaptureScreen(folder, page, 1), 0);
        ASSERT_EQ(PresSetFileName("NOTES", 2), 0);
        PresWritePreFilNo(0);
        GuiMessage m;
        m.type = PresMsg::kRefresh;
        m.target = Window();
        GuiGetMessageQueue()->Push(m);
    });
    ExpectScreen("presentation_three_files");
    TapOn([]() -> GuiObject* {
        OsAppToolPanel* panel = Window()->IconPanel();
        return panel ? panel->Find(PresCommand::kManualPlay, true) : nullptr;
    });
    Then([] {
        ASSERT_NE(Player(), nullptr);
        EXPECT_EQ(Player()->Mode(), kPresManualPlay);
        EXPECT_EQ(Player()->PageName(), "P1");
    });
    Key(Qt::Key_Down);
    Then([] { EXPECT_EQ(Player()->PageName(), "P2"); });
    ExpectScreen("presentation_player_page2");
    Key(Qt::Key_Down);
    Then([] { EXPECT_EQ(Player()->PageIndex(), 2); });
    Key(Qt::Key_Down);
    Then([] {
        EXPECT_EQ(Player(), nullptr);
        std::uint8_t slot = 255;
        OsReadPreFilNo(&slot);
        EXPECT_EQ(slot, 0);
        EXPECT_EQ(PageCount("DEMO"), 2);
    });
    ASSERT_TRUE(Run());
}

// The play tool of the window's tool bar plays the current file: each page
// for four times the Play Speed setting in ticks, then the player closes.
TEST_F(PresentationEndToEnd, ThePlayToolStepsThroughThePages) {
    StartIn(kPresApplicationNumber);
    Type("DEMO");
    Key(Qt::Key_Return);
    // A white page, then the window as it shows.
    TapMenu({"\xEE\x83", "White Screen"});
    Click(HostCmd::kCapture);
    Then([] { EXPECT_EQ(PageCount("DEMO"), 2); });
    TapOn([]() -> GuiObject* {
        OsAppToolPanel* panel = Window()->IconPanel();
        return panel ? panel->Find(PresCommand::kAutoPlay, true) : nullptr;
    });
    Then([] {
        ASSERT_NE(Player(), nullptr);
        EXPECT_EQ(Player()->Mode(), kPresAutoPlay);
        EXPECT_EQ(Player()->PageIndex(), 0);
    });
    const int interval = 4 * 4;  // the default Play Speed, 4
    Tick(interval - 1);
    Then([] { EXPECT_EQ(Player()->PageIndex(), 0); });
    Tick(1);
    Then([] {
        ASSERT_NE(Player(), nullptr);
        EXPECT_EQ(Player()->PageIndex(), 1);
        EXPECT_EQ(Player()->PageName(), "P2");
    });
    ExpectScreen("presentation_play_tool_page2");
    Tick(interval);
    Then([] { EXPECT_EQ(Player(), nullptr); });
    ASSERT_TRUE(Run());
}

// With the soft keyboard up (as the application opens) and no file
// selected, AutoPlay asks for the file: the chooser stands above the
// keyboard with its OK and Cancel in sight, and EXE is its OK.
TEST_F(PresentationEndToEnd, TheChooserStandsAboveTheKeyboardAndExeIsItsOk) {
    StartIn(kPresApplicationNumber);
    Then([] {
        ASSERT_EQ(PresSetFileName("TALK", 1), 0);
        char folder[8], page[8];
        ASSERT_EQ(PresCaptureScreen(folder, page, 1), 0);
        PresWritePreFilNo(kOsNoPresentationFile);
        GuiMessage m;
        m.type = PresMsg::kRefresh;
        m.target = Window();
        GuiGetMessageQueue()->Push(m);
    });
    // The application opens with the keyboard up.
    Then([] { ASSERT_TRUE(OsKeyboardIsShown()); });
    TapOn([]() -> GuiObject* {
        OsAppToolPanel* panel = Window()->IconPanel();
        return panel ? panel->Find(PresCommand::kAutoPlay, true) : nullptr;
    });
    Then([] {
        ASSERT_EQ(Player(), nullptr);
        GuiObject* chooser = Chooser();
        ASSERT_NE(chooser, nullptr);
        const GuiRect keyboard = OsKeyboardRect();
        EXPECT_LT(chooser->Frame().bottom, keyboard.top);
        for (const std::uint16_t id : {GuiButtonId::kOk, GuiButtonId::kCancel}) {
            GuiObject* button = chooser->Find(id, true);
            ASSERT_NE(button, nullptr) << id;
            EXPECT_LT(button->Frame().bottom, keyboard.top) << id;
        }
    });
    ExpectScreen("presentation_chooser_over_keyboard");
    Key(Qt::Key_Return);
    Then([] {
        ASSERT_NE(Player(), nullptr);
        EXPECT_EQ(Player()->Mode(), kPresAutoPlay);
        EXPECT_EQ(Player()->PageName(), "P1");
    });
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
