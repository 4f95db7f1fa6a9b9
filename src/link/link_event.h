// An auto-reset event: Set wakes one waiter (or the next one to come), and a
// successful wait clears it again.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace tl {

class LinkEvent {
public:
    void Set() {
        {
            std::lock_guard<std::mutex> hold(lock_);
            set_ = true;
        }
        changed_.notify_one();
    }
    void Reset() {
        std::lock_guard<std::mutex> hold(lock_);
        set_ = false;
    }
    // True when the event was set within the time (it is clear again).
    bool WaitFor(std::chrono::microseconds time) {
        std::unique_lock<std::mutex> hold(lock_);
        if (!changed_.wait_for(hold, time, [this] { return set_; })) return false;
        set_ = false;
        return true;
    }
    // Without time-out.
    void Wait() {
        std::unique_lock<std::mutex> hold(lock_);
        changed_.wait(hold, [this] { return set_; });
        set_ = false;
    }
    bool TryTake() { return WaitFor(std::chrono::microseconds(0)); }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    bool set_ = false;
};

}  // namespace tl
