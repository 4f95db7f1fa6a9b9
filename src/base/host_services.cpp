#include "base/host_services.h"

#include <stdexcept>

namespace tl {

namespace {

class NoHost final : public HostServices {
public:
    int PollBreak() override { return 0; }
    void PumpMessage() override { throw std::logic_error("no host installed to pump messages"); }
    void PutClipboard(OsClipData*, int) override {}
    void CancelClose() override {}
    int IsResizableMode() const override { return 0; }
    uint8_t PauseByte() const override { return 0; }
    uint32_t TickCount() const override { return 0; }
    bool WaitMessage(uint32_t) override { return false; }
    void Sleep(uint32_t) override {}
    int PcKeyState(HostPcKeyKind, uint16_t) override { return 0; }
};

NoHost& TheNoHost() {
    static NoHost host;
    return host;
}

HostServices*& CurrentSlot() {
    static HostServices* current = nullptr;
    return current;
}

}  // namespace

HostServices& HostCurrent() {
    HostServices* h = CurrentSlot();
    return h ? *h : TheNoHost();
}

void HostSetCurrent(HostServices* host) {
    CurrentSlot() = host;
}
void HostResetCurrent() {
    CurrentSlot() = nullptr;
}

bool HostInstalled() {
    return CurrentSlot() != nullptr;
}

int HostPollBreak() {
    return HostCurrent().PollBreak();
}
HostAnswer HostAskYesNoCancel(const char* title, const char* text) {
    return HostCurrent().AskYesNoCancel(title, text);
}
void HostPumpMessage() {
    HostCurrent().PumpMessage();
}
void HostPutClipboard(OsClipData* clip, int flags) {
    HostCurrent().PutClipboard(clip, flags);
}
void HostCancelClose() {
    HostCurrent().CancelClose();
}
int HostIsResizableMode() {
    return HostCurrent().IsResizableMode();
}
uint8_t HostPauseByte() {
    return HostCurrent().PauseByte();
}
uint32_t HostTickCount() {
    return HostCurrent().TickCount();
}
HostUtcTime HostUtcNow() {
    return HostCurrent().UtcTime();
}
bool HostWaitMessage(uint32_t timeoutMs) {
    return HostCurrent().WaitMessage(timeoutMs);
}
void HostSleep(uint32_t ms) {
    HostCurrent().Sleep(ms);
}

int HostRequestRestart() {
    return HostCurrent().RequestRestart();
}

int HostRestartIntoApplication(int n) {
    return HostCurrent().RestartIntoApplication(n);
}

int HostResetFlashStore() {
    return HostCurrent().ResetFlashStore();
}

void HostSetActiveDocumentPath(const char* path) {
    HostCurrent().SetActiveDocumentPath(path);
}

}  // namespace tl
