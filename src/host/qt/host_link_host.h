// The link's needs of the program on Qt: the Exchange window's abort flag,
// message pump and message boxes, idle timers as QTimers, and waits for a
// handheld's bytes that keep the user interface running.
#pragma once

#include <QPointer>
#include <QTimer>
#include <map>
#include <utility>

#include "link/link_waiter.h"
#include "link/lnk_host.h"

namespace tl {

class HostLinkHost final : public LnkHost {
public:
    bool AbortRequested() override;
    bool PumpMessages() override;
    void ShowMessage(const std::string& title, const std::string& text) override;
    void ShowInformation(const std::string& text) override;
    LnkWindow TimerWindow() override;
    void SetTimer(LnkWindow window, LnkTimerId id, std::uint32_t periodMs, std::function<void()> tick) override;
    void KillTimer(LnkWindow window, LnkTimerId id) override;
    bool HasTimer(LnkWindow window, LnkTimerId id) const;

private:
    std::map<std::pair<LnkWindow, LnkTimerId>, QPointer<QTimer>> timers_;
};

// Runs a nested event loop until the event is set or the time is up; device
// arrivals and removals wait until it has ended. False on time-out and when
// the application quits meanwhile.
class HostLinkWaiter final : public LinkWaiter {
public:
    bool Wait(LinkEvent& event, std::uint32_t ms) override;
};

// Makes these the link's host and waiter.
void HostRegisterLinkHost();

}  // namespace tl
