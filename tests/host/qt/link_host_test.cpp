// The link on the Qt program: a port's pumping wait runs the user interface
// and wakes when the handheld's bytes come, holding device changes back
// meanwhile; the idle timers; and start-up installing both.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <thread>

#include "desktop/desktop.h"
#include "exchange/views/xch_desktop_shell_new.h"
#include "exchange/views/xch_device_watch.h"
#include "exchange/views/xch_qt_ui.h"
#include "exchange/views/xch_qt_window.h"
#include "exchange/xch_job_scope.h"
#include "exchange/xch_state.h"
#include "handheld/handheld.h"
#include "documents/host_state.h"
#include "host/qt/host_link_host.h"
#include "host/qt/host_startup.h"
#include "link/link_event.h"
#include "link/link_port.h"
#include "link/link_state.h"

namespace tl {
namespace {

class LinkHostTest : public ::testing::Test {
protected:
    void TearDown() override {
        DesktopResetAll();
    }
};

TEST_F(LinkHostTest, APumpingPeekRunsTheInterfaceUntilTheBytesComeAndHoldsDeviceChanges) {
    int fds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    LnkGlobals().transport = MakeSocketLinkTransport(fds[0], 5);
    LnkGlobals().timing.openPauseMs = 0;
    HostLinkWaiter waiter;
    LnkSetWaiter(&waiter);
    const auto port = LnkCreatePort("USB", nullptr);
    ASSERT_TRUE(port->Open());
    // The bytes are sent by a timer: they come only if the wait runs the
    // interface's events.
    bool heldWhileWaiting = false;
    QTimer::singleShot(20, [&] {
        heldWhileWaiting = XchDeviceChangesHeld();
        ASSERT_EQ(send(fds[1], "ok", 2, 0), 2);
    });
    std::uint8_t b = 0;
    EXPECT_TRUE(port->Peek(&b, 10000, false));
    EXPECT_EQ(b, 'o');
    EXPECT_TRUE(heldWhileWaiting);
    EXPECT_FALSE(XchDeviceChangesHeld());
    std::uint8_t two[2];
    ASSERT_TRUE(port->Read(two, 2, 1000));
    EXPECT_EQ(two[1], 'k');
    // Nothing more comes: the pumping wait ends by its time-out.
    EXPECT_FALSE(port->Peek(&b, 30, false));
    port->Close();
    close(fds[1]);
}

TEST_F(LinkHostTest, TheWaiterTakesAnEventSetFromAnotherThreadOrOneSetBeforeIt) {
    HostLinkWaiter waiter;
    LinkEvent event;
    event.Set();
    EXPECT_TRUE(waiter.Wait(event, 0));
    EXPECT_FALSE(waiter.Wait(event, 0));
    std::thread setter([&event] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        event.Set();
    });
    EXPECT_TRUE(waiter.Wait(event, 10000));
    setter.join();
    // Taken: it is clear again.
    EXPECT_FALSE(waiter.Wait(event, 10));
}

TEST_F(LinkHostTest, IdleTimersTickUntilKilledOrTheirWindowGoes) {
    HostLinkHost host;
    EXPECT_EQ(host.TimerWindow(), nullptr);
    auto window = std::make_unique<QWidget>();
    XchSetMainWindow(XchWindowOf(window.get()));
    const LnkWindow timerWindow = host.TimerWindow();
    EXPECT_EQ(timerWindow, static_cast<void*>(window.get()));
    int ticks = 0, replaced = 0;
    host.SetTimer(timerWindow, 7, 5, [&] { ++replaced; });
    host.SetTimer(timerWindow, 7, 5, [&] { ++ticks; });
    QEventLoop loop;
    QTimer::singleShot(60, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_GT(ticks, 1);
    EXPECT_EQ(replaced, 0);
    host.KillTimer(timerWindow, 7);
    EXPECT_FALSE(host.HasTimer(timerWindow, 7));
    host.SetTimer(timerWindow, 8, 5, [] {});
    EXPECT_TRUE(host.HasTimer(timerWindow, 8));
    window.reset();
    EXPECT_FALSE(host.HasTimer(timerWindow, 8));
    // The abort flag is the Exchange window's.
    EXPECT_FALSE(host.AbortRequested());
    XchAbortFlag() = 1;
    EXPECT_TRUE(host.AbortRequested());
}

TEST_F(LinkHostTest, StartUpInstallsTheLinkHostTheWaiterAndTheDesktopsNewDocumentEntry) {
    HostRegisterDesktop();
    EXPECT_EQ(XchGlobals().shellNew, &XchDesktopShellNew());
    EXPECT_NE(dynamic_cast<HostLinkHost*>(&LnkGlobals().Host()), nullptr);
    EXPECT_NE(dynamic_cast<HostLinkWaiter*>(LnkGlobals().waiter), nullptr);
    HostResetDesktop();
    HandheldResetAll();
}

}  // namespace
}  // namespace tl
