#include <errno.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/link_transport.h"

namespace tl {
namespace {

struct SocketOwner {
    explicit SocketOwner(int f) : fd(f) {}
    ~SocketOwner() {
        if (fd >= 0) close(fd);
    }
    SocketOwner(const SocketOwner&) = delete;
    SocketOwner& operator=(const SocketOwner&) = delete;
    int fd;
};

// kAgain when the socket is not ready within the time, kGone on an error.
LinkIo WaitReady(int fd, short events, std::uint32_t ms) {
    pollfd p{fd, events, 0};
    const int n = poll(&p, 1, static_cast<int>(ms));
    if (n < 0) return errno == EINTR ? LinkIo::kAgain : LinkIo::kGone;
    if (n == 0) return LinkIo::kAgain;
    // A hang-up with bytes still waiting lets them be read first.
    if (p.revents & (POLLERR | POLLNVAL)) return LinkIo::kGone;
    return LinkIo::kOk;
}

class SocketDevice final : public LinkDevice {
public:
    SocketDevice(std::shared_ptr<SocketOwner> socket, std::uint32_t pollMs)
        : socket_(std::move(socket)), pollMs_(pollMs) {}

    LinkIoResult Read(std::uint8_t* buffer, std::size_t capacity) override {
        const LinkIo ready = WaitReady(socket_->fd, POLLIN, pollMs_);
        if (ready != LinkIo::kOk) return {ready, 0};
        const ssize_t n = recv(socket_->fd, buffer, capacity, MSG_DONTWAIT);
        if (n > 0) return {LinkIo::kOk, static_cast<std::size_t>(n)};
        if (n == 0) return {LinkIo::kGone, 0};
        return {errno == EAGAIN || errno == EINTR ? LinkIo::kAgain : LinkIo::kGone, 0};
    }

    LinkIoResult Write(const std::uint8_t* data, std::size_t count) override {
        const LinkIo ready = WaitReady(socket_->fd, POLLOUT, pollMs_);
        if (ready != LinkIo::kOk) return {ready, 0};
        // No SIGPIPE when the far end has gone: the write reports it instead.
        const ssize_t n = send(socket_->fd, data, count, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n >= 0) return {LinkIo::kOk, static_cast<std::size_t>(n)};
        return {errno == EAGAIN || errno == EINTR ? LinkIo::kAgain : LinkIo::kGone, 0};
    }

private:
    std::shared_ptr<SocketOwner> socket_;
    std::uint32_t pollMs_;
};

class SocketTransport final : public LinkTransport {
public:
    SocketTransport(int fd, std::uint32_t pollMs)
        : socket_(std::make_shared<SocketOwner>(fd)), pollMs_(pollMs) {}

    std::optional<std::string> Enumerate() override {
        if (socket_->fd < 0) return std::nullopt;
        return "socket:" + std::to_string(socket_->fd);
    }

    LinkDeviceHandle Open(const std::string& path) override {
        if (socket_->fd < 0 || path != "socket:" + std::to_string(socket_->fd)) return nullptr;
        return std::make_shared<SocketDevice>(socket_, pollMs_);
    }

private:
    std::shared_ptr<SocketOwner> socket_;
    std::uint32_t pollMs_;
};

}  // namespace

std::shared_ptr<LinkTransport> MakeSocketLinkTransport(int fd, std::uint32_t pollMs) {
    return std::make_shared<SocketTransport>(fd, pollMs);
}

}  // namespace tl
