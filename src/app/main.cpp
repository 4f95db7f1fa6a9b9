// The desktop program: the virtual handheld in its calculator window.
#include <QApplication>

#include "host/qt/desktop_host.h"
#include "host/qt/host_boot.h"
#include "host/qt/host_startup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tallimor Manager");
    // The windows stay while the handheld closes; the mode loop ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    tl::HostRegisterLibraries();
    tl::DesktopHost host;
    host.CatchTerminationSignals();
    host.StartTimer();
    tl::CHandheldRunMode handheld;
    tl::HostRunModeLoop(handheld);
    return 0;
}
