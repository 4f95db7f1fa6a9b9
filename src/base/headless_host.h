#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/host_services.h"

namespace tl {

// A host without a window, for tests and tools. Everything the desktop would
// supply is scripted: break answers, the host messages that a pump processes,
// and a virtual clock whose 55 ms timer ticks run a handler. Clipboard puts and
// close cancellations are recorded.
class HeadlessHost : public HostServices {
public:
    static constexpr uint32_t kTickMs = 55;
    // Consecutive pumps with nothing scripted (each one a clock tick) after which
    // the host gives up instead of waiting for ever.
    static constexpr size_t kMaxIdlePumps = 100000;

    struct ClipboardPut {
        OsClipData* clip;
        int flags;
    };

    // Break answers, one per poll in order; polls past the script answer 0.
    void QueueBreak(int answer) { breaks_.push_back(answer); }
    void QueueBreaks(std::initializer_list<int> answers) { breaks_.insert(breaks_.end(), answers); }
    size_t PollCount() const { return polls_; }

    // Host messages: each pump (or message wait) processes the next one by running it.
    void QueueEvent(std::function<void()> event) { events_.push_back(std::move(event)); }
    size_t PendingEvents() const { return events_.size(); }
    size_t PumpCount() const { return pumps_; }

    // The virtual clock. Every 55 ms boundary it passes runs the tick handler.
    void SetTickHandler(std::function<void()> handler) { tickHandler_ = std::move(handler); }
    void SetClock(uint32_t ms);
    void AdvanceClock(uint32_t ms);
    size_t TicksFired() const { return ticks_; }

    void SetResizableMode(bool on) { resizable_ = on; }
    void SetPauseByte(uint8_t value) { pause_ = value; }
    // PC keys held down (by key or by the character they type): each question
    // answers 1 while the key is held.
    void SetPcKeyDown(HostPcKeyKind kind, uint16_t code, bool down);
    const std::vector<ClipboardPut>& ClipboardPuts() const { return clipboard_; }
    size_t CancelCloseCount() const { return cancelCloses_; }
    // Answers of the desktop's questions, one per question in order; the
    // questions past the script are cancelled. The texts asked are kept.
    void QueueAnswer(HostAnswer answer) { answers_.push_back(answer); }
    const std::vector<std::string>& Questions() const { return questions_; }
    HostAnswer AskYesNoCancel(const char* title, const char* text) override;

    int PollBreak() override;
    // Runs the next scripted event. With none left it waits as a desktop would,
    // until the next timer tick; without a tick handler nothing could ever come,
    // so it throws std::logic_error.
    void PumpMessage() override;
    void PutClipboard(OsClipData* clip, int flags) override { clipboard_.push_back({clip, flags}); }
    void CancelClose() override { ++cancelCloses_; }
    int IsResizableMode() const override { return resizable_ ? 1 : 0; }
    uint8_t PauseByte() const override { return pause_; }
    uint32_t TickCount() const override { return uint32_t(clock_); }
    // The virtual clock read as the wall clock from midnight of day 1.
    HostUtcTime UtcTime() const override {
        const uint64_t s = clock_ / 1000;
        return {uint8_t(s % 60), uint8_t(s / 60 % 60), uint8_t(s / 3600 % 24),
                uint8_t(1 + s / 86400 % 28)};
    }
    // Runs the next scripted event (true), else lets the time pass (false).
    bool WaitMessage(uint32_t timeoutMs) override;
    int PcKeyState(HostPcKeyKind kind, uint16_t code) override;
    // Moves the clock on without running an event or the tick handler; the
    // ticks it passes are lost, as a desktop timer's are while its thread sleeps.
    void Sleep(uint32_t ms) override;
    size_t SleepCount() const { return sleeps_; }

private:
    bool RunNextEvent();

    std::deque<int> breaks_;
    std::deque<std::function<void()>> events_;
    std::function<void()> tickHandler_;
    std::vector<ClipboardPut> clipboard_;
    std::deque<HostAnswer> answers_;
    std::vector<std::string> questions_;
    std::set<std::pair<HostPcKeyKind, uint16_t>> pcKeysDown_;
    uint64_t clock_ = 0;
    uint64_t nextTick_ = kTickMs;
    size_t polls_ = 0;
    size_t pumps_ = 0;
    size_t idlePumps_ = 0;
    size_t ticks_ = 0;
    size_t cancelCloses_ = 0;
    size_t sleeps_ = 0;
    bool resizable_ = false;
    uint8_t pause_ = 0;
};

}  // namespace tl
