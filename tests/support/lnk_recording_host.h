// A link host that records what the link asks of the Exchange window: message
// boxes, and the idle timer's arming and killing; its timers fire when the
// test says so.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "link/lnk_host.h"

namespace tl::test {

class LnkRecordingHost final : public LnkHost {
public:
    struct Timer {
        LnkWindow window;
        std::uint32_t periodMs;
        std::function<void()> tick;
    };

    bool AbortRequested() override { return abort; }
    bool PumpMessages() override {
        ++pumps;
        return true;
    }
    void ShowMessage(const std::string& title, const std::string& text) override {
        messages.emplace_back(title, text);
    }
    void ShowInformation(const std::string& text) override { information.push_back(text); }
    LnkWindow TimerWindow() override { return window; }
    void SetTimer(LnkWindow w, LnkTimerId id, std::uint32_t periodMs,
                  std::function<void()> tick) override {
        timers[id] = {w, periodMs, std::move(tick)};
        ++timersSet;
    }
    void KillTimer(LnkWindow w, LnkTimerId id) override {
        const auto it = timers.find(id);
        if (it != timers.end() && it->second.window == w) timers.erase(it);
        ++timersKilled;
    }

    bool Armed(LnkTimerId id) const { return timers.count(id) != 0; }
    // Runs the tick of an armed timer; false when there is none.
    bool Fire(LnkTimerId id) {
        const auto it = timers.find(id);
        if (it == timers.end()) return false;
        const std::function<void()> tick = it->second.tick;  // the tick may kill it
        tick();
        return true;
    }

    std::atomic<bool> abort{false};
    int pumps = 0;
    std::vector<std::pair<std::string, std::string>> messages;
    std::vector<std::string> information;
    LnkWindow window = &windowTag_;
    std::map<LnkTimerId, Timer> timers;
    int timersSet = 0;
    int timersKilled = 0;

private:
    int windowTag_ = 0;
};

}  // namespace tl::test
