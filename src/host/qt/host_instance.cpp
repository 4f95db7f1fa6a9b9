#include "host/qt/host_instance.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>

#include "host/qt/host_app_commands.h"
#include "host/qt/host_frame.h"

namespace tl {

namespace {

// A request is one line; the answer one byte.
constexpr char kEnd = '\n';
constexpr qint64 kMaxRequest = 64 * 1024;

}  // namespace

QString HostInstanceLock::NameFor(const QString& display, const QString& settingsFolder) {
    // Starts on another display or with other settings are independent
    // programs: only one with the same user, display and settings hands over.
    const QByteArray key = (display + QLatin1Char('\n') + settingsFolder).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16);
    return QString("CQXInstanceLock-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash));
}

QString HostInstanceLock::DefaultName() {
    QString display = QGuiApplication::platformName();
    for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"})
        if (const QByteArray value = qgetenv(variable); !value.isEmpty()) {
            display += QLatin1Char(':') + QString::fromLocal8Bit(value);
            break;
        }
    return NameFor(display, QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

HostInstanceLock::HostInstanceLock(const QString& name) : name_(name) {
    QLocalSocket probe;
    probe.connectToServer(name_);
    if (probe.waitForConnected(1000)) {
        probe.disconnectFromServer();
        return;
    }
    first_ = true;
    // A socket left by a program that crashed would block the name.
    QLocalServer::removeServer(name_);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (server_.listen(name_))
        connect(&server_, &QLocalServer::newConnection, this, [this] { Serve(); });
}

HostInstanceLock::~HostInstanceLock() {
    server_.close();
}

void HostInstanceLock::Serve() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, socket, [socket] {
            if (socket->bytesAvailable() > kMaxRequest) {
                socket->abort();
                return;
            }
            if (!socket->canReadLine()) return;
            QByteArray line = socket->readLine(kMaxRequest);
            if (line.endsWith(kEnd)) line.chop(1);
            socket->write("1");
            socket->flush();
            HostTakeInstanceRequest(line.toStdString());
        });
    }
}

bool HostInstanceLock::SendToFirst(const std::string& command, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write(command.data(), qint64(command.size()));
    socket.write(&kEnd, 1);
    if (!socket.waitForBytesWritten(timeoutMs)) return false;
    const bool taken = socket.waitForReadyRead(timeoutMs) && socket.read(1) == "1";
    socket.disconnectFromServer();
    return taken;
}

void HostTakeInstanceRequest(const std::string& command) {
    if (!command.empty()) HostOnDdeCommand(command);
    if (CHostFrame* frame = HostMainFrame()) {
        QWidget* window = frame->Widget();
        window->show();
        window->raise();
        window->activateWindow();
    }
}

}  // namespace tl
