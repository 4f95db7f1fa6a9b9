#include "base/headless_host.h"

#include <stdexcept>

namespace tl {

void HeadlessHost::SetClock(uint32_t ms) {
    clock_ = ms;
    nextTick_ = clock_ + kTickMs;
}

void HeadlessHost::AdvanceClock(uint32_t ms) {
    const uint64_t target = clock_ + ms;
    while (nextTick_ <= target) {
        clock_ = nextTick_;
        nextTick_ += kTickMs;
        ++ticks_;
        if (tickHandler_) tickHandler_();
    }
    clock_ = target;
}

int HeadlessHost::PollBreak() {
    ++polls_;
    if (breaks_.empty()) return 0;
    const int answer = breaks_.front();
    breaks_.pop_front();
    return answer;
}

bool HeadlessHost::RunNextEvent() {
    if (events_.empty()) return false;
    // Taken off the script before it runs, so an event may script further ones.
    std::function<void()> event = std::move(events_.front());
    events_.pop_front();
    idlePumps_ = 0;
    if (event) event();
    return true;
}

void HeadlessHost::PumpMessage() {
    ++pumps_;
    if (RunNextEvent()) return;
    if (!tickHandler_) throw std::logic_error("headless host: nothing scripted to pump");
    if (++idlePumps_ > kMaxIdlePumps)
        throw std::logic_error("headless host: waited too long for a message");
    AdvanceClock(uint32_t(nextTick_ - clock_));
}

bool HeadlessHost::WaitMessage(uint32_t timeoutMs) {
    if (RunNextEvent()) return true;
    AdvanceClock(timeoutMs);
    return false;
}

void HeadlessHost::SetPcKeyDown(HostPcKeyKind kind, uint16_t code, bool down) {
    if (down)
        pcKeysDown_.insert({kind, code});
    else
        pcKeysDown_.erase({kind, code});
}

int HeadlessHost::PcKeyState(HostPcKeyKind kind, uint16_t code) {
    return pcKeysDown_.count({kind, code}) ? 1 : 0;
}

HostAnswer HeadlessHost::AskYesNoCancel(const char* title, const char* text) {
    questions_.push_back(std::string(title != nullptr ? title : "") + ": " + (text != nullptr ? text : ""));
    if (answers_.empty()) return HostAnswer::kCancel;
    const HostAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void HeadlessHost::Sleep(uint32_t ms) {
    ++sleeps_;
    clock_ += ms;
    while (nextTick_ <= clock_) nextTick_ += kTickMs;
}

}  // namespace tl
