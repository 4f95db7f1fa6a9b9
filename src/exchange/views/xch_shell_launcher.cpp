#include "exchange/views/xch_shell_launcher.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace tl {

namespace {

constexpr char kService[] = "org.freedesktop.FileManager1";
constexpr char kObject[] = "/org/freedesktop/FileManager1";

// Calls the file manager's method with the file's URL; false without one.
bool CallFileManager(const char* method, const std::string& path) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) return false;
    if (!bus.interface()->isServiceRegistered(QString::fromLatin1(kService)).value()) return false;
    QDBusMessage call =
        QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kObject),
                                       QString::fromLatin1(kService), QString::fromLatin1(method));
    // The path goes as one URL argument, never through a command line.
    call << QStringList{QUrl::fromLocalFile(QString::fromStdString(path)).toString()} << QString();
    return bus.send(call);
}

void OpenLocal(const std::string& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

}  // namespace

void XchDesktopShellLauncher::ShowItem(const std::string& path) {
    if (!CallFileManager("ShowItems", path))
        OpenLocal(QFileInfo(QString::fromStdString(path)).absolutePath().toStdString());
}

void XchDesktopShellLauncher::ShowItemProperties(const std::string& path) {
    if (!CallFileManager("ShowItemProperties", path))
        OpenLocal(QFileInfo(QString::fromStdString(path)).absolutePath().toStdString());
}

void XchDesktopShellLauncher::OpenFolder(const std::string& path) {
    OpenLocal(path);
}

}  // namespace tl
