// Starts every desktop test from the program's initial state: the handheld
// reset, a desktop host made, and a queue to post into.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <map>
#include <memory>
#include <vector>

#include "exchange/views/xch_qt_ui.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_state.h"
#include "handheld/handheld.h"
#include "host/qt/desktop_host.h"
#include "host/qt/key_timer_source.h"

namespace tl::test {

// Timers on a virtual clock.
class FakeKeyTimers final : public KeyTimerSource {
public:
    int Start(int ms, std::function<void()> fire) override {
        timers_[next_] = {ms, now_ + ms, std::move(fire)};
        return next_++;
    }
    void Stop(int id) override { timers_.erase(id); }
    // Fires every timer due up to now + ms, in time order.
    void Advance(int ms) {
        const int end = now_ + ms;
        for (;;) {
            auto due = timers_.end();
            for (auto it = timers_.begin(); it != timers_.end(); ++it)
                if (it->second.due <= end && (due == timers_.end() || it->second.due < due->second.due))
                    due = it;
            if (due == timers_.end()) break;
            now_ = due->second.due;
            due->second.due += due->second.period;
            auto fire = due->second.fire;
            fire();
        }
        now_ = end;
    }
    int Now() const { return now_; }
    size_t Running() const { return timers_.size(); }

private:
    struct Timer {
        int period;
        int due;
        std::function<void()> fire;
    };
    std::map<int, Timer> timers_;
    int next_ = 1;
    int now_ = 0;
};

// A program told to end by a signal quits the application's event loops, and
// every loop started later returns at once, as it should there. A test
// process goes on with other tests: the application's own loop runs once to
// take that back (and the Exchange's pumps forget the quit it announced).
inline void ForgetApplicationExit() {
    QEventLoop probe;
    QTimer::singleShot(0, &probe, [&probe] { probe.exit(1); });
    if (probe.exec() != -1) return;
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    XchResetQtUi();
}

class DesktopFixture : public ::testing::Test {
protected:
    DesktopFixture() {
        HandheldResetAll();
        host = std::make_unique<DesktopHost>();
        queue = std::make_unique<GuiMessageQueue>();
        GuiSetMessageQueue(queue.get());
        HostSetKeyTimers(&timers);
    }
    ~DesktopFixture() override {
        HostSetKeyTimers(nullptr);
        queue.reset();
        host.reset();
        HandheldResetAll();
        ForgetApplicationExit();
    }

    // Takes every queued message out, oldest first.
    std::vector<GuiMessage> Drain() {
        std::vector<GuiMessage> out;
        GuiMessage m;
        while (queue->Pop(m)) out.push_back(m);
        return out;
    }

    std::unique_ptr<DesktopHost> host;
    std::unique_ptr<GuiMessageQueue> queue;
    FakeKeyTimers timers;
};

}  // namespace tl::test
