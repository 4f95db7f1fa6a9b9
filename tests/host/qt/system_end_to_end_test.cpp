// The System and Communication applications through the real program: both
// opened from the icon menu; the memory page, a tab switched with the pen
// and one with the cursor key; Communication's settings changed through
// Setup > Open Setup Menu; Reset and Initialize with each of their choices.
// The session checks after every event that the LCD views show the frame
// buffer.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

#include "apps/main/main_work_area.h"
#include "apps/system/communication/comm_main_view.h"
#include "apps/system/sys_main_view.h"
#include "apps/system/sys_reset.h"
#include "apps/system/sys_settings_dialogs.h"
#include "apps/system/sys_usage_page.h"
#include "base/host_flash.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "gui/gui_list_box.h"
#include "gui/gui_menu.h"
#include "gui/gui_menu_bar.h"
#include "gui/gui_menu_item.h"
#include "gui/gui_message_window.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_prompt.h"
#include "gui/gui_spinner.h"
#include "gui/gui_tab_panel.h"
#include "gui/gui_toggle_button.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_line_field.h"
#include "os/dialogs/setup/os_setup_link.h"
#include "os/os_app_table.h"
#include "os/os_application.h"
#include "os/os_icon_menu.h"
#include "os/os_keyboard_layout_dialog.h"
#include "os/os_launcher.h"
#include "os/os_messages.h"
#include "os/os_settings.h"
#include "os/os_tool_panel.h"

namespace tl {
namespace {

class SystemEndToEnd : public test::HandheldSession {
protected:
    template <typename View>
    static View* Current() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<View*>(app->MainWindow()) : nullptr;
    }
    // From the icon menu: the icon at the row and column of the two-column grid.
    void Launch(int row, int column) {
        Key(Qt::Key_Right);
        for (int i = 0; i < row; ++i) Key(Qt::Key_Down);
        if (column) Key(Qt::Key_Right);
        Click(HostCmd::kExe);
    }
    static OsSetupCommunicationDialog* CommSetup() {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        OsSetupCommunicationDialog* found = nullptr;
        for (GuiObject* c = pm ? pm->FirstChild() : nullptr; c; c = c->NextSibling())
            if (auto* d = dynamic_cast<OsSetupCommunicationDialog*>(c)) found = d;
        return found;
    }
    template <typename Find>
    void TapOn(Find find) {
        Then([this, find] {
            GuiObject* object = find();
            ASSERT_NE(object, nullptr);
            const GuiRect& r = object->Frame();
            Tap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        });
    }
    // Under Xvfb with Qt's xcb platform, the program's window as the X server
    // shows it, into the file that TL_SYSTEM_SHOT names (a look by a person).
    void Screenshot() {
        Then([this] {
            const char* path = std::getenv("TL_SYSTEM_SHOT");
            if (path == nullptr || QGuiApplication::platformName() != "xcb") return;
            QWidget* window = Frame()->Widget()->window();
            const QPixmap shot = window->screen()->grabWindow(window->winId());
            EXPECT_TRUE(shot.save(path, "PNG")) << path;
        });
    }
    // The topmost window of the type on the screen.
    template <typename Window>
    static Window* Top() {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        Window* found = nullptr;
        for (GuiObject* c = pm ? pm->FirstChild() : nullptr; c && !found; c = c->NextSibling())
            found = dynamic_cast<Window*>(c);
        return found;
    }
    template <typename View>
    void TapOnMenuItem(int text) {
        Then([this, text] {
            View* view = Current<View>();
            ASSERT_NE(view, nullptr);
            ASSERT_NE(view->MenuBar(), nullptr);
            GuiMenuItem* item = view->MenuBar()->FindItemByText(OsGetMessage(text));
            // An item of an open pop-up.
            GuiPresentationManager* pm = GuiGetPresentationManager();
            for (GuiObject* c = pm->FirstChild(); c && !item; c = c->NextSibling())
                if (auto* menu = dynamic_cast<GuiMenu*>(c)) item = menu->FindItemByText(OsGetMessage(text));
            ASSERT_NE(item, nullptr) << text;
            const GuiRect& r = item->Frame();
            Tap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        });
    }
};

TEST_F(SystemEndToEnd, ShowsMemoryUsageAndSwitchesTabs) {
    Launch(8, 0);
    Then([] {
        EXPECT_EQ(OsCurrentAppNumber(), OsApp::kSystem);
        SysMainView* view = Current<SysMainView>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->CurrentTab(), 0);
        ASSERT_NE(view->Page(0), nullptr);
        EXPECT_EQ(view->Page(0)->RowCount(), 26);
        EXPECT_STREQ(view->FreeUnit(), "Bytes FREE");
        EXPECT_EQ(view->FreeNumber(), std::to_string(view->Page(0)->FreeBytes()));
    });
    ExpectScreen("system_memory");
    // The Add-In tab, by pen: one tab shows at a time, the spinner's right
    // arrow brings the next.
    Then([this] {
        GuiTabPanel* tabs = Current<SysMainView>()->Tabs();
        ASSERT_NE(tabs->Spinner(), nullptr);
        const GuiRect& f = tabs->Spinner()->Frame();
        Tap(f.right - 3, (f.top + f.bottom) / 2);
    });
    Then([] {
        SysMainView* view = Current<SysMainView>();
        EXPECT_EQ(view->CurrentTab(), 1);
        ASSERT_NE(view->Page(1), nullptr);
        EXPECT_EQ(view->Page(1)->RowCount(), 0);
        EXPECT_STREQ(view->FreeUnit(), "KBytes FREE");
    });
    // The Notefolio tab, by the cursor key.
    Key(Qt::Key_Right);
    Then([] {
        SysMainView* view = Current<SysMainView>();
        EXPECT_EQ(view->CurrentTab(), 2);
        ASSERT_NE(view->Page(2), nullptr);
        EXPECT_STREQ(view->FreeUnit(), "KBytes FREE");
        EXPECT_EQ(view->FreeNumber(), std::to_string(view->Page(2)->FreeBytes() / 1000));
    });
    ExpectScreen("system_notefolio");
    Key(Qt::Key_Right);
    Then([] {
        SysMainView* view = Current<SysMainView>();
        EXPECT_EQ(view->CurrentTab(), 3);
        ASSERT_NE(view->Page(3), nullptr);
        EXPECT_EQ(view->Page(3)->RowCount(), 5);
    });
    ExpectScreen("system_language");
    Key(Qt::Key_Right);
    Then([] { EXPECT_EQ(Current<SysMainView>()->CurrentTab(), 3); });
    ASSERT_TRUE(Run());
}

TEST_F(SystemEndToEnd, TheIconMenusNextSignalOpensLanguageThenKeyboardLayout) {
    Then([] {
        OsIconMenu* menu = Top<OsIconMenu>();
        ASSERT_NE(menu, nullptr);
        GuiMessage next;
        next.type = GuiSignalType(kOsNextDialogId, 8);
        next.data = kOsNextDialogId;
        next.target = menu;
        GuiGetMessageQueue()->Push(next);
    });
    Then([] {
        SysLanguageDialog* language = Top<SysLanguageDialog>();
        ASSERT_NE(language, nullptr);
        EXPECT_EQ(language->ChoiceCount(), 5);
        EXPECT_STREQ(language->Choice(language->Selected())->Text(), "English");
    });
    ExpectScreen("system_language_dialog");
    Screenshot();
    // "Set" keeps English; the keyboard layout comes next.
    TapOn([] { return Top<SysLanguageDialog>()->Find(GuiButtonId::kOk, true); });
    Then([] {
        EXPECT_EQ(Top<SysLanguageDialog>(), nullptr);
        EXPECT_NE(Top<OsKeyboardLayoutDialog>(), nullptr);
        EXPECT_STREQ(OsGetMessage(488), "MENU");
    });
    ExpectScreen("system_keyboard_layout");
    TapOn([] { return Top<OsKeyboardLayoutDialog>()->Find(GuiButtonId::kCancel, true); });
    Then([] {
        EXPECT_EQ(Top<OsKeyboardLayoutDialog>(), nullptr);
        EXPECT_NE(Top<OsIconMenu>(), nullptr);
    });
    ASSERT_TRUE(Run());
}

TEST_F(SystemEndToEnd, CommunicationShowsAndChangesTheLinkSettings) {
    Launch(7, 1);
    Then([] {
        EXPECT_EQ(OsCurrentAppNumber(), OsApp::kCommunication);
        CommMainView* view = Current<CommMainView>();
        ASSERT_NE(view, nullptr);
        EXPECT_STREQ(view->Prompt(0)->Text(), "Current Setting:");
        // No cable: the first screen says so.
        ASSERT_NE(view->NoHandheldPrompt(), nullptr);
        EXPECT_STREQ(view->NoHandheldPrompt()->Text(), "No handheld connected");
    });
    ExpectScreen("communication_view");
    TapOnMenuItem<CommMainView>(58);
    TapOnMenuItem<CommMainView>(940);
    ExpectScreen("communication_setup");
    // A fresh handheld links by USB; the cable list is opened by its drop
    // button, its first item ("3pin cable") chosen with the
    // cursor key, which closes the list, then Set.
    Then([] { EXPECT_STREQ(Current<CommMainView>()->Prompt(1)->Text(), "USB cable"); });
    TapOn([] { return CommSetup() ? CommSetup()->List(OsSetupCommunicationDialog::kCableId)->DropButton() : nullptr; });
    ExpectScreen("communication_cable_list");
    Then([] { ASSERT_TRUE(CommSetup()->List(OsSetupCommunicationDialog::kCableId)->IsOpen()); });
    Key(Qt::Key_Up);
    Then([] { EXPECT_FALSE(CommSetup()->List(OsSetupCommunicationDialog::kCableId)->IsOpen()); });
    TapOn([]() -> GuiObject* { return CommSetup() ? CommSetup()->Find(OsSetupId::kSet, true) : nullptr; });
    Then([] {
        EXPECT_EQ(CommSetup(), nullptr);
        EXPECT_EQ(OsGetSetupFlag(47), 0);
        CommMainView* view = Current<CommMainView>();
        ASSERT_NE(view, nullptr);
        EXPECT_STREQ(view->Prompt(1)->Text(), "3pin cable");
        EXPECT_STREQ(view->Prompt(2)->Text(), "115200 bps");
    });
    ExpectScreen("communication_3pin");
    // Link > Transmit answers that the feature is unavailable; Enter closes the box.
    TapOnMenuItem<CommMainView>(939);
    TapOnMenuItem<CommMainView>(924);
    ExpectScreen("communication_unavailable");
    Key(Qt::Key_Return);
    Then([] {
        auto* pm = GuiGetPresentationManager();
        for (GuiObject* c = pm->FirstChild(); c; c = c->NextSibling())
            EXPECT_EQ(dynamic_cast<GuiMessageWindow*>(c), nullptr);
    });
    ASSERT_TRUE(Run());
}

// Reset and Initialize as a person chooses them: the System tool (RST or
// INI), a choice, its button, EXE on the WARNING and on the report that
// follows. Each keeps what its choice keeps, and the handheld runs on: Main
// adds 2 and 3.
struct WipeCase {
    const char* name;
    std::uint16_t tool;  // 1102 RST, 1107 INI
    int choice;          // the radio button chosen
    bool cancelWarning;  // Cancel on the WARNING instead of OK
    int reports;         // boxes after the WARNING closed with EXE
    bool restarts;       // back to the icon menu
    bool keepsVariable;
    bool keepsNotebook;
    const char* warningGolden;  // the WARNING's picture, or null
};

void PrintTo(const WipeCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr WipeCase kWipeCases[] = {
    {"ResetVariables", 1102, 0, false, 0, true, false, true, "system_reset_warning_variables"},
    {"ResetNotefolio", 1102, 1, false, 1, false, true, false, nullptr},
    {"ResetBoth", 1102, 2, false, 0, true, false, false, "system_reset_warning_both"},
    {"ResetCancelled", 1102, 0, true, 0, false, true, true, nullptr},
    {"InitializeKeepingAddIns", 1107, 0, false, 1, true, false, false, nullptr},
    {"InitializeEverything", 1107, 1, false, 1, true, false, false, nullptr},
};

class SystemWipeEndToEnd : public SystemEndToEnd, public ::testing::WithParamInterface<WipeCase> {
protected:
    static constexpr const char* kNotebook = "main.NFQ\\kept.NFX";
    static bool VariableThere() {
        std::uint8_t type = 0;
        return McsFindVar("main", "kept", &type, nullptr, nullptr, nullptr) == 0;
    }
    static bool NotebookThere() {
        std::uint32_t size = 0;
        int type = 0;
        std::uint16_t attributes = 0;
        return HostFlashGetInfo(kNotebook, &size, &type, &attributes) == 0;
    }
    // The top dialog's button or radio button, found when the step runs.
    template <typename Dialog>
    void TapInTop(std::function<GuiObject*(Dialog&)> find) {
        TapOn([find]() -> GuiObject* {
            Dialog* d = Top<Dialog>();
            return d ? find(*d) : nullptr;
        });
    }
};

TEST_P(SystemWipeEndToEnd, KeepsWhatTheChoiceKeepsAndRunsOn) {
    const WipeCase c = GetParam();
    Launch(8, 0);
    Then([] {
        const std::uint8_t value[12] = {0x10, 0x01, 0x05};
        ASSERT_EQ(McsStoreVar("main", "kept", 4, sizeof value, value), 0);
        HostFlashCreateFolder("main.NFQ");  // there already on most starts
        ASSERT_EQ(HostFlashCreateFile(kNotebook), 0);
        const std::int32_t h = HostFlashOpen(kNotebook, kFlashOpenWrite);
        ASSERT_GE(h, 0);
        const char bytes[] = "notebook";
        HostFlashWrite(h, bytes, sizeof bytes);
        HostFlashClose(h);
        ASSERT_TRUE(VariableThere());
        ASSERT_TRUE(NotebookThere());
        ASSERT_EQ(OsSetKeyboardLayout(0), 0);
    });
    TapOn([c]() -> GuiObject* {
        SysMainView* view = Current<SysMainView>();
        return view && view->IconPanel() ? view->IconPanel()->Find(c.tool, true) : nullptr;
    });
    if (c.tool == 1102) {
        TapInTop<SysResetDialog>(
            [c](SysResetDialog& d) -> GuiObject* { return d.Choice(c.choice); });
        TapInTop<SysResetDialog>([](SysResetDialog& d) { return d.Find(GuiButtonId::kOk, true); });
    } else {
        TapInTop<SysInitializeDialog>(
            [c](SysInitializeDialog& d) -> GuiObject* { return d.Choice(c.choice); });
        TapInTop<SysInitializeDialog>(
            [](SysInitializeDialog& d) { return d.Find(GuiButtonId::kOk, true); });
    }
    Then([] { ASSERT_NE(Top<SysWarningDialog>(), nullptr); });
    if (c.warningGolden) ExpectScreen(c.warningGolden);
    if (c.cancelWarning)
        TapInTop<SysWarningDialog>(
            [](SysWarningDialog& d) { return d.Find(GuiButtonId::kCancel, true); });
    else
        Key(Qt::Key_Return);
    for (int i = 0; i < c.reports; ++i) {
        Then([] { EXPECT_TRUE(Top<SysCompleteBox>() || Top<SysInitializedDialog>()); });
        Key(Qt::Key_Return);
    }
    Tick(2);
    Then([c] {
        EXPECT_EQ(Top<SysWarningDialog>(), nullptr);
        EXPECT_EQ(Top<SysResetDialog>(), nullptr);
        if (c.restarts) {
            EXPECT_NE(Top<OsIconMenu>(), nullptr);
        } else {
            EXPECT_EQ(OsCurrentAppNumber(), OsApp::kSystem);
            EXPECT_NE(Current<SysMainView>(), nullptr);
        }
        EXPECT_EQ(VariableThere(), c.keepsVariable);
        EXPECT_EQ(NotebookThere(), c.keepsNotebook);
        // A reset keeps the keyboard layout that was chosen.
        if (c.tool == 1102) EXPECT_EQ(OsGetKeyboardLayout(), 0);
    });
    Click(HostCmd::kMain);
    Type("2+3");
    Key(Qt::Key_Return);
    Then([] {
        auto* main = Current<MainWorkArea>();
        ASSERT_NE(main, nullptr);
        ASSERT_GE(main->RowCount(), 2);
        MthEditor* result = main->Row(1)->GetEditor();
        ASSERT_NE(result, nullptr);
        EXPECT_STREQ(MthEditGetText(*result, false).Text(), "5");
    });
    ASSERT_TRUE(Run());
}

INSTANTIATE_TEST_SUITE_P(Choices, SystemWipeEndToEnd, ::testing::ValuesIn(kWipeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tl
