// Launching the built-in applications over fake windows, the frames' event
// filters and menus, and what happens to an application that cannot be built.
#include "os/os_launcher.h"

#include <gtest/gtest.h>

#include <cstring>

#include "algebra/kernel/cas_modes.h"
#include "base/mcs_vars.h"
#include "gui/gui_app_handover.h"
#include "os/os_app_table.h"
#include "os/os_frames.h"
#include "os/os_icon_menu.h"
#include "os/os_reset_memory.h"
#include "os/os_services.h"
#include "os/os_settings.h"
#include "os/os_window_factory.h"
#include "os_launch_fixture.h"

namespace tl {
namespace {

class LauncherTest : public OsLaunchFixture {
protected:
    FakeAppWindow* Fake(OsAppView* w) { return static_cast<FakeAppWindow*>(w); }

    // A command signal from a menu entry or button with the id.
    uint16_t Command(OsApplication* app, uint16_t id) {
        GuiMessage m;
        m.type = GuiSignalType(id, 8);
        m.data = id;
        m.target = app;
        return app->Message(m);
    }

    OsIconMenu* IconMenu() const {
        for (GuiObject* c = pm->FirstChild(); c; c = c->NextSibling())
            if (auto* menu = dynamic_cast<OsIconMenu*>(c)) return menu;
        return nullptr;
    }
};

TEST_F(LauncherTest, LaunchingZeroBuildsTheIconMenuAndNoApplication) {
    EXPECT_EQ(OsCurrentAppNumber(), 0);
    OsLaunchApplication(pm);
    EXPECT_NE(IconMenu(), nullptr);
    EXPECT_EQ(OsCurrentApplication(), nullptr);
    // The icon menu covers the screen and is what a restart launches again.
    EXPECT_EQ(IconMenu()->Frame(), GuiRect(0, 0, 159, 239));
    delete IconMenu();
    ASSERT_TRUE(GuiGlobals().handover.restart);
    GuiGlobals().handover.restart(pm);
    EXPECT_NE(IconMenu(), nullptr);
}

TEST_F(LauncherTest, GraphAndTableShowsTheEditorAboveAndTheGraphBelow) {
    RegisterFake(208, 208);
    RegisterFake(204, 204);
    OsSetCurrentAppNumber(OsApp::kGraphTable);
    OsLaunchApplication(pm);
    OsApplication* app = OsCurrentApplication();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(dynamic_cast<OsFrame*>(app)->AppNumber(), OsApp::kGraphTable);
    EXPECT_EQ(app->Frame(), GuiRect(0, 0, 159, 239));
    EXPECT_EQ(app->LayoutMode(), OsLayout::kSplit);
    ASSERT_NE(app->MainWindow(), nullptr);
    EXPECT_EQ(app->MainWindow()->TypeCode(), 208);
    EXPECT_EQ(app->UpperWindow(), app->MainWindow());
    ASSERT_NE(app->LowerWindow(), nullptr);
    EXPECT_EQ(app->LowerWindow()->TypeCode(), 204);
    EXPECT_EQ(app->MenuDescription(), OsFrameMenu(OsApp::kGraphTable));
}

TEST_F(LauncherTest, PresentationShowsTheKeyboardOnItsSecondTab) {
    OsSetKeyboardFactory(new PagedKeyboardFactory);
    RegisterFake(220, 220);
    OsRegisterWindowMaker(
        220, [](const GuiRect& r, OsApplication* app, const OsWindowArgs& a) -> OsAppView* {
            return new FakeAppWindow(r, app, 220, a);
        });
    OsWindows().applications[OsApp::kPresentation] = [](const GuiRect& r) {
        return new OsApplication(r, 0);
    };
    OsSetCurrentAppNumber(OsApp::kPresentation);
    OsLaunchApplication(pm);
    OsApplication* app = OsCurrentApplication();
    ASSERT_NE(app, nullptr);
    ASSERT_NE(app->MainWindow(), nullptr);
    EXPECT_EQ(app->MainWindow()->TypeCode(), 220);
    EXPECT_EQ(app->MainWindow()->Frame(), OsUpperHalfRect());
    EXPECT_EQ(OsKeyboardIsShown(), 1);
    ASSERT_NE(OsKeyboardControllerGet(), nullptr);
    EXPECT_EQ(OsKeyboardControllerGet()->Tab(), 1);
}

TEST_F(LauncherTest, EachLauncherBuildsItsWindowsWithTheirArguments) {
    struct Case {
        int app;
        uint16_t mainKey;
        GuiRect rect;
        int32_t arg0, arg1, arg2;
        uint16_t lowerKey;
    };
    const GuiRect full = OsFullAppRect();
    const GuiRect upper = OsUpperHalfRect();
    for (const Case& c : {Case{OsApp::kMain, 203, full, 0, 0, 0, 0},
                          {OsApp::kNotefolio, 201, full, 0, 0, 0, 0},
                          {OsApp::kStatistics, 212, upper, 0, 1, 1, 0},
                          {OsApp::kSpreadsheet, 228, full, 1, 0, 0, 0},
                          {OsApp::k3DGraph, 209, upper, 0, 0, 0, 207},
                          {OsApp::kGeometry, 206, full, 0, 1, 0, 0},
                          {OsApp::kConics, 211, upper, 0, 0, 0, 3001},
                          {OsApp::kNumSolve, 217, full, 0, 0, 0, 0},
                          {OsApp::kSequence, 210, upper, 0, 0, 0, 3003},
                          {OsApp::kFinancial, 236, full, 0, 0, 0, 0},
                          {OsApp::kPicture, 232, full, 1, 0, 0, 0},
                          {OsApp::kProgram, 213, full, 0, 0, 0, 0}}) {
        SCOPED_TRACE(c.app);
        OsResetState();
        OsRegisterServices();
        EXPECT_FALSE(OsApplicationAvailable(c.app));
        RegisterFake(c.mainKey, uint8_t(c.mainKey & 0xFF));
        if (c.lowerKey) RegisterFake(c.lowerKey, uint8_t(c.lowerKey & 0xFF));
        EXPECT_TRUE(OsApplicationAvailable(c.app));
        ASSERT_EQ(OsLauncherFor(c.app)(pm), 1);
        OsApplication* app = OsCurrentApplication();
        ASSERT_NE(app, nullptr);
        auto* main = Fake(app->MainWindow());
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(main->args.request, c.mainKey);
        EXPECT_EQ(main->made, c.rect);
        EXPECT_EQ(main->args.arg0, c.arg0);
        EXPECT_EQ(main->args.arg1, c.arg1);
        EXPECT_EQ(main->args.arg2, c.arg2);
        if (c.lowerKey) {
            ASSERT_NE(app->LowerWindow(), nullptr);
            EXPECT_EQ(Fake(app->LowerWindow())->args.request, c.lowerKey);
        } else {
            EXPECT_EQ(app->LowerWindow(), nullptr);
        }
        EXPECT_EQ(app->MenuDescription(), OsFrameMenu(c.app));
        EXPECT_EQ(c.app == OsApp::kNotefolio, dynamic_cast<NfoApplication*>(app) != nullptr);
        delete app;
    }
}

TEST_F(LauncherTest, DiffEqGraphShowsItsEquationsAboveTheGraphWithTheFocus) {
    RegisterFake(239, 239);
    RegisterFake(235, 235);
    ASSERT_EQ(OsLaunchDiffEqGraph(pm), 1);
    OsApplication* app = OsCurrentApplication();
    ASSERT_NE(app->MainWindow(), nullptr);
    EXPECT_EQ(app->MainWindow()->TypeCode(), 239);
    EXPECT_EQ(Fake(app->MainWindow())->args.arg0, 1);
    ASSERT_NE(app->UpperWindow(), nullptr);
    EXPECT_EQ(app->UpperWindow()->TypeCode(), 235);
    EXPECT_EQ(app->LowerWindow(), app->MainWindow());
    EXPECT_EQ(app->ActiveWindow(), app->UpperWindow());
}

TEST_F(LauncherTest, ResettingTheMemoryKeepsTheBootIconKeyboardAndFontSet) {
    const std::uint8_t boot[8] = {7, 0, 0, 0, 1, 2, 3, 4};
    ASSERT_EQ(McsStoreVar("@REV3", "ICONBOOT", 78, 8, boot), 0);
    ASSERT_EQ(OsSetKeyboardLayout(2), 0);
    ASSERT_EQ(OsSetFontSet(2), 0);
    ASSERT_EQ(McsStoreVar("main", "x", 12, 4, nullptr), 0);
    // The host's flash store makes a fresh main memory.
    recorder.onResetFlash = [] { EXPECT_EQ(McsInit(), 0); };
    EXPECT_EQ(OsResetMainMemory(), 1);
    EXPECT_EQ(recorder.requests, (std::vector<std::string>{"reset flash", "restart"}));
    EXPECT_NE(McsFindVar("main", "x", nullptr, nullptr, nullptr, nullptr), 0);
    std::uint8_t out[8] = {};
    ASSERT_EQ(OsGetBootIconSetting(out), 0);
    const std::uint8_t expected[8] = {7, 0, 0, 0, 0x11, 0, 0, 0x10};
    EXPECT_EQ(std::memcmp(out, expected, 8), 0);
    EXPECT_EQ(OsGetKeyboardLayout(), 2);
    std::uint8_t font[4] = {};
    ASSERT_EQ(McsReadBytes("@REV3", "fontset", 0, 4, font), 0);
    EXPECT_EQ(font[0], 2);
}

TEST_F(LauncherTest, AnApplicationWithoutItsWindowsIsNeitherBuiltNorRestartedInto) {
    // Main without the work area that its library registered at start-up:
    // the launcher adds nothing.
    OsWindows().windows.erase(203);
    EXPECT_EQ(OsLaunchMain(pm), 0);
    EXPECT_EQ(pm->FirstChild(), nullptr);
    OsWindows().applications.erase(OsApp::kSystem);
    EXPECT_EQ(OsLaunchSystem(pm), 0);
    EXPECT_FALSE(OsApplicationAvailable(OsApp::kSystem));
    // Booting into it ends in the icon menu, not on an empty screen.
    OsSetCurrentAppNumber(OsApp::kMain);
    OsLaunchApplication(pm);
    EXPECT_NE(IconMenu(), nullptr);
    EXPECT_EQ(OsCurrentAppNumber(), 0);
    // Asking for it from the menu shows "Unavailable" and asks the host nothing.
    script.Then([] { EXPECT_EQ(OsRunApplication(0), 0); });
    AnswerUnavailable();
    script.Run(*pm);
    EXPECT_EQ(unavailable, 1);
    EXPECT_TRUE(recorder.requests.empty());
    // Once Main has its window, the host is asked to restart into it.
    RegisterFake(203, 203);
    EXPECT_EQ(OsRunApplication(0), 0);
    EXPECT_EQ(recorder.requests, std::vector<std::string>{"application 1"});
}

TEST_F(LauncherTest, StatisticsOpensItsOwnNumbersAndTheGraphVariantFor204) {
    RegisterFake(212, 212);
    RegisterFake(3002, 204);
    RegisterFake(203, 203);
    RegisterFake(3200, 212);
    ASSERT_EQ(OsLaunchStatistics(pm), 1);
    OsApplication* app = OsCurrentApplication();
    Command(app, 204);
    EXPECT_EQ(made[3002], 1);
    EXPECT_EQ(made[204], 0);
    Command(app, 203);
    EXPECT_EQ(made[203], 1);
    // A command of another frame opens nothing here.
    Command(app, 208);
    EXPECT_EQ(made[208], 0);
}

TEST_F(LauncherTest, ProgramCommand500ClosesALoneWindowButNotTheLoader) {
    RegisterFake(213, 213);
    RegisterFake(203, 203);
    ASSERT_EQ(OsLaunchProgram(pm), 1);
    OsApplication* app = OsCurrentApplication();
    auto queuedClose = [this]() -> const GuiMessage* {
        for (const GuiMessage* m = queue->Head(); m; m = m->link)
            if (m->type == OsMsg::kCloseWindow) return m;
        return nullptr;
    };
    ASSERT_EQ(app->ActiveWindow(), app->MainWindow());
    Command(app, 500);
    EXPECT_EQ(queuedClose(), nullptr);
    EXPECT_EQ(app->ActiveWindow(), app->MainWindow());

    // Main alone in the full area, active: 500 asks it to close.
    auto* main = new FakeAppWindow(OsFullAppRect(), app, 203, OsWindowArgs{});
    app->ReplaceWindow(app->MainWindow(), main, true, true);
    ASSERT_EQ(app->ActiveWindow(), main);
    ASSERT_EQ(app->ActivePartner(), nullptr);
    Command(app, 500);
    const GuiMessage* close = queuedClose();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->target, main);
}

TEST_F(LauncherTest, ProgramFrameShowsTheKeyboardForTheEditorAndDropsCornerTapsWhenIdle) {
    OsSetKeyboardFactory(new PagedKeyboardFactory);
    RegisterFake(213, 213);
    ASSERT_EQ(OsLaunchProgram(pm), 1);
    OsApplication* app = OsCurrentApplication();
    auto* loader = Fake(app->MainWindow());
    // Corner message 48 reaches the loader only while a program runs.
    GuiMessage corner;
    corner.type = GuiMsg::kCornerPenDown;
    corner.target = app;
    EXPECT_EQ(app->Message(corner), 0);
    EXPECT_FALSE(loader->Received(GuiMsg::kCornerPenDown));
    // 501 with the editor active shows the keyboard.
    auto* editor = new FakeAppWindow(OsFullAppRect(), app, 214, OsWindowArgs{});
    app->ReplaceWindow(app->UpperWindow(), editor, true, true);
    ASSERT_EQ(app->ActiveWindow(), editor);
    EXPECT_EQ(OsKeyboardIsShown(), 0);
    Command(app, 501);
    EXPECT_EQ(OsKeyboardIsShown(), 1);
}

TEST_F(LauncherTest, ProgramFrameTurnsDecimalResultsOffOnClose) {
    RegisterFake(213, 213);
    ASSERT_EQ(OsLaunchProgram(pm), 1);
    CasSetDecimalResult(1);
    GuiMessage close;
    close.type = GuiMsg::kCloseApplication;
    close.target = OsCurrentApplication();
    OsCurrentApplication()->Message(close);
    EXPECT_EQ(CasGetDecimalResult(), 0);
}

TEST_F(LauncherTest, HandOverCommandReachesTheMainWindowInEachFrameForm) {
    struct Case {
        int app;
        uint16_t key;
        uint8_t type;
        uint16_t arrives;
    };
    for (const Case& c : {Case{OsApp::kGeometry, 206, 206, GuiSignalType(1031, 8)},
                          {OsApp::kNotefolio, 201, 201, GuiSignalType(1039, 8)},
                          {OsApp::kSpreadsheet, 228, 228, GuiSignalType(1913, 8)},
                          {OsApp::kPicture, 232, 232, GuiSignalType(1913, 8)}}) {
        SCOPED_TRACE(c.app);
        OsResetState();
        OsRegisterServices();
        RegisterFake(c.key, c.type);
        ASSERT_EQ(OsLauncherFor(c.app)(pm), 1);
        OsApplication* app = OsCurrentApplication();
        auto* main = Fake(app->MainWindow());
        Command(app, 1913);
        EXPECT_TRUE(main->Received(c.arrives));
        delete app;
    }
    // The forwarding frames drop the copy that came back from themselves.
    RegisterFake(228, 228);
    ASSERT_EQ(OsLaunchSpreadsheet(pm), 1);
    OsApplication* app = OsCurrentApplication();
    auto* main = Fake(app->MainWindow());
    main->received.clear();
    GuiMessage own;
    own.type = GuiSignalType(1913, 8);
    own.source = app;
    own.target = app;
    app->Message(own);
    EXPECT_FALSE(main->Received(GuiSignalType(1913, 8)));
}

// The window entries of a frame's settings menu, top to bottom, as
// (message id, command), between the separators that set them off.
std::vector<std::pair<int32_t, uint16_t>> WindowEntries(const GuiMenuEntry* menu) {
    std::vector<std::pair<int32_t, uint16_t>> displayed;
    const GuiMenuEntry* items = menu[0].submenu;
    int n = 0;
    while (!items[n].IsTerminator()) ++n;
    for (int i = n - 1; i >= 0; --i) displayed.emplace_back(items[i].messageId, items[i].command);
    // Between "Default Setup" (1907) and "Keyboard" (46).
    std::vector<std::pair<int32_t, uint16_t>> out;
    bool inside = false;
    for (size_t i = 0; i < displayed.size(); ++i) {
        if (displayed[i].second == 1907) {
            inside = true;
            ++i;  // the separator
            continue;
        }
        if (inside && i + 1 < displayed.size() && displayed[i + 1].second == 46) break;
        if (inside) out.push_back(displayed[i]);
    }
    return out;
}

TEST_F(LauncherTest, FrameMenusInsertTheirWindowEntriesAndTheirKeyboardText) {
    using Entries = std::vector<std::pair<int32_t, uint16_t>>;
    EXPECT_EQ(WindowEntries(OsFrameMenu(OsApp::kGraphTable)),
              (Entries{{22, 208}, {19, 204}, {21, 3198}, {26, 212}, {1, 203}}));
    EXPECT_EQ(WindowEntries(OsFrameMenu(OsApp::kPicture)),
              (Entries{{1580, 3884}, {-1, 0}, {986, 2304}}));
    EXPECT_EQ(WindowEntries(OsFrameMenu(OsApp::kProgram)),
              (Entries{{27, 500}, {28, 501}, {29, 502}, {34, 503}, {1, 504}}));
    // The keyboard entry's text, and the 3D frame's modal View Window.
    auto find = [](const GuiMenuEntry* menu, uint16_t command) -> const GuiMenuEntry* {
        for (const GuiMenuEntry* e = menu[0].submenu; !e->IsTerminator(); ++e)
            if (e->command == command) return e;
        return nullptr;
    };
    for (int app = 1; app <= 14; ++app) {
        const bool graphs = app == OsApp::kSequence || app == OsApp::kNumSolve ||
                            app == OsApp::kConics || app == OsApp::k3DGraph ||
                            app == OsApp::kGraphTable || app == OsApp::kStatistics ||
                            app == OsApp::kProgram || app == OsApp::kGeometry;
        ASSERT_NE(find(OsFrameMenu(app), 46), nullptr) << app;
        EXPECT_EQ(find(OsFrameMenu(app), 46)->messageId, graphs ? 51 : 984) << app;
        EXPECT_EQ(find(OsFrameMenu(app), 1905) == nullptr, app == OsApp::k3DGraph) << app;
    }
    EXPECT_NE(find(OsFrameMenu(OsApp::k3DGraph), 3004), nullptr);
}

}  // namespace
}  // namespace tl
