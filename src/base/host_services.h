#pragma once

#include <cstdint>

#include "base/host_bridge.h"

namespace tl {

class OsClipData;

// The button that answered a question of the desktop.
enum class HostAnswer { kYes, kNo, kCancel };

// A reading of the wall clock in UTC, as the fields the handheld uses.
struct HostUtcTime {
    uint8_t second = 0;
    uint8_t minute = 0;
    uint8_t hour = 0;
    uint8_t day = 1;  // of the month
};

// What the handheld side needs of the desktop host that runs it. The handheld
// owns this interface; the windowed host and the headless host implement it, and
// one of them is installed as the process's current host.
class HostServices {
public:
    virtual ~HostServices() = default;

    // Break poll of long computations: 1 when a break key was pressed. During the
    // busy state it also steps the busy indicator, pumps pending host messages and
    // holds while the pause key is down.
    virtual int PollBreak() = 0;
    // Lets the host process one of its own messages, waiting for one when none is
    // pending. A quit seen here becomes the handheld's close request.
    virtual void PumpMessage() = 0;
    // Hands a toolkit clipboard object to the desktop clipboard.
    virtual void PutClipboard(OsClipData* clip, int flags) = 0;
    // After a save error at close: keep the virtual handheld running.
    virtual void CancelClose() = 0;
    // 1 while the resizable LCD window is shown, 0 for the calculator window.
    virtual int IsResizableMode() const = 0;
    // 1 while the break poll holds a computation paused by the pause key.
    virtual uint8_t PauseByte() const = 0;
    // Milliseconds since some fixed start; wraps.
    virtual uint32_t TickCount() const = 0;
    // The wall clock. A host without one stands still at the first second of
    // day 1.
    virtual HostUtcTime UtcTime() const { return {}; }
    // Waits up to the time for a host message and processes it: true when one came.
    virtual bool WaitMessage(uint32_t timeoutMs) = 0;
    // Waits the time without processing any message, timer ticks included.
    virtual void Sleep(uint32_t ms) = 0;
    // 1 when the PC key (or a key typing the character) is down now or was
    // pressed since the last question about it.
    virtual int PcKeyState(HostPcKeyKind kind, uint16_t code) = 0;

    // The handheld's requests to the document. Without a desktop document
    // there is nothing to restart, reset or open: they do nothing.
    // Asks for a restart into the application menu: 1 when posted.
    virtual int RequestRestart() { return 0; }
    // Asks for a restart into application n + 1: 1 when posted.
    virtual int RestartIntoApplication(int) { return 0; }
    // Empties the flash store and makes a fresh main memory: 1 on success.
    virtual int ResetFlashStore() { return 0; }
    // The .vtl document that the next run opens.
    virtual void SetActiveDocumentPath(const char*) {}
    // The desktop's own warning question with Yes, No and Cancel, owned by
    // no window. Without a desktop nobody answers: Cancel.
    virtual HostAnswer AskYesNoCancel(const char* title, const char* text) {
        (void)title;
        (void)text;
        return HostAnswer::kCancel;
    }
};

// The current host. Never null: with none installed, a host that has no
// messages, no breaks and no clipboard answers, whose clock stands still and
// whose sleeps end at once (and whose PumpMessage throws std::logic_error,
// since waiting on it would never end).
HostServices& HostCurrent();
void HostSetCurrent(HostServices* host);
void HostResetCurrent();
// A host is installed (HostCurrent is not the default one).
bool HostInstalled();

// The calls under the names the handheld code uses.
int HostPollBreak();
void HostPumpMessage();
void HostPutClipboard(OsClipData* clip, int flags);
void HostCancelClose();
HostAnswer HostAskYesNoCancel(const char* title, const char* text);
int HostIsResizableMode();
uint8_t HostPauseByte();
uint32_t HostTickCount();
HostUtcTime HostUtcNow();
bool HostWaitMessage(uint32_t timeoutMs);
void HostSleep(uint32_t ms);
int HostRequestRestart();
int HostRestartIntoApplication(int n);
int HostResetFlashStore();
void HostSetActiveDocumentPath(const char* path);

}  // namespace tl
