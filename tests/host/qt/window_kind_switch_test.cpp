// The switch between the calculator window and the resizable LCD window with
// a handheld application running, and the host keyboard the resizable
// window installs.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include "base/base_state.h"
#include "base/mcs_store.h"
#include "frames_fixture.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_window.h"
#include "handheld/handheld.h"
#include "host/qt/calculator_window.h"
#include "host/qt/host_app_commands.h"
#include "host/qt/host_boot.h"
#include "host/qt/host_commands.h"
#include "host/qt/host_keyboard.h"
#include "host/qt/host_lcd_size.h"
#include "host/qt/host_screen.h"
#include "host/qt/popup_keypad.h"
#include "host/qt/resizable_lcd_window.h"
#include "os/os_application.h"
#include "os/os_keyboard.h"
#include "os/os_screen_halves.h"
#include "os/os_state.h"

namespace tl {
namespace {

// A soft keyboard whose window is a plain window over the lower half.
class FakeController final : public OsKeyboardController {
public:
    FakeController() : OsKeyboardController(new GuiWindow(OsLowerHalfRect(), 1)) {}
};

class FakeFactory final : public OsKeyboardFactory {
public:
    OsKeyboardController* MakeController() override { return new FakeController; }
    GuiRect KeyboardRect() const override { return OsLowerHalfRect(); }
    GuiRect AppRect() const override { return OsUpperHalfRect(); }
};

bool HasMessage(const std::vector<GuiMessage>& messages, uint16_t type) {
    for (const GuiMessage& m : messages)
        if (m.type == type) return true;
    return false;
}

// A running handheld: screen, presentation manager and an application in
// it, waiting for input.
class WindowKindSwitch : public test::FramesFixture {
protected:
    WindowKindSwitch() {
        EXPECT_EQ(McsInit(), 0);
        HandheldRegisterAll();
        screen = std::make_unique<HostScreen>(GuiRect(0, 0, 159, 239 + 98));
        GuiSetScreen(screen.get());
        // It installs itself as the root and dispatcher.
        pm = std::make_unique<GuiPresentationManager>(GuiRect(0, 0, 159, 239));
        app = new OsApplication(GuiRect(0, 0, 159, 239), 0);
        pm->Add(app, false);
        HostBridgeGlobals().handheldActive = 1;
    }
    ~WindowKindSwitch() override {
        OsDeleteKeyboardFactory();
        QCoreApplication::processEvents();
        // The application goes with the presentation manager that holds it.
        pm.reset();
        GuiSetPresentation(nullptr);
        GuiSetScreen(nullptr);
        screen.reset();
    }

    static void StoreKind(int kind) {
        CSettingsInt(kSettingsFile, "App", "LastActiveWindow", 0).Set(kind);
    }
    static int StoredKind() {
        return CSettingsInt(kSettingsFile, "App", "LastActiveWindow", -99, true).Get();
    }

    std::unique_ptr<HostScreen> screen;
    std::unique_ptr<GuiPresentationManager> pm;
    OsApplication* app = nullptr;
};

TEST_F(WindowKindSwitch, ToTheResizableWindowTheShownKeyboardMovesToThePopupKeypad) {
    auto mode = std::make_unique<CHandheldRunMode>();
    QPointer<QWidget> calculator = mode->GetMainWindow()->Widget();
    ASSERT_NE(dynamic_cast<CQCalculatorWindow*>(mode->GetMainWindow()), nullptr);
    OsSetKeyboardFactory(new FakeFactory);
    OsKeyboardShow();
    ASSERT_EQ(OsKeyboardIsShown(), 1);
    GuiObject* keyboard = OsKeyboardWindow();
    Drain();

    HostAppCommand(AppCmd::kResizableMode);
    EXPECT_EQ(HostBridgeGlobals().windowKind, 1);
    auto* resizable = dynamic_cast<CQResizableLCDWindow*>(HostMainFrame());
    ASSERT_NE(resizable, nullptr);
    EXPECT_TRUE(resizable->isVisible());
    EXPECT_EQ(mode->GetMainWindow(), resizable);
    // The calculator's keyboard left the screen before its factory went,
    // and the new frame's views took the old one's place.
    for (GuiObject* c = pm->FirstChild(); c; c = c->NextSibling()) EXPECT_NE(c, keyboard);
    EXPECT_NE(dynamic_cast<HostKeyboardFactory*>(OsGlobals().keyboardFactory), nullptr);
    ASSERT_EQ(screen->Views().size(), 1u);
    EXPECT_EQ(screen->Views()[0], resizable->View());
    // "Keyboard" went to the resizable window: message 46 for the handheld.
    EXPECT_TRUE(HasMessage(Drain(), GuiMsg::kSoftKeyboardCommand));
    // The old frame goes once the event that switched is over.
    ASSERT_FALSE(calculator.isNull());
    EXPECT_FALSE(calculator->isVisible());
    QCoreApplication::processEvents();
    EXPECT_TRUE(calculator.isNull());

    mode.reset();
    EXPECT_EQ(StoredKind(), 1);
}

TEST_F(WindowKindSwitch, BackToTheCalculatorTheLcdIs160By240AndKindZeroIsStored) {
    StoreKind(1);
    auto mode = std::make_unique<CHandheldRunMode>();
    ASSERT_NE(dynamic_cast<HostKeyboardFactory*>(OsGlobals().keyboardFactory), nullptr);
    ASSERT_NE(dynamic_cast<CQResizableLCDWindow*>(mode->GetMainWindow()), nullptr);
    HostSetMainFrame(mode->GetMainWindow());
    HostSetLcdSize(320, 400);
    // The handheld's toggle shows the pop-up keypad.
    OsKeyboardToggle();
    ASSERT_TRUE(HostPopupKeypadVisible());
    Drain();

    mode->SwitchWindowKind();
    EXPECT_EQ(HostBridgeGlobals().windowKind, 0);
    EXPECT_EQ(HostLcdSize().width, 160);
    EXPECT_EQ(HostLcdSize().height, 240);
    EXPECT_NE(dynamic_cast<CQCalculatorWindow*>(HostMainFrame()), nullptr);
    // The keypad was shown: "Keyboard" is sent again, now to the calculator.
    EXPECT_TRUE(HasMessage(Drain(), GuiMsg::kSoftKeyboardCommand));
    QCoreApplication::processEvents();
    EXPECT_EQ(HostGlobals().popupKeypad, nullptr);
    mode.reset();
    EXPECT_EQ(StoredKind(), 0);
}

TEST_F(WindowKindSwitch, AnUnknownStoredKindStartsAndSwitchesToTheCalculator) {
    StoreKind(5);
    auto mode = std::make_unique<CHandheldRunMode>();
    EXPECT_EQ(OsGlobals().keyboardFactory, nullptr);
    ASSERT_NE(dynamic_cast<CQCalculatorWindow*>(mode->GetMainWindow()), nullptr);
    CHostFrame* first = mode->GetMainWindow();
    mode->SwitchWindowKind();
    EXPECT_NE(mode->GetMainWindow(), first);
    EXPECT_NE(dynamic_cast<CQCalculatorWindow*>(mode->GetMainWindow()), nullptr);
    EXPECT_EQ(HostBridgeGlobals().windowKind, 0);
    mode.reset();
    EXPECT_EQ(StoredKind(), 0);
}

TEST_F(WindowKindSwitch, DoesNothingWhileAComputationRuns) {
    CHandheldRunMode mode;
    CHostFrame* frame = mode.GetMainWindow();
    HostBridgeGlobals().handheldActive = 0;
    mode.SwitchWindowKind();
    EXPECT_EQ(mode.GetMainWindow(), frame);
    EXPECT_EQ(HostBridgeGlobals().windowKind, 0);
}

TEST_F(WindowKindSwitch, ResizableWindowsKeyboardCommandShowsAndHidesThePopupKeypad) {
    StoreKind(1);
    CHandheldRunMode mode;
    HostSetMainFrame(mode.GetMainWindow());
    for (bool shown : {true, false}) {
        mode.GetMainWindow()->OnCommand(HostCmd::kSoftKeyboard);
        // The handheld answers message 46 by toggling its keyboard.
        GuiRunModalLoop(queue.get());
        EXPECT_EQ(HostPopupKeypadVisible(), shown);
    }
    // The handheld's own show and hide requests change nothing.
    OsKeyboardShow();
    OsKeyboardHide();
    EXPECT_FALSE(HostPopupKeypadVisible());
    EXPECT_EQ(OsKeyboardIsShown(), 1);
}

TEST_F(WindowKindSwitch, HostKeyboardRectanglesFollowThePresentationManager) {
    HostKeyboardFactory factory;
    GuiSetPresentation(nullptr);
    const GuiRect none = factory.KeyboardRect();
    EXPECT_EQ(std::vector<int>({none.left, none.top, none.right, none.bottom}),
              std::vector<int>({0, -97, 160, 0}));
    GuiPresentationManager tall(GuiRect(0, 0, 159, 240));
    const GuiRect at240 = factory.KeyboardRect();
    EXPECT_EQ(std::vector<int>({at240.left, at240.top, at240.right, at240.bottom}),
              std::vector<int>({0, 143, 160, 240}));
    const GuiRect app = factory.AppRect();
    const GuiRect full = OsFullAppRect();
    EXPECT_EQ(std::vector<int>({app.left, app.top, app.right, app.bottom}),
              std::vector<int>({full.left, full.top, full.right, full.bottom}));
    GuiSetPresentation(pm.get(), pm.get());
}

// A switch inside a running handheld: the run goes on in the new frame and
// its teardown takes the new frame's views off the screen, not the old one's.
class SwitchDuringRun : public test::FramesFixture {
protected:
    SwitchDuringRun() {
        // The boot makes its own queue.
        GuiSetMessageQueue(nullptr);
        queue.reset();
    }
    ~SwitchDuringRun() override { OsDeleteKeyboardFactory(); }
};

TEST_F(SwitchDuringRun, TheRunEndsInTheNewFrame) {
    CHandheldRunMode mode;
    CHostFrame* before = mode.GetMainWindow();
    CHostFrame* after = nullptr;
    bool viewsMoved = false;
    QTimer::singleShot(0, [&] {
        ASSERT_EQ(HostIsHandheldActive(), 1);
        mode.SwitchWindowKind();
        after = mode.GetMainWindow();
        auto* screen = dynamic_cast<HostScreen*>(GuiGetScreen());
        viewsMoved =
            screen && screen->Views().size() == 1 && screen->Views()[0] == after->ActiveView();
        host->RequestQuit();
        QCoreApplication::postEvent(after->Widget(), new QEvent(QEvent::User));
    });
    mode.Run();
    EXPECT_NE(after, before);
    EXPECT_NE(dynamic_cast<CQResizableLCDWindow*>(after), nullptr);
    EXPECT_TRUE(viewsMoved);
    EXPECT_EQ(GuiGetScreen(), nullptr);
    EXPECT_FALSE(after->Widget()->isVisible());
}

}  // namespace
}  // namespace tl
