#include "link/link_state.h"

#include <chrono>
#include <thread>

#include "documents/settings_store.h"
#include "link/link_event.h"
#include "link/lnk_host.h"

namespace tl {
namespace {

class RealClock final : public LinkClock {
public:
    void Sleep(std::uint32_t ms) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    bool Wait(LinkEvent& event, std::uint32_t ms) override {
        return event.WaitFor(std::chrono::milliseconds(ms));
    }
};

class WindowlessHost final : public LnkHost {
public:
    bool AbortRequested() override { return false; }
    bool PumpMessages() override { return true; }
    void ShowMessage(const std::string&, const std::string&) override {}
    void ShowInformation(const std::string&) override {}
    LnkWindow TimerWindow() override { return nullptr; }
    void SetTimer(LnkWindow, LnkTimerId, std::uint32_t, std::function<void()>) override {}
    void KillTimer(LnkWindow, LnkTimerId) override {}
};

}  // namespace

std::uint16_t LnkSettingsUsbId(const char* key) {
    // Written back, so the keys show in the settings file for the user to fill.
    CSettingsInt value(kSettingsFile, "Link", key, 0);
    const std::int32_t id = value.Get();
    return id > 0 && id <= 0xFFFF ? static_cast<std::uint16_t>(id) : 0;
}

LinkClock& LinkRealClock() {
    static RealClock clock;
    return clock;
}

LnkHost& LnkDefaultHost() {
    static WindowlessHost host;
    return host;
}

LinkClock& LnkState::Clock() const {
    return clock ? *clock : LinkRealClock();
}

LnkHost& LnkState::Host() const {
    return host ? *host : LnkDefaultHost();
}

std::shared_ptr<LinkTransport> LnkState::Transport() {
    if (!transport)
        transport = MakeUsbLinkTransport(LnkSettingsUsbId("UsbVendorId"), LnkSettingsUsbId("UsbProductId"));
    return transport;
}

LnkState& LnkGlobals() {
    static LnkState state;
    return state;
}

void LnkResetAll() {
    LnkGlobals() = LnkState();
}

void LnkSetHost(LnkHost* host) {
    LnkGlobals().host = host;
}

void LnkSetWaiter(LinkWaiter* waiter) {
    LnkGlobals().waiter = waiter;
}

}  // namespace tl
