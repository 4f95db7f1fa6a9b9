// An auto-reset event: Set wakes one waiter (or the next one to come), and a
// successful wait clears it again.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace tl {

class LinkEvent {
public:
    void Set() {
        {
            std::lock_guard<std::mutex> hold(lock_);
            set_ = true;
            if (waker_) waker_();
        }
        changed_.notify_one();
    }
    // Called (on the setting thread, under the event's lock, so it must only
    // post) at every Set until it is cleared: a waiter that runs an event
    // loop learns of the event through it.
    void SetWaker(std::function<void()> waker) {
        std::lock_guard<std::mutex> hold(lock_);
        waker_ = std::move(waker);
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
    std::function<void()> waker_;
};

}  // namespace tl
