#include "host/qt/host_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <QCryptographicHash>
#include <QDir>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QWidget>

#include "host/qt/host_app_commands.h"
#include "host/qt/host_frame.h"

namespace tl {

namespace {

// A request is one line; the answer one byte.
constexpr char kEnd = '\n';
constexpr std::size_t kMaxRequest = 64 * 1024;
constexpr int kBacklog = 8;

// The socket's address; false when the path does not fit one.
bool AddressOf(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    return true;
}

// A connected socket, or -1 when nobody listens there.
int ConnectTo(const std::string& path) {
    sockaddr_un address{};
    if (!AddressOf(path, address)) return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Waits until fd is ready for the events; false at the time limit or an error.
bool WaitFor(int fd, short events, int timeoutMs) {
    pollfd p{fd, events, 0};
    for (;;) {
        const int r = ::poll(&p, 1, timeoutMs);
        if (r > 0) return (p.revents & events) != 0;
        if (r == 0 || errno != EINTR) return false;
    }
}

bool WriteAll(int fd, const char* data, std::size_t size, int timeoutMs) {
    while (size > 0) {
        if (!WaitFor(fd, POLLOUT, timeoutMs)) return false;
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// One connection to the first instance: reads its line, answers and hands
// the request on.
class InstanceClient final : public QObject {
public:
    InstanceClient(int fd, QObject* parent)
        : QObject(parent), fd_(fd), notifier_(fd, QSocketNotifier::Read, this) {
        connect(&notifier_, &QSocketNotifier::activated, this, [this] { Read(); });
    }
    ~InstanceClient() override { ::close(fd_); }

private:
    void Read() {
        char buffer[4096];
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
        if (n <= 0) return Finish();
        line_.append(buffer, static_cast<std::size_t>(n));
        const std::size_t end = line_.find(kEnd);
        if (end == std::string::npos) {
            if (line_.size() > kMaxRequest) Finish();
            return;
        }
        line_.resize(end);
        const char taken = '1';
        (void)::send(fd_, &taken, 1, MSG_NOSIGNAL);
        const std::string request = line_;
        Finish();
        HostTakeInstanceRequest(request);
    }

    void Finish() {
        notifier_.setEnabled(false);
        deleteLater();
    }

    int fd_;
    QSocketNotifier notifier_;
    std::string line_;
};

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

HostInstanceLock::HostInstanceLock(const QString& name)
    : path_(QDir(QDir::tempPath()).filePath(name).toStdString()) {
    if (const int probe = ConnectTo(path_); probe >= 0) {
        ::close(probe);
        return;
    }
    first_ = true;
    sockaddr_un address{};
    if (!AddressOf(path_, address)) return;
    // A socket left by a program that crashed would block the name.
    ::unlink(path_.c_str());
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener_ < 0) return;
    if (::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(path_.c_str(), S_IRUSR | S_IWUSR) != 0 || ::listen(listener_, kBacklog) != 0) {
        ::close(listener_);
        listener_ = -1;
        return;
    }
    notifier_ = new QSocketNotifier(listener_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { Serve(); });
}

HostInstanceLock::~HostInstanceLock() {
    if (listener_ < 0) return;
    delete notifier_;
    ::close(listener_);
    ::unlink(path_.c_str());
}

void HostInstanceLock::Serve() {
    for (;;) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR) continue;
            return;
        }
        new InstanceClient(fd, this);
    }
}

bool HostInstanceLock::SendToFirst(const std::string& command, int timeoutMs) {
    const int fd = ConnectTo(path_);
    if (fd < 0) return false;
    std::string line = command;
    line += kEnd;
    char answer = 0;
    const bool taken = WriteAll(fd, line.data(), line.size(), timeoutMs) &&
                       WaitFor(fd, POLLIN, timeoutMs) && ::recv(fd, &answer, 1, 0) == 1 &&
                       answer == '1';
    ::close(fd);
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
