// The desktop program: the virtual handheld in its calculator window. One
// runs per settings folder, on any display: a later start hands its file to
// the running one and ends.
#include <QApplication>
#include <QMessageBox>
#include <QEvent>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <string>

#include "exchange/xch_shell_new.h"
#include "handheld/handheld.h"
#include "host/qt/desktop_host.h"
#include "host/qt/host_app_commands.h"
#include "host/qt/host_boot.h"
#include "host/qt/host_folders.h"
#include "host/qt/host_icon.h"
#include "host/qt/host_instance.h"
#include "host/qt/host_startup.h"
#include "host/qt/host_ui.h"
#include "host/qt/tallimor_document.h"
#include "documents/settings_store.h"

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
    QApplication::setDesktopFileName("tallimor-manager");
    QApplication::setWindowIcon(tl::HostProgramIcon());
    tl::HostInstanceLock instance(tl::HostInstanceLock::DefaultName(),
                                  tl::HostInstanceLock::DefaultLockFile());
    if (!instance.First()) {
        // The running one may have another working folder: the file goes by
        // its whole path.
        const std::string file =
            argc > 1 ? QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath().toStdString() : std::string();
        if (instance.SendToFirst(file.empty() ? std::string() : tl::HostOpenCommandFor(file))) {
            const std::string said = tl::HostHandedOverText(instance.FirstDisplay(), file, instance.FirstOpensFile());
            std::fprintf(stderr, "%s\n", said.c_str());
            return 0;
        }
        // Running elsewhere (another machine or temporary folder) or not
        // answering: a second program would save over its document.
        const QString where = instance.Holder().empty()
                                  ? QString()
                                  : QString(" (%1)").arg(QString::fromStdString(instance.Holder()));
        const QString text = QString("Tallimor Manager is already running with these settings%1 and "
                                     "did not answer. Close it there first.")
                                 .arg(where);
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        QMessageBox::warning(nullptr, QApplication::applicationName(), text);
        return 1;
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
