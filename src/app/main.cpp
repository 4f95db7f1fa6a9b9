// The desktop program: the virtual handheld in its calculator window. One
// runs per user: a later start hands its file to the running one and ends.
#include <QApplication>
#include <QEvent>
#include <QTimer>

#include "exchange/xch_shell_new.h"
#include "handheld/handheld.h"
#include "host/qt/desktop_host.h"
#include "host/qt/host_app_commands.h"
#include "host/qt/host_boot.h"
#include "host/qt/host_folders.h"
#include "host/qt/host_instance.h"
#include "host/qt/host_startup.h"
#include "host/qt/host_ui.h"
#include "host/qt/tallimor_document.h"
#include "host/settings_store.h"

namespace {

// Start-up holds its settings writes until the first frame is on the screen:
// a zero timer from the first paint runs once that frame has gone out.
class FirstFrameWatch final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, qApp, [] { tl::HostWriteHeldSettings(); });
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tallimor Manager");
    tl::HostInstanceLock instance;
    if (!instance.First()) {
        instance.SendToFirst(argc > 1 ? tl::HostOpenCommandFor(argv[1]) : std::string());
        return 0;
    }
    // The windows stay while the handheld closes; the mode loop ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    tl::HostHoldSettingWrites();
    FirstFrameWatch firstFrame;
    app.installEventFilter(&firstFrame);
    tl::HostTextSession textSession;
    tl::HandheldRegisterAll();
    tl::HostRegisterDesktop();
    tl::HostInitSettingsFolders("Tallimor Manager");
    tl::XchRegisterShellNew();
    tl::QtHostUi ui;
    tl::HostSetUi(&ui);
    tl::DesktopHost host;
    host.CatchTerminationSignals();
    host.StartTimer();
    tl::CHandheldRunMode handheld;
    tl::CQTallimorDocument document;
    if (!document.OnNewDocument()) {
        // Told to end while the first start asked its questions: a quit.
        if (!host.QuitRequested()) return 1;
        tl::HostSettingsExit();
        return 0;
    }
    if (argc > 1) tl::HostOpenFromCommandLine(argv[1]);
    tl::HostRunModeLoop(handheld);
    tl::HostSettingsExit();
    return 0;
}
