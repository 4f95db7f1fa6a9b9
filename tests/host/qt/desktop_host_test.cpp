#include "host/qt/desktop_host.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <csignal>
#include <functional>

#include "desktop_fixture.h"
#include "gui/gui_message.h"
#include "gui/gui_object.h"
#include "os/os_busy.h"
#include "os/os_state.h"

namespace tl {
namespace {

// Records the events a window receives.
class EventWindow final : public QWidget {
public:
    std::vector<QEvent::Type> seen;

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonRelease)
            seen.push_back(e->type());
        return QWidget::event(e);
    }
};

class DesktopHostTest : public test::DesktopFixture {
protected:
    void Key(QWidget* w, QEvent::Type type, int key, const QString& text = {},
             Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent e(type, key, mods, text);
        QApplication::sendEvent(w, &e);
    }
};

TEST_F(DesktopHostTest, AQuitBecomesTheHandheldsCloseRequestAtTheNextPump) {
    host->RequestQuit();
    EXPECT_TRUE(Drain().empty());  // nothing yet
    HostPumpMessage();
    const auto posted = Drain();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].type, GuiMsg::kCloseApplication);
    EXPECT_EQ(HostIsRunning(), 0);
    EXPECT_EQ(HostIsHandheldActive(), 0);
    // Qt's own quit event is noted the same way.
    HostSetRunning(1);
    QCoreApplication::postEvent(qApp, new QEvent(QEvent::Quit));
    HostPumpMessage();
    EXPECT_EQ(Drain().size(), 1u);
    EXPECT_EQ(HostIsRunning(), 0);
}

TEST_F(DesktopHostTest, ATerminationSignalCancelsEveryOpenDialog) {
    host->CatchTerminationSignals();
    QDialog outer;
    QDialog inner(&outer);
    int innerResult = -1;
    // The second dialog opens from the first one's loop, and the signal comes
    // while both wait for an answer.
    QTimer::singleShot(0, &outer, [&] {
        QTimer::singleShot(0, &inner, [] { std::raise(SIGTERM); });
        innerResult = inner.exec();
    });
    // Were the signal lost, the answers come from here and the test fails
    // instead of waiting forever.
    QTimer::singleShot(10000, &outer, [&] {
        inner.accept();
        outer.accept();
    });
    EXPECT_EQ(outer.exec(), QDialog::Rejected);
    EXPECT_EQ(innerResult, QDialog::Rejected);
    EXPECT_TRUE(host->QuitRequested());
}

TEST_F(DesktopHostTest, ThePumpLetsInputThroughOnlyWhileItWaits) {
    int active = -1;
    QTimer::singleShot(0, [&] { active = HostIsHandheldActive(); });
    HostPumpMessage();
    EXPECT_EQ(active, 1);
    EXPECT_EQ(HostIsHandheldActive(), 0);
}

TEST_F(DesktopHostTest, TheTimerProcTicksTheToolkitTimers) {
    GuiObject owner(GuiRect(0, 0, 9, 9), 0, 1);
    queue->SetTimer(&owner, 7, 2, 0);
    HostTimerProc();
    EXPECT_TRUE(Drain().empty());
    HostTimerProc();
    const auto posted = Drain();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].type, GuiMsg::kTimer);
    EXPECT_EQ(posted[0].data, 7);
}

TEST_F(DesktopHostTest, PcKeysAreKeptByKeyAndByCharacter) {
    QWidget window;
    Key(&window, QEvent::KeyPress, Qt::Key_Down);
    EXPECT_EQ(HostPcKeyDown(14), 1);
    EXPECT_EQ(HostPcKeyDown(22), 0);
    Key(&window, QEvent::KeyRelease, Qt::Key_Down);
    EXPECT_EQ(HostPcKeyDown(14), 0);
    // A press already released still counts once.
    Key(&window, QEvent::KeyPress, Qt::Key_ParenLeft, "(", Qt::ShiftModifier);
    Key(&window, QEvent::KeyRelease, Qt::Key_ParenLeft, "(", Qt::ShiftModifier);
    EXPECT_EQ(HostPcKeyDown(22), 1);
    EXPECT_EQ(HostPcKeyDown(22), 0);
    Key(&window, QEvent::KeyPress, Qt::Key_5, "5", Qt::KeypadModifier);
    EXPECT_EQ(HostPcKeyDown(29), 1);
    EXPECT_EQ(HostPcKeyDown(10), 0);
}

TEST_F(DesktopHostTest, BreakKeysAreTheClearKeyTheEscapeIconAndEscape) {
    EXPECT_EQ(host->BreakKeyDown(), 0);
    HostSetKeyState(15, 1);
    EXPECT_EQ(host->BreakKeyDown(), 1);
    EXPECT_EQ(host->BreakKeyDown(), 0);  // seen once
    HostSetKeyState(6, 1);
    EXPECT_EQ(host->BreakKeyDown(), 1);
    // Held Escape breaks and drops the keys typed ahead of it.
    EventWindow window;
    Key(&window, QEvent::KeyPress, Qt::Key_Escape);
    QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
    EXPECT_EQ(host->BreakKeyDown(), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.seen, (std::vector<QEvent::Type>{QEvent::KeyPress}));  // the Escape only
    Key(&window, QEvent::KeyRelease, Qt::Key_Escape);
    EXPECT_EQ(host->BreakKeyDown(), 0);
}

TEST_F(DesktopHostTest, AReleaseWaitsWhileTheGeometryWindowTracks) {
    EventWindow window;
    const auto release = [&] {
        QCoreApplication::postEvent(&window, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(1, 1),
                                                              QPointF(1, 1), Qt::LeftButton,
                                                              Qt::NoButton, Qt::NoModifier));
    };
    GuiGlobals().geoTracking = 1;
    release();
    EXPECT_EQ(host->PumpMessages(), 1);
    EXPECT_TRUE(window.seen.empty());
    GuiGlobals().geoTracking = 0;
    EXPECT_EQ(host->PumpMessages(), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.seen, (std::vector<QEvent::Type>{QEvent::MouseButtonRelease}));
    host->RequestQuit();
    EXPECT_EQ(host->PumpMessages(), 0);
}

class BreakPollTest : public DesktopHostTest {
protected:
    // The busy byte is the setup state's.
    BreakPollTest() {
        OsResetState();
        OsSetBusyByte(0);
    }
    ~BreakPollTest() override {
        OsResetState();
        OsSetBusyByte(0);
    }

    // Runs the action once the break poll holds the computation paused.
    void WhenPaused(std::function<void()> action) {
        whenPaused_ = [this, action] {
            if (HostPauseByte())
                action();
            else
                QTimer::singleShot(1, whenPaused_);
        };
        QTimer::singleShot(0, whenPaused_);
    }

private:
    std::function<void()> whenPaused_;
};

TEST_F(BreakPollTest, IdleAndNoBreakPollsAnswerAtOnce) {
    bool pumped = false;
    QObject scope;  // the timer goes with the test
    QTimer::singleShot(0, &scope, [&] { pumped = true; });
    HostSetKeyState(15, 1);
    EXPECT_EQ(HostPollBreak(), 0);  // not busy
    OsBusyBegin();
    OsSetBusyByte(1);
    EXPECT_EQ(HostPollBreak(), 0);  // break polling suspended
    EXPECT_FALSE(pumped);
    EXPECT_EQ(HostGetKeyState(15), 1);  // the press is still unseen
}

TEST_F(BreakPollTest, ABreakKeyStopsTheComputationUntilItsBusyStateEnds) {
    OsBusyBegin();
    EXPECT_EQ(HostPollBreak(), 0);
    HostSetKeyState(15, 1);
    EXPECT_EQ(HostPollBreak(), 1);
    EXPECT_EQ(HostPollBreak(), 1);  // latched
    OsBusyEnd();
    OsBusyBegin();
    EXPECT_EQ(HostPollBreak(), 0);
    HostSetRunning(0);
    EXPECT_EQ(HostPollBreak(), 1);
}

TEST_F(BreakPollTest, APressThatArrivesThroughQtDuringAComputationStopsIt) {
    OsBusyBegin();
    EXPECT_EQ(HostPollBreak(), 0);  // the poll has just pumped
    QObject scope;
    QTimer::singleShot(0, &scope, [] { HostSetKeyState(15, 1); });  // the keypad's press
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int polled = 0;
    while (polled == 0 && std::chrono::steady_clock::now() < deadline) polled = HostPollBreak();
    EXPECT_EQ(polled, 1);
    EXPECT_EQ(OsGlobals().status.breakFlag, 1);
    // A quit noted between two pumps stops the very next poll.
    OsBusyEnd();
    OsBusyBegin();
    EXPECT_EQ(HostPollBreak(), 0);
    host->RequestQuit();
    EXPECT_EQ(HostPollBreak(), 1);
    EXPECT_FALSE(host->QuitRequested());
}

TEST_F(BreakPollTest, TheBackspaceKeyPausesUntilPressedAgain) {
    OsBusyBegin();
    HostSetKeyState(13, 1);
    bool resumed = false;
    WhenPaused([&] {
        resumed = true;
        HostSetKeyState(13, 1);  // pressed again
    });
    EXPECT_EQ(HostPollBreak(), 0);
    EXPECT_TRUE(resumed);
    EXPECT_EQ(HostPauseByte(), 0);
}

TEST_F(BreakPollTest, AQuitWhilePausedStopsWithoutLatching) {
    OsBusyBegin();
    HostSetKeyState(13, 1);
    WhenPaused([&] { host->RequestQuit(); });
    EXPECT_EQ(HostPollBreak(), 1);
    EXPECT_EQ(OsGlobals().status.breakFlag, 0);
    EXPECT_EQ(HostPauseByte(), 0);
}

TEST_F(DesktopHostTest, TheTickCountAdvances) {
    QCoreApplication::processEvents();
    const uint32_t start = HostTickCount();
    // A wait ends early for any event; with none left it runs out.
    bool timedOut = false;
    for (int i = 0; i < 10 && !timedOut; ++i) timedOut = !HostWaitMessage(20);
    EXPECT_TRUE(timedOut);
    EXPECT_GE(HostTickCount() - start, 20u);
    QTimer::singleShot(0, [] {});
    EXPECT_TRUE(HostWaitMessage(5000));
    EXPECT_LT(HostTickCount() - start, 4000u);
}

}  // namespace
}  // namespace tl
