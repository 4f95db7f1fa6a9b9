#include "link/usb_port.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "link/byte_string_queue.h"
#include "link/link_event.h"
#include "link/link_state.h"
#include "link/link_waiter.h"
#include "link/lnk_host.h"

namespace tl {

struct CUsbPort::Core {
    explicit Core(std::uint32_t retryMs) : readRetryMs(retryMs) {}

    bool IsOpen() {
        std::lock_guard<std::mutex> hold(lock);
        return open;
    }
    void ClearOpen() {
        std::lock_guard<std::mutex> hold(lock);
        open = false;
    }
    void ThreadEnded() {
        {
            std::lock_guard<std::mutex> hold(lock);
            --running;
        }
        ended.notify_all();
    }
    // Up to ms for both threads to end.
    void AwaitThreads(std::uint32_t ms) {
        std::unique_lock<std::mutex> hold(lock);
        ended.wait_for(hold, std::chrono::milliseconds(ms), [this] { return running == 0; });
    }

    std::mutex lock;  // open and running
    bool open = false;
    int running = 0;
    std::condition_variable ended;
    const std::uint32_t readRetryMs;
    CByteStringQueue readQueue;   // read thread to user-interface thread
    CByteStringQueue writeQueue;  // user-interface thread to write thread
    LinkEvent readEvent;          // bytes were queued, or the read thread stopped
    LinkEvent writeEvent;         // bytes were queued, or the port closes
};

namespace {

using Core = CUsbPort::Core;

void ReadThread(std::shared_ptr<Core> core, LinkDeviceHandle device) {
    std::vector<std::uint8_t> buffer(kLinkReadChunk);
    while (core->IsOpen()) {
        const LinkIoResult r = device->Read(buffer.data(), buffer.size());
        if (r.status == LinkIo::kOk) {
            if (r.count > 0) {
                core->readQueue.Push(buffer.data(), r.count);
                core->readEvent.Set();
            }
        } else if (r.status == LinkIo::kGone) {
            break;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(core->readRetryMs));
        }
    }
    core->readEvent.Set();
    core->ClearOpen();
    device.reset();
    core->ThreadEnded();
}

void WriteThread(std::shared_ptr<Core> core, LinkDeviceHandle device) {
    CByteStringQueue::Bytes text;
    bool gone = false;
    while (!gone) {
        // Read before looking at the queue: once the port is seen closed,
        // everything queued before the closing is there to be sent, so a
        // last answer or cancel is not lost to the closing.
        const bool open = core->IsOpen();
        if (!core->writeQueue.Pop(text)) {
            if (!open) break;
            core->writeEvent.Wait();
            continue;
        }
        std::size_t at = 0;
        while (at < text.size()) {
            const std::size_t piece = std::min(kLinkWriteChunk, text.size() - at);
            const LinkIoResult r = device->Write(text.data() + at, piece);
            if (r.status == LinkIo::kOk) {
                at += std::min(r.count, piece);
            } else if (r.status == LinkIo::kGone) {
                gone = true;
                break;
            } else if (!core->IsOpen()) {
                break;  // a device that keeps refusing must not hold a closed port's thread
            }
        }
    }
    core->ClearOpen();
    device.reset();
    core->ThreadEnded();
}

}  // namespace

CUsbPort::CUsbPort(LinkDeviceHandle device)
    : transport_(LnkGlobals().Transport()),
      clock_(LnkGlobals().Clock()),
      waiter_(LnkGlobals().waiter),
      host_(LnkGlobals().Host()),
      timing_(LnkGlobals().timing),
      device_(std::move(device)) {}

CUsbPort::~CUsbPort() {
    Close();
}

bool CUsbPort::Open() {
    if (IsOpen()) return true;
    if (!device_) {
        const std::optional<std::string> path = transport_->Enumerate();
        if (!path) {
            clock_.Sleep(timing_.openPauseMs);
            return false;
        }
        device_ = transport_->Open(*path);
        if (!device_) return false;
    }
    clock_.Sleep(timing_.openPauseMs);
    core_ = std::make_shared<Core>(timing_.readRetryMs);
    core_->open = true;
    core_->running = 2;
    std::thread(ReadThread, core_, device_).detach();
    std::thread(WriteThread, core_, device_).detach();
    return true;
}

bool CUsbPort::Close() {
    device_.reset();
    if (!core_) return true;
    core_->ClearOpen();
    core_->writeEvent.Set();
    core_->AwaitThreads(timing_.closeWaitMs);
    core_->readEvent.Reset();
    return true;
}

bool CUsbPort::IsOpen() {
    return core_ && core_->IsOpen();
}

bool CUsbPort::Settings() {
    host_.ShowInformation("No settings for this device");
    return true;
}

bool CUsbPort::Write(const std::uint8_t* data, std::size_t count) {
    if (!IsOpen()) return false;
    core_->writeQueue.Push(data, count);
    core_->writeEvent.Set();
    return true;
}

bool CUsbPort::Peek(std::uint8_t* byte, std::uint32_t timeoutMs, bool noPump) {
    return Receive(byte, 1, timeoutMs, false, noPump);
}

bool CUsbPort::Read(std::uint8_t* buffer, std::size_t count, std::uint32_t timeoutMs) {
    return Receive(buffer, count, timeoutMs, true, true);
}

bool CUsbPort::Receive(std::uint8_t* buffer, std::size_t count, std::uint32_t timeoutMs,
                       bool consume, bool noPump) {
    // Held here: a message dispatched while waiting may close the port.
    const std::shared_ptr<Core> core = core_;
    if (!core || !core->IsOpen()) return false;
    std::size_t copied = 0;
    while (copied < count) {
        if (!core->IsOpen()) return false;
        if (core->readQueue.Empty()) {
            const bool set = noPump || !waiter_ ? clock_.Wait(core->readEvent, timeoutMs)
                                                : waiter_->Wait(core->readEvent, timeoutMs);
            if (!set || !core->IsOpen()) return false;
            continue;
        }
        const std::size_t n = std::min(count - copied, core->readQueue.FrontSize());
        std::memcpy(buffer + copied, core->readQueue.FrontData(), n);
        copied += n;
        if (consume)
            core->readQueue.ShortenFront(n);
        else
            break;  // a peek copies from the front string only
    }
    return true;
}

}  // namespace tl
