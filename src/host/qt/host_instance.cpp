#include "host/qt/host_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include <QCryptographicHash>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QWidget>

#include "base/host_bridge.h"
#include "exchange/views/xch_qt_window.h"
#include "host/qt/host_app_commands.h"
#include "host/qt/host_frame.h"

namespace tl {

namespace {

// A request is one line; the answer one line too: '1' (taken, the file
// opened) or '2' (taken, the file not opened), then the display.
constexpr char kEnd = '\n';
constexpr std::size_t kMaxAnswer = 512;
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
    InstanceClient(int fd, std::string display, QObject* parent)
        : QObject(parent), fd_(fd), display_(std::move(display)), notifier_(fd, QSocketNotifier::Read, this) {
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
        // Answered before the request is carried out: opening the file may
        // ask its own questions, and the later start waits meanwhile.
        std::string answer(1, line_.empty() || HostInstanceOpensFiles() ? '1' : '2');
        answer += display_ + kEnd;
        (void)::send(fd_, answer.data(), answer.size(), MSG_NOSIGNAL);
        const std::string request = line_;
        Finish();
        HostTakeInstanceRequest(request);
    }

    void Finish() {
        notifier_.setEnabled(false);
        deleteLater();
    }

    int fd_;
    std::string display_;
    QSocketNotifier notifier_;
    std::string line_;
};

}  // namespace

QString HostInstanceLock::NameFor(const QString& settingsFolder) {
    // Starts with other settings are independent programs; one on the same
    // settings hands over, from whichever display it was started.
    const QByteArray key = settingsFolder.toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16);
    return QString("CQXInstanceLock-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash));
}

QString HostInstanceLock::DefaultName() {
    return NameFor(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

QString HostInstanceLock::DefaultLockFile() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                           "/KELVO/" + QCoreApplication::applicationName();
    QDir().mkpath(folder);
    return folder + "/Running.lock";
}

HostInstanceLock::HostInstanceLock(const QString& name, const QString& lockFile)
    : path_(QDir(QDir::tempPath()).filePath(name).toStdString()) {
    if (const int probe = ConnectTo(path_); probe >= 0) {
        ::close(probe);
        return;
    }
    if (!lockFile.isEmpty() && !TakeLockFile(lockFile)) return;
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

bool HostInstanceLock::TakeLockFile(const QString& lockFile) {
    const QByteArray file = QFile::encodeName(lockFile);
    const int fd = ::open(file.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // A settings folder that takes no file cannot be saved to either: the
    // program runs and says so where it saves.
    if (fd < 0) return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        char text[512] = {};
        const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
        holder_.assign(text, n > 0 ? std::size_t(n) : 0);
        while (!holder_.empty() && (holder_.back() == '\n' || holder_.back() == '\0')) holder_.pop_back();
        ::close(fd);
        lockedOut_ = true;
        return false;
    }
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    display_ = HostDisplayName();
    const std::string where = "process " + std::to_string(::getpid()) + " on " + host + ", display " + display_ + "\n";
    // The note is a courtesy to a later start; the lock is what counts.
    const bool noted = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, where.data(), where.size(), 0) > 0;
    (void)noted;
    lockFd_ = fd;
    return true;
}

HostInstanceLock::~HostInstanceLock() {
    // The lock goes with the descriptor; the file stays for the next start.
    if (lockFd_ >= 0) ::close(lockFd_);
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
        new InstanceClient(fd, display_.empty() ? HostDisplayName() : display_, this);
    }
}

bool HostInstanceLock::SendToFirst(const std::string& command, int timeoutMs) {
    // A first that has just taken the lock listens a moment later.
    int fd = ConnectTo(path_);
    for (int waited = 0; fd < 0 && lockedOut_ && waited < timeoutMs; waited += 50) {
        ::poll(nullptr, 0, 50);
        fd = ConnectTo(path_);
    }
    if (fd < 0) return false;
    std::string line = command;
    line += kEnd;
    std::string answer;
    bool taken = WriteAll(fd, line.data(), line.size(), timeoutMs);
    // The first byte says it was taken; the display follows on the line.
    while (taken && answer.size() < kMaxAnswer && (answer.empty() || answer.back() != kEnd)) {
        char buffer[128];
        if (!WaitFor(fd, POLLIN, timeoutMs)) break;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    taken = taken && !answer.empty() && (answer[0] == '1' || answer[0] == '2');
    if (!taken) return false;
    firstOpens_ = answer[0] == '1';
    // Shown to the user: printable characters only.
    firstDisplay_.clear();
    for (std::size_t i = 1; i < answer.size() && answer[i] != kEnd; ++i)
        if (static_cast<unsigned char>(answer[i]) >= 0x20 && answer[i] != 0x7F) firstDisplay_ += answer[i];
    return true;
}

std::string HostDisplayName() {
    for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"})
        if (const QByteArray value = qgetenv(variable); !value.isEmpty()) return value.toStdString();
    return QGuiApplication::platformName().toStdString();
}

std::string HostHandedOverText(const std::string& display, const std::string& file, bool opened) {
    std::string text = "Tallimor Manager is already running";
    if (!display.empty()) text += " on " + display;
    if (file.empty()) return text + "; its window was brought to the front there";
    if (opened) return text + "; " + file + " was opened there";
    return text + " with its Exchange window open; " + file +
           " was not opened. Close the Exchange window there and open the file again";
}

bool HostInstanceOpensFiles() {
    return HostGetRunMode() != 1;
}

void HostTakeInstanceRequest(const std::string& command) {
    if (!command.empty()) HostOnDdeCommand(command);
    QWidget* window = nullptr;
    if (HostGetRunMode() == 1) window = XchMainWidget();
    if (!window)
        if (CHostFrame* frame = HostMainFrame()) window = frame->Widget();
    if (!window) return;
    // A minimised window is shown again first: raising an iconic window
    // brings nothing forward.
    if (window->isMinimized()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace tl
