#include "platform/link_transport_script.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <thread>

namespace tl {

struct ScriptedLinkTransport::Shared {
    std::uint32_t readWaitMs = 2;
    mutable std::mutex lock;
    std::condition_variable arrived;
    bool present = true;
    bool gone = false;
    int opens = 0;
    std::deque<Bytes> chunks;
    bool handedOut = false;  // a chunk went out and no read came since
    std::vector<Bytes> writes;
    WriteHandler handler;
    std::set<std::thread::id> readers;
};

namespace {

class ScriptedDevice final : public LinkDevice {
public:
    explicit ScriptedDevice(std::shared_ptr<ScriptedLinkTransport::Shared> shared)
        : shared_(std::move(shared)) {}

    LinkIoResult Read(std::uint8_t* buffer, std::size_t capacity) override {
        auto& s = *shared_;
        std::unique_lock<std::mutex> hold(s.lock);
        s.readers.insert(std::this_thread::get_id());
        s.handedOut = false;
        s.arrived.wait_for(hold, std::chrono::milliseconds(s.readWaitMs),
                           [&] { return s.gone || !s.chunks.empty(); });
        if (s.gone) return {LinkIo::kGone, 0};
        if (s.chunks.empty()) return {LinkIo::kAgain, 0};
        ScriptedLinkTransport::Bytes& front = s.chunks.front();
        const std::size_t n = std::min(capacity, front.size());
        std::copy(front.begin(), front.begin() + static_cast<std::ptrdiff_t>(n), buffer);
        front.erase(front.begin(), front.begin() + static_cast<std::ptrdiff_t>(n));
        if (front.empty()) s.chunks.pop_front();
        s.handedOut = true;
        return {LinkIo::kOk, n};
    }

    LinkIoResult Write(const std::uint8_t* data, std::size_t count) override {
        ScriptedLinkTransport::WriteHandler handler;
        ScriptedLinkTransport::Bytes bytes(data, data + count);
        {
            std::lock_guard<std::mutex> hold(shared_->lock);
            if (shared_->gone) return {LinkIo::kGone, 0};
            shared_->writes.push_back(bytes);
            handler = shared_->handler;
        }
        // Outside the lock: the handler answers through Deliver.
        if (handler) handler(bytes);
        return {LinkIo::kOk, count};
    }

private:
    std::shared_ptr<ScriptedLinkTransport::Shared> shared_;
};

}  // namespace

ScriptedLinkTransport::ScriptedLinkTransport(std::uint32_t readWaitMs)
    : shared_(std::make_shared<Shared>()) {
    shared_->readWaitMs = readWaitMs;
}

void ScriptedLinkTransport::SetPresent(bool present) {
    std::lock_guard<std::mutex> hold(shared_->lock);
    shared_->present = present;
}

void ScriptedLinkTransport::Deliver(Bytes chunk) {
    if (chunk.empty()) return;
    {
        std::lock_guard<std::mutex> hold(shared_->lock);
        shared_->chunks.push_back(std::move(chunk));
    }
    shared_->arrived.notify_all();
}

void ScriptedLinkTransport::Unplug() {
    {
        std::lock_guard<std::mutex> hold(shared_->lock);
        shared_->gone = true;
        shared_->present = false;
    }
    shared_->arrived.notify_all();
}

void ScriptedLinkTransport::SetWriteHandler(WriteHandler handler) {
    std::lock_guard<std::mutex> hold(shared_->lock);
    shared_->handler = std::move(handler);
}

std::vector<ScriptedLinkTransport::Bytes> ScriptedLinkTransport::Writes() const {
    std::lock_guard<std::mutex> hold(shared_->lock);
    return shared_->writes;
}

ScriptedLinkTransport::Bytes ScriptedLinkTransport::Written() const {
    Bytes all;
    for (const Bytes& w : Writes()) all.insert(all.end(), w.begin(), w.end());
    return all;
}

int ScriptedLinkTransport::Opens() const {
    std::lock_guard<std::mutex> hold(shared_->lock);
    return shared_->opens;
}

std::size_t ScriptedLinkTransport::ReaderThreads() const {
    std::lock_guard<std::mutex> hold(shared_->lock);
    return shared_->readers.size();
}

bool ScriptedLinkTransport::Drained() const {
    std::lock_guard<std::mutex> hold(shared_->lock);
    return shared_->chunks.empty() && !shared_->handedOut;
}

std::optional<std::string> ScriptedLinkTransport::Enumerate() {
    std::lock_guard<std::mutex> hold(shared_->lock);
    if (!shared_->present) return std::nullopt;
    return "script";
}

LinkDeviceHandle ScriptedLinkTransport::Open(const std::string& path) {
    std::lock_guard<std::mutex> hold(shared_->lock);
    if (!shared_->present || path != "script") return nullptr;
    ++shared_->opens;
    return std::make_shared<ScriptedDevice>(shared_);
}

}  // namespace tl
