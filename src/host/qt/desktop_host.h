// The desktop host of the virtual handheld: the host services on Qt's event
// loop. The handheld runs nested inside that loop on the one user-interface
// thread, so every wait of the toolkit queue and every break poll of a long
// computation hands control back to Qt here. No exec(): a quit (the last
// window closed, Qt's quit event, SIGTERM) is noted and becomes the
// handheld's close request at the next pump; a mode with a loop of its own
// (the Exchange window) hears of it at once. A signal also ends every Qt
// event loop, since nobody is left to answer a dialog or a menu.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "base/host_services.h"

class QEvent;
class QKeyEvent;
class QSocketNotifier;

namespace tl {

class DesktopHost final : public QObject, public HostServices {
public:
    static constexpr int kTickMs = 55;
    // The break poll hands control to Qt at most once in this many
    // nanoseconds: a long computation polls once per element (a full sheet
    // some 64,000 times), and one pass of Qt's event loop costs more than a
    // cell. A key pressed meanwhile is seen within this time.
    static constexpr qint64 kPollPumpNs = 10'000'000;

    // Installs itself as the current host and as an event filter of the
    // application, which must exist.
    DesktopHost();
    ~DesktopHost() override;

    // ---- host services ----
    int PollBreak() override;
    // HostPumpForQueue: one wait for Qt events while the handheld may take input.
    void PumpMessage() override;
    void PutClipboard(OsClipData* clip, int flags) override;
    void CancelClose() override;
    int IsResizableMode() const override;
    uint8_t PauseByte() const override { return paused_; }
    uint32_t TickCount() const override;
    HostUtcTime UtcTime() const override;
    bool WaitMessage(uint32_t timeoutMs) override;
    void Sleep(uint32_t ms) override;
    int PcKeyState(HostPcKeyKind kind, uint16_t code) override;
    int RequestRestart() override;
    int RestartIntoApplication(int n) override;
    int ResetFlashStore() override;
    void SetActiveDocumentPath(const char* path) override;
    // A warning box of the desktop with Yes, No and Cancel.
    HostAnswer AskYesNoCancel(const char* title, const char* text) override;

    // HostPumpMessages: processes the pending Qt events (or, with wait, waits
    // for some first); 0 when the program must quit. A left-button release
    // while the geometry window tracks stays held back.
    int PumpMessages(bool wait = false);
    // HostBreakKeyDown: key 15 or 6 read as pressed, or Escape held (then the
    // keys typed meanwhile are dropped).
    int BreakKeyDown();

    // The 55 ms tick runs while the program is active in handheld mode.
    void StartTimer();
    void StopTimer();
    bool TimerRunning() const { return timer_.isActive(); }

    bool QuitRequested() const { return quit_; }
    // A quit noted now is acted on at the next pump, and the quit listener
    // hears of it.
    void RequestQuit();
    // Takes a noted quit without acting on it; true when there was one.
    bool TakeQuitRequest();
    // While set, hears of every quit noted (a run mode with a loop of its
    // own ends it).
    void SetQuitListener(std::function<void()> listener) { quitListener_ = std::move(listener); }
    // Told to end by a signal (SIGTERM, SIGINT, SIGHUP): nobody is there to
    // answer a question any more.
    bool Terminated() const { return terminated_; }
    void SetTerminated() {
        terminated_ = true;
        RequestQuit();
    }

    // SIGTERM, SIGINT and SIGHUP become a quit request; the modal dialogs open
    // then are cancelled and every running Qt event loop ends (one started
    // later returns at once).
    void CatchTerminationSignals();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TrackKey(const QKeyEvent* key, bool down);
    // Acts on a noted quit: the handheld's close request. True when one was noted.
    bool TakeQuit();
    void ReleaseHeldEvents();
    // The break poll's pump: Qt's events when kPollPumpNs have passed since
    // the last one, a noted quit at once; 0 when the program must quit.
    int PollPump();

    QElapsedTimer clock_;
    // When the break poll last pumped, on clock_ (monotonic), in nanoseconds.
    qint64 lastPollPump_ = -kPollPumpNs;
    QTimer timer_;
    bool quit_ = false;
    bool terminated_ = false;
    std::function<void()> quitListener_;
    bool dropKeys_ = false;
    bool holdingRelease_ = false;
    uint8_t paused_ = 0;
    // PC keys down now, and pressed since they were last asked about.
    std::set<std::pair<HostPcKeyKind, uint16_t>> down_;
    std::set<std::pair<HostPcKeyKind, uint16_t>> pressed_;
    // The character each held key typed, by its key code, for its release.
    std::map<int, uint16_t> typed_;
    bool escapeDown_ = false;
    // Releases held back while the geometry window tracks.
    std::vector<std::pair<QObject*, std::unique_ptr<QEvent>>> held_;
    std::unique_ptr<QSocketNotifier> signalNotifier_;
};

// The host installed by the program, or null.
DesktopHost* HostDesktop();

// HostTimerProc: one tick of the 55 ms timer.
void HostTimerProc();

// HostQuitHandheld: asks the handheld to close and ends the program after
// this run.
void HostQuitHandheld();

}  // namespace tl
