// Fake time for the link: pauses pass at once, and a wait ends as soon as its
// event is set. A wait times out (at once, in fake time) only when the link
// is quiet, that is everything the other end has sent is with the port
// (the quiet test), and, unless the clock expires every quiet wait, when it
// was told that nothing more is coming: the simulated handheld calls
// ExpireNextWait when it chooses to stay silent. A wait that is neither
// answered nor expired within a few real seconds marks the clock stalled, so
// a test that forgot to script a silence fails instead of hanging.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "link/link_event.h"
#include "link/link_timing.h"

namespace tl::test {

class LinkTestClock final : public LinkClock {
public:
    enum class Kind { kSleep, kTimeout };
    struct Entry {
        Kind kind;
        std::uint32_t ms;
        bool operator==(const Entry&) const = default;
    };

    void Sleep(std::uint32_t ms) override {
        std::lock_guard<std::mutex> hold(lock_);
        now_ += ms;
        log_.push_back({Kind::kSleep, ms});
    }

    bool Wait(LinkEvent& event, std::uint32_t ms) override {
        if (ms == 0) return event.TryTake();
        const auto start = std::chrono::steady_clock::now();
        for (;;) {
            if (event.WaitFor(std::chrono::microseconds(200))) return true;
            // The token is looked at before the quiet test: the handheld
            // hands over its last bytes before it says it stays silent, so
            // a quiet link after a token has them queued, with the event set.
            bool expire = false;
            bool token = false;
            {
                std::lock_guard<std::mutex> hold(lock_);
                token = tokens_ > 0 || !needToken_;
            }
            if (token && (!quiet_ || quiet_())) {
                if (event.TryTake()) return true;
                std::lock_guard<std::mutex> hold(lock_);
                if (needToken_) --tokens_;
                expire = true;
            }
            if (!expire && std::chrono::steady_clock::now() - start > kStallLimit) {
                std::lock_guard<std::mutex> hold(lock_);
                stalled_ = true;
                expire = true;
            }
            if (expire) {
                std::lock_guard<std::mutex> hold(lock_);
                now_ += ms;
                log_.push_back({Kind::kTimeout, ms});
                return false;
            }
        }
    }

    // The next wait that finds the link quiet times out.
    void ExpireNextWait() {
        std::lock_guard<std::mutex> hold(lock_);
        ++tokens_;
    }
    // Null: always quiet. With needToken false every quiet wait times out.
    void SetQuiet(std::function<bool()> quiet, bool needToken = true) {
        quiet_ = std::move(quiet);
        needToken_ = needToken;
    }

    std::uint64_t Now() const {
        std::lock_guard<std::mutex> hold(lock_);
        return now_;
    }
    std::vector<Entry> Log() const {
        std::lock_guard<std::mutex> hold(lock_);
        return log_;
    }
    bool Stalled() const {
        std::lock_guard<std::mutex> hold(lock_);
        return stalled_;
    }
    void ClearLog() {
        std::lock_guard<std::mutex> hold(lock_);
        log_.clear();
    }

private:
    static constexpr std::chrono::seconds kStallLimit{5};
    mutable std::mutex lock_;
    std::uint64_t now_ = 0;
    int tokens_ = 0;
    bool needToken_ = true;
    bool stalled_ = false;
    std::vector<Entry> log_;
    std::function<bool()> quiet_;
};

}  // namespace tl::test
