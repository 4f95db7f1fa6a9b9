#include "host/qt/host_boot.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <string>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "base/base_state.h"
#include "desktop_fixture.h"
#include "exchange/items/xch_backend.h"
#include "exchange/views/xch_qt_ui.h"
#include "exchange/xch_state.h"
#include "exchange/xch_text.h"
#include "exchange/xch_ui.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "handheld/handheld.h"
#include "documents/host_state.h"
#include "host/qt/calculator_window.h"
#include "host/qt/host_commands.h"
#include "host/qt/host_screen.h"
#include "host/qt/host_startup.h"
#include "host/qt/tallimor_document.h"
#include "os/os_icon_menu.h"
#include "os/os_services.h"

namespace tl {
namespace {

class HostBootTest : public test::DesktopFixture {
protected:
    HostBootTest() {
        // The boot makes its own queue.
        GuiSetMessageQueue(nullptr);
        queue.reset();
    }
    ~HostBootTest() override { HostResetState(); }
};

TEST_F(HostBootTest, StepsRunInTheirBindingOrder) {
    std::vector<std::string> names;
    for (const HostBootStep& s : HostBootSteps()) names.push_back(s.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"screen rectangle", "screen", "handheld boot", "show frame",
                                        "event loop", "end of run", "hide frame", "teardown"}));
}

// The desktop libraries' registrations, after the handheld's.
TEST_F(HostBootTest, DesktopStartUpRegistersTheExchange) {
    HostRegisterDesktop();
    EXPECT_EQ(&XchCurrentUi(), &XchTheQtUi());
    // .xtl files are read, imported and remembered by the Exchange library,
    // whose plain messages are the program's message boxes.
    const HostExportedDataServices& exported = HostGlobals().exportedData;
    EXPECT_TRUE(exported.read);
    EXPECT_TRUE(exported.setWriteBackTarget);
    EXPECT_TRUE(exported.clearWriteBackTarget);
    EXPECT_TRUE(XchGlobals().host.messageBox);
    // Handheld characters in file names through the conversion table.
    EXPECT_EQ(XchFileNameText("a\xEE\x10"), "a\u00d7");
    // The link library makes every kind of back-end.
    const XchBackendMakers& makers = XchBackends();
    EXPECT_TRUE(makers.pcFolder && makers.xtlFile && makers.addinAppFile && makers.addinLanguageFile &&
                makers.virtualHandheldFile && makers.openDocument && makers.device);
    EXPECT_EQ(XchMakePcFolderBackend()->Kind(), 0x5F535953u);
    EXPECT_EQ(XchMakeOpenDocumentBackend()->Kind(), kXchStoreMainMemory);
    HostResetDesktop();
    EXPECT_NE(&XchCurrentUi(), &XchTheQtUi());
}

TEST_F(HostBootTest, ARunEndsOnAQuitAndTearsDownInOrder) {
    CQCalculatorWindow frame;
    std::vector<std::string> seen;
    // Once the loop waits, the desktop asks the program to end.
    QTimer::singleShot(0, [&] {
        seen.push_back(GuiGetScreen() && GuiGetMessageQueue() && GuiGetPresentation() ? "built"
                                                                                      : "missing");
        EXPECT_EQ(HostIsHandheldActive(), 1);
        EXPECT_TRUE(frame.isVisible());
        host->RequestQuit();
        QCoreApplication::postEvent(&frame, new QEvent(QEvent::User));
    });
    HostBootHandheld(&frame);
    EXPECT_EQ(seen, (std::vector<std::string>{"built"}));
    EXPECT_EQ(GuiGetPresentation(), nullptr);
    EXPECT_EQ(GuiGetMessageQueue(), nullptr);
    EXPECT_EQ(GuiGetScreen(), nullptr);
    EXPECT_EQ(HostIsRunning(), 0);
    EXPECT_FALSE(frame.isVisible());
    EXPECT_EQ(CasTextBuffer(), nullptr);
    // A second run boots again.
    HostSetRunning(1);
    QTimer::singleShot(0, [&] {
        seen.push_back("second");
        host->RequestQuit();
        QCoreApplication::postEvent(&frame, new QEvent(QEvent::User));
    });
    HostBootHandheld(&frame);
    EXPECT_EQ(seen.back(), "second");
}

TEST_F(HostBootTest, TheLcdOfARunShowsInTheFrame) {
    CQTallimorDocument document;  // an untitled handheld: no home folder, saved nowhere
    CQCalculatorWindow frame;
    QImage lcd;
    QTimer::singleShot(0, [&] {
        GuiScreen* screen = GuiGetScreen();
        screen->BeginDraw(nullptr);
        screen->HorizontalLineRaw(0, 159, 0, 1, 1, 0);
        screen->Invalidate(GuiRect(0, 0, 159, 0));
        screen->EndDraw();
        lcd = frame.View()->BackBuffer().copy();
        host->RequestQuit();
        QCoreApplication::postEvent(&frame, new QEvent(QEvent::User));
    });
    HostBootHandheld(&frame);
    ASSERT_FALSE(lcd.isNull());
    EXPECT_EQ(lcd.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(lcd.pixel(159, 0), qRgb(0, 0, 0));
    EXPECT_EQ(lcd.pixel(0, 1), qRgb(255, 255, 255));
}

TEST_F(HostBootTest, ARunBootsToTheIconMenu) {
    HandheldRegisterAll();  // the menu's texts
    CQTallimorDocument document;
    CQCalculatorWindow frame;
    bool menu = false;
    QImage lcd;
    QTimer::singleShot(0, [&] {
        GuiObject* pm = GuiGetPresentation();
        menu = pm && dynamic_cast<OsIconMenu*>(pm->FirstChild()) != nullptr;
        lcd = frame.View()->BackBuffer().copy();
        host->RequestQuit();
        QCoreApplication::postEvent(&frame, new QEvent(QEvent::User));
    });
    HostBootHandheld(&frame);
    EXPECT_TRUE(menu);
    ASSERT_FALSE(lcd.isNull());
    // The inverted "MENU" title at the top left, white around it, and the
    // first icon's frame at (15, 20).
    EXPECT_EQ(lcd.pixel(27, 11), qRgb(0, 0, 0));
    EXPECT_EQ(lcd.pixel(27, 13), qRgb(255, 255, 255));
    EXPECT_EQ(lcd.pixel(30, 19), qRgb(0, 0, 0));
}

TEST_F(HostBootTest, TheModeLoopBootsAgainAfterARestart) {
    CHandheldRunMode mode;
    int runs = 0;
    std::function<void()> next = [&] {
        ++runs;
        if (runs == 1)
            HostCommand(32818, false);  // Main: restart into application 1
        else
            host->RequestQuit();
        QCoreApplication::postEvent(mode.GetMainWindow()->Widget(), new QEvent(QEvent::User));
        if (runs == 1) QTimer::singleShot(0, next);
    };
    QTimer::singleShot(0, next);
    HostRunModeLoop(mode);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(HostIsRunning(), 0);
}

}  // namespace
}  // namespace tl
