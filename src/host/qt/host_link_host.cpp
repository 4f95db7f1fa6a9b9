#include "host/qt/host_link_host.h"

#include <algorithm>
#include <chrono>
#include <climits>

#include <QCoreApplication>
#include <QEventLoop>
#include <QWidget>

#include "exchange/views/xch_device_watch.h"
#include "exchange/views/xch_qt_window.h"
#include "exchange/xch_job_scope.h"
#include "exchange/xch_messages.h"
#include "link/link_event.h"
#include "link/link_state.h"

namespace tl {

bool HostLinkHost::AbortRequested() {
    return XchAbortFlag() != 0;
}

bool HostLinkHost::PumpMessages() {
    return XchPumpMessages() != 0;
}

void HostLinkHost::ShowMessage(const std::string& title, const std::string& text) {
    XchShowError(title, text, 0);
}

void HostLinkHost::ShowInformation(const std::string& text) {
    XchShowHostMessage(text, XchMessageIcon::kInformation);
}

LnkWindow HostLinkHost::TimerWindow() {
    return XchMainWindow();
}

void HostLinkHost::SetTimer(LnkWindow window, LnkTimerId id, std::uint32_t periodMs,
                            std::function<void()> tick) {
    KillTimer(window, id);
    // A window's timer goes with it; one without a window with the application.
    QObject* owner = window ? static_cast<QObject*>(XchWidgetOf(static_cast<XchWindow*>(window)))
                            : QCoreApplication::instance();
    auto* timer = new QTimer(owner);
    timer->setInterval(static_cast<int>(std::min<std::uint32_t>(periodMs, INT32_MAX)));
    QObject::connect(timer, &QTimer::timeout, timer, std::move(tick));
    timer->start();
    timers_[{window, id}] = timer;
}

void HostLinkHost::KillTimer(LnkWindow window, LnkTimerId id) {
    const auto it = timers_.find({window, id});
    if (it == timers_.end()) return;
    delete it->second.data();
    timers_.erase(it);
}

bool HostLinkHost::HasTimer(LnkWindow window, LnkTimerId id) const {
    const auto it = timers_.find({window, id});
    return it != timers_.end() && it->second;
}

bool HostLinkWaiter::Wait(LinkEvent& event, std::uint32_t ms) {
    if (event.TryTake()) return true;
    if (ms == 0) return false;
    if (!QCoreApplication::instance() || QCoreApplication::closingDown())
        return event.WaitFor(std::chrono::milliseconds(ms));
    // A handheld must not be made or dropped under a running transfer.
    XchDeviceChangeHold hold;
    enum class Outcome { kWaiting, kSet, kTimedOut } outcome = Outcome::kWaiting;
    QEventLoop loop;
    const auto take = [&] {
        if (outcome != Outcome::kWaiting || !event.TryTake()) return;
        outcome = Outcome::kSet;
        loop.quit();
    };
    // Queued for the loop object: a call still queued when the wait ends goes with it.
    event.SetWaker([&loop, &take] { QMetaObject::invokeMethod(&loop, take, Qt::QueuedConnection); });
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, [&] {
        if (outcome != Outcome::kWaiting) return;
        outcome = Outcome::kTimedOut;
        loop.quit();
    });
    timeout.start(static_cast<int>(std::min<std::uint32_t>(ms, INT32_MAX)));
    // Set before the waker was there.
    QMetaObject::invokeMethod(&loop, take, Qt::QueuedConnection);
    // An application quitting ends every loop, this one too, still waiting.
    loop.exec();
    event.SetWaker(nullptr);
    return outcome == Outcome::kSet;
}

void HostRegisterLinkHost() {
    static HostLinkHost host;
    static HostLinkWaiter waiter;
    LnkSetHost(&host);
    LnkSetWaiter(&waiter);
}

}  // namespace tl
