#include "host/qt/desktop_host.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QSocketNotifier>
#include <QThread>
#include <QWidget>
#include <csignal>
#include <ctime>
#include <utility>

#include "base/host_bridge.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_os_services.h"
#include "gui/gui_state.h"
#include "documents/host_state.h"
#include "documents/settings_store.h"
#include "host/qt/host_clipboard.h"
#include "host/qt/host_keys.h"
#include "host/qt/tallimor_document.h"
#include "os/os_busy.h"
#include "os/os_state.h"

namespace tl {

namespace {

DesktopHost* theHost = nullptr;
int signalPipe[2] = {-1, -1};

void OnTerminationSignal(int) {
    const char byte = 1;
    // Nothing else is safe in a signal handler; the notifier does the rest.
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
}

// The indicator's pause symbol.
constexpr int kPauseRedraw = 4;

// A modal dialog's own loop would wait for an answer that nobody gives once
// the program is told to end: each open one is cancelled, innermost first.
void CancelModalDialogs() {
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        if (QApplication::activeModalWidget() == modal) return;  // it would not go
    }
}

// Told to end by a signal: nobody is left to answer. The open dialogs are
// cancelled, and every Qt event loop that runs now (a dialog's, a menu's, a
// drag's, the Exchange window's, a wait for a handheld) ends; one started
// later returns at once. The handheld's loops are its own pumps: they see
// the quit at their next pass.
void EndEveryLoop() {
    CancelModalDialogs();
    QCoreApplication::exit(0);
}

bool IsKeyboardEvent(QEvent::Type type) {
    return type == QEvent::KeyPress || type == QEvent::KeyRelease ||
           type == QEvent::ShortcutOverride || type == QEvent::InputMethod;
}

}  // namespace

DesktopHost* HostDesktop() {
    return theHost;
}

DesktopHost::DesktopHost() {
    clock_.start();
    timer_.setInterval(kTickMs);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [] { HostTimerProc(); });
    qApp->installEventFilter(this);
    QObject::connect(qApp, &QGuiApplication::lastWindowClosed, this, [this] { RequestQuit(); });
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, this,
                     [this](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive && HostGetRunMode() == 0)
                             StartTimer();
                         else if (state != Qt::ApplicationActive)
                             StopTimer();
                     });
    theHost = this;
    HostSetCurrent(this);
}

DesktopHost::~DesktopHost() {
    if (qApp) qApp->removeEventFilter(this);
    if (&HostCurrent() == this) HostResetCurrent();
    if (theHost == this) theHost = nullptr;
    if (signalNotifier_) {
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGHUP, SIG_DFL);
        ::close(signalPipe[0]);
        ::close(signalPipe[1]);
        signalPipe[0] = signalPipe[1] = -1;
    }
}

void DesktopHost::CatchTerminationSignals() {
    if (signalNotifier_ || ::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) return;
    signalNotifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(signalNotifier_.get(), &QSocketNotifier::activated, this, [this] {
        char byte;
        [[maybe_unused]] const ssize_t n = ::read(signalPipe[0], &byte, 1);
        SetTerminated();
        EndEveryLoop();
    });
    std::signal(SIGTERM, OnTerminationSignal);
    std::signal(SIGINT, OnTerminationSignal);
    std::signal(SIGHUP, OnTerminationSignal);
}

void DesktopHost::RequestQuit() {
    quit_ = true;
    if (quitListener_) quitListener_();
}

bool DesktopHost::TakeQuitRequest() {
    return std::exchange(quit_, false);
}

bool DesktopHost::TakeQuit() {
    if (!quit_) return false;
    quit_ = false;
    HostQuitHandheld();
    return true;
}

void DesktopHost::PumpMessage() {
    HostBridgeGlobals().handheldActive = 1;
    ReleaseHeldEvents();
    if (!TakeQuit()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        TakeQuit();
    }
    HostBridgeGlobals().handheldActive = 0;
}

int DesktopHost::PumpMessages(bool wait) {
    ReleaseHeldEvents();
    if (TakeQuit()) return 0;
    holdingRelease_ = GuiGlobals().geoTracking != 0;
    QCoreApplication::processEvents(wait ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
    holdingRelease_ = false;
    return TakeQuit() ? 0 : 1;
}

void DesktopHost::ReleaseHeldEvents() {
    if (held_.empty() || GuiGlobals().geoTracking) return;
    auto held = std::move(held_);
    held_.clear();
    for (auto& [target, event] : held) QCoreApplication::postEvent(target, event.release());
}

int DesktopHost::BreakKeyDown() {
    // Both bytes are read, so a press of either is used up.
    const int clear = HostGetKeyState(kHostKeyBreak);
    const int escapeIcon = HostGetKeyState(kHostKeyEscapeIcon);
    if (clear == 1 || escapeIcon == 1) return 1;
    if (!escapeDown_) return 0;
    // The keys typed ahead of the break go with it.
    dropKeys_ = true;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    dropKeys_ = false;
    return 1;
}

int DesktopHost::PollPump() {
    if (!quit_ && clock_.nsecsElapsed() - lastPollPump_ < kPollPumpNs) return 1;
    const int go = PumpMessages();
    // Counted from the pump's end: a slow pass of events still leaves the
    // computation its time.
    lastPollPump_ = clock_.nsecsElapsed();
    return go;
}

int DesktopHost::PollBreak() {
    OsSystemStatus& status = OsGlobals().status;
    if (status.busyPhase == 0) return 0;
    if (const int code = OsBusyTick(1)) OsBusyIndicatorRedraw(code);
    if (OsGetBusyByte() == 1) return 0;
    const auto stop = [&status] {
        // Latched: every later poll of this busy state stops too.
        status.breakFlag = 1;
        return 1;
    };
    if (!HostIsRunning()) return stop();
    if (!PollPump()) return stop();
    if (BreakKeyDown()) return stop();
    if (HostGetKeyState(kHostKeyPause) == 1 && !status.breakFlag) {
        // Paused until the key comes again and is let go. The pumps wait for
        // events: a pause costs no processor time.
        paused_ = 1;
        OsBusyIndicatorRedraw(kPauseRedraw);
        const auto pumpUntil = [this](int value) {
            while (HostGetKeyState(kHostKeyPause) != value)
                if (!PumpMessages(true)) return false;
            return true;
        };
        const bool resumed = pumpUntil(1) && pumpUntil(0);
        paused_ = 0;
        if (!resumed) return 1;
        OsBusyIndicatorRedraw(OsRedraw::kPhase);
    }
    return status.breakFlag;
}

void DesktopHost::PutClipboard(OsClipData* clip, int flags) {
    HostMirrorClipboard(clip, flags);
}

void DesktopHost::CancelClose() {
    // The handheld stays: the quit or restart that asked it to close is
    // withdrawn.
    HostSetRunning(1);
    if (CQTallimorDocument* document = HostGetDocument())
        document->WithdrawRestart();
    else
        HostSetRunMode(0);
}

int DesktopHost::RequestRestart() {
    CQTallimorDocument* document = HostGetDocument();
    const int posted = document ? document->PostRestartMessage() : 0;
    GuiOsSetCurrentAppNumber(0);
    return posted;
}

int DesktopHost::RestartIntoApplication(int n) {
    CQTallimorDocument* document = HostGetDocument();
    if (!document || !document->PostRestartMessage()) return 0;
    GuiOsSetCurrentAppNumber(n + 1);
    return 1;
}

int DesktopHost::ResetFlashStore() {
    CFlashStore* store = HostGlobals().flashStore.get();
    if (!store) return 0;
    store->Clear();
    store->Reset();
    return 1;
}

void DesktopHost::SetActiveDocumentPath(const char* path) {
    if (CQTallimorDocument* document = HostGetDocument())
        document->RememberPath(path);
    else
        HostWriteSettingString(kSettingsFile, "App", "LastDocumentPath", path);
}

HostAnswer DesktopHost::AskYesNoCancel(const char* title, const char* text) {
    const QMessageBox::StandardButton answer =
        QMessageBox::warning(nullptr, QString::fromUtf8(title != nullptr ? title : ""),
                             QString::fromUtf8(text != nullptr ? text : ""),
                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Yes) return HostAnswer::kYes;
    if (answer == QMessageBox::No) return HostAnswer::kNo;
    return HostAnswer::kCancel;
}

int DesktopHost::IsResizableMode() const {
    return HostBridgeGlobals().windowKind == 1 ? 1 : 0;
}

uint32_t DesktopHost::TickCount() const {
    return uint32_t(clock_.elapsed());
}

HostUtcTime DesktopHost::UtcTime() const {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    return {std::uint8_t(utc.tm_sec), std::uint8_t(utc.tm_min), std::uint8_t(utc.tm_hour),
            std::uint8_t(utc.tm_mday)};
}

void DesktopHost::Sleep(uint32_t ms) {
    QThread::msleep(ms);
}

bool DesktopHost::WaitMessage(uint32_t timeoutMs) {
    if (TakeQuit()) return true;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(int(timeoutMs));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Still running: something else than the deadline woke the wait.
    const bool came = deadline.isActive();
    TakeQuit();
    return came;
}

int DesktopHost::PcKeyState(HostPcKeyKind kind, uint16_t code) {
    const auto k = std::make_pair(kind, code);
    const bool was = down_.count(k) != 0 || pressed_.count(k) != 0;
    pressed_.erase(k);
    return was ? 1 : 0;
}

void DesktopHost::TrackKey(const QKeyEvent* key, bool down) {
    if (key->key() == Qt::Key_Escape) escapeDown_ = down;
    const int vk = HostVirtualKeyOf(key->key(), key->modifiers());
    const auto byKey = std::make_pair(HostPcKeyKind::kKey, uint16_t(vk));
    if (down) {
        if (vk) down_.insert(byKey), pressed_.insert(byKey);
        const QString text = key->text();
        if (text.size() == 1 && text[0].unicode() < 0x80) {
            const uint16_t c = text[0].unicode();
            typed_[key->key()] = c;
            down_.insert({HostPcKeyKind::kCharacter, c});
            pressed_.insert({HostPcKeyKind::kCharacter, c});
        }
    } else if (!key->isAutoRepeat()) {
        if (vk) down_.erase(byKey);
        if (auto it = typed_.find(key->key()); it != typed_.end()) {
            down_.erase({HostPcKeyKind::kCharacter, it->second});
            typed_.erase(it);
        }
    }
}

bool DesktopHost::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Quit) {
        RequestQuit();
        return true;
    }
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        // One event reaches the filter once per object it travels through;
        // the key state is kept from the first, the window's.
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            TrackKey(static_cast<QKeyEvent*>(event), type == QEvent::KeyPress);
    }
    if (dropKeys_ && IsKeyboardEvent(type)) return true;
    if (holdingRelease_ && type == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && GuiGlobals().geoTracking) {
        held_.emplace_back(watched, std::unique_ptr<QEvent>(event->clone()));
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void DesktopHost::StartTimer() {
    if (!timer_.isActive()) timer_.start();
}

void DesktopHost::StopTimer() {
    timer_.stop();
}

void HostTimerProc() {
    OsBusyTimerTick();
    if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->TimerTick();
}

void HostQuitHandheld() {
    if (CQTallimorDocument* document = HostGetDocument()) {
        // Refused in Exchange mode or after this run's restart: nothing changes.
        if (!document->PostRestartMessage()) return;
    } else if (GuiMessageQueue* queue = GuiGetMessageQueue()) {
        GuiMessage close;
        close.type = GuiMsg::kCloseApplication;
        queue->Push(close);
    }
    HostSetRunning(0);
}

}  // namespace tl
